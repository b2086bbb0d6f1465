// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class CNodeB;
class CStructView;
class MessagesPanel;
class QAction;
class QMainWindow;
class QMenu;
struct LoadReport;
struct ShellContext;

// The messages panel in the window: docked under the table, shown and
// hidden from the View menu, «only in the panel» for a read's messages, and
// a row leading to its node in the tree.
class MessagesDock : public QObject
{
    Q_OBJECT

public:
    // Docks the panel in the frame and adds its two commands to the View
    // menu before `before`.
    MessagesDock(QMainWindow &frame, ShellContext &context, CStructView &tree, QMenu &viewMenu, QAction *before);

    MessagesPanel *Panel() const { return m_Panel; }
    // «Сообщения только в панели».
    QAction *PanelOnly() const { return m_PanelOnly; }

    // A read starts: its rows go with the structure they point into.
    void Clear();
    // What the read said; messages held back from their boxes bring the panel up.
    void ShowReport(const LoadReport &report);
    void SetFileName(const QString &fileName);

private:
    void ShowNode(const CNodeB *node);

    ShellContext &m_Context;
    CStructView &m_Tree;
    MessagesPanel *m_Panel = nullptr;
    QAction *m_PanelOnly = nullptr;
};
