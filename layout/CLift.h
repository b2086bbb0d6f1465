#pragma once

#include "layout/TreeOrder.h"
#include "model/CLiftB.h"
#include "model/Geometry.h"

// A lift with its place in the tree and its tile in the last layout.
class CLift : public CLiftB
{
public:
    using CLiftB::CLiftB;

    TreeItemHandle m_TreeItem;
    std::int32_t m_Order = 0;
    Rect m_Rect;
};

// Lifts lie far apart in memory (each is a large node): asking for a lift's
// rectangle a little before it is read or written puts the waits for many
// lifts in flight at once. Only a hint.
inline void PrefetchRect(const CLift &lift)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&lift.m_Rect, 1);
#else
    static_cast<void>(lift);
#endif
}
