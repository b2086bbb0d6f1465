// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which painters' pixels the table's surface writes itself: only those of a
// plain image of Korvix's own; every other device is painted through Qt.

#include "tests/support/Printing.h"
#include "views/DirectPixels.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// A widget that asks, while it paints, whether its pixels are the surface's.
class AskingWidget : public QWidget
{
public:
    // Empty until paintEvent runs, so an empty value after render() means the widget was never
    // painted.
    std::optional<DirectPixels> asked;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Asked while the painter is active on the widget, which is the only moment its device can
        // be inspected.
        asked = DirectPixels::Of(painter);
    }
};

// One device set-up per case; `direct` says whether Of must hand back an image, and only then are
// `offset` and the full 40 x 30 clip checked.
struct PainterCase
{
    std::string name;
    // Asks DirectPixels about a painter it sets up.
    std::function<DirectPixels()> ask;
    bool direct;
    // Expected translation of the painter, checked only for direct cases; zero when the painter is
    // untransformed.
    QPoint offset = {};
    // Lets the test names and failure messages show the case's name.
    friend void PrintTo(const PainterCase &c, std::ostream *os) { *os << c.name; }
};

// The 40 x 30 size here is what the test's expected clip QRect(0, 0, 40, 30) relies on; `setUp`
// may transform, clip or fade the painter before Of is asked.
DirectPixels OnImage(QImage::Format format, const std::function<void(QPainter &)> &setUp = {})
{
    QImage image(40, 30, format);
    QPainter painter(&image);
    if (setUp)
        setUp(painter);
    DirectPixels pixels = DirectPixels::Of(painter);
    // The image goes with this frame: only whether there was one is kept.
    pixels.image = pixels.image == &image ? reinterpret_cast<QImage *>(1) : nullptr;
    return pixels;
}

using PainterPixels = ::testing::TestWithParam<PainterCase>;

TEST_P(PainterPixels, AreWrittenDirectlyOnlyInAPlainImageOfOurOwn)
{
    const PainterCase &c = GetParam();
    const DirectPixels pixels = c.ask();
    EXPECT_EQ(pixels.image != nullptr, c.direct);
    if (c.direct) {
        EXPECT_EQ(pixels.offset, c.offset);
        // Both direct cases leave the clip as the whole image, since a painter with its own clip
        // is not direct.
        EXPECT_EQ(pixels.clip, QRect(0, 0, 40, 30));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PainterPixels,
    ::testing::Values(
        PainterCase{"OwnImage", [] { return OnImage(QImage::Format_RGB32); }, true},
        PainterCase{"OwnImageTranslated",
                    [] { return OnImage(QImage::Format_ARGB32_Premultiplied, [](QPainter &p) { p.translate(-7, 5); }); },
                    true, QPoint(-7, 5)},
        PainterCase{"OwnImageClipped",
                    [] { return OnImage(QImage::Format_RGB32, [](QPainter &p) { p.setClipRect(0, 0, 10, 10); }); },
                    false},
        PainterCase{"OwnImageScaled",
                    [] { return OnImage(QImage::Format_RGB32, [](QPainter &p) { p.scale(2, 2); }); }, false},
        PainterCase{"OwnImageHalfTransparent",
                    [] { return OnImage(QImage::Format_RGB32, [](QPainter &p) { p.setOpacity(0.5); }); }, false},
        PainterCase{"SixteenBitImage", [] { return OnImage(QImage::Format_RGB16); }, false},
        PainterCase{"HighResolutionImage",
                    [] {
                        QImage image(80, 60, QImage::Format_RGB32);
                        // At ratio 2 the 80 x 60 pixels give the same 40 x 30 logical size as the
                        // other images, yet the painter must not be direct.
                        image.setDevicePixelRatio(2.0);
                        QPainter painter(&image);
                        return DirectPixels::Of(painter);
                    },
                    false},
        // A widget's painter paints into the window system's backing store.
        PainterCase{"Widget",
                    [] {
                        AskingWidget widget;
                        widget.resize(40, 30);
                        QImage into(40, 30, QImage::Format_RGB32);
                        // render() runs paintEvent, which fills `asked`.
                        widget.render(&into);
                        EXPECT_TRUE(widget.asked.has_value());
                        // A default DirectPixels lets the lambda still return when the EXPECT
                        // above has already failed.
                        return widget.asked.value_or(DirectPixels());
                    },
                    false},
        PainterCase{"Picture",
                    [] {
                        QPicture picture;
                        QPainter painter(&picture);
                        return DirectPixels::Of(painter);
                    },
                    false},
        PainterCase{"Pdf",
                    [] {
                        // The directory and the PDF in it are removed when the lambda returns.
                        QTemporaryDir dir;
                        QPdfWriter writer(dir.filePath(QStringLiteral("t.pdf")));
                        QPainter painter(&writer);
                        return DirectPixels::Of(painter);
                    },
                    false}),
    CaseName<PainterCase>);

} // namespace
