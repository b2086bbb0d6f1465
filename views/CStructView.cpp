// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/CStructView.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"
#include "layout/DrawCommand.h"
#include "model/NodeKind.h"
#include "model/ResString.h"
#include "model/xml/XmlDocument.h"
#include "views/CKorvixView.h"
#include "views/ColourCommands.h"
#include "views/CommandId.h"
#include "views/CommandMenu.h"
#include "views/ViewServices.h"
#include "views/ChangeMarks.h"
#include "model/compare/ChangeText.h"

#include <QContextMenuEvent>
#include <QSet>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace {

// The node an item stands for, kept as its address in an integer; items made for removed elements
// never get this role, so NodeOf returns null for them.
constexpr int kNodeRole = Qt::UserRole;
// The item's place among its siblings, set once when it is made and read by NextSiblingItem.
constexpr int kIndexRole = Qt::UserRole + 1;
// What a comparison found for the item, for its tooltip.
constexpr int kChangeRole = Qt::UserRole + 2;
// The item of an element only in the other version compared with.
constexpr int kRemovedRole = Qt::UserRole + 3;
// How many changes lie below an unchanged item.
constexpr int kInsideRole = Qt::UserRole + 4;

// The place of a kind among those drawn in the table (point, street, house,
// lift), which have an icon and a tooltip; none for the others.
std::optional<int> DrawnKindIndex(NodeKind kind)
{
    // The index also selects the icon in m_Icons and the kind text in ItemTooltip's table, so the
    // order point, street, house, lift must stay the same in all three places.
    switch (kind) {
    case NodeKind::Punct: return 0;
    case NodeKind::Street: return 1;
    case NodeKind::Home: return 2;
    case NodeKind::Lift: return 3;
    default: return std::nullopt;
    }
}

// Builds its tooltip only when asked: 35,000 texts made in advance would
// cost the fill time and memory for tips nobody reads.
class StructureItem : public QTreeWidgetItem
{
public:
    // Only the tooltip role is built here, and always from column 0's roles. The change text comes
    // first; when it is empty and changes lie below, a note with their count takes its place.
    // Items with a node show the node's tooltip, a blank line, then that text. Removed items have
    // no node and show only the text.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::ToolTipRole) {
            QString change = QTreeWidgetItem::data(0, kChangeRole).toString();
            if (const int inside = QTreeWidgetItem::data(0, kInsideRole).toInt(); inside > 0 && change.isEmpty())
                change = LoadResString(TextId::ChangesInsideNote).arg(inside);
            if (const CNodeB *node = CStructView::NodeOf(this)) {
                const QString tip = CStructView::ItemTooltip(*node);
                return change.isEmpty() ? tip : tip + QStringLiteral("\n\n") + change;
            }
            if (!change.isEmpty())
                return change;
        }
        return QTreeWidgetItem::data(column, role);
    }
};

// The child of `parent` (the open structure) that stands for `other` (a node
// of the other version) by kind and name; lifts by GUID when they have one.
const CNodeB *SameChild(const CNodeB &parent, const CNodeB &other)
{
    // A GUID is used only when the other node is a lift with a non-null one; such a lift then
    // matches by GUID alone, even if its name differs. Otherwise the kind and name must be equal.
    const Guid *guid = nullptr;
    if (other.GetKind() == NodeKind::Lift && !static_cast<const CLiftB &>(other).GUID.IsNull())
        guid = &static_cast<const CLiftB &>(other).GUID;
    // The casts to CLiftB below hold because the kinds were compared first. The first match wins,
    // and null means no child stands for `other`.
    for (const auto &child : static_cast<const CNodeTreeB &>(parent).m_Children) {
        if (child->GetKind() != other.GetKind())
            continue;
        if (guid ? static_cast<const CLiftB &>(*child).GUID == *guid : child->m_Name == other.m_Name)
            return child.get();
    }
    return nullptr;
}

// The draw commands are the ones RunDrawCommand turns into a layout mode by value.
bool IsDrawCommand(CommandId command)
{
    return command == CommandId::DrawByStreets || command == CommandId::DrawTwoColumns ||
           command == CommandId::DrawByController;
}

} // namespace

