// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/compare/ChangeText.h"

#include "model/ResString.h"

#include <QStringList>

#include <array>
#include <map>

namespace {

enum class Gender { Masculine, Feminine, Neuter };

// Street and Group are feminine, State and Device are neuter, and every other element is
// masculine. The enumerator values 0, 1, 2 are the offsets ChangeWord adds.
Gender GenderOf(ChangedElement element)
{
    switch (element) {
    case ChangedElement::Street:
    case ChangedElement::Group:
        return Gender::Feminine;
    case ChangedElement::State:
    case ChangedElement::Device:
        return Gender::Neuter;
    default:
        return Gender::Masculine;
    }
}

// The three forms of a change's word follow each other in the table.
QString ChangeWord(TextId masculine, ChangedElement element)
{
    // For example, a Street with DiffAddedMasculine loads the id one past it. Each word's three
    // TextId forms must stay adjacent, in the order Masculine, Feminine, Neuter.
    return LoadResString(static_cast<TextId>(static_cast<int>(masculine) + static_cast<int>(GenderOf(element))));
}

QString StepText(const ChangePathStep &step)
{
    // A lift step shows its GUID when it has one, otherwise its id, otherwise the name alone.
    // Point, street, house and console steps fall to the default and show the bare name.
    switch (step.element) {
    case ChangedElement::Lift:
    case ChangedElement::GroupLift:
        if (!step.guid.isEmpty())
            return LoadResString(TextId::DiffLiftStepGuid).arg(step.name, step.guid);
        if (!step.id.isEmpty())
            return LoadResString(TextId::DiffLiftStepId).arg(step.name, step.id);
        return LoadResString(TextId::DiffLiftStep).arg(step.name);
    case ChangedElement::Group:
        return LoadResString(TextId::DiffGroupStep).arg(step.name);
    case ChangedElement::State:
        return LoadResString(TextId::DiffStateStep).arg(step.name);
    case ChangedElement::Out:
        return LoadResString(TextId::DiffOutStep).arg(step.name);
    case ChangedElement::Key:
        return LoadResString(TextId::DiffKeyStep).arg(step.name);
    case ChangedElement::Device:
        return LoadResString(TextId::DiffDeviceStep).arg(step.name);
    default:
        return step.name;
    }
}

bool IsConsoleRow(ChangedElement element)
{
    return element == ChangedElement::State || element == ChangedElement::Out || element == ChangedElement::Key;
}

// A value as it reads in a line: quoted when it is empty, has blanks at an
// end or holds what separates the values.
QString ShownValue(const QString &value)
{
    // The quote test covers exactly the separators DescribeWhat writes, "; " and the arrow. A
    // value such as "a; b" therefore cannot be misread as two changes.
    const bool quote = value.isEmpty() || value.front().isSpace() || value.back().isSpace()
        || value.contains(QLatin1String("; ")) || value.contains(u'\x2192');
    return quote ? QStringLiteral("\u00AB%1\u00BB").arg(value) : value;
}

TextId NounOf(ChangedElement element)
{
    // The element nouns must follow DiffPointNoun in TextId in the same order as ChangedElement.
    return static_cast<TextId>(static_cast<int>(TextId::DiffPointNoun) + static_cast<int>(element));
}

} // namespace

QString ChangePathText(const std::vector<ChangePathStep> &path)
{
    QStringList steps;
    // The console noun is put first for an empty path and for paths starting at a state, out or
    // key. An empty path therefore reads as that noun alone.
    if (path.empty() || IsConsoleRow(path.front().element))
        steps.append(LoadResString(TextId::DiffConsoleNoun));
    for (const ChangePathStep &step : path)
        steps.append(StepText(step));
    return steps.join(QStringLiteral(" / "));
}

