// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TreePlace.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// A null parent stands for the tree's invisible root, so its children are the top-level items;
// ChildAt follows the same rule.
int ChildCount(const QTreeWidget &tree, const QTreeWidgetItem *parent)
{
    return parent ? parent->childCount() : tree.topLevelItemCount();
}

QTreeWidgetItem *ChildAt(const QTreeWidget &tree, const QTreeWidgetItem *parent, int i)
{
    return parent ? parent->child(i) : tree.topLevelItem(i);
}

// Walks depth first and records each parent before its children, so RestoreTo expands outer items
// before the items inside them.
void CollectExpanded(const QTreeWidget &tree, QTreeWidgetItem *parent, QList<TreePlace::Path> &expanded)
{
    for (int i = 0; i < ChildCount(tree, parent); ++i) {
        QTreeWidgetItem *item = ChildAt(tree, parent, i);
        // Below a collapsed item nothing shows, whatever its state.
        if (item->isExpanded()) {
            expanded.append(TreePlace::PathOf(*item));
            CollectExpanded(tree, item, expanded);
        }
    }
}

} // namespace

// Climbs from the item to the top and prepends each step, so the path starts at a top-level item.
// Example: under siblings A, B, A, A, the last A is at index 3 and gets twin 2, because the A
// items at indexes 0 and 2 come before it.
TreePlace::Path TreePlace::PathOf(const QTreeWidgetItem &item)
{
    Path path;
    for (const QTreeWidgetItem *step = &item; step; step = step->parent()) {
        const QTreeWidgetItem *parent = step->parent();
        const QTreeWidget *tree = step->treeWidget();
        auto *mutableStep = const_cast<QTreeWidgetItem *>(step); // Qt asks for non-const, reads only
        const int index = parent ? parent->indexOfChild(mutableStep) : tree->indexOfTopLevelItem(mutableStep);
        int twin = 0;
        for (int i = 0; i < index; ++i)
            twin += ChildAt(*tree, parent, i)->text(0) == step->text(0) ? 1 : 0;
        path.prepend({step->text(0), twin});
    }
    return path;
}

QTreeWidgetItem *TreePlace::Find(const QTreeWidget &tree, const Path &path)
{
    QTreeWidgetItem *found = nullptr;
    for (const Step &step : path) {
        QTreeWidgetItem *next = nullptr;
        int twin = 0;
        // The twin counter grows only for candidates whose text matches, because && skips twin++
        // otherwise. The step's twin-th match with that text is taken.
        for (int i = 0; i < ChildCount(tree, found) && !next; ++i) {
            QTreeWidgetItem *candidate = ChildAt(tree, found, i);
            if (candidate->text(0) == step.first && twin++ == step.second)
                next = candidate;
        }
        // Returns null as soon as one step is missing; an empty path also returns null.
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

TreePlace TreePlace::Of(const QTreeWidget &tree)
{
    TreePlace place;
    CollectExpanded(tree, nullptr, place.m_Expanded);
    if (const QTreeWidgetItem *current = tree.currentItem())
        place.m_Current = PathOf(*current);
    // The item at the viewport's top-left corner; with none there, m_Top stays empty.
    if (const QTreeWidgetItem *top = tree.itemAt(0, 0))
        place.m_Top = PathOf(*top);
    return place;
}

void TreePlace::RestoreTo(QTreeWidget &tree) const
{
    // Expands first, because which items are open decides the rows that selecting and scrolling
    // then work on. Paths no longer found are skipped.
    for (const Path &path : m_Expanded) {
        if (QTreeWidgetItem *item = Find(tree, path))
            item->setExpanded(true);
    }
    if (m_Current) {
        if (QTreeWidgetItem *item = Find(tree, *m_Current))
            tree.setCurrentItem(item);
    }
    if (m_Top) {
        if (QTreeWidgetItem *item = Find(tree, *m_Top))
            tree.scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}
