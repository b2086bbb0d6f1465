// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/TreeOrder.h"
#include "model/compare/StructureComparison.h"
#include "views/CommandId.h"
#include "views/ContextMenuKey.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <vector>

class CKorvixView;
class CNodeB;
struct ViewServices;

// The structure tree: dispatch points with their streets, houses and lifts.
// A right click on a point offers the three ways of drawing it and its
// background colours; on a street of the drawn point, the street's colour.
// Its alphabetical order becomes the order the layouts follow.
class CStructView : public QTreeWidget, public TreeOrderSource
{
    Q_OBJECT

public:
    explicit CStructView(ViewServices &services, QWidget *parent = nullptr);

    // The table pane the draw and colour commands lay out and repaint.
    void SetTableView(CKorvixView *table) { m_Table = table; }

    // Rebuilds every item from the structure root.
    void FillTree();

    // The commands of the right-click menu for a node.
    QList<CommandId> ContextMenuCommands(const CNodeB &node) const;
    // Runs a draw or colour command on the selected item.
    void RunCommand(CommandId command);

    // The draw and colour commands of the menu bar that apply to the selected
    // item: drawing its dispatch point and the point's colours, whatever
    // level is selected; the colour of its street once that point is drawn.
    QList<CommandId> SelectionCommands() const;
    // Runs one of them on the selected item's point or street.
    void RunSelectionCommand(CommandId command);
    // The draw command Return runs on a dispatch point: the last one used,
    // by streets before any.
    CommandId LastDrawCommand() const { return m_LastDrawCommand; }

    // What the item's tooltip says of a node: its kind, IdDB, a lift's ID and
    // GUID, and the line of its element in the file.
    static QString ItemTooltip(const CNodeB &node);

    // The node an item stands for.
    static CNodeB *NodeOf(const QTreeWidgetItem *item);
    // Selects the node's item, opening its branch and scrolling it into view.
    // False when the node has no item.
    bool SelectNode(const CNodeB &node);

    // Marks what a comparison found, the open structure being the newer
    // version: each changed item in the colour of its change, with the change
    // in its tooltip. An element only in the other version (`otherName`) is
    // a greyed item under its parent's that stands for no node here: no
    // command acts on it. A change of an element the tree does not show
    // (a group, a table row) marks its nearest shown ancestor; the items
    // above changed ones are bold, with the number of changes below them in
    // their tooltips. The changes'
    // nodes must live until the marks are cleared or the tree refilled.
    void SetChangeMarks(const std::vector<StructureChange> &changes, const QString &otherName);
    void ClearChangeMarks();
    // The item marking the change with this index among those marked; null
    // when it has none (a change of the console itself).
    QTreeWidgetItem *ChangeItem(int index) const;
    // Selects that item, opening its branch. False when there is none.
    bool SelectChange(int index);
    // True for the greyed item of an element only in the other version.
    static bool IsRemovedItem(const QTreeWidgetItem *item);

    TreeItemHandle FirstChildItem(TreeItemHandle item) const override;
    TreeItemHandle NextSiblingItem(TreeItemHandle item) const override;
    CNodeB *NodeOfItem(TreeItemHandle item) const override;

signals:
    // The selection or the drawn point changed: SelectionCommands may differ.
    void SelectionCommandsChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QTreeWidgetItem *NewItem(CNodeB &node, int indexAmongSiblings) const;
    void InsertSortedChildren(QTreeWidgetItem *parent, const CNodeB &node, int depthBelowPoint,
                              const TreeSiblingOrder &order);
    void RunDrawCommand(CommandId command, CNodeB &node);
    void RunColourCommand(CommandId command, CNodeB &node);
    // The selected item's menu, opened from the keyboard below the item.
    void ShowKeyboardMenu();

    // The item a change marks: its node's (or its shown ancestor's), or a
    // new greyed one for a removal.
    QTreeWidgetItem *MarkChange(const StructureChange &change, const QString &otherName);
    // A greyed item for `gone` (a node of the other version) and, below it,
    // for everything it held, so a removed house still shows its lifts.
    QTreeWidgetItem *NewRemovedItem(const CNodeB &gone, int indexAmongSiblings, const QString &otherName);
    void SelectItem(QTreeWidgetItem *item);

    ViewServices &m_Services;
    CKorvixView *m_Table = nullptr;
    // Per change shown, the item marking it (invalid when none).
    std::vector<QPersistentModelIndex> m_ChangeItems;
    // The unchanged items above changed ones, in bold: a closed branch
    // shows that there is something to see in it.
    std::vector<QPersistentModelIndex> m_HoldingItems;
    // While marks are set: the greyed item of each node of the other version
    // shown, so a removed lift inside a removed house marks its own item.
    QHash<const CNodeB *, QTreeWidgetItem *> m_RemovedItems;
    QIcon m_Icons[4]; // point, street, house, lift
    ContextMenuKey m_MenuKey;
    CommandId m_LastDrawCommand = CommandId::DrawByStreets;
};
