// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/TreeOrder.h"
#include "model/CLiftB.h"
#include "model/Geometry.h"
#include "model/Prefetch.h"

// A lift with its place in the tree and its tile in the last layout.
class CLift : public CLiftB
{
public:
    using CLiftB::CLiftB;

    TreeItemHandle m_TreeItem;
    std::int32_t m_Order = 0;
    Rect m_Rect;
};

// Asking for a lift's rectangle a little before it is read or written puts
// the waits for many lifts in flight at once.
inline void PrefetchRect(const CLift &lift)
{
    Prefetch(&lift.m_Rect);
}
