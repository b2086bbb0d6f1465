// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/CNodeB.h"

#include <QDockWidget>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
struct LoadReport;

// «Сообщения»: the messages of the last read and its error, each with the
// line and column of the element it concerns. Activating a row (double
// click, Return) asks to show its node; Ctrl+C copies the selected rows.
// Its context menu copies the selected rows, or all of them with the
// file's name, and goes to a row's node.
class MessagesPanel : public QDockWidget
{
    Q_OBJECT

public:
    explicit MessagesPanel(QWidget *parent = nullptr);

    // Shows what a read said; the nodes it points to must stay until Clear.
    void ShowReport(const LoadReport &report);
    // Forgets the rows (before the structure they point into goes).
    void Clear();
    // The file the rows are about, for «Copy all».
    void SetFileName(const QString &fileName) { m_FileName = fileName; }

    // Every row, each as "file:line:column: text" (without a place:
    // "file: text"), as compilers and editors write them.
    QString AllRowsText() const;
    // The context menu for the rows now selected (the caller owns it).
    QMenu *CreateContextMenu(QWidget *parent);

    QTreeWidget *List() const { return m_List; }

signals:
    void NodeActivated(const CNodeB *node);

private:
    void GoTo(QTreeWidgetItem *row);

    QTreeWidget *m_List;
    QString m_FileName;
};
