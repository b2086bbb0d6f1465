// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/StructureFinder.h"

#include <QList>
#include <QObject>

class CRoot;
class CStructView;
class FindBar;
class QAction;
class QWidget;

// Finding in the tree: Найти (Ctrl+F) opens the find bar over it; F3 and
// Shift+F3, or the bar's own keys, select the next or previous match after
// the tree's selection, and the bar says what came of it (wrapped round,
// nothing found).
class TreeSearch : public QObject
{
    Q_OBJECT

public:
    // The three commands work wherever the focus is in `window`.
    TreeSearch(QWidget &window, FindBar &bar, CStructView &tree, const CRoot &root);

    FindBar &Bar() const { return m_Bar; }
    // Найти, Найти далее, Найти ранее, in the menu's order.
    QList<QAction *> Commands() const { return m_Commands; }
    // The structure is going: its order and the bar's last word go with it.
    void Forget();

private:
    void Step(bool forward);

    FindBar &m_Bar;
    CStructView &m_Tree;
    const CRoot &m_Root;
    StructureFinder m_Finder;
    QList<QAction *> m_Commands;
};
