// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRegion>
#include <QSize>

#include <gtest/gtest.h>

#include <functional>

class QWidget;

// A widget that writes its pixels directly where it may, rendered as a
// window exposes part of it, with the widget at `offset` in an image of
// `imageSize` filled with magenta: once as it paints, once with a clip of
// its own set by `ownClip(true)` (then it paints through its painter only,
// which gives the reference). Both agree pixel for pixel, nothing outside
// the exposed part is written, and something inside it is.
::testing::AssertionResult PaintsAsItsPainterWhereExposed(QWidget &widget, const std::function<void(bool)> &ownClip,
                                                          const QPoint &offset, const QRegion &exposed,
                                                          const QSize &imageSize);
