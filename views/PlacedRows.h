// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QMenu;
class QTreeWidget;

// The lists of the «Сообщения» and «Изменения» tabs: a line, a column and a
// text per row.
namespace PlacedRows {

enum Column { LineColumn, PlaceColumn, TextColumn };

// The selected rows in the list's order (whatever order they were selected
// in), one per line, their columns separated by tabs as a spreadsheet takes them.
QString SelectedText(const QTreeWidget &list);
// Every row in the same form.
QString AllText(const QTreeWidget &list);
// Makes the list one of these: its three columns under their headers (the
// last one `textHeader`), rows selected in ranges, and Ctrl+C copying the
// selected rows.
void SetUpList(QTreeWidget &list, const QString &textHeader);
// Adds the list's two copy commands to its context menu: the selected rows,
// and every row as `allText` gives them. Their object names are "copy" and
// "copyAll" followed by `nameSuffix`.
void AddCopyActions(QMenu &menu, const QTreeWidget &list, const QString &nameSuffix,
                    std::function<QString()> allText);

} // namespace PlacedRows
