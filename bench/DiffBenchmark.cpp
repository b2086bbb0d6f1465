// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Comparing two versions of the 35,000-lift structure file (korvix --diff)
// against reading both of them, as File Open reads them.
//
//   korvix_bench_diff [--runs N]
//
// The new version is the generated file with 1,000 scattered changes: 200
// lifts each with a new address, a new name, a changed output row, removed,
// and moved into another house.

#include "StructureGenerator.h"

#include "layout/CRoot.h"
#include "layout/StructureFileLoad.h"
#include "model/compare/StructureComparison.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Number of lifts ChangedVersion edits; it spaces them lifts.size() / kChangedLifts apart and
// needs at least twice this many lifts.
constexpr int kChangedLifts = 1000;

// Counts of the edits ChangedVersion actually made, one per kind, printed by main beside the
// timings.
struct Edits
{
    int addresses = 0, names = 0, rows = 0, removed = 0, moved = 0;
};

// The file with every n-th lift of the streets changed, the kinds of change
// taking turns.
QByteArray ChangedVersion(const QByteArray &original, Edits &edits)
{
    // A lift is found only where its element opens on a new line at exactly this indentation;
    // lifts written any other way are neither listed nor changed.
    static const QByteArray kStart = "\n   <LIFT Name=\"";
    static const QByteArray kEnd = "</LIFT>\n";
    std::vector<std::pair<qsizetype, qsizetype>> lifts; // [start, end) of each lift element, from its line
    // Each search resumes one byte past the last hit, and the element's end is searched from its
    // own start, so each lift is paired with the first end tag after it.
    for (qsizetype at = original.indexOf(kStart); at >= 0; at = original.indexOf(kStart, at + 1)) {
        const qsizetype end = original.indexOf(kEnd, at);
        if (end < 0)
            throw std::runtime_error("a lift element without its end");
        // The range starts after the newline, at the line itself, and ends after the end tag's
        // newline, so a lift cut out or reinserted takes whole lines with it.
        lifts.emplace_back(at + 1, end + kEnd.size());
    }
    // With at least 2,000 lifts the step is at least 2. Example: 35,000 lifts give a step of 35,
    // so lifts 0, 35, ..., 34,965 are changed.
    if (lifts.size() < static_cast<std::size_t>(kChangedLifts) * 2)
        throw std::runtime_error("too few lifts to change");
    const std::size_t step = lifts.size() / kChangedLifts;

    QByteArray changed;
    changed.reserve(original.size() + 1024);
    // Offset in the original up to which bytes are already in the result; the text between lifts
    // is copied unchanged from here.
    qsizetype copied = 0;
    std::map<std::size_t, QByteArray> moveAfter; // lift index -> lifts to put after it
    for (std::size_t i = 0; i < lifts.size(); ++i) {
        const auto [start, end] = lifts[i];
        changed.append(original.constData() + copied, start - copied);
        QByteArray lift = original.mid(start, end - start);
        copied = end;
        // The second test keeps the tail out when the count is not a multiple of the step: with
        // 35,010 lifts, lift 35,000 gives 35,000 / 35 = 1,000 and is left alone.
        if (i % step == 0 && i / step < static_cast<std::size_t>(kChangedLifts)) {
            // The kind turns with the edit's number, not the lift's: edits 0, 5, 10, ... change
            // the address and edits 4, 9, ... move, so with 1,000 edits there are 200 of each.
            switch ((i / step) % 5) {
            case 0:
                // The seven-byte attribute opening is replaced by itself plus "1000", so the old
                // address gets "1000" put in front of it.
                lift.replace(lift.indexOf(" Addr=\""), 7, " Addr=\"1000");
                ++edits.addresses;
                break;
            case 1:
                // The first " Name=\"" in the lift is its own, the one kStart matched, so the
                // lift's name gets "N" put in front of it.
                lift.replace(lift.indexOf(" Name=\""), 7, " Name=\"N");
                ++edits.names;
                break;
            case 2:
                // Ten bytes is the length of the ` ShortOn="` opening; the value gets "X" put in
                // front of it.
                lift.replace(lift.indexOf(" ShortOn=\""), 10, " ShortOn=\"X");
                ++edits.rows;
                break;
            case 3:
                lift.clear();
                ++edits.removed;
                break;
            case 4:
                // A dozen lifts on: in another house, ten lifts to a house.
                moveAfter[i + 12].append(lift);
                // The lift comes back after lift i + 12 once that lift is written, and nothing is
                // written here.
                lift.clear();
                ++edits.moved;
                break;
            }
        }
        // A removed or moved lift is empty here, so only the text around it stays.
        changed.append(lift);
        // Lifts moved here follow lift i's last line, before the text up to lift i + 1; they are
        // still placed when lift i itself was removed or moved.
        if (const auto moved = moveAfter.find(i); moved != moveAfter.end())
            changed.append(moved->second);
    }
    // Everything after the last lift, such as the closing tags, is copied as it is.
    changed.append(original.constData() + copied, original.size() - copied);
    return changed;
}

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a benchmark file");
    return path;
}

