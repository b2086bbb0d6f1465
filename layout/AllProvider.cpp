// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/AllProvider.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"
#include "layout/FitTiles.h"
#include "log/LogFile.h"

#include <algorithm>

// A controller is named SubNet:UM:Slot, for example "1:15:1". Pro and Direct each have one fixed
// name.
QString Provider::GetName() const
{
    switch (m_Kind) {
    case ProviderKind::Controller:
        return QStringLiteral("%1:%2:%3").arg(m_SubNet).arg(m_UM).arg(m_Slot);
    case ProviderKind::Pro:
        return QStringLiteral("Pro");
    case ProviderKind::Direct:
        return QStringLiteral("Direct");
    }
    return {};
}

namespace {

// Counts decimal characters, including a minus sign. Negation is done in 64 bits, so INT32_MIN
// gives 11. 0 gives 1, and -45 gives 3.
qsizetype DecimalLength(std::int32_t value)
{
    qsizetype length = value < 0 ? 2 : 1;
    for (std::int64_t rest = value < 0 ? -static_cast<std::int64_t>(value) : value; rest >= 10; rest /= 10)
        ++length;
    return length;
}

} // namespace

// Returns the same count as GetName().size() without building the string. For 1:15:1 that is 1 + 2
// + 1 digits plus two colons, which is 6.
qsizetype Provider::NameLength() const
{
    switch (m_Kind) {
    case ProviderKind::Controller:
        return DecimalLength(m_SubNet) + DecimalLength(m_UM) + DecimalLength(m_Slot) + 2;
    case ProviderKind::Pro:
        return 3;
    case ProviderKind::Direct:
        return 6;
    }
    return 0;
}

std::int64_t AllProvider::ControllerKey(std::int32_t subNet, std::int32_t um, std::int32_t slot)
{
    // Packs subNet from bit 16 up, with um above slot in the low 16 bits, so (1, 15, 1) gives
    // 65536 + 3840 + 1 = 69377. Distinct triples give distinct keys when um and slot both lie in
    // 0–255.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(um) << 8 | static_cast<std::uint32_t>(slot));
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(subNet)) << 16)
        | static_cast<std::int64_t>(low);
}

// A provider is created the first time its key appears. A lift with m_Direct > 0 counts as Direct
// even if it has an IDPro; otherwise IDPro > 0 makes it Pro, and the rest go to their controller.
// Each provider's lifts are then sorted by that kind's own number.
void AllProvider::FillProviders(CPunct &point)
{
    // The map is cleared first, so refilling for a point replaces the old providers instead of
    // appending lifts twice.
    m_Providers.clear();
    for (CStreetB *street : ChildrenAs<CStreetB>(point)) {
        for (CHomeB *home : ChildrenAs<CHomeB>(*street)) {
            for (CLift *lift : ChildrenAs<CLift>(*home)) {
                ProviderKind kind;
                std::int64_t key;
                if (lift->m_Direct > 0) {
                    kind = ProviderKind::Direct;
                    key = kDirectKey;
                } else if (lift->IDPro > 0) {
                    kind = ProviderKind::Pro;
                    key = kProKey;
                } else {
                    kind = ProviderKind::Controller;
                    key = ControllerKey(lift->SubNet, lift->UM, lift->Slot);
                }
                auto &slot = m_Providers[key];
                if (!slot) {
                    slot = std::make_unique<Provider>(kind);
                    if (kind == ProviderKind::Controller) {
                        slot->m_SubNet = lift->SubNet;
                        slot->m_UM = lift->UM;
                        slot->m_Slot = lift->Slot;
                    }
                }
                slot->m_Lifts.push_back(lift);
            }
        }
    }
    for (auto &[key, provider] : m_Providers) {
        auto &lifts = provider->m_Lifts;
        switch (provider->m_Kind) {
        case ProviderKind::Direct:
            // std::sort is not stable, so lifts with equal numbers may end up in any order.
            std::sort(lifts.begin(), lifts.end(), [](const CLift *a, const CLift *b) { return a->m_Direct < b->m_Direct; });
            break;
        case ProviderKind::Pro:
            std::sort(lifts.begin(), lifts.end(), [](const CLift *a, const CLift *b) { return a->IDPro < b->IDPro; });
            break;
        case ProviderKind::Controller:
            std::sort(lifts.begin(), lifts.end(), [](const CLift *a, const CLift *b) { return a->Addr < b->Addr; });
            break;
        }
    }
}