QString DescribeWhat(const StructureChange &change)
{
    switch (change.change) {
    case ChangeType::Added:
        return ChangeWord(TextId::DiffAddedMasculine, change.element);
    case ChangeType::Removed:
        return ChangeWord(TextId::DiffRemovedMasculine, change.element);
    case ChangeType::Moved: {
        // Removing the last step, which is the element itself, leaves its old parent. A one-step
        // path becomes empty and reads as the console noun.
        std::vector<ChangePathStep> from = change.before->path;
        if (!from.empty())
            from.pop_back();
        return ChangeWord(TextId::DiffMovedMasculine, change.element).arg(ChangePathText(from));
    }
    case ChangeType::Renamed:
        // The new name comes from the first attribute change. With no attribute changes the quotes
        // are empty.
        return ChangeWord(TextId::DiffRenamedMasculine, change.element)
            .arg(QStringLiteral("\u00AB%1\u00BB").arg(change.attributes.empty() ? QString()
                                                                                 : change.attributes.front().newValue));
    case ChangeType::Changed:
        break;
    }
    QStringList parts;
    // Each changed attribute becomes "name old → new", and the entries are joined by "; ", the
    // separator ShownValue guards against.
    for (const AttributeChange &a : change.attributes)
        parts.append(QStringLiteral("%1 %2 \u2192 %3").arg(a.name, ShownValue(a.oldValue), ShownValue(a.newValue)));
    return parts.join(QStringLiteral("; "));
}

QString DescribeChange(const StructureChange &change)
{
    // A rename is told at the old name, everything else where it is now.
    const ChangeSide &side = change.change == ChangeType::Renamed ? *change.before : change.Current();
    // For Renamed this reads change.before, so a rename must carry its earlier side.
    return ChangePathText(side.path) + QStringLiteral(": ") + DescribeWhat(change);
}

QString ChangeSummary(const std::vector<StructureChange> &changes)
{
    if (changes.empty())
        return LoadResString(TextId::DiffNoChanges);
    static constexpr TextId kWords[] = {TextId::DiffSummaryAdded, TextId::DiffSummaryRemoved, TextId::DiffSummaryMoved,
                                        TextId::DiffSummaryRenamed, TextId::DiffSummaryChanged};
    // The outer index is the ChangeType value, which must stay below 5 and in kWords' order.
    // std::map keeps the elements sorted by enum value, so kinds list in ChangedElement order
    // whatever order the changes arrive in.
    std::array<std::map<int, int>, 5> counts;
    for (const StructureChange &change : changes)
        ++counts[static_cast<std::size_t>(change.change)][static_cast<int>(change.element)];
    QStringList parts;
    for (std::size_t type = 0; type < counts.size(); ++type) {
        if (counts[type].empty())
            continue;
        int total = 0;
        QStringList kinds;
        for (const auto &[element, count] : counts[type]) {
            total += count;
            kinds.append(QStringLiteral("%1: %2").arg(LoadResString(NounOf(static_cast<ChangedElement>(element)))).arg(count));
        }
        // For example, two changed lifts and one changed console row give "<changed word> 3 (<lift
        // noun>: 2, <console noun>: 1)". Change types with no entries are skipped entirely.
        parts.append(QStringLiteral("%1 %2 (%3)").arg(LoadResString(kWords[type])).arg(total).arg(kinds.join(QStringLiteral(", "))));
    }
    return LoadResString(TextId::DiffSummary).arg(changes.size()).arg(parts.join(QStringLiteral(", ")));
}

const char *ChangeTypeName(ChangeType change)
{
    static constexpr const char *kNames[] = {"added", "removed", "moved", "renamed", "changed"};
    // Indexed by enum value, so the five names must match ChangeType's enumerator order.
    return kNames[static_cast<int>(change)];
}

const char *ChangedElementName(ChangedElement element)
{
    static constexpr const char *kNames[] = {"point", "street", "house", "lift",   "group",  "groupLift",
                                             "state", "out",    "key",   "device", "console"};
    // The same holds for these eleven names against ChangedElement.
    return kNames[static_cast<int>(element)];
}
