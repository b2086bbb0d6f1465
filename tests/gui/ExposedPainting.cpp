// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/gui/ExposedPainting.h"

#include <QColor>
#include <QImage>
#include <QWidget>

::testing::AssertionResult PaintsAsItsPainterWhereExposed(QWidget &widget, const std::function<void(bool)> &ownClip,
                                                          const QPoint &offset, const QRegion &exposed,
                                                          const QSize &imageSize)
{
    // Each render first sets the widget's clip mode, then paints onto magenta so that any pixel
    // the widget leaves untouched is recognisable.
    const auto rendered = [&](bool withOwnClip) {
        ownClip(withOwnClip);
        QImage image(imageSize, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        widget.render(&image, offset, exposed, QWidget::DrawChildren);
        return image;
    };
    const QImage direct = rendered(false);
    // The direct render runs before the reference, so `ownClip` is left set to true afterwards.
    const QImage reference = rendered(true);
    // render() puts the exposed part's corner at the offset.
    const QPoint shift = offset - exposed.boundingRect().topLeft();
    const QRgb untouched = QColor(Qt::magenta).rgb();
    int shown = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            if (direct.pixel(x, y) != reference.pixel(x, y))
                return ::testing::AssertionFailure() << "differs from the painter's at " << x << ',' << y;
            if (exposed.contains(QPoint(x, y) - shift))
                ++shown;
            else if (direct.pixel(x, y) != untouched)
                return ::testing::AssertionFailure() << "written outside the exposed part at " << x << ',' << y;
        }
    // Without this guard, an exposed region that lies wholly off the image would pass with both
    // images all magenta.
    if (shown == 0)
        return ::testing::AssertionFailure() << "nothing of the widget is exposed";
    return ::testing::AssertionSuccess();
}
