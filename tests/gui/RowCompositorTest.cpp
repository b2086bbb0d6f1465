// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The table's fills and glyphs written row by row give the pixels of
// painting each in turn with QPainter: fills in their order, then the glyphs
// over them in theirs, and nothing else of the image touched.

#include "tests/support/Printing.h"
#include "views/RowCompositor.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct GlyphSpec
{
    QRect ink;
    QRect seen;
    std::vector<unsigned char> coverage;
};

struct Scene
{
    std::vector<RowCompositor::Fill> fills;
    std::vector<GlyphSpec> glyphs;
};

// Coverage with every kind of pixel a glyph has: none, full and partial.
std::vector<unsigned char> CoverageFor(const QRect &ink, std::uint32_t seed)
{
    std::vector<unsigned char> coverage(std::size_t(ink.width()) * std::size_t(ink.height()));
    for (auto &c : coverage) {
        seed = seed * 1103515245U + 12345U;
        const unsigned kind = (seed >> 16) % 4;
        c = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<unsigned char>((seed >> 8) & 0xff);
    }
    return coverage;
}

GlyphSpec MakeGlyph(const QRect &ink, const QRect &seen, std::uint32_t seed)
{
    return {ink, seen.intersected(ink), CoverageFor(ink, seed)};
}

// Not a plain colour: pixels nothing reaches must keep it.
QImage StartingImage()
{
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 256));
    return image;
}

QImage Composed(const Scene &scene)
{
    QImage image = StartingImage();
    std::vector<RowCompositor::Glyph> glyphs;
    for (const GlyphSpec &g : scene.glyphs)
        glyphs.push_back({g.coverage.data(), g.ink, g.seen});
    RowCompositor compositor;
    compositor.Write(image.bits(), image.bytesPerLine(), image.width(), scene.fills, glyphs);
    return image;
}

// Each fill and each glyph in turn through QPainter: a glyph is black with
// its coverage as alpha, drawn over what is there.
QImage Painted(const Scene &scene)
{
    QImage image = StartingImage();
    QPainter painter(&image);
    for (const RowCompositor::Fill &fill : scene.fills)
        painter.fillRect(fill.pixels, QColor::fromRgb(fill.colour));
    for (const GlyphSpec &g : scene.glyphs) {
        QImage glyph(g.ink.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < g.ink.height(); ++y)
            for (int x = 0; x < g.ink.width(); ++x)
                glyph.setPixel(x, y, qRgba(0, 0, 0, g.coverage[std::size_t(y * g.ink.width() + x)]));
        painter.drawImage(g.seen.topLeft(), glyph, g.seen.translated(-g.ink.topLeft()));
    }
    return image;
}

// A scene of many overlapping fills and glyphs, from a seed.
Scene RandomScene(std::uint32_t seed)
{
    const auto next = [&seed](int range) {
        seed = seed * 1103515245U + 12345U;
        return int((seed >> 16) % std::uint32_t(range));
    };
    // One value after the other: the order of a call's arguments is the
    // compiler's choice.
    const auto rect = [&next](int x, int y, int w, int h) {
        const int left = next(x);
        const int top = next(y);
        const int width = 1 + next(w);
        const int height = 1 + next(h);
        return QRect(left, top, width, height);
    };
    Scene scene;
    for (int i = 0; i < 120; ++i) {
        const QRect r = rect(90, 60, 40, 24).intersected(QRect(0, 0, 96, 64));
        const int red = next(256);
        const int green = next(256);
        const int blue = next(256);
        scene.fills.push_back({r, qRgb(red, green, blue)});
    }
    for (int i = 0; i < 80; ++i) {
        const QRect ink = rect(90, 58, 8, 12);
        QRect seen = ink;
        if (next(3) == 0) {
            const int left = next(3);
            const int top = next(3);
            const int right = next(3);
            const int bottom = next(3);
            seen = ink.adjusted(left, top, -right, -bottom);
        }
        if (!seen.intersected(ink).isEmpty() && QRect(0, 0, 96, 64).contains(ink))
            scene.glyphs.push_back(MakeGlyph(ink, seen, seed));
    }
    return scene;
}

struct SceneCase
{
    std::string name;
    std::function<Scene()> scene;
    friend void PrintTo(const SceneCase &c, std::ostream *os) { *os << c.name; }
};

using RowComposition = ::testing::TestWithParam<SceneCase>;

