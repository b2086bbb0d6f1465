// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/Geometry.h"

#include <QColor>
#include <QRect>

// The layout's rectangles and colours as Qt takes them.
inline QRect ToQRect(const Rect &r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

inline Rect ToRect(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

inline QColor ToQColor(Colour c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The same colour as an opaque pixel, without a QColor on the way.
inline QRgb ToRgb(Colour c)
{
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}
