// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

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
// Ctrl+C on the list copies its selected rows.
void AddCopyShortcut(QTreeWidget &list);

} // namespace PlacedRows
