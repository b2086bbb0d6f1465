// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A size change of the table as the window does it: the layout again, the
// house labels fitted, the table painted into the window; then, as the pane
// does once the table is left alone, its picture kept; then exposes with
// nothing changed, copied from it: the whole pane (another window moved
// away) and a tooltip's area. For a point of 5,000
// lifts in 1,500 houses at 1920x1080 and one of 15,000 lifts at 3840x2160, in
// all three modes. Beside them, measured in the same runs, the floor: one
// fill of the whole window image, the least any paint of it costs.
//
//   korvix_bench_paint [--repeat N] [--window WxH] [--mode streets|two-columns|controller]
//
// --window and --mode keep only those cases, for profiling one of them.
//
// Then a zoomed table at 3840x2160: the point laid out for a canvas of four
// panes (200 %), and a pane's view of it painted (only what the view shows
// is painted); a scroll step (what stays copied, a tenth of the pane newly
// painted); a zoom step of a point of 35,000 lifts (its layout for the next
// zoom and the view painted), and of it the layout with its labels fitted.
// Beside them, the same canvas and view painted through the window's painter
// alone: the way to the window that copies nothing, without the pixel fast
// path. Last, what copying the pane costs, which the expose and the scroll
// step cannot go below.
#include "bench/StructureGenerator.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/DrawCommand.h"
#include "layout/HeadlessTree.h"
#include "layout/LayoutJson.h"
#include "layout/StructureFileLoad.h"
#include "layout/TableZoom.h"
#include "views/PaneBuffer.h"
#include "views/QPainterSurface.h"
#include "views/TableImage.h"
#include "views/TablePainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Case
{
    int lifts;
    int houses;
    int width;
    int height;
};