// Takes its vector by value and sorts that. For an even count it returns the upper middle: four
// values give index 2. runs is at least 1, so the vector is never empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int runs = 5;
    // Arguments are read in pairs from the first one on, so --runs is seen only at an odd
    // position. A value that is not a number gives 0, raised to 1.
    for (int i = 1; i + 1 < args.size(); i += 2)
        if (args[i] == QStringLiteral("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    try {
        QTemporaryDir dir;
        const GeneratorShape shape;
        const QByteArray original = GenerateStructure(shape);
        Edits edits;
        const QByteArray changed = ChangedVersion(original, edits);
        const QString oldPath = WriteFile(dir, QStringLiteral("old.xml"), original);
        const QString newPath = WriteFile(dir, QStringLiteral("new.xml"), changed);
        // The lift count comes from the shape's product, not from counting the file.
        const int lifts = shape.points * shape.streetsPerPoint * shape.housesPerStreet * shape.liftsPerHouse;
        std::printf("Structure file: %.1f MB windows-1251, %d lifts, %d rows per lift table\n", original.size() / 1e6,
                    lifts, shape.rowsPerTable);
        std::printf("New version: %d lifts with a new address, %d renamed, %d with a changed output row, %d removed, "
                    "%d moved into another house\n",
                    edits.addresses, edits.names, edits.rows, edits.removed, edits.moved);
        std::printf("Median of %d runs\n\n", runs);

        std::vector<double> reads, compares;
        std::size_t found = 0;
        for (int run = 0; run < runs; ++run) {
            // New roots each run, so every read fills empty structures and no run reuses the last
            // one's.
            CRoot before(nullptr, nullptr), after(nullptr, nullptr);
            QElapsedTimer timer;
            timer.start();
            ReadStructureFile(before, oldPath);
            ReadStructureFile(after, newPath);
            // Both files are read within one measurement; the timer is restarted before the
            // comparison so the two are kept apart.
            reads.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            const std::vector<StructureChange> changes = CompareStructures(before, after);
            compares.push_back(timer.nsecsElapsed() / 1e6);
            // The input is the same in every run, so the last run's count stands for all.
            found = changes.size();
        }
        // Each median is taken on its own, so the combined row is a sum of medians, not the median
        // of sums.
        const double read = Median(reads), compare = Median(compares);
        std::printf("%-36s %10s\n", "", "time, ms");
        std::printf("%-36s %10.1f\n", "read both versions (as File Open)", read);
        std::printf("%-36s %10.1f\n", "compare them", compare);
        std::printf("%-36s %10.1f\n", "read both and compare (korvix --diff)", read + compare);
        std::printf("%-36s %10.2fx  (target: at most 1.5x)\n", "(read both + compare) / read both",
                    (read + compare) / read);
        std::printf("%-36s %10.2fx\n", "compare alone / read both", compare / read);
        std::printf("%-36s %10zu\n", "changes found", found);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvix_bench_diff: %s\n", e.what());
        return 1;
    }
    return 0;
}