CStructView::CStructView(ViewServices &services, QWidget *parent)
    : QTreeWidget(parent)
    , m_Services(services)
{
    setObjectName(QStringLiteral("structureTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    // Points have no expand button of their own; they open with a double click.
    setRootIsDecorated(false);
    setSortingEnabled(false);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every change of the current item tells listeners to ask SelectionCommands again.
    connect(this, &QTreeWidget::currentItemChanged, this, &CStructView::SelectionCommandsChanged);
    // The slots follow DrawnKindIndex: 0 point, 1 street, 2 house, 3 lift.
    m_Icons[0] = QIcon(QStringLiteral(":/icons/tree-punct.svg"));
    m_Icons[1] = QIcon(QStringLiteral(":/icons/tree-street.svg"));
    m_Icons[2] = QIcon(QStringLiteral(":/icons/tree-home.svg"));
    m_Icons[3] = QIcon(QStringLiteral(":/icons/tree-lift.svg"));
}

CNodeB *CStructView::NodeOf(const QTreeWidgetItem *item)
{
    // A null item gives null. An item without the node role holds an empty variant, which converts
    // to 0 and therefore to null.
    return item ? reinterpret_cast<CNodeB *>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

bool CStructView::SelectNode(const CNodeB &node)
{
    // This is false when the node has no item, such as a node deeper than the tree shows.
    auto *item = const_cast<QTreeWidgetItem *>(TreeItemOf(node).As<QTreeWidgetItem>());
    if (!item)
        return false;
    SelectItem(item);
    return true;
}

QTreeWidgetItem *CStructView::NewItem(CNodeB &node, int indexAmongSiblings) const
{
    // StructureItem is used so that the tooltip is built only on demand.
    auto *item = new StructureItem;
    item->setText(0, TreeItemText(node));
    if (const auto kind = DrawnKindIndex(node.GetKind()))
        item->setIcon(0, m_Icons[*kind]);
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    // Items are never reordered, so the index found at insertion stays true
    // and the next sibling is found without a search.
    item->setData(0, kIndexRole, indexAmongSiblings);
    // The handle is recorded on the node, so TreeItemOf finds this item later without searching
    // the tree.
    SetTreeItem(node, TreeItemHandle(item));
    return item;
}

void CStructView::InsertSortedChildren(QTreeWidgetItem *parent, const CNodeB &node, int depthBelowPoint,
                                       const TreeSiblingOrder &order)
{
    // The children come in TreeSiblingOrder's order and are added in one call.
    const std::vector<CNodeB *> children = order.ChildrenOf(static_cast<const CNodeTreeB &>(node));
    QList<QTreeWidgetItem *> items;
    items.reserve(static_cast<qsizetype>(children.size()));
    for (CNodeB *child : children)
        items.append(NewItem(*child, static_cast<int>(items.size())));
    parent->addChildren(items);
    // FillTree starts at depth 1 for a point's children. Calls at depth 1, 2 and 3 insert
    // children, but only depths 1 and 2 recurse, so exactly three levels below a point get items.
    // Deeper nodes have none, and MarkChange then falls back to their nearest shown ancestor.
    if (depthBelowPoint < 3) {
        for (qsizetype i = 0; i < items.size(); ++i)
            InsertSortedChildren(items[i], *children[static_cast<std::size_t>(i)], depthBelowPoint + 1, order);
    }
}

void CStructView::FillTree()
{
    // Painting is off during the fill. The change lists are emptied first because the items they
    // point to are about to go.
    setUpdatesEnabled(false);
    m_ChangeItems.clear();
    m_HoldingItems.clear();
    clear();
    try {
        const TreeSiblingOrder order;
        int index = 0;
        for (CPunct *point : ChildrenAs<CPunct>(m_Services.root)) {
            // The unique_ptr deletes the item if adding it throws; once the tree holds it,
            // ownership is released.
            std::unique_ptr<QTreeWidgetItem> item(NewItem(*point, index++));
            addTopLevelItem(item.get());
            QTreeWidgetItem *added = item.release();
            InsertSortedChildren(added, *point, 1, order);
            point->ApplyTreeOrder(*this);
        }
    } catch (const std::bad_alloc &) {
        // A part of a tree would hide the rest of the structure: none at all,
        // and the reason.
        clear();
        setUpdatesEnabled(true);
        // The user is told why the tree is empty.
        m_Services.root.ReportError(LoadResString(TextId::StructureTreeNotBuilt), XmlLoadCode::OutOfMemory,
                                    LoadResString(TextId::StructureTreeNoMemory));
        return;
    }
    setUpdatesEnabled(true);
    // Emptying the tree does not report that the selection went.
    emit SelectionCommandsChanged();
}

TreeItemHandle CStructView::FirstChildItem(TreeItemHandle handle) const
{
    const auto *item = handle.As<QTreeWidgetItem>();
    return item && item->childCount() > 0 ? TreeItemHandle(item->child(0)) : TreeItemHandle();
}

TreeItemHandle CStructView::NextSiblingItem(TreeItemHandle handle) const
{
    const auto *item = handle.As<QTreeWidgetItem>();
    if (!item)
        return {};
    // The next sibling is found from the stored index plus one. For example, an item stored at
    // index 2 leads to child 3, or to nothing when its parent has only 3 children. Top-level items
    // are looked up among the tree's top-level items.
    const int next = item->data(0, kIndexRole).toInt() + 1;
    const QTreeWidgetItem *parent = item->parent();
    if (!parent)
        return next < topLevelItemCount() ? TreeItemHandle(topLevelItem(next)) : TreeItemHandle();
    return next < parent->childCount() ? TreeItemHandle(parent->child(next)) : TreeItemHandle();
}

CNodeB *CStructView::NodeOfItem(TreeItemHandle handle) const
{
    return NodeOf(handle.As<QTreeWidgetItem>());
}

// A point offers every draw and background command. A street offers StreetBackground only when its
// point is the one drawn, since the table can colour only the drawn point's streets. All other
// kinds offer nothing.
QList<CommandId> CStructView::ContextMenuCommands(const CNodeB &node) const
{
    switch (node.GetKind()) {
    case NodeKind::Punct:
        return {CommandId::DrawByStreets, CommandId::DrawTwoColumns, CommandId::DrawByController,
                CommandId::PointBackground, CommandId::AllStreetsBackground};
    case NodeKind::Street: {
        // The const_cast is needed because GetPunct is called on a non-const node.
        const CPunctB *point = const_cast<CNodeB &>(node).GetPunct();
        if (point && point == m_Services.root.m_CurPunct)
            return {CommandId::StreetBackground};
        return {};
    }
    default:
        return {};
    }
}

void CStructView::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first, so the selection follows the click before the menu
    // opens.
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (!item)
        return;
    // A right click also makes the item current, because RunCommand acts on the current item.
    setCurrentItem(item);
    CNodeB *node = NodeOf(item);
    if (!node)
        return;
    // The menu opens at the mouse and runs the chosen command. Items without a node open no menu.
    if (const auto command = ExecCommandMenu(this, ContextMenuCommands(*node), event->globalPosition().toPoint()))
        RunCommand(*command);
}

void CStructView::keyPressEvent(QKeyEvent *event)
{
    // The menu key opens the menu for the current item.
    if (m_MenuKey.IsKeyboardRequest(*event)) {
        ShowKeyboardMenu();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const CNodeB *node = NodeOf(currentItem());
    // Enter on a point draws it again with the last draw command used, and the key then goes no
    // further.
    if (enter && node && node->GetKind() == NodeKind::Punct) {
        RunCommand(m_LastDrawCommand);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CStructView::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click opens its menu on the press already.
    if (m_MenuKey.IsKeyboardRequest(*event))
        ShowKeyboardMenu();
}

void CStructView::ShowKeyboardMenu()
{
    QTreeWidgetItem *item = currentItem();
    CNodeB *node = NodeOf(item);
    if (!node)
        return;
    // The item is scrolled into view first, so that its rectangle lies inside the viewport before
    // the menu position is taken from it.
    scrollToItem(item);
    const QRect rect = visualItemRect(item);
    // Below the item's text, where a right click on it would open the menu.
    const QPoint at(rect.left() + iconSize().width() + 4, rect.bottom() + 1);
    if (const auto command = ExecCommandMenu(this, ContextMenuCommands(*node), viewport()->mapToGlobal(at)))
        RunCommand(*command);
}

QList<CommandId> CStructView::SelectionCommands() const
{
    CNodeB *node = NodeOf(currentItem());
    // A node without a point gets no commands. Any other node gets the draw and background
    // commands of its point.
    if (!node || !node->GetPunct())
        return {};
    QList<CommandId> commands{CommandId::DrawByStreets, CommandId::DrawTwoColumns, CommandId::DrawByController,
                        CommandId::PointBackground, CommandId::AllStreetsBackground};
    // StreetBackground is added only when the node's street belongs to the point that is drawn.
    if (const CStreet *street = StreetOf(node); street && street->m_pParent == m_Services.root.m_CurPunct)
        commands.append(CommandId::StreetBackground);
    return commands;
}

void CStructView::RunSelectionCommand(CommandId command)
{
    // Because of this check, the dereferences below always find a node with a point and, for
    // StreetBackground, a street. Unlike RunCommand, the command acts on the node's point or
    // street rather than on the node itself.
    if (!SelectionCommands().contains(command))
        return;
    CNodeB *node = NodeOf(currentItem());
    if (IsDrawCommand(command))
        RunDrawCommand(command, *node->GetPunct());
    else if (command == CommandId::StreetBackground)
        RunColourCommand(command, *StreetOf(node));
    else
        RunColourCommand(command, *node->GetPunct());
}

QString CStructView::ItemTooltip(const CNodeB &node)
{
    // These are indexed by DrawnKindIndex, so their order must match it.
    static constexpr TextId kKinds[4] = {TextId::TooltipPointKind, TextId::TooltipStreetKind, TextId::TooltipHomeKind,
                                         TextId::TooltipLiftKind};
    const auto kind = DrawnKindIndex(node.GetKind());
    if (!kind)
        return {};
    QStringList lines{LoadResString(kKinds[*kind]), QStringLiteral("IdDB: %1").arg(node.m_IdDB)};
    if (node.GetKind() == NodeKind::Lift) {
        const auto &lift = static_cast<const CLiftB &>(node);
        if (!lift.ID.isEmpty())
            lines.append(QStringLiteral("ID: ") + lift.ID);
        if (!lift.GUID.IsNull())
            lines.append(QStringLiteral("GUID: ") + GuidToText(lift.GUID));
    }
    // A line of 0 means no position is known, and then no file line is shown.
    if (const std::uint32_t line = node.m_pElem.GetPosition().line)
        lines.append(LoadResString(TextId::TooltipFileLine).arg(line));
    return lines.join(u'\n');
}

void CStructView::RunCommand(CommandId command)
{
    // The node itself is passed on; RunDrawCommand and RunColourCommand ignore nodes of the wrong
    // kind.
    CNodeB *node = NodeOf(currentItem());
    if (!node)
        return;
    switch (command) {
    case CommandId::DrawByStreets:
    case CommandId::DrawTwoColumns:
    case CommandId::DrawByController:
        RunDrawCommand(command, *node);
        break;
    case CommandId::PointBackground:
    case CommandId::AllStreetsBackground:
    case CommandId::StreetBackground:
        RunColourCommand(command, *node);
        break;
    default:
        break;
    }
}

void CStructView::RunDrawCommand(CommandId command, CNodeB &node)
{
    // Only a point is drawn, and only when there is a table to draw it.
    if (node.GetKind() != NodeKind::Punct || !m_Table)
        return;
    auto &point = static_cast<CPunct &>(node);
    // The point becomes the drawn one, and the command is remembered for Enter.
    m_Services.root.m_CurPunct = &point;
    m_LastDrawCommand = command;
    // The CommandId is converted by value, so each draw command's number must equal its layout
    // mode's.
    SetLayoutMode(point, static_cast<LayoutMode>(command));
    m_Table->ReLayout();
    emit SelectionCommandsChanged();
}

void CStructView::RunColourCommand(CommandId command, CNodeB &node)
{
    // StreetBackground needs a street; the other colour commands need a point.
    const bool forStreet = command == CommandId::StreetBackground;
    if (node.GetKind() != (forStreet ? NodeKind::Street : NodeKind::Punct))
        return;
    CStreet *street = forStreet ? static_cast<CStreet *>(&node) : nullptr;
    auto *point = static_cast<CPunct *>(node.GetPunct());
    // Nothing changes when no colour is stored. A stored colour stays even without a table; the
    // point is then simply not drawn.
    if (!point || !ChooseAndStoreColour(command, *point, street, this, m_Services))
        return;
    if (!m_Table)
        return;
    // The coloured point becomes the drawn one, so the new colour shows.
    m_Services.root.m_CurPunct = point;
    m_Table->ReLayout();
    emit SelectionCommandsChanged();
}

void CStructView::ClearChangeMarks()
{
    QSet<QTreeWidgetItem *> removed;
    // One removed item can appear several times in m_ChangeItems, and the set keeps each only
    // once. Marked items that are not removed only lose their colour and text.
    for (const QPersistentModelIndex &index : m_ChangeItems) {
        QTreeWidgetItem *item = index.isValid() ? itemFromIndex(index) : nullptr;
        if (!item)
            continue;
        if (IsRemovedItem(item)) {
            // One inside a removed item goes with it.
            if (!IsRemovedItem(item->parent()))
                removed.insert(item);
            continue;
        }
        item->setData(0, Qt::ForegroundRole, QVariant());
        item->setData(0, kChangeRole, QVariant());
    }
    m_ChangeItems.clear();
    // The ancestors that were made bold lose the bold and their count.
    for (const QPersistentModelIndex &index : m_HoldingItems) {
        if (QTreeWidgetItem *item = index.isValid() ? itemFromIndex(index) : nullptr) {
            item->setData(0, Qt::FontRole, QVariant());
            item->setData(0, kInsideRole, QVariant());
        }
    }
    m_HoldingItems.clear();
    // Deletion waits until both lists are walked, so no item is deleted while an index to it is
    // still in use.
    for (QTreeWidgetItem *item : std::as_const(removed))
        delete item;
}

bool CStructView::IsRemovedItem(const QTreeWidgetItem *item)
{
    return item && item->data(0, kRemovedRole).toBool();
}

void CStructView::SetChangeMarks(const std::vector<StructureChange> &changes, const QString &otherName)
{
    ClearChangeMarks();
    // Entry i of m_ChangeItems belongs to change i, and an unplaced change gets an invalid index,
    // so ChangeItem(i) finds change i's item.
    m_ChangeItems.reserve(changes.size());
    for (const StructureChange &change : changes) {
        QTreeWidgetItem *item = MarkChange(change, otherName);
        m_ChangeItems.emplace_back(item ? indexFromItem(item) : QModelIndex());
        // Each change raises the count of every ancestor of its item. An ancestor is made bold and
        // recorded only the first time. For example, two changes under one street give it a count
        // of 2 and one entry in m_HoldingItems.
        for (QTreeWidgetItem *above = item ? item->parent() : nullptr; above; above = above->parent()) {
            const int inside = above->data(0, kInsideRole).toInt();
            if (inside == 0) {
                QFont font = above->font(0);
                font.setBold(true);
                above->setFont(0, font);
                m_HoldingItems.emplace_back(indexFromItem(above));
            }
            above->setData(0, kInsideRole, inside + 1);
        }
    }
    // The removed-item map serves only this pass; its keys are nodes of the other version.
    m_RemovedItems.clear();
}

QTreeWidgetItem *CStructView::MarkChange(const StructureChange &change, const QString &otherName)
{
    // The element is in the open structure. Its own item gets what changed, and an ancestor's item
    // gets the change described. Lines pile up one per change, and the first colour set stays.
    if (change.after) {
        // The element itself, or its nearest ancestor the tree shows.
        for (const CNodeB *node = change.after->node; node; node = node->m_pParent) {
            auto *item = const_cast<QTreeWidgetItem *>(TreeItemOf(*node).As<QTreeWidgetItem>());
            if (!item)
                continue;
            const bool own = node == change.after->node;
            const QString line = own ? DescribeWhat(change) : DescribeChange(change);
            const QString before = item->data(0, kChangeRole).toString();
            item->setData(0, kChangeRole, before.isEmpty() ? line : before + u'\n' + line);
            if (!item->data(0, Qt::ForegroundRole).isValid())
                item->setForeground(0, ChangeColour(own ? change.change : ChangeType::Changed));
            return item;
        }
        return nullptr;
    }
    // A change with neither side has no place and returns null.
    if (!change.before || !change.before->node)
        return nullptr;
    const CNodeB &gone = *change.before->node;
    // The removed element is already in the tree when an earlier change's NewRemovedItem built it
    // as a descendant.
    if (QTreeWidgetItem *shown = m_RemovedItems.value(&gone)) {
        // Already shown, inside a removed item above it.
        const QString before = shown->data(0, kChangeRole).toString();
        shown->setData(0, kChangeRole, before + QStringLiteral("\n\n") + DescribeWhat(change));
        return shown;
    }
    // Where it stood, found in the open structure from the point down.
    std::vector<const CNodeB *> chain;
    // The chain runs from the point down to the gone node's parent; the root is left out.
    for (const CNodeB *node = gone.m_pParent; node && node->GetKind() != NodeKind::Root; node = node->m_pParent)
        chain.insert(chain.begin(), node);
    const CNodeB *here = &m_Services.root;
    bool whole = true; // every ancestor found, and each one shown
    // Each ancestor is looked up under the one found before it. The walk stops at an ancestor of a
    // kind the tree does not draw, or one that has no counterpart.
    for (const CNodeB *ancestor : chain) {
        const CNodeB *same = DrawnKindIndex(ancestor->GetKind()) ? SameChild(*here, *ancestor) : nullptr;
        if (!same) {
            whole = false;
            break;
        }
        here = same;
    }
    // The parent item is null when the gone node sits directly under the root, or when the matched
    // node has no item.
    QTreeWidgetItem *parentItem = here == &m_Services.root
        ? nullptr
        : const_cast<QTreeWidgetItem *>(TreeItemOf(*here).As<QTreeWidgetItem>());
    // The change is described on the nearest shown item when the gone node cannot get an item of
    // its own. With no such item, the change stays unplaced.
    if (!whole || !DrawnKindIndex(gone.GetKind()) || (here != &m_Services.root && !parentItem)) {
        // Not an item of the tree: said on the nearest one that is.
        if (!parentItem)
            return nullptr;
        const QString before = parentItem->data(0, kChangeRole).toString();
        const QString line = DescribeChange(change);
        parentItem->setData(0, kChangeRole, before.isEmpty() ? line : before + u'\n' + line);
        if (!parentItem->data(0, Qt::ForegroundRole).isValid())
            parentItem->setForeground(0, ChangeColour(ChangeType::Changed));
        return parentItem;
    }
    // The removed item is appended last, with its index equal to the sibling count, so
    // NextSiblingItem still holds.
    QTreeWidgetItem *item = NewRemovedItem(gone, parentItem ? parentItem->childCount() : topLevelItemCount(), otherName);
    item->setData(0, kChangeRole,
                  item->data(0, kChangeRole).toString() + QStringLiteral("\n\n") + DescribeWhat(change));
    if (parentItem)
        parentItem->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

// A removed item has no node role, so menus and selection commands do nothing on it. It builds
// items for all drawn-kind descendants with no depth limit, and registers each one so that
// MarkChange finds it.
QTreeWidgetItem *CStructView::NewRemovedItem(const CNodeB &gone, int indexAmongSiblings, const QString &otherName)
{
    auto *item = new StructureItem;
    item->setText(0, TreeItemText(gone));
    if (const auto kind = DrawnKindIndex(gone.GetKind()))
        item->setIcon(0, m_Icons[*kind]);
    item->setData(0, kRemovedRole, true);
    item->setData(0, kIndexRole, indexAmongSiblings);
    // Said first: the kind, IdDB and line that follow are the other version's.
    item->setData(0, kChangeRole, LoadResString(TextId::ChangesTreeRemovedNote).arg(otherName) + u'\n'
                                      + ItemTooltip(gone));
    item->setForeground(0, ChangeColour(ChangeType::Removed));
    QFont font = item->font(0);
    font.setItalic(true);
    font.setStrikeOut(true);
    item->setFont(0, font);
    m_RemovedItems.insert(&gone, item);
    QList<QTreeWidgetItem *> children;
    // In the order the tree gives the open structure's items.
    for (const CNodeB *child : TreeSiblingOrder().ChildrenOf(static_cast<const CNodeTreeB &>(gone))) {
        if (DrawnKindIndex(child->GetKind()))
            children.append(NewRemovedItem(*child, static_cast<int>(children.size()), otherName));
    }
    item->addChildren(children);
    return item;
}

QTreeWidgetItem *CStructView::ChangeItem(int index) const
{
    // This gives null for an index out of range, an unplaced change, or an item that has since
    // been deleted.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ChangeItems.size())
        return nullptr;
    const QPersistentModelIndex &at = m_ChangeItems[static_cast<std::size_t>(index)];
    return at.isValid() ? itemFromIndex(at) : nullptr;
}

bool CStructView::SelectChange(int index)
{
    QTreeWidgetItem *item = ChangeItem(index);
    if (!item)
        return false;
    SelectItem(item);
    return true;
}

void CStructView::SelectItem(QTreeWidgetItem *item)
{
    // Every ancestor is expanded so that the item can be shown, then it is made current and
    // scrolled to.
    for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
}