TEST_P(RowComposition, GivesThePixelsOfPaintingEachInTurn)
{
    const Scene scene = GetParam().scene();
    const QImage composed = Composed(scene);
    const QImage painted = Painted(scene);
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            ASSERT_EQ(composed.pixel(x, y), painted.pixel(x, y)) << x << ',' << y;
}

const QRgb kGrey = qRgb(0xc0, 0xc0, 0xc0);
const QRgb kGreen = qRgb(0, 0xff, 0);
const QRgb kBackground = qRgb(0xff, 0xff, 0xe0);
// Blended twice, a colour of middling channels shows the order of the blends.
const QRgb kMixed = qRgb(0x9b, 0x5d, 0xc7);

INSTANTIATE_TEST_SUITE_P(
    Scenes, RowComposition,
    ::testing::Values(
        SceneCase{"NothingToWrite", [] { return Scene{}; }},
        // The table's shape: a background, a frame, tiles on it, a label.
        SceneCase{"TilesOnAFrame",
                  [] {
                      Scene s;
                      s.fills = {{QRect(0, 0, 96, 64), kBackground}, {QRect(4, 4, 80, 50), kGreen}};
                      for (int x = 30; x < 80; x += 10)
                          s.fills.push_back({QRect(x + 1, 11, 8, 8), kGrey});
                      s.glyphs = {MakeGlyph(QRect(8, 10, 7, 11), QRect(8, 10, 7, 11), 1),
                                  MakeGlyph(QRect(15, 10, 7, 11), QRect(15, 10, 7, 11), 2)};
                      return s;
                  }},
        // A glyph wider than the fills of its rows, and one in rows no fill
        // reaches at all: drawn over the image as it is.
        SceneCase{"GlyphsBeyondTheFills",
                  [] {
                      Scene s;
                      s.fills = {{QRect(10, 10, 20, 20), kGreen}};
                      s.glyphs = {MakeGlyph(QRect(25, 12, 10, 6), QRect(25, 12, 10, 6), 3),
                                  MakeGlyph(QRect(40, 40, 8, 9), QRect(40, 40, 8, 9), 4),
                                  MakeGlyph(QRect(5, 25, 8, 10), QRect(5, 25, 8, 10), 5)};
                      return s;
                  }},
        // Of two overlapping glyphs, the earlier reaches past the fills of
        // its rows: still the later one lies over it.
        SceneCase{"OverlappingGlyphsOneBeyondTheFills",
                  [] {
                      Scene s;
                      s.fills = {{QRect(10, 10, 20, 20), kMixed}};
                      s.glyphs = {MakeGlyph(QRect(25, 12, 8, 6), QRect(25, 12, 8, 6), 10),
                                  MakeGlyph(QRect(22, 12, 6, 6), QRect(22, 12, 6, 6), 11)};
                      return s;
                  }},
        // Glyphs of one text overlap; the later one lies over the earlier.
        SceneCase{"OverlappingGlyphs",
                  [] {
                      Scene s;
                      s.fills = {{QRect(0, 0, 96, 64), kBackground}};
                      s.glyphs = {MakeGlyph(QRect(10, 10, 9, 12), QRect(10, 10, 9, 12), 6),
                                  MakeGlyph(QRect(16, 8, 9, 12), QRect(16, 8, 9, 12), 7),
                                  MakeGlyph(QRect(14, 14, 9, 12), QRect(14, 14, 9, 12), 8)};
                      return s;
                  }},
        // A cut text shows only what is seen of its glyphs.
        SceneCase{"SeenPartOfAGlyph",
                  [] {
                      Scene s;
                      s.fills = {{QRect(0, 0, 96, 64), kBackground}};
                      s.glyphs = {MakeGlyph(QRect(20, 20, 10, 12), QRect(23, 22, 4, 5), 9)};
                      return s;
                  }},
        // A later fill inside an earlier one, both starting on one row:
        // the earlier one's columns on either side stay its own.
        SceneCase{"FillInsideAnother",
                  [] {
                      Scene s;
                      s.fills = {{QRect(10, 10, 50, 20), kGreen}, {QRect(20, 10, 10, 20), kGrey},
                                 {QRect(40, 15, 5, 5), kBackground}, {QRect(0, 20, 96, 2), kGrey}};
                      return s;
                  }},
        SceneCase{"ManyOverlapping1", [] { return RandomScene(1); }},
        SceneCase{"ManyOverlapping2", [] { return RandomScene(2); }},
        SceneCase{"ManyOverlapping3", [] { return RandomScene(3); }}),
    CaseName<SceneCase>);

} // namespace
