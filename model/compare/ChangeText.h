// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/compare/StructureComparison.h"

#include <QString>

#include <vector>

// A change in words, for the command line and the window alike.

// The path of names, " / " between the steps: «ОДС-1 / ул. Ленина / д. 5 /
// лифт 3 (GUID …)»; the console's own elements start with «пульт».
QString ChangePathText(const std::vector<ChangePathStep> &path);

// One line: the path and what happened there, «… / лифт 3 (GUID …): Addr 1
// → 77; SubNet 2 → 3», «…: добавлен», «…: перемещён из …».
QString DescribeChange(const StructureChange &change);

// What happened, for the editor format and tooltips: the line without the
// path («Addr 1 → 77», «добавлен»).
QString DescribeWhat(const StructureChange &change);

// Counts by change and element: «Изменений 4: добавлено 1 (лифт: 1), изменено
// 3 (лифт: 2, пульт: 1).», or «Различий нет.»
QString ChangeSummary(const std::vector<StructureChange> &changes);

// The names the json format uses: "added" ... "changed"; "point" ... "console".
const char *ChangeTypeName(ChangeType change);
const char *ChangedElementName(ChangedElement element);
