// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/CStreet.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/FitTiles.h"
#include "layout/OrderSort.h"
#include "model/NodeKind.h"

#include <algorithm>

std::unique_ptr<CHomeB> CStreet::CreateHome()
{
    return std::make_unique<CHome>(this);
}

std::int32_t CStreet::GetTileWidth(bool &gap) const
{
    gap = false;
    std::int64_t sum = 0;
    for (const auto &home : m_Children) {
        // Houses without lifts add nothing, as PlaceStreets gives them no cell; each other house
        // adds its cell and one tile per lift.
        if (!home->m_Children.empty())
            sum += static_cast<std::int64_t>(home->m_Children.size()) + 1;
    }
    if (sum <= 0)
        return 0;
    const std::int32_t labelTiles = CaptionTiles(m_Label.size());
    // A label wider than the houses sets the width and leaves no gap; a 10-character label needs
    // trunc(10/3.3+0.5) = 3 tiles.
    if (sum < labelTiles)
        return labelTiles;
    gap = true;
    return static_cast<std::int32_t>(sum);
}

void CStreet::ApplyTreeOrder(const TreeOrderSource &tree)
{
    // Houses follow the tree under the street's item, and each house's lifts follow the tree under
    // that house's item.
    FollowTreeOrder<CHome>(tree, m_TreeItem, *this, NodeKind::Home, [&](CHome &home, TreeItemHandle item) {
        FollowTreeOrder<CLift>(tree, item, home, NodeKind::Lift, [](CLift &, TreeItemHandle) {});
    });
}

CStreet *StreetOf(CNodeB *node)
{
    // At most three steps: a lift climbs to its house and then its street, and any other kind on
    // the way ends with null.
    for (int climbed = 0; node && climbed < 3; ++climbed, node = node->m_pParent) {
        switch (node->GetKind()) {
        case NodeKind::Street:
            return static_cast<CStreet *>(node);
        case NodeKind::Home:
        case NodeKind::Lift:
            continue;
        default:
            return nullptr;
        }
    }
    return nullptr;
}
