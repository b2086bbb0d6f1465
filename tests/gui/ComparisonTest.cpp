// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// File > «Сравнить с...» and «Что изменилось» in the window: the tree marks
// what changed (and shows what went, greyed, in its place), «Изменения»
// lists the changes and leads to them, the table outlines changed lifts,
// and the marks follow the open file through reloads and other opens.

#include "model/compare/ChangeText.h"
#include "shell/CMainFrame.h"
#include "shell/VersionComparison.h"
#include "tests/gui/GuiTestSupport.h"
#include "views/CKorvixView.h"
#include "views/CStructView.h"
#include "views/ChangeMarks.h"
#include "views/ChangesPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest/QTest>

#include <memory>

namespace {

// Names of two points and a street in the stations fixture, used to build paths of tree texts.
const QString kSouth = QStringLiteral("Юг");
const QString kNorth = QStringLiteral("Север");
const QString kGarden = QStringLiteral("ул. Садовая");

// The stations file as edited: in the south a lift added, one removed and one
// re-addressed; in the north a lift renamed, one moved to another house and
// the empty lane gone.
QByteArray Edited()
{
    // Each replace must find its text in kStations byte for byte. QByteArray::replace changes
    // nothing when the text is absent, so a missed edit would only show up later as a missing
    // change.
    QByteArray edited = kStations;
    // Changed: lift П1 keeps its name and ID, and its Addr goes from 3 to 7.
    edited.replace(R"(<LIFT Name="П1" ID="501" SubNet="1" UM="2" Slot="3" Addr="3"/>)",
                   R"(<LIFT Name="П1" ID="501" SubNet="1" UM="2" Slot="3" Addr="7"/>)");
    // П3 goes and П4 takes its place. The tests expect this as one removal and one addition.
    edited.replace(R"(<LIFT Name="П3" ID="503" IDPro="7"/>)", R"(<LIFT Name="П4" ID="504"/>)");
    // Same ID 12 under a new name: expected as a rename.
    edited.replace(R"(<LIFT Name="Л2" ID="12"/>)", R"(<LIFT Name="Л2а" ID="12"/>)");
    // Together with the next edit, Л1 with ID 21 leaves house Д. 5 and appears in д.10. This is
    // expected as a move, with the old house named in its tooltip.
    edited.replace(R"(<HOME Name="д.10"><LIFT Name="Л3"/></HOME>)",
                   R"(<HOME Name="д.10"><LIFT Name="Л3"/><LIFT Name="Л1" ID="21" SubNet="4" UM="5" Slot="6"/></HOME>)");
    edited.replace(R"(<HOME Name="Д. 5"><LIFT Name="Л1" ID="21" SubNet="4" UM="5" Slot="6"/></HOME>)",
                   R"(<HOME Name="Д. 5"/>)");
    // The lane and its only house go, which gives two removed items.
    edited.replace(R"(<STREET Name="пер. Пустой"><HOME Name="д.9"/></STREET>)", "");
    return edited;
}

// Fixture for the window's comparison. m_Old and m_New keep both paths for later opens and for the
// expected log text.
class Comparison : public WindowTest
{
protected:
    // The edited file open, compared with the stations file as it was.
    void OpenEditedAndCompare()
    {
        // The edited file is opened first and only then compared with the old one. Settle comes
        // before any check so the window's updates from the comparison are in place.
        m_Old = WriteFile(QStringLiteral("old.xml"), kStations);
        m_New = WriteFile(QStringLiteral("new.xml"), Edited());
        ASSERT_TRUE(Start({m_New}));
        ASSERT_TRUE(Compare().CompareWith(m_Old));
        Settle();
    }

    VersionComparison &Compare() const { return Frame().Comparison(); }
    QTreeWidget &Rows() const { return *Frame().Changes()->List(); }
    QString Status() const { return Frame().statusBar()->currentMessage(); }

    // The items marked as removed, by their paths of texts.
    QStringList RemovedItems() const
    {
        QStringList found;
        for (QTreeWidgetItemIterator it(&Tree()); *it; ++it) {
            if (!CStructView::IsRemovedItem(*it))
                continue;
            QStringList path;
            for (const QTreeWidgetItem *item = *it; item; item = item->parent())
                path.prepend(item->text(0));
            found.append(path.join(u'/'));
        }
        return found;
    }