std::int32_t AllProvider::GroupWidth(const Provider &provider) const
{
    // A group is as wide as the larger of its lift count and the tiles its name needs.
    return std::max(static_cast<std::int32_t>(provider.m_Lifts.size()), CaptionTiles(provider.NameLength()));
}

bool AllProvider::RePlaseTab(std::int32_t width, std::int32_t height)
{
    LogFile *log = m_pOwner->LayoutLog();
    if (log) {
        log->Write(QString());
        log->Write(QStringLiteral("AllProvider::RePlaseTab 1 aSizeWin (%1,%2) ").arg(width).arg(height));
    }
    m_Valid = false;
    std::int32_t demand = 0;
    for (const auto &[key, provider] : m_Providers)
        demand += GroupWidth(*provider);
    return FitTiles(*this, width, height, demand, [this](PlacementPass pass) { return PlaceProviders(pass); },
                    u"AllProvider::RePlaseTab", log);
}

// Lays out groups left to right in pairs of rows: a caption row above a tile row. row starts at 1,
// so the first caption is in row 0. Returns the last tile row used.
int AllProvider::PlaceProviders(PlacementPass pass)
{
    const bool placeTiles = pass == PlacementPass::PlaceTiles;
    const std::int32_t tileW = m_SizeLiftTab.cx;
    const std::int32_t tileH = m_SizeLiftTab.cy;
    std::int32_t row = 1;
    std::int32_t next = 0;
    std::int32_t col = 0;
    bool prevWrapped = false;
    Provider *prev = nullptr;
    for (auto &[key, p] : m_Providers) {
        const std::int32_t w = GroupWidth(*p);
        p->m_RectFrame = {};
        // The next > 0 test lets a group wider than the whole line still start at column 0 and
        // wrap its own tiles, instead of leaving an empty line. A group that follows a wrapped one
        // always starts a new pair of rows.
        if ((next > 0 && next + w > m_TotalCol) || prevWrapped) {
            next = 0;
            row += 2;
            col = 0;
            if (prev)
                prev->m_RectFrame.right += 2;
        }
        const std::int32_t captionRow = row - 1;
        const std::int32_t start = next;
        p->m_RectName = {start * tileW + 1, captionRow * tileH + 4, (start + w) * tileW - 2, row * tileH};
        for (CLift *lift : p->m_Lifts) {
            std::int32_t c = col;
            // Tiles past the last column wrap to column 0 of the next row. With 4 columns, 6 lifts
            // starting at column 0 fill columns 0–3 of row 1 and columns 0–1 of row 2.
            if (col >= m_TotalCol) {
                c = 0;
                ++row;
            }
            // Only the PlaceTiles pass writes lift rectangles. Other passes still count rows and
            // set the name and frame rectangles.
            if (placeTiles)
                lift->m_Rect = {c * tileW, row * tileH, (c + 1) * tileW, (row + 1) * tileH};
            col = c + 1;
        }
        std::int32_t right;
        // A group that stayed on one row lets the next group continue after it. A wrapped group
        // takes the full width instead.
        if (row == captionRow + 1) {
            prevWrapped = false;
            next = start + w;
            col = next;
            right = next;
        } else {
            prevWrapped = true;
            right = m_TotalCol;
        }
        // The frame runs from the caption row, starting 4 px down like the name rectangle, to 2 px
        // below the last tile row.
        p->m_RectFrame = {start * tileW, captionRow * tileH + 4, right * tileW, (row + 1) * tileH + 2};
        prev = p.get();
    }
    if (prev)
        prev->m_RectFrame.right += 2;
    return row;
}
