// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/TreeSearch.h"

#include "layout/CRoot.h"
#include "model/ResString.h"
#include "views/CStructView.h"
#include "views/FindBar.h"

#include <QAction>

// Parented to the window, so Qt deletes it with the window; the bar, tree and root it refers to
// must live at least as long.
TreeSearch::TreeSearch(QWidget &window, FindBar &bar, CStructView &tree, const CRoot &root)
    : QObject(&window)
    , m_Bar(bar)
    , m_Tree(tree)
    , m_Root(root)
{
    // The actions belong to the window and are added to it, so their shortcuts, in Qt's default
    // window context, fire from any focused child.
    auto *find = new QAction(LoadResString(TextId::FindMenuText), &window);
    find->setObjectName(QStringLiteral("find"));
    find->setShortcut(QKeySequence::Find);
    find->setStatusTip(LoadResString(TextId::FindStatusTip));
    // Ctrl+F only shows the bar; the search itself runs when the bar asks for it or F3 is pressed.
    connect(find, &QAction::triggered, &m_Bar, &FindBar::Open);
    auto *next = new QAction(LoadResString(TextId::FindNextMenuText), &window);
    next->setObjectName(QStringLiteral("findNext"));
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, [this] { Step(true); });
    auto *previous = new QAction(LoadResString(TextId::FindPreviousMenuText), &window);
    previous->setObjectName(QStringLiteral("findPrevious"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, this, [this] { Step(false); });
    m_Commands = {find, next, previous};
    window.addActions(m_Commands);

    // The bar's text argument is ignored: Step reads the bar's text itself, so every path searches
    // the same string.
    connect(&m_Bar, &FindBar::FindRequested, this, [this](const QString &, bool forward) { Step(forward); });
    // Focus returns to the tree, so F3 goes on from its selection.
    connect(&m_Bar, &FindBar::Closed, &m_Tree, [this] { m_Tree.setFocus(Qt::OtherFocusReason); });
}

void TreeSearch::Forget()
{
    // Empty again, so the next Step calls Reset on the new structure.
    m_Finder.Clear();
    m_Bar.SetResult({});
}

void TreeSearch::Step(bool forward)
{
    const QString text = m_Bar.Text();
    // F3 with nothing typed asks for text rather than searching.
    if (text.isEmpty()) {
        m_Bar.Open();
        return;
    }
    // The tree has put the structure in its order by now.
    if (m_Finder.IsEmpty())
        m_Finder.Reset(m_Root);
    // The search starts from the tree's current item.
    const StructureFinder::Found found = m_Finder.Next(text, CStructView::NodeOf(m_Tree.currentItem()), forward);
    if (!found.node) {
        m_Bar.SetResult(LoadResString(TextId::FindNothingFound));
        return;
    }
    // An empty string clears an earlier "wrapped" or "nothing found" note.
    m_Bar.SetResult(found.wrapped ? (forward ? LoadResString(TextId::FindWrappedToStart)
                                             : LoadResString(TextId::FindWrappedToEnd))
                                  : QString());
    m_Tree.SelectNode(*found.node);
}