    // Double clicks the row of the change described by `text`.
    void DoubleClickRow(const QString &text)
    {
        // Searches the third column, the change's description, by substring. Exactly one row must
        // match, so the text given has to be unique among the changes.
        const QList<QTreeWidgetItem *> rows = Rows().findItems(text, Qt::MatchContains, 2);
        ASSERT_EQ(rows.size(), 1) << text.toStdString();
        Rows().scrollToItem(rows.first());
        const QRect at = Rows().visualItemRect(rows.first());
        // A widget's double click comes after the press of its first click.
        QTest::mouseClick(Rows().viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(Rows().viewport(), Qt::LeftButton, {}, at.center());
        Settle();
    }

    QString m_Old;
    QString m_New;
};

// One expected tree mark: the item's path of texts, its kind of change (which picks the colour),
// and text its tooltip must contain.
struct ItemMark
{
    QStringList path;
    ChangeType change;
    const char *inTooltip;
};

TEST_F(Comparison, TreeMarksEachChangedItemInItsColourWithTheChangeInItsTooltip)
{
    OpenEditedAndCompare();
    // One live item for each kind of change the edit makes: changed, added, renamed and moved.
    const ItemMark marks[] = {
        {{kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П1 - 501")}, ChangeType::Changed, "Addr 3 → 7"},
        {{kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П4 - 504")}, ChangeType::Added, "добавлен"},
        {{kNorth, QStringLiteral("ул. Тихая"), QStringLiteral("д.2"), QStringLiteral("Л2а - 12")}, ChangeType::Renamed, "переименован"},
        {{kNorth, QStringLiteral("ул. Тихая"), QStringLiteral("д.10"), QStringLiteral("Л1 - 21")}, ChangeType::Moved, "Д. 5"},
    };
    for (const ItemMark &mark : marks) {
        SCOPED_TRACE(mark.path.join(u'/').toStdString());
        QTreeWidgetItem *item = Item(mark.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->foreground(0).color(), ChangeColour(mark.change));
        const QString tip = item->data(0, Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.contains(QString::fromUtf8(mark.inTooltip))) << tip.toStdString();
        // The change text is added to the item's own tooltip, which holds IdDB; it does not
        // replace that tooltip.
        EXPECT_TRUE(tip.contains(QStringLiteral("IdDB"))) << "the item's own tooltip stays";
    }
    // A closed branch shows that it holds changes: in bold, with their number.
    QTreeWidgetItem *south = Item({kSouth});
    // The south point holds three changes in д.1: П1 changed, П4 added and П3 removed. That is why
    // its tooltip ends with the count 3.
    EXPECT_TRUE(south->font(0).bold());
    EXPECT_TRUE(south->data(0, Qt::ToolTipRole).toString().endsWith(QStringLiteral("Изменений внутри: 3")))
        << south->data(0, Qt::ToolTipRole).toString().toStdString();
    EXPECT_FALSE(Item({QStringLiteral("альфа")})->font(0).bold());
    // Unchanged items keep the tree's colour and tooltip.
    QTreeWidgetItem *same = Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П2 - 502")});
    ASSERT_NE(same, nullptr);
    // No foreground is set at all, not just a default colour, so the item keeps the tree's own
    // colour.
    EXPECT_FALSE(same->data(0, Qt::ForegroundRole).isValid());
}

TEST_F(Comparison, WhatWentIsAGreyedItemInItsPlaceThatNoCommandActsOn)
{
    OpenEditedAndCompare();
    // Sorted so the tree's iteration order does not matter. Expected are the lane, its house and
    // П3.
    QStringList removed = RemovedItems();
    removed.sort();
    EXPECT_EQ(removed, (QStringList{kNorth + QStringLiteral("/пер. Пустой"), kNorth + QStringLiteral("/пер. Пустой/д.9"),
                                    kSouth + u'/' + kGarden + QStringLiteral("/д.1/П3 - 503")}));
    QTreeWidgetItem *gone = Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П3 - 503")});
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(CStructView::NodeOf(gone), nullptr) << "it is no node of the open structure";
    EXPECT_EQ(gone->foreground(0).color(), ChangeColour(ChangeType::Removed));
    const QString tip = gone->data(0, Qt::ToolTipRole).toString();
    // The tooltip first names the old version's file, then shows the lift's attributes as they
    // were there.
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Есть только в версии old.xml\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("ID: 503"))) << tip.toStdString();

    // Selected, it offers no command, and the draw keys do nothing.
    Tree().setCurrentItem(gone);
    // Return, a draw key, leaves the current point unset while the greyed item is selected.
    EXPECT_TRUE(Tree().SelectionCommands().isEmpty());
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_EQ(Root().m_CurPunct, nullptr);

    // Taken away with the marks; the open structure's items stay.
    const int before = Item({kSouth, kGarden, QStringLiteral("д.1")})->childCount();
    Compare().Clear();
    EXPECT_TRUE(RemovedItems().isEmpty());
    EXPECT_FALSE(Item({kSouth})->font(0).bold());
    EXPECT_EQ(Item({kSouth, kGarden, QStringLiteral("д.1")})->childCount(), before - 1);
    EXPECT_FALSE(Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П1 - 501")})
                     ->data(0, Qt::ForegroundRole)
                     .isValid());
}

TEST_F(Comparison, ChangesTabListsEveryChangeAndADoubleClickGoesToIt)
{
    OpenEditedAndCompare();
    EXPECT_TRUE(Frame().Changes()->isVisible());
    const std::vector<StructureChange> &changes = Compare().Changes();
    // One row per change, in the order of Changes(). The first column holds the change's line in
    // the open file and the third its description.
    ASSERT_EQ(Rows().topLevelItemCount(), static_cast<int>(changes.size()));
    for (int i = 0; i < Rows().topLevelItemCount(); ++i) {
        const StructureChange &change = changes[static_cast<std::size_t>(i)];
        EXPECT_EQ(Rows().topLevelItem(i)->text(2), DescribeChange(change));
        EXPECT_EQ(Rows().topLevelItem(i)->text(0), QString::number(change.Current().position.line));
    }
    // The counts of each kind above the rows; the status bar, too narrow for
    // them, names the version and the number.
    EXPECT_TRUE(Frame().Changes()->Heading()->isVisible());
    EXPECT_TRUE(Frame().Changes()->Heading()->text().contains(ChangeSummary(changes)));
    EXPECT_TRUE(Status().contains(QStringLiteral("old.xml"))) << Status().toStdString();
    EXPECT_TRUE(Status().contains(QString::number(changes.size()))) << Status().toStdString();
    EXPECT_FALSE(Status().contains(ChangeSummary(changes))) << Status().toStdString();
    // Exactly one log line, holding the old file's path in native separators and the number of
    // changes.
    EXPECT_EQ(LogTexts().filter(QStringLiteral("Compared: ")),
              QStringList{QStringLiteral("Compared: ") + QDir::toNativeSeparators(m_Old) + QStringLiteral(", ")
                          + QString::number(changes.size())});

    // A changed lift's row selects its tree item and marks the same node in the table.
    DoubleClickRow(QStringLiteral("Addr 3 → 7"));
    EXPECT_EQ(Tree().currentItem(), Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П1 - 501")}));
    EXPECT_EQ(Table().MarkedNode(), CStructView::NodeOf(Tree().currentItem()));

    // The removed lane's row leads to its greyed item.
    DoubleClickRow(QStringLiteral("пер. Пустой"));
    EXPECT_EQ(Tree().currentItem(), Item({kNorth, QStringLiteral("пер. Пустой")}));
    EXPECT_TRUE(CStructView::IsRemovedItem(Tree().currentItem()));
}

TEST_F(Comparison, AVersionThatCannotBeReadIsSaidInTheTabWithoutABox)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), kStations);
    const QString bad = WriteFile(QStringLiteral("bad.xml"), kMalformed);
    ASSERT_TRUE(Start({path}));
    // Counted beforehand, so the check below shows that neither failure opened a message box.
    const auto boxes = m_Presenter.m_Messages.size();
    EXPECT_FALSE(Compare().CompareWith(bad));
    // The second failure replaces the first: only one row is left, and it names missing.xml.
    EXPECT_FALSE(Compare().CompareWith(m_Dir.FilePath(QStringLiteral("missing.xml"))));
    EXPECT_EQ(m_Presenter.m_Messages.size(), boxes);
    ASSERT_EQ(Rows().topLevelItemCount(), 1);
    EXPECT_TRUE(Rows().topLevelItem(0)->text(2).contains(QStringLiteral("missing.xml")));
    EXPECT_TRUE(Compare().Changes().empty());
    // A failed comparison adds no marks and leaves the open structure as it was.
    EXPECT_TRUE(RemovedItems().isEmpty());
    EXPECT_NE(Item({kSouth}), nullptr) << "the open structure stays";
}

TEST_F(Comparison, TheDrawnPointOutlinesItsChangedLifts)
{
    OpenEditedAndCompare();
    // Only the south point is drawn, so only its lifts have rectangles that can be outlined.
    RunTreeCommand({kSouth}, CommandId::DrawByStreets);
    Settle();
    const CHome &house = HomeNamed(StreetNamed(PointNamed(Root(), kSouth), kGarden), QStringLiteral("д.1"));
    QHash<QString, QColor> outlined;
    const QList<QPair<QRect, QColor>> outlines = Table().ChangedLiftOutlines();
    for (const CLift *lift : ChildrenAs<CLift>(house)) {
        for (const auto &[rect, colour] : outlines) {
            // m_Rect holds left, top, right and bottom, turned here into QRect's x, y, width and
            // height. An outline counts for a lift only when the two rectangles are equal.
            if (rect == QRect(lift->m_Rect.left, lift->m_Rect.top, lift->m_Rect.right - lift->m_Rect.left,
                              lift->m_Rect.bottom - lift->m_Rect.top))
                outlined.insert(lift->m_Name, colour);
        }
    }
    // Only П1 and П4 are outlined, each in its change's colour. П2 is unchanged and П3 exists only
    // in the old version, so neither has an outline.
    EXPECT_EQ(outlined.size(), 2);
    EXPECT_EQ(outlined.value(QStringLiteral("П1")), ChangeColour(ChangeType::Changed));
    EXPECT_EQ(outlined.value(QStringLiteral("П4")), ChangeColour(ChangeType::Added));
    EXPECT_EQ(outlines.size(), 2) << "the north's lifts are not drawn";
}

TEST_F(Comparison, AnotherFileEndsTheComparisonAndAReloadComparesAgain)
{
    OpenEditedAndCompare();
    const std::size_t count = Compare().Changes().size();
    // F5 rereads the same file and compares the new read with the same old version. The count and
    // the three greyed items come back unchanged.
    QTest::keyClick(&Tree(), Qt::Key_F5);
    Settle();
    EXPECT_EQ(Compare().Changes().size(), count) << "the new read compared with the same version";
    EXPECT_EQ(RemovedItems().size(), 3);
    EXPECT_NE(Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П1 - 501")})->data(0, Qt::ForegroundRole),
              QVariant());

    // Opening another file, here the old version itself, ends the comparison: no changes, no rows
    // and no marks are left.
    ASSERT_TRUE(Frame().OpenFile(m_Old));
    Settle();
    EXPECT_TRUE(Compare().Changes().empty());
    EXPECT_TRUE(RemovedItems().isEmpty());
    EXPECT_EQ(Rows().topLevelItemCount(), 0);
    EXPECT_FALSE(Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П1 - 501")})
                     ->data(0, Qt::ForegroundRole)
                     .isValid());
}

TEST_F(Comparison, WhatChangedShowsWhatTheLastReloadBrought)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), kStations);
    ASSERT_TRUE(Start({path}));
    QAction *whatChanged = Compare().WhatChangedAction();
    EXPECT_FALSE(whatChanged->isEnabled()) << "nothing reloaded yet";

    // The file on disk is replaced by the edit, so the next F5 reads a different structure.
    WriteFile(QStringLiteral("stations.xml"), Edited());
    QTest::keyClick(&Tree(), Qt::Key_F5);
    Settle();
    ASSERT_TRUE(whatChanged->isEnabled());
    // Shift+F5 shows what that reload changed. Removed items stay greyed in place, and the status
    // names the file update.
    QTest::keyClick(&Tree(), Qt::Key_F5, Qt::ShiftModifier);
    Settle();
    EXPECT_FALSE(Compare().Changes().empty());
    EXPECT_EQ(Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П1 - 501")})->foreground(0).color(),
              ChangeColour(ChangeType::Changed));
    EXPECT_NE(Item({kSouth, kGarden, QStringLiteral("д.1"), QStringLiteral("П3 - 503")}), nullptr) << "greyed in place";
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Обновление файла принесло"))) << Status().toStdString();
    // The read with nothing new: the marks go, and the status says why.
    QTest::keyClick(&Tree(), Qt::Key_F5);
    Settle();
    EXPECT_TRUE(Compare().Changes().empty());
    EXPECT_TRUE(RemovedItems().isEmpty());
    EXPECT_EQ(Status(), QStringLiteral("Отметки сравнения сняты: файл прочитан заново."));
    // The last reload brought nothing, so the action finds no changes and the status says there
    // are no differences.
    whatChanged->trigger();
    Settle();
    EXPECT_TRUE(Compare().Changes().empty()) << "that reload brought nothing";
    EXPECT_TRUE(Status().contains(QStringLiteral("Различий нет"))) << Status().toStdString();
}

