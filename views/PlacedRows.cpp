// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/PlacedRows.h"

#include <QApplication>
#include <QClipboard>
#include <QShortcut>
#include <QStringList>
#include <QTreeWidget>

namespace PlacedRows {
namespace {

QString RowsText(const QTreeWidget &list, bool selectedOnly)
{
    QStringList lines;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list.topLevelItem(i);
        if (!selectedOnly || row->isSelected())
            lines.append(row->text(LineColumn) + u'\t' + row->text(PlaceColumn) + u'\t' + row->text(TextColumn));
    }
    return lines.join(u'\n');
}

} // namespace

QString SelectedText(const QTreeWidget &list)
{
    return RowsText(list, true);
}

QString AllText(const QTreeWidget &list)
{
    return RowsText(list, false);
}

void AddCopyShortcut(QTreeWidget &list)
{
    auto *copy = new QShortcut(QKeySequence::Copy, &list, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, &list, [&list] {
        const QString text = SelectedText(list);
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
    });
}

} // namespace PlacedRows
