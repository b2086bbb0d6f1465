// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/compare/StructureComparison.h"

#include <QDockWidget>

#include <vector>

class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// «Изменения»: the changes found by a comparison, one row each with the
// line and column of its element (in the other version for a removal).
// Activating a row (double click, Return) asks to show its element; Ctrl+C
// and the context menu copy rows. Above the rows, what was compared and how
// many changes of each kind were found.
class ChangesPanel : public QDockWidget
{
    Q_OBJECT

public:
    explicit ChangesPanel(QWidget *parent = nullptr);

    // One row per change, in their order, under `heading`; `otherName`
    // names the version compared with, for the places of removals.
    void ShowChanges(const std::vector<StructureChange> &changes, const QString &otherName,
                     const QString &heading);
    // A comparison that could not be made: its reason as the one row.
    void ShowError(const QString &text);
    void Clear();

    // The context menu for the rows now selected (the caller owns it).
    QMenu *CreateContextMenu(QWidget *parent);

    QTreeWidget *List() const { return m_List; }
    QLabel *Heading() const { return m_Heading; }

signals:
    // The row of the change with this index among those shown.
    void ChangeActivated(int index);

private:
    void Activate(const QTreeWidgetItem *row);

    QLabel *m_Heading;
    QTreeWidget *m_List;
};