TEST_F(Comparison, TheLastVersionComparedIsOfferedAgainInTheNextRun)
{
    OpenEditedAndCompare();
    QAction *again = Compare().CompareAgainAction();
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(again->text().contains(QStringLiteral("old.xml")));
    // The window is stopped and started again on the same file. The action is still offered, but
    // nothing is compared until it is triggered.
    Stop();

    ASSERT_TRUE(Start({m_New}));
    again = Compare().CompareAgainAction();
    ASSERT_TRUE(again->isVisible());
    EXPECT_TRUE(Compare().Changes().empty());
    again->trigger();
    Settle();
    EXPECT_FALSE(Compare().Changes().empty());
    EXPECT_EQ(RemovedItems().size(), 3);
}

} // namespace

// A house with two lifts is removed. The house and both of its lifts come back greyed, which gives
// three removed items.
TEST_F(Comparison, ARemovedHouseShowsItsLiftsGreyedBelowItAndTheirRowsLeadToThem)
{
    QByteArray edited = kStations;
    edited.replace(R"(<HOME Name="д.2"><LIFT Name="Л2" ID="12"/><LIFT Name="л1" ID="11"/></HOME>)", "");
    m_Old = WriteFile(QStringLiteral("old.xml"), kStations);
    m_New = WriteFile(QStringLiteral("new.xml"), edited);
    ASSERT_TRUE(Start({m_New}));
    ASSERT_TRUE(Compare().CompareWith(m_Old));
    Settle();

    const QString house = kNorth + QStringLiteral("/ул. Тихая/д.2");
    QStringList removed = RemovedItems();
    removed.sort();
    EXPECT_EQ(removed, (QStringList{house, house + QStringLiteral("/Л2 - 12"), house + QStringLiteral("/л1 - 11")}));
    QTreeWidgetItem *lift = Item({kNorth, QStringLiteral("ул. Тихая"), QStringLiteral("д.2"), QStringLiteral("л1 - 11")});
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->foreground(0).color(), ChangeColour(ChangeType::Removed));
    // A removed item is struck out as well as greyed.
    EXPECT_TRUE(lift->font(0).strikeOut());
    const QString tip = lift->data(0, Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Есть только в версии old.xml\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("ID: 11"))) << tip.toStdString();

    // Double clicking a removed lift's row selects its greyed item.
    DoubleClickRow(QStringLiteral("лифт л1"));
    EXPECT_EQ(Tree().currentItem(), lift);

    // The house and the lifts in it go together with the marks.
    Compare().Clear();
    EXPECT_TRUE(RemovedItems().isEmpty());
    // After Clear the house is gone from the tree, because it existed only as a greyed item.
    EXPECT_EQ(Item({kNorth, QStringLiteral("ул. Тихая"), QStringLiteral("д.2")}), nullptr);
}

