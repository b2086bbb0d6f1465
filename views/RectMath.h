// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <algorithm>

// QRect's intersection and union are not inline; painting asks for them
// several times for each of tens of thousands of fills and glyphs.

inline QRect Meet(const QRect &a, const QRect &b)
{
    const int left = std::max(a.left(), b.left());
    const int top = std::max(a.top(), b.top());
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

inline bool Overlap(const QRect &a, const QRect &b)
{
    return !a.isEmpty() && !b.isEmpty() && a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom()
        && b.top() <= a.bottom();
}

inline bool Encloses(const QRect &outer, const QRect &inner)
{
    return inner.isEmpty()
        || (outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top()
            && inner.bottom() <= outer.bottom());
}

// Grows `to` to hold `r`; empty rectangles add nothing.
inline void Join(QRect &to, const QRect &r)
{
    if (r.isEmpty())
        return;
    if (to.isEmpty()) {
        to = r;
        return;
    }
    to.setCoords(std::min(to.left(), r.left()), std::min(to.top(), r.top()), std::max(to.right(), r.right()),
                 std::max(to.bottom(), r.bottom()));
}
