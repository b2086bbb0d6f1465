// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// Where the user was in the structure tree: the expanded items, the
// selected one and the one at the top of the view, each by its path of item
// texts. A file read again builds new items; this finds their like in it.
// Twins (items of the same text under one parent) are told apart by their
// order in the tree.
class TreePlace
{
public:
    // One step of a path: an item's text and how many earlier siblings
    // share it.
    using Step = QPair<QString, int>;
    using Path = QList<Step>;

    static TreePlace Of(const QTreeWidget &tree);
    // Expands, selects and scrolls to what of the place is still there.
    void RestoreTo(QTreeWidget &tree) const;
    bool IsEmpty() const { return m_Expanded.isEmpty() && !m_Current && !m_Top; }

    static Path PathOf(const QTreeWidgetItem &item);
    static QTreeWidgetItem *Find(const QTreeWidget &tree, const Path &path);

private:
    QList<Path> m_Expanded;
    std::optional<Path> m_Current;
    std::optional<Path> m_Top;
};
