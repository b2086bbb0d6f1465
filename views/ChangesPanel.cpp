// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/ChangesPanel.h"

#include "model/ResString.h"
#include "model/compare/ChangeText.h"
#include "views/ChangeMarks.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int kIndexRole = Qt::UserRole;

enum Column { LineColumn, PlaceColumn, TextColumn };

} // namespace

ChangesPanel::ChangesPanel(QWidget *parent)
    : QDockWidget(LoadResString(TextId::ChangesPanelTitle), parent)
    , m_List(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("changesDock"));
    m_List->setObjectName(QStringLiteral("changeList"));
    m_List->setColumnCount(3);
    m_List->setHeaderLabels({LoadResString(TextId::MessagesLineHeader), LoadResString(TextId::MessagesColumnHeader),
                             LoadResString(TextId::ChangesTextHeader)});
    m_List->setRootIsDecorated(false);
    m_List->setUniformRowHeights(true);
    m_List->header()->setStretchLastSection(true);
    m_List->header()->setSectionResizeMode(LineColumn, QHeaderView::ResizeToContents);
    m_List->header()->setSectionResizeMode(PlaceColumn, QHeaderView::ResizeToContents);
    setWidget(m_List);
    connect(m_List, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *row) {
        const QVariant index = row ? row->data(0, kIndexRole) : QVariant();
        if (index.isValid())
            emit ChangeActivated(index.toInt());
    });
}

void ChangesPanel::Clear()
{
    m_List->clear();
}

void ChangesPanel::ShowChanges(const std::vector<StructureChange> &changes, const QString &otherName)
{
    m_List->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<qsizetype>(changes.size()));
    const QString removedPlace = LoadResString(TextId::ChangesRemovedPlaceTip).arg(otherName);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const StructureChange &change = changes[i];
        auto *row = new QTreeWidgetItem;
        const XmlPosition &position = change.Current().position;
        if (position.line != 0) {
            row->setText(LineColumn, QString::number(position.line));
            row->setText(PlaceColumn, QString::number(position.column));
        }
        row->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(PlaceColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(TextColumn, DescribeChange(change));
        row->setForeground(TextColumn, ChangeColour(change.change));
        if (!change.after) {
            row->setToolTip(LineColumn, removedPlace);
            row->setToolTip(PlaceColumn, removedPlace);
        }
        row->setData(0, kIndexRole, static_cast<int>(i));
        rows.append(row);
    }
    m_List->addTopLevelItems(rows);
}

void ChangesPanel::ShowError(const QString &text)
{
    m_List->clear();
    auto *row = new QTreeWidgetItem;
    row->setText(TextColumn, text);
    row->setIcon(TextColumn, style()->standardIcon(QStyle::SP_MessageBoxCritical));
    m_List->addTopLevelItem(row);
}
