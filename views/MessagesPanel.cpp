// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/MessagesPanel.h"

#include "layout/CRoot.h"
#include "model/ResString.h"
#include "views/PlacedRows.h"

#include <QMenu>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The role that stores a message's node pointer as a quintptr in column 0. Rows that carry no node
// leave this role unset.
constexpr int kNodeRole = Qt::UserRole;

using namespace PlacedRows;

QTreeWidgetItem *Row(const XmlPosition &position, const QString &text)
{
    auto *row = new QTreeWidgetItem;
    // A line of 0 means there is no position. Both place cells are then left empty, and
    // AllRowsText uses that to leave the place out.
    if (position.line != 0) {
        row->setText(LineColumn, QString::number(position.line));
        row->setText(PlaceColumn, QString::number(position.column));
    }
    row->setText(TextColumn, text);
    row->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(PlaceColumn, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

} // namespace

MessagesPanel::MessagesPanel(QWidget *parent)
    : QDockWidget(LoadResString(TextId::MessagesPanelTitle), parent)
    , m_List(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("messagesDock"));
    m_List->setObjectName(QStringLiteral("messageList"));
    SetUpList(*m_List, LoadResString(TextId::MessagesTextHeader));
    setWidget(m_List);

    // Activation is the row's double click or Return; each activation goes through GoTo.
    connect(m_List, &QTreeWidget::itemActivated, this, &MessagesPanel::GoTo);
    m_List->setContextMenuPolicy(Qt::CustomContextMenu);
    // A new menu is built for every request and deletes itself when closed; the click point is
    // mapped from viewport coordinates to the screen.
    connect(m_List, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = CreateContextMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_List->viewport()->mapToGlobal(at));
    });
}

void MessagesPanel::GoTo(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // A row that never had the role set gives 0 here, as do messages whose node is null. Such
    // rows, like the "more" row and the error row, emit nothing.
    if (const auto *node = reinterpret_cast<const CNodeB *>(row->data(0, kNodeRole).value<quintptr>()))
        emit NodeActivated(node);
}

QMenu *MessagesPanel::CreateContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("messagesMenu"));
    // The copy actions receive AllRowsText as the source of the text for all rows, file name
    // included.
    AddCopyActions(*menu, *m_List, QStringLiteral("Messages"), [this] { return AllRowsText(); });
    menu->addSeparator();
    QTreeWidgetItem *current = m_List->currentItem();
    // The row is looked up when chosen: a reload may have replaced the rows meanwhile.
    QAction *goTo = menu->addAction(LoadResString(TextId::MessagesGoToMenuText), this,
                                    [this] { GoTo(m_List->currentItem()); });
    goTo->setObjectName(QStringLiteral("goToMessage"));
    // Go to is enabled only when the current row is also selected and points at a node; its action
    // reads the current row again when triggered.
    goTo->setEnabled(current && current->isSelected() && current->data(0, kNodeRole).value<quintptr>() != 0);
    return menu;
}

QString MessagesPanel::AllRowsText() const
{
    QStringList lines;
    for (int i = 0; i < m_List->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_List->topLevelItem(i);
        QString line = m_FileName;
        if (!row->text(LineColumn).isEmpty())
            line += u':' + row->text(LineColumn) + u':' + row->text(PlaceColumn);
        lines.append(line + QStringLiteral(": ") + row->text(TextColumn));
    }
    return lines.join(u'\n');
}

void MessagesPanel::Clear()
{
    m_List->clear();
}

void MessagesPanel::ShowReport(const LoadReport &report)
{
    // The old rows are removed first, since the nodes they point to may belong to a structure that
    // is gone.
    m_List->clear();
    QList<QTreeWidgetItem *> rows;
    // The extra two slots are for the possible "more" row and the error row.
    rows.reserve(static_cast<qsizetype>(report.messages.size()) + 2);
    const QIcon information = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (const StructureMessage &message : report.messages) {
        QTreeWidgetItem *row = Row(message.position, message.text);
        row->setIcon(TextColumn, information);
        // Only the pointer is kept, as an integer. Its node must outlive the row until Clear or
        // the next ShowReport.
        row->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(message.node)));
        rows.append(row);
    }
    // One summary row stands for the messages counted but not kept. Its first argument is the
    // number left out and its second the number shown: with 250 counted and 100 kept, they are 150
    // and 100.
    if (report.messageCount > report.messages.size()) {
        rows.append(Row({}, LoadResString(TextId::MessagesPanelMore)
                                .arg(report.messageCount - report.messages.size())
                                .arg(report.messages.size())));
    }
    // The error, if there is one, comes last and uses the critical icon, unlike the information
    // icon on the messages.
    if (report.failed) {
        QTreeWidgetItem *row = Row(report.errorPosition, report.errorText);
        row->setIcon(TextColumn, style()->standardIcon(QStyle::SP_MessageBoxCritical));
        rows.append(row);
    }
    // All rows are added in one call rather than one at a time.
    m_List->addTopLevelItems(rows);
}
