// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout of one dispatch point (RePlaseTab) in its three modes, per lift,
// for points of 1,000, 10,000 and 50,000 lifts; then a point of 20,000 lifts
// at 3840x2160 with and without its log lines, side by side.
//
//   korvix_bench_layout [--repeat N]
#include "bench/StructureGenerator.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/DrawCommand.h"
#include "layout/HeadlessTree.h"
#include "layout/LayoutJson.h"
#include "layout/StructureFileLoad.h"
#include "log/LogFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// root owns the structure; point is borrowed from it and stays valid only while root lives.
struct LoadedPoint
{
    std::unique_ptr<CRoot> root;
    CPunct *point = nullptr;
};

// log may be null. After the tree is filled, the first child is taken as the point and made
// current, which RePlaseTab is timed on.
LoadedPoint Load(int lifts, int houses, int streets, LogFile *log)
{
    LoadedPoint loaded;
    loaded.root = std::make_unique<CRoot>(log, nullptr);
    ReadStructureBytes(*loaded.root, GeneratePoint(lifts, houses, streets));
    HeadlessTree tree;
    tree.Fill(*loaded.root);
    // at(0) throws std::out_of_range when nothing was read; main catches it as a std::exception.
    loaded.point = static_cast<CPunct *>(loaded.root->m_Children.at(0).get());
    loaded.root->m_CurPunct = loaded.point;
    return loaded;
}

// Median time of one RePlaseTab, in microseconds.
double TimeLayout(CPunct &point, LayoutMode mode, int width, int height, int repeat)
{
    // The mode is set before timing, so switching modes is not counted.
    SetLayoutMode(point, mode);
    std::vector<double> times;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        point.RePlaseTab(width, height);
        // Nanoseconds divided by 1e3 give microseconds.
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(times.begin(), times.end());
    // Upper middle of the sorted times; repeat is at least 1.
    return times[times.size() / 2];
}

const LayoutMode kModes[] = {LayoutMode::Streets, LayoutMode::TwoColumns, LayoutMode::Controller};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int repeat = 31;
    const QStringList args = QCoreApplication::arguments();
    // Unlike a pairwise scan, i advances by one, so --repeat is found at any position.
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--repeat"))
            repeat = std::max(1, args[i + 1].toInt());
    try {
        std::printf("RePlaseTab without log lines, median of %d runs; each point in a window large enough\n"
                    "for tiles of at least 8 pixels\n\n", repeat);
        std::printf("%8s %8s %11s  %-12s %6s %12s %14s\n", "lifts", "houses", "window", "mode", "valid", "time, us",
                    "ns per lift");
        struct Size2
        {
            int lifts, width, height;
        };
        for (const Size2 &c : {Size2{1000, 1920, 1080}, Size2{10000, 3840, 2160}, Size2{50000, 7680, 4320}}) {
            // Houses are three tenths of the lifts and streets one per 200 lifts, at least one:
            // 10,000 lifts give 3,000 houses in 50 streets.
            LoadedPoint loaded = Load(c.lifts, c.lifts * 3 / 10, std::max(1, c.lifts / 200), nullptr);
            for (LayoutMode mode : kModes) {
                const double us = TimeLayout(*loaded.point, mode, c.width, c.height, repeat);
                // ns per lift is us * 1e3 / lifts: 5,000 us for 10,000 lifts gives 500 ns.
                std::printf("%8d %8d %5dx%-5d  %-12s %6s %12.1f %14.1f\n", c.lifts, c.lifts * 3 / 10, c.width,
                            c.height, qPrintable(LayoutModeName(mode)), loaded.point->m_Valid ? "yes" : "no", us,
                            us * 1e3 / c.lifts);
            }
        }

        QTemporaryDir logDir;
        LogFile log(logDir.path(), {}, nullptr);
        // Both points share one shape and differ only in the log, so the difference per mode is
        // the log's cost.
        LoadedPoint quiet = Load(20000, 6000, 100, nullptr);
        LoadedPoint logged = Load(20000, 6000, 100, &log);
        std::printf("\n20,000 lifts at 3840x2160, median of %d runs\n\n", repeat);
        std::printf("%-12s %14s %14s %14s\n", "mode", "no log, us", "with log, us", "log lines, us");
        for (LayoutMode mode : kModes) {
            const double plain = TimeLayout(*quiet.point, mode, 3840, 2160, repeat);
            const double withLog = TimeLayout(*logged.point, mode, 3840, 2160, repeat);
            std::printf("%-12s %14.1f %14.1f %14.1f\n", qPrintable(LayoutModeName(mode)), plain, withLog,
                        withLog - plain);
        }
        // The cost of the lines themselves: each opens, appends to and closes the file.
        constexpr int kLines = 2000;
        QElapsedTimer timer;
        timer.start();
        // The same line written kLines times, so the per-line average comes from one timer.
        for (int i = 0; i < kLines; ++i)
            log.Write(QStringLiteral("RePlaseTab 3 m_SizeLiftTab(70,57) m_TotalRow=8 TotRow=5"));
        // Total nanoseconds to microseconds, then per line.
        const double perLine = static_cast<double>(timer.nsecsElapsed()) / 1e3 / kLines;
        // A layout's log cost is the per-line figure times 4 and times 12: at 20 us a line, 80 to
        // 240 us.
        std::printf("\nOne log line (open, append, close Korvix.Bad): %.1f us; a layout writes 4 to 12 lines,\n"
                    "so its log costs about %.0f to %.0f us.\n",
                    perLine, 4 * perLine, 12 * perLine);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvix_bench_layout: %s\n", e.what());
        return 1;
    }
    return 0;
}
