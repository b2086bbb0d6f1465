// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MessagesDock.h"

#include "model/ResString.h"
#include "model/xml/FileReading.h"
#include "shell/MessageBoxPresenter.h"
#include "shell/ReadMessageRouter.h"
#include "shell/ShellContext.h"
#include "views/CStructView.h"
#include "views/MessagesPanel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

MessagesDock::MessagesDock(QMainWindow &frame, ShellContext &context, CStructView &tree, QMenu &viewMenu,
                           QAction *before)
    : QObject(&frame)
    , m_Context(context)
    , m_Tree(tree)
{
    m_Panel = new MessagesPanel(&frame);
    m_Panel->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    frame.addDockWidget(Qt::BottomDockWidgetArea, m_Panel);
    // A few rows at first; the table keeps the room.
    frame.resizeDocks({m_Panel}, {m_Panel->fontMetrics().height() * 8}, Qt::Vertical);
    // Under the table, beside the tree.
    frame.setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    connect(m_Panel, &MessagesPanel::NodeActivated, this, &MessagesDock::ShowNode);
    QAction *shown = m_Panel->toggleViewAction();
    shown->setText(LoadResString(TextId::MessagesPanelMenuText));
    // The panel's toggle action stays checked while the panel is visible; here it is only renamed
    // and placed in the View menu.
    viewMenu.insertAction(before, shown);
    m_PanelOnly = new QAction(LoadResString(TextId::MessagesOnlyInPanelMenuText), &frame);
    m_PanelOnly->setObjectName(QStringLiteral("messagesOnlyInPanel"));
    m_PanelOnly->setCheckable(true);
    // While no router exists, the check changes nothing in how messages are routed.
    connect(m_PanelOnly, &QAction::toggled, this, [this](bool on) {
        if (m_Context.reads)
            m_Context.reads->SetPanelOnly(on);
    });
    viewMenu.insertAction(before, m_PanelOnly);
}

void MessagesDock::Clear()
{
    m_Panel->Clear();
}

void MessagesDock::SetFileName(const QString &fileName)
{
    m_Panel->SetFileName(ShownFileName(fileName));
}

void MessagesDock::ShowReport(const LoadReport &report)
{
    m_Panel->ShowReport(report);
    // Messages held back from their boxes must be seen somewhere.
    const int heldBack = (m_Context.boxes ? m_Context.boxes->HeldBack() : 0)
        + (m_Context.reads ? m_Context.reads->HeldBack() : 0);
    if (heldBack > 0)
        m_Panel->show();
}

// A row with no node gives null, which is ignored.
void MessagesDock::ShowNode(const CNodeB *node)
{
    // The tree's selection is outlined in the table as well.
    if (node)
        m_Tree.SelectNode(*node);
}
