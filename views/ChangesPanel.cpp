// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/ChangesPanel.h"

#include "model/ResString.h"
#include "model/compare/ChangeText.h"
#include "views/ChangeMarks.h"
#include "views/PlacedRows.h"

#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each row keeps here the index of its change in the vector passed to ShowChanges; Activate and
// the go-to action read it back, and a row without it, like the error row, cannot be activated.
constexpr int kIndexRole = Qt::UserRole;

using namespace PlacedRows;

} // namespace

ChangesPanel::ChangesPanel(QWidget *parent)
    : QDockWidget(LoadResString(TextId::ChangesPanelTitle), parent)
    , m_Heading(new QLabel)
    , m_List(new QTreeWidget)
{
    setObjectName(QStringLiteral("changesDock"));
    m_Heading->setObjectName(QStringLiteral("changesHeading"));
    // The counts of every kind do not fit the status bar; here they wrap.
    m_Heading->setWordWrap(true);
    // Lets the heading be selected and copied with the mouse, since it only shows text and takes
    // no input.
    m_Heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The heading is shown literally, so characters of otherName are never read as rich text.
    m_Heading->setTextFormat(Qt::PlainText);
    m_Heading->setContentsMargins(4, 2, 4, 2);
    m_Heading->hide();
    m_List->setObjectName(QStringLiteral("changeList"));
    SetUpList(*m_List, LoadResString(TextId::ChangesTextHeader));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_Heading);
    // The stretch factor of 1 gives the list all the height the heading does not take.
    layout->addWidget(m_List, 1);
    setWidget(content);
    connect(m_List, &QTreeWidget::itemActivated, this, &ChangesPanel::Activate);
    m_List->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_List, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = CreateContextMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // customContextMenuRequested gives the position in viewport coordinates, so it is mapped
        // from the viewport; WA_DeleteOnClose frees the menu once it is dismissed.
        menu->popup(m_List->viewport()->mapToGlobal(at));
    });
}

void ChangesPanel::Activate(const QTreeWidgetItem *row)
{
    // A null row or a row without an index yields an invalid QVariant, so nothing is emitted.
    const QVariant index = row ? row->data(0, kIndexRole) : QVariant();
    if (index.isValid())
        emit ChangeActivated(index.toInt());
}

QMenu *ChangesPanel::CreateContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("changesMenu"));
    AddCopyActions(*menu, *m_List, QStringLiteral("Changes"), [this] { return AllText(*m_List); });
    menu->addSeparator();
    const QTreeWidgetItem *current = m_List->currentItem();
    // The row is looked up when chosen: a new comparison may have replaced the rows meanwhile.
    QAction *goTo = menu->addAction(LoadResString(TextId::MessagesGoToMenuText), this,
                                    [this] { Activate(m_List->currentItem()); });
    goTo->setObjectName(QStringLiteral("goToChange"));
    // Enabled only when the current row is selected and carries an index; an empty list or the
    // error row leaves it disabled.
    goTo->setEnabled(current && current->isSelected() && current->data(0, kIndexRole).isValid());
    return menu;
}

void ChangesPanel::Clear()
{
    m_List->clear();
    m_Heading->clear();
    m_Heading->hide();
}

void ChangesPanel::ShowChanges(const std::vector<StructureChange> &changes, const QString &otherName,
                               const QString &heading)
{
    m_List->clear();
    m_Heading->setText(heading);
    m_Heading->show();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<qsizetype>(changes.size()));
    const QString removedPlace = LoadResString(TextId::ChangesRemovedPlaceTip).arg(otherName);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const StructureChange &change = changes[i];
        auto *row = new QTreeWidgetItem;
        const XmlPosition &position = change.Current().position;
        // A line of 0 means no position is known, and both place columns stay empty.
        if (position.line != 0) {
            row->setText(LineColumn, QString::number(position.line));
            row->setText(PlaceColumn, QString::number(position.column));
        }
        row->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(PlaceColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(TextColumn, DescribeChange(change));
        row->setForeground(TextColumn, ChangeColour(change.change));
        // A change without an `after` is a removal, whose line and column belong to the other
        // version, and the tooltip names that version.
        if (!change.after) {
            row->setToolTip(LineColumn, removedPlace);
            row->setToolTip(PlaceColumn, removedPlace);
        }
        // The position in `changes` is stored, e.g. the third change gets 2, and ChangeActivated
        // hands that number back to the caller.
        row->setData(0, kIndexRole, static_cast<int>(i));
        rows.append(row);
    }
    // All rows are added in one call rather than one by one.
    m_List->addTopLevelItems(rows);
}

void ChangesPanel::ShowError(const QString &text)
{
    m_List->clear();
    m_Heading->clear();
    m_Heading->hide();
    // This row gets no index, so activating it or choosing go-to does nothing.
    auto *row = new QTreeWidgetItem;
    row->setText(TextColumn, text);
    row->setIcon(TextColumn, style()->standardIcon(QStyle::SP_MessageBoxCritical));
    m_List->addTopLevelItem(row);
}
