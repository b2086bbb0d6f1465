// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/HeadlessTree.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"
#include "model/NodeKind.h"

// Each item is owned through a unique_ptr in m_Items, so its address stays the same as the vector
// grows; the node is given a handle to the item so that it can find its entry in this tree.
HeadlessTree::Item *HeadlessTree::NewItem(CNodeB *node)
{
    m_Items.push_back(std::make_unique<Item>());
    Item *item = m_Items.back().get();
    item->node = node;
    SetTreeItem(*node, TreeItemHandle(item));
    return item;
}

void HeadlessTree::InsertSortedChildren(Item *parent, const CNodeTreeB &node, int depthBelowPoint,
                                        const TreeSiblingOrder &order)
{
    // `link` is the slot the next item goes into: first the parent's firstChild, then each new
    // item's nextSibling, so the siblings are chained in the order ChildrenOf returns.
    Item **link = &parent->firstChild;
    for (CNodeB *child : order.ChildrenOf(node)) {
        Item *item = NewItem(child);
        *link = item;
        link = &item->nextSibling;
        // Fill starts at depth 1, so the point's children, grandchildren and great-grandchildren
        // get items; children found at depth 3 get no items below them.
        if (depthBelowPoint < 3)
            InsertSortedChildren(item, *static_cast<CNodeTreeB *>(child), depthBelowPoint + 1, order);
    }
}

void HeadlessTree::Fill(CRoot &root)
{
    m_Items.clear();
    m_FirstTopLevel = nullptr;
    Item **link = &m_FirstTopLevel;
    const TreeSiblingOrder order;
    // Top-level items are chained the same way as children, starting from m_FirstTopLevel.
    for (CPunct *punct : ChildrenAs<CPunct>(root)) {
        Item *item = NewItem(punct);
        *link = item;
        link = &item->nextSibling;
        InsertSortedChildren(item, *punct, 1, order);
        // Runs only after this point's items are built, because it walks them through
        // FirstChildItem, NextSiblingItem and NodeOfItem.
        punct->ApplyTreeOrder(*this);
    }
}

TreeItemHandle HeadlessTree::FirstChildItem(TreeItemHandle item) const
{
    // An empty handle gives an empty handle, so a caller's walk stops at the end of a chain
    // without checking.
    return item ? TreeItemHandle(item.As<Item>()->firstChild) : TreeItemHandle();
}

TreeItemHandle HeadlessTree::NextSiblingItem(TreeItemHandle item) const
{
    return item ? TreeItemHandle(item.As<Item>()->nextSibling) : TreeItemHandle();
}

CNodeB *HeadlessTree::NodeOfItem(TreeItemHandle item) const
{
    return item ? item.As<Item>()->node : nullptr;
}