TEST_F(Comparison, SelectedChangesAreCopiedAsTabSeparatedRowsByCtrlCAndTheContextMenu)
{
    OpenEditedAndCompare();
    ASSERT_GE(Rows().topLevelItemCount(), 3);
    // A row as copied: its three columns joined by tabs.
    const auto rowText = [this](int i) {
        const QTreeWidgetItem *row = Rows().topLevelItem(i);
        return row->text(0) + u'\t' + row->text(1) + u'\t' + row->text(2);
    };
    // Selected out of order: copied in the list's order.
    Rows().topLevelItem(2)->setSelected(true);
    Rows().topLevelItem(0)->setSelected(true);
    Rows().setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(&Rows(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), rowText(0) + u'\n' + rowText(2));

    std::unique_ptr<QMenu> menu(Frame().Changes()->CreateContextMenu(nullptr));
    // Found by its object name. It copies every row, selected or not, in list order.
    auto *copyAll = menu->findChild<QAction *>(QStringLiteral("copyAllChanges"));
    ASSERT_NE(copyAll, nullptr);
    copyAll->trigger();
    QStringList all;
    for (int i = 0; i < Rows().topLevelItemCount(); ++i)
        all.append(rowText(i));
    EXPECT_EQ(QApplication::clipboard()->text(), all.join(u'\n'));
}
