// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/gui/RecordingSurface.h"

#include <iomanip>

SurfaceCall SurfaceCall::Fill(const Rect &rect, Colour colour)
{
    SurfaceCall call;
    call.kind = Kind::FillRect;
    call.rect = rect;
    call.colour = colour;
    return call;
}

SurfaceCall SurfaceCall::Round(const Rect &rect, Colour fill, int ellipse, int penWidth, Colour pen)
{
    SurfaceCall call;
    call.kind = Kind::RoundRect;
    call.rect = rect;
    call.colour = fill;
    call.ellipseW = ellipse;
    call.ellipseH = ellipse;
    call.penWidth = penWidth;
    call.pen = pen;
    return call;
}

SurfaceCall SurfaceCall::Font(const FontSpec &font)
{
    SurfaceCall call;
    call.kind = Kind::SelectFont;
    call.font = font;
    return call;
}

SurfaceCall SurfaceCall::TextBackground(Colour colour)
{
    SurfaceCall call;
    call.kind = Kind::SetTextBackground;
    call.colour = colour;
    return call;
}

SurfaceCall SurfaceCall::Text(const QString &text, const Rect &rect, unsigned flags)
{
    return Text(text, rect, flags, rect);
}

SurfaceCall SurfaceCall::Text(const QString &text, const Rect &rect, unsigned flags, const Rect &clip)
{
    SurfaceCall call;
    call.kind = Kind::DrawText;
    call.text = text;
    call.rect = rect;
    call.clip = clip;
    call.flags = flags;
    return call;
}

namespace {

void PrintRect(const Rect &r, std::ostream *os)
{
    *os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

// Pads the colour to six lowercase hex digits, so 0xA0F0 prints as 0x00a0f0. It then puts the
// stream back to decimal with space fill, so numbers printed after it are not affected.
void PrintColour(Colour c, std::ostream *os)
{
    *os << "0x" << std::hex << std::setw(6) << std::setfill('0') << c << std::dec << std::setfill(' ');
}

} // namespace

void PrintTo(const SurfaceCall &call, std::ostream *os)
{
    switch (call.kind) {
    case SurfaceCall::Kind::FillRect:
        *os << "FillRect ";
        PrintRect(call.rect, os);
        *os << ' ';
        PrintColour(call.colour, os);
        break;
    case SurfaceCall::Kind::RoundRect:
        *os << "RoundRect ";
        PrintRect(call.rect, os);
        *os << " corner " << call.ellipseW << 'x' << call.ellipseH << " fill ";
        PrintColour(call.colour, os);
        *os << " pen " << call.penWidth << ' ';
        PrintColour(call.pen, os);
        break;
    case SurfaceCall::Kind::SelectFont:
        *os << "SelectFont " << call.font.cellHeight << "px weight " << call.font.weight << ' '
            << call.font.face.toStdString();
        break;
    case SurfaceCall::Kind::SetTextBackground:
        *os << "SetTextBackground ";
        PrintColour(call.colour, os);
        break;
    case SurfaceCall::Kind::DrawText:
        *os << "DrawText \"" << call.text.toStdString() << "\" ";
        PrintRect(call.rect, os);
        // The clip is printed only when it differs from the rect. A call built with the
        // three-argument Text therefore prints without "seen in".
        if (call.clip != call.rect) {
            *os << " seen in ";
            PrintRect(call.clip, os);
        }
        *os << " flags 0x" << std::hex << call.flags << std::dec;
        break;
    }
}

void RecordingSurface::FillRect(const Rect &rect, Colour colour)
{
    m_Calls.push_back(SurfaceCall::Fill(rect, colour));
}

void RecordingSurface::RoundRect(const Rect &rect, int ellipseW, int ellipseH, Colour fill, int penWidth, Colour pen)
{
    // Round copies ellipseW into both corner sizes. The next line then puts back the real
    // ellipseH, so unequal corners are recorded as drawn.
    SurfaceCall call = SurfaceCall::Round(rect, fill, ellipseW, penWidth, pen);
    call.ellipseH = ellipseH;
    m_Calls.push_back(call);
}

void RecordingSurface::SelectFont(const FontSpec &font)
{
    // Keeps the selected font so that TextWidth can look up per-font widths and can pair each
    // measured text with the font it was measured in.
    m_Font = font;
    m_Calls.push_back(SurfaceCall::Font(font));
}

void RecordingSurface::SetTextBackground(Colour colour)
{
    m_Calls.push_back(SurfaceCall::TextBackground(colour));
}

void RecordingSurface::DrawText(const QString &text, const Rect &rect, unsigned flags, const Rect &clip)
{
    m_Calls.push_back(SurfaceCall::Text(text, rect, flags, clip));
}

int RecordingSurface::TextWidth(QStringView view)
{
    const QString text = view.toString();
    // Every measurement is recorded before any lookup, so it appears in Measured even when the
    // exact-text table answers it.
    m_Measured.emplace_back(text, m_Font);
    // The lookups run in a fixed order: exact text first, then a per-character width for the
    // current font's cell height, then a sum over characters. For example, "ab" with a width of 7
    // set for cell height 14 gives 14. Without that setting, 'a' set to 5 and the default of 10
    // give 15.
    if (const auto it = m_TextWidths.constFind(text); it != m_TextWidths.cend())
        return *it;
    if (const auto it = m_FontCharWidths.constFind(m_Font.cellHeight); it != m_FontCharWidths.cend())
        return static_cast<int>(text.size()) * *it;
    int width = 0;
    for (QChar c : text)
        width += m_CharWidths.value(c, m_DefaultCharWidth);
    return width;
}

std::vector<SurfaceCall> RecordingSurface::CallsOf(SurfaceCall::Kind kind) const
{
    std::vector<SurfaceCall> calls;
    for (const SurfaceCall &call : m_Calls)
        if (call.kind == kind)
            calls.push_back(call);
    return calls;
}

void RecordingSurface::Clear()
{
    // Empties only the two logs. The width tables, the selected font and the dpi stay, so one
    // setup can serve several paints in a row.
    m_Calls.clear();
    m_Measured.clear();
}