// The floor: one fill of the window image, in ms.
double FloorMs(QImage &window)
{
    QElapsedTimer timer;
    timer.start();
    {
        QPainter painter(&window);
        painter.fillRect(window.rect(), Qt::white);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Paints the part of the canvas at `offset` that `exposed` (canvas
// coordinates) reaches into the window image, as the scroll area's viewport
// does: through the pane's buffer.
void PaintView(CRoot &root, PaneBuffer &buffer, QImage &window, const Size &canvas, const QPoint &offset,
               const QRect &exposed)
{
    QPainter painter(&window);
    painter.translate(-offset);
    if (!buffer.Paint(root, painter, QSize(canvas.cx, canvas.cy), exposed, 1.0, 96))
        throw std::runtime_error("nothing painted");
}

// Paints the part of the canvas at `offset` that the window shows through the
// window's painter alone. The painter clips, as a widget's does: what is not
// an image of Korvix's own goes without the pixel fast path.
void PaintThroughPainter(CRoot &root, QImage &window, const Size &canvas, const QPoint &offset)
{
    QPainter painter(&window);
    painter.setClipRect(window.rect());
    painter.translate(-offset);
    QPainterSurface surface(painter);
    const Rect shown{offset.x(), offset.y(), offset.x() + window.width(), offset.y() + window.height()};
    if (!TablePainter::Paint(root, surface, canvas.cx, canvas.cy, &shown))
        throw std::runtime_error("nothing painted");
}

// The labels of a new layout fitted, as the window does before it paints.
void FitLabels(CPunct &point)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    QPainterSurface surface(painter);
    TablePainter::FitLabelsOnce(point, surface);
}

void ZoomedCases(int repeat, const QString &onlyMode)
{
    constexpr int kWidth = 3840;
    constexpr int kHeight = 2160;
    std::printf("\nA zoomed table at %dx%d (median in ms; x: times the floor):\n\n", kWidth, kHeight);
    std::printf("%7s %-12s %7s %7s %6s %7s %6s %7s %6s %7s %6s %7s %6s\n", "lifts", "mode", "floor", "4K", "x", "view",
                "x", "scroll", "x", "zoom", "x", "layout", "x");
    // Painted through the window's painter alone, printed after the table.
    QStringList alone;
    for (const int lifts : {15000, 35000}) {
        CRoot root(nullptr, nullptr);
        ReadStructureBytes(root, GeneratePoint(lifts, lifts * 3 / 10, std::max(1, lifts * 3 / 10 / 15)));
        HeadlessTree tree;
        tree.Fill(root);
        auto *point = static_cast<CPunct *>(root.m_Children.at(0).get());
        root.m_CurPunct = point;
        QImage window(kWidth, kHeight, QImage::Format_RGB32);
        PaneBuffer buffer;
        for (LayoutMode mode : {LayoutMode::Streets, LayoutMode::TwoColumns, LayoutMode::Controller}) {
            if (!onlyMode.isEmpty() && onlyMode != LayoutModeName(mode))
                continue;
            SetLayoutMode(*point, mode);
            std::vector<double> floor, whole, view, scroll, zoom, zoomLayout, wholeAlone, viewAlone;
            for (int i = 0; i < repeat; ++i) {
                floor.push_back(FloorMs(window));
                QElapsedTimer timer;
                timer.start();

                // The table as the window first shows it: fitted to the pane,
                // or at the smallest zoom that shows it; the pane painted whole.
                const ZoomedLayout fitted = LayOutZoomed(*point, kWidth, kHeight, std::nullopt);
                FitLabels(*point);
                timer.restart();
                PaintView(root, buffer, window, fitted.canvas, QPoint(0, 0), QRect(0, 0, kWidth, kHeight));
                whole.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

                // A zoom step: the layout for 200 % and the view painted.
                timer.restart();
                const ZoomedLayout zoomed = LayOutZoomed(*point, kWidth, kHeight, 200);
                FitLabels(*point);
                zoomLayout.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                const QPoint offset(zoomed.canvas.cx / 3, zoomed.canvas.cy / 3);
                PaintView(root, buffer, window, zoomed.canvas, offset, QRect(offset, QSize(kWidth, kHeight)));
                zoom.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

                // The view of the zoomed canvas alone.
                timer.restart();
                PaintView(root, buffer, window, zoomed.canvas, offset, QRect(offset, QSize(kWidth, kHeight)));
                view.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

                // A scroll step down by a tenth of the pane: the rest copied up.
                const int step = kHeight / 10;
                timer.restart();
                std::memmove(window.bits(), window.constScanLine(step),
                             static_cast<std::size_t>(window.bytesPerLine()) * (kHeight - step));
                const QPoint scrolled = offset + QPoint(0, step);
                PaintView(root, buffer, window, zoomed.canvas, scrolled,
                          QRect(scrolled.x(), scrolled.y() + kHeight - step, kWidth, step));
                scroll.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

                timer.restart();
                PaintThroughPainter(root, window, zoomed.canvas, offset);
                viewAlone.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

                // Last, as the layout it needs is undone by the next zoom.
                LayOutZoomed(*point, kWidth, kHeight, std::nullopt);
                FitLabels(*point);
                timer.restart();
                PaintThroughPainter(root, window, fitted.canvas, QPoint(0, 0));
                wholeAlone.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
            const double base = Median(floor);
            std::printf("%7d %-12s %7.2f %7.2f %6.1f %7.2f %6.1f %7.2f %6.1f %7.2f %6.1f %7.2f %6.1f\n", lifts,
                        qPrintable(LayoutModeName(mode)), base, Median(whole), Median(whole) / base, Median(view),
                        Median(view) / base, Median(scroll), Median(scroll) / base, Median(zoom), Median(zoom) / base,
                        Median(zoomLayout), Median(zoomLayout) / base);
            alone.append(QString::asprintf("%7d %-12s %7.2f %7.2f %6.1f %7.2f %6.1f", lifts,
                                           qPrintable(LayoutModeName(mode)), base, Median(wholeAlone),
                                           Median(wholeAlone) / base, Median(viewAlone), Median(viewAlone) / base));
        }
    }
    std::printf("\nThe same through the window's painter alone, without the pixel fast path (median in ms;\n"
                "x: times the floor):\n\n%7s %-12s %7s %7s %6s %7s %6s\n",
                "lifts", "mode", "floor", "4K", "x", "view", "x");
    for (const QString &line : alone)
        std::printf("%s\n", qPrintable(line));
}

// What no paint from a kept picture can go below: copying the pane. A fill
// only writes; a copy reads as much as it writes, so on most machines it costs
// more than the floor, and the expose and scroll ratios above stand on it.
void CopyBounds(int repeat)
{
    constexpr int kWidth = 3840;
    constexpr int kHeight = 2160;
    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    QImage kept(kWidth, kHeight, QImage::Format_RGB32);
    kept.fill(Qt::lightGray);
    std::vector<double> floor, whole, scroll;
    for (int i = 0; i < repeat; ++i) {
        floor.push_back(FloorMs(window));
        QElapsedTimer timer;
        timer.start();
        {
            QPainter painter(&window);
            painter.drawImage(0, 0, kept);
        }
        whole.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        const int step = kHeight / 10;
        timer.restart();
        std::memmove(window.bits(), window.constScanLine(step),
                     static_cast<std::size_t>(window.bytesPerLine()) * (kHeight - step));
        scroll.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const double base = Median(floor);
    std::printf("\nThe copies under those figures at %dx%d (median in ms; x: times the floor %.2f):\n"
                "  the kept picture copied to the window whole  %7.2f %6.1f\n"
                "  nine tenths of the window moved by a scroll  %7.2f %6.1f\n",
                kWidth, kHeight, base, Median(whole), Median(whole) / base, Median(scroll), Median(scroll) / base);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int repeat = 21;
    QString onlyWindow;
    QString onlyMode;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QStringLiteral("--repeat"))
            repeat = std::max(1, args[i + 1].toInt());
        else if (args[i] == QStringLiteral("--window"))
            onlyWindow = args[i + 1];
        else if (args[i] == QStringLiteral("--mode"))
            onlyMode = args[i + 1];
    }
    try {
        std::printf("Median of %d runs, in ms; x: times the floor (one fill of the window image). A frame at 60 Hz\n"
                    "is 16.7 ms.\n\n",
                    repeat);
        std::printf("%7s %7s %11s  %-12s %7s %7s %7s %7s %6s %7s %7s %6s %7s\n", "lifts", "houses", "window",
                    "mode", "floor", "layout", "paint", "change", "x", "keep", "expose", "x", "tooltip");
        for (const Case &c : {Case{5000, 1500, 1920, 1080}, Case{15000, 4500, 3840, 2160}}) {
            if (!onlyWindow.isEmpty() && onlyWindow != QStringLiteral("%1x%2").arg(c.width).arg(c.height))
                continue;
            CRoot root(nullptr, nullptr);
            ReadStructureBytes(root, GeneratePoint(c.lifts, c.houses, std::max(1, c.houses / 15)));
            HeadlessTree tree;
            tree.Fill(root);
            auto *point = static_cast<CPunct *>(root.m_Children.at(0).get());
            root.m_CurPunct = point;
            QImage window(c.width, c.height, QImage::Format_RGB32);
            TableImage table;
            for (LayoutMode mode : {LayoutMode::Streets, LayoutMode::TwoColumns, LayoutMode::Controller}) {
                if (!onlyMode.isEmpty() && onlyMode != LayoutModeName(mode))
                    continue;
                SetLayoutMode(*point, mode);
                std::vector<double> floor, layout, paint, change, keep, expose, tooltip;
                for (int i = 0; i < repeat; ++i) {
                    floor.push_back(FloorMs(window));
                    QElapsedTimer timer;
                    timer.start();

                    // Alternate between two sizes, as a drag of the splitter does.
                    const QSize size(c.width - (i % 2) * 7, c.height);
                    timer.restart();
                    point->RePlaseTab(size.width(), size.height());
                    table.Invalidate();
                    const double laidOut = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                    FitLabels(*point);
                    {
                        // As the window paints a table that fills its pane:
                        // the picture painted and kept, and copied.
                        QPainter painter(&window);
                        if (!table.Update(root, size, 1.0, 96))
                            throw std::runtime_error("nothing painted");
                        table.Draw(painter, QRect(QPoint(0, 0), size));
                    }
                    const double total = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                    layout.push_back(laidOut);
                    paint.push_back(total - laidOut);
                    change.push_back(total);

                    // The picture of a zoomed canvas, painted once the table
                    // is left alone.
                    timer.restart();
                    table.Invalidate();
                    table.Update(root, size, 1.0, 96);
                    keep.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

                    timer.restart();
                    {
                        QPainter painter(&window);
                        table.Update(root, size, 1.0, 96);
                        table.Draw(painter, QRect(QPoint(0, 0), size));
                    }
                    expose.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

                    timer.restart();
                    {
                        QPainter painter(&window);
                        table.Update(root, size, 1.0, 96);
                        table.Draw(painter, QRect(size.width() / 2, size.height() / 2, 300, 60));
                    }
                    tooltip.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                }
                const double base = Median(floor);
                std::printf("%7d %7d %5dx%-5d  %-12s %7.2f %7.2f %7.2f %7.2f %6.1f %7.2f %7.2f %6.1f %7.3f\n",
                            c.lifts, c.houses, c.width, c.height, qPrintable(LayoutModeName(mode)), base,
                            Median(layout), Median(paint), Median(change), Median(change) / base, Median(keep),
                            Median(expose), Median(expose) / base, Median(tooltip));
            }
        }
        if (onlyWindow.isEmpty() || onlyWindow == QStringLiteral("3840x2160")) {
            ZoomedCases(repeat, onlyMode);
            CopyBounds(repeat);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvix_bench_paint: %s\n", e.what());
        return 1;
    }
    return 0;
}
