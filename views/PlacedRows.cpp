// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/PlacedRows.h"

#include "model/ResString.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QStringList>
#include <QTreeWidget>

namespace PlacedRows {
namespace {

QString RowsText(const QTreeWidget &list, bool selectedOnly)
{
    QStringList lines;
    // Only top-level items are read, in the list's order; an empty list or an empty selection
    // gives an empty string.
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list.topLevelItem(i);
        if (!selectedOnly || row->isSelected())
            lines.append(row->text(LineColumn) + u'\t' + row->text(PlaceColumn) + u'\t' + row->text(TextColumn));
    }
    // No newline follows the last row.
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

void SetUpList(QTreeWidget &list, const QString &textHeader)
{
    list.setColumnCount(3);
    // The header labels follow the order of the Column values, so the indexes used by RowsText
    // match them.
    list.setHeaderLabels(
        {LoadResString(TextId::MessagesLineHeader), LoadResString(TextId::MessagesColumnHeader), textHeader});
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.header()->setStretchLastSection(true);
    // The line and place columns fit their contents, and the text column takes the rest of the
    // width.
    list.header()->setSectionResizeMode(LineColumn, QHeaderView::ResizeToContents);
    list.header()->setSectionResizeMode(PlaceColumn, QHeaderView::ResizeToContents);
    // The shortcut is a child of the list and fires only while the list has focus; the lambda's
    // reference to the list is used only while the shortcut exists.
    auto *copy = new QShortcut(QKeySequence::Copy, &list, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, &list, [&list] {
        const QString text = SelectedText(list);
        // With nothing selected, the clipboard keeps what it had.
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
    });
}

void AddCopyActions(QMenu &menu, const QTreeWidget &list, const QString &nameSuffix,
                    std::function<QString()> allText)
{
    QAction *copy = menu.addAction(LoadResString(TextId::MessagesCopyMenuText), &menu,
                                   [&list] { QApplication::clipboard()->setText(SelectedText(list)); });
    copy->setObjectName(QStringLiteral("copy") + nameSuffix);
    copy->setShortcut(QKeySequence::Copy);
    // The enabled states are read once, when the menu is built.
    copy->setEnabled(!list.selectedItems().isEmpty());
    QAction *copyAll = menu.addAction(LoadResString(TextId::MessagesCopyAllMenuText), &menu,
                                      [text = std::move(allText)] { QApplication::clipboard()->setText(text()); });
    copyAll->setObjectName(QStringLiteral("copyAll") + nameSuffix);
    copyAll->setEnabled(list.topLevelItemCount() > 0);
}

} // namespace PlacedRows
