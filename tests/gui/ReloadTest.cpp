// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// File > Обновить (F5) and a file changed on disk: the file is read again,
// keeping the drawn point, its mode and the colours chosen in this run where
// the names still exist.

#include "shell/CMainFrame.h"
#include "views/TreePlace.h"
#include "shell/CommandActions.h"
#include "tests/gui/GuiTestSupport.h"
#include "views/CKorvixView.h"
#include "views/CommandId.h"
#include "views/CStructView.h"
#include "views/MessagesPanel.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>

namespace {

const QString kNorth = QStringLiteral("Север");
const QString kQuiet = QStringLiteral("ул. Тихая");

// The stations file as edited: one more street in the north.
QByteArray Edited()
{
    QByteArray edited = kStations;
    edited.replace("<STREET Name=\"пер. Пустой\">", "<STREET Name=\"ул. Новая\"><HOME Name=\"д.1\"><LIFT Name=\"Н1\"/></HOME></STREET>\n"
                                                   "    <STREET Name=\"пер. Пустой\">");
    return edited;
}

class Reload : public WindowTest
{
protected:
    // Draws the north in two columns and gives one of its streets a colour.
    void DrawNorthAndColourAStreet(const QString &path)
    {
        ASSERT_TRUE(Start({path}));
        Tree().SelectNode(PointNamed(Root(), kNorth));
        Frame().Commands().Action(CommandId::DrawTwoColumns)->trigger();
        Tree().SelectNode(StreetNamed(PointNamed(Root(), kNorth), kQuiet));
        m_Colours.Answer(0x00A0F0);
        Frame().Commands().Action(CommandId::StreetBackground)->trigger();
        Settle();
        ASSERT_EQ(StreetNamed(PointNamed(Root(), kNorth), kQuiet).m_Color, Colour(0x00A0F0));
    }

    void PressF5()
    {
        QTest::keyClick(&Tree(), Qt::Key_F5);
        Settle();
    }

    int LoadedLines() const { return static_cast<int>(LogTexts().filter(QStringLiteral("Loaded: ")).size()); }
};

TEST_F(Reload, F5ReadsTheFileAgainKeepingWhatWasDrawnAndChosen)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), kStations);
    DrawNorthAndColourAStreet(path);
    const CPunct *before = Root().m_CurPunct;
    WriteFile(QStringLiteral("stations.xml"), Edited());

    PressF5();
    EXPECT_EQ(LoadedLines(), 2);
    CPunct &north = PointNamed(Root(), kNorth);
    EXPECT_NO_THROW(StreetNamed(north, QStringLiteral("ул. Новая"))) << "the edit was read";
    EXPECT_NE(Item({kNorth, QStringLiteral("ул. Новая")}), nullptr);
    EXPECT_EQ(Root().m_CurPunct, &north);
    EXPECT_NE(Root().m_CurPunct, before) << "the point of the new read, not the old one";
    EXPECT_TRUE(north.m_TwoCol && north.m_Valid);
    EXPECT_EQ(StreetNamed(north, kQuiet).m_Color, Colour(0x00A0F0));
    EXPECT_EQ(CStructView::NodeOf(Tree().currentItem()), &StreetNamed(north, kQuiet)) << "the selection stays";
    EXPECT_FALSE(TablePaint().empty());
}

// A save that breaks the file, then one that mends it: the table comes back
// as it was, without drawing the point again.
TEST_F(Reload, ABrokenThenMendedFileComesBackAsItWasDrawn)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), kStations);
    DrawNorthAndColourAStreet(path);
    WriteFile(QStringLiteral("stations.xml"), kMalformed);

    PressF5();
    EXPECT_EQ(Root().m_CurPunct, nullptr);
    EXPECT_TRUE(Root().m_Children.empty());
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_TRUE(m_Presenter.Errors().empty()) << "a reload's error is in the panel, not a box";
    ASSERT_EQ(Frame().Messages()->List()->topLevelItemCount(), 1);
    EXPECT_EQ(Frame().Messages()->List()->topLevelItem(0)->text(0), QStringLiteral("4"));
    PressF5(); // still broken: a second failure in between

    WriteFile(QStringLiteral("stations.xml"), kStations);
    PressF5();
    EXPECT_EQ(Tree().topLevelItemCount(), 3);
    CPunct &north = PointNamed(Root(), kNorth);
    EXPECT_EQ(Root().m_CurPunct, &north);
    EXPECT_TRUE(north.m_TwoCol && north.m_Valid);
    EXPECT_EQ(StreetNamed(north, kQuiet).m_Color, Colour(0x00A0F0));
    EXPECT_FALSE(TablePaint().empty());
}

TEST_F(Reload, WithoutAFileF5DoesNothing)
{
    ASSERT_TRUE(Start());
    PressF5();
    EXPECT_EQ(LoadedLines(), 0);
    EXPECT_TRUE(m_Presenter.m_Messages.empty());
}

// A change on disk is said in the status bar, which offers to read the file;
// the kept setting reads it at once.
TEST_F(Reload, AChangeOnDiskIsSaidOrReadAtOnce)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), kStations);
    ASSERT_TRUE(Start({path}));
    QWidget *changed = Frame().findChild<QWidget *>(QStringLiteral("changedOnDisk"));
    ASSERT_NE(changed, nullptr);
    EXPECT_FALSE(changed->isVisible());

    WriteFile(QStringLiteral("stations.xml"), Edited());
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed->isVisible(); }, 5000));
    EXPECT_EQ(LoadedLines(), 1) << "not read until asked";
    PressF5();
    EXPECT_FALSE(changed->isVisible());
    EXPECT_EQ(LoadedLines(), 2);

    auto *atOnce = Frame().findChild<QAction *>(QStringLiteral("reloadOnChange"));
    ASSERT_NE(atOnce, nullptr);
    atOnce->setChecked(true);
    WriteFile(QStringLiteral("stations.xml"), kStations);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoadedLines() == 3; }, 5000)) << "LoadedLines()";
    EXPECT_FALSE(changed->isVisible());
    Frame().close();
    Stop();
    ASSERT_TRUE(Start({path}));
    EXPECT_TRUE(Frame().findChild<QAction *>(QStringLiteral("reloadOnChange"))->isChecked());
}

// --- the user's place in the tree ---------------------------------------------------------------

QStringList ExpandedTexts(const CStructView &tree)
{
    QStringList texts;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        if (item->isExpanded())
            texts.append(TreePlace::PathOf(*item).constLast().first + u'#'
                         + QString::number(TreePlace::PathOf(*item).constLast().second));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i));
    return texts;
}

// Expanded items, the selection and the scroll position come back after F5,
// found by their names; of two items of the same name, the one in the same
// place in the tree's order.
TEST_F(Reload, F5KeepsTheTreesExpandedItemsSelectionAndScroll)
{
    // Many streets, to scroll; two houses named alike in the first one.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT>\n<DISP Name=\"Большой\">\n";
    xml += "<STREET Name=\"ул. 00\"><HOME Name=\"д.1\"><LIFT Name=\"А\" ID=\"1\"/></HOME>"
           "<HOME Name=\"д.1\"><LIFT Name=\"Б\" ID=\"2\"/></HOME></STREET>\n";
    for (int i = 1; i < 80; ++i)
        xml += QStringLiteral("<STREET Name=\"ул. %1\"><HOME Name=\"д.%1\"/></STREET>\n").arg(i, 2, 10, QChar(u'0')).toUtf8();
    xml += "</DISP>\n<DISP Name=\"Малый\"/>\n</PULT>\n";
    const QString path = WriteFile(QStringLiteral("big.xml"), xml);
    ASSERT_TRUE(Start({path}));
    const QString big = QStringLiteral("Большой");
    Item({big})->setExpanded(true);
    QTreeWidgetItem *street = Item({big, QStringLiteral("ул. 00")});
    ASSERT_NE(street, nullptr);
    street->setExpanded(true);
    ASSERT_EQ(street->childCount(), 2);
    street->child(1)->setExpanded(true); // the second д.1 only
    Tree().setCurrentItem(street->child(1)->child(0));
    Item({big, QStringLiteral("ул. 40")})->setExpanded(true);
    Tree().scrollToItem(Item({big, QStringLiteral("ул. 30")}), QAbstractItemView::PositionAtTop);
    Settle();
    ASSERT_GT(Tree().verticalScrollBar()->value(), 0) << "the tree scrolls";
    const QStringList expanded = ExpandedTexts(Tree());
    const TreePlace::Path top = TreePlace::PathOf(*Tree().itemAt(0, 0));
    const TreePlace::Path current = TreePlace::PathOf(*Tree().currentItem());

    // An edit that adds a street: the place is found by names, not rows.
    xml.replace("<DISP Name=\"Малый\"/>", "<DISP Name=\"Малый\"><STREET Name=\"ул. Новая\"/></DISP>");
    WriteFile(QStringLiteral("big.xml"), xml);
    PressF5();
    EXPECT_EQ(LoadedLines(), 2);
    EXPECT_EQ(ExpandedTexts(Tree()), expanded);
    ASSERT_NE(Tree().currentItem(), nullptr);
    EXPECT_EQ(TreePlace::PathOf(*Tree().currentItem()), current);
    EXPECT_EQ(Tree().currentItem()->text(0), QStringLiteral("Б - 2"));
    Settle();
    ASSERT_NE(Tree().itemAt(0, 0), nullptr);
    EXPECT_EQ(TreePlace::PathOf(*Tree().itemAt(0, 0)), top);
}

// A file emptied or deleted under the window: the state of a file that did
// not read, with the reason in the panel and the status bar.
TEST_F(Reload, AnEmptiedOrDeletedFileLeavesAFailedOpenWithItsReason)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), kStations);
    DrawNorthAndColourAStreet(path);
    auto ready = [this] { return Frame().findChild<QLabel *>(QStringLiteral("readyPane"))->text(); };
    auto panelRows = [this] {
        QStringList rows;
        for (int i = 0; i < Frame().Messages()->List()->topLevelItemCount(); ++i)
            rows.append(Frame().Messages()->List()->topLevelItem(i)->text(2));
        return rows;
    };

    WriteFile(QStringLiteral("stations.xml"), {});
    PressF5();
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_EQ(Root().m_CurPunct, nullptr);
    EXPECT_EQ(panelRows(), QStringList{QStringLiteral("Файл пуст: структура не прочитана")});
    EXPECT_EQ(ready(), QStringLiteral("Файл пуст: структура не прочитана"));

    QFile::remove(path);
    PressF5();
    EXPECT_EQ(panelRows(), QStringList{QStringLiteral("Файл удалён")});
    EXPECT_EQ(ready(), QStringLiteral("Файл удалён"));
    EXPECT_TRUE(m_Presenter.m_Messages.empty());

    // Back again: as it was drawn before the two failures.
    WriteFile(QStringLiteral("stations.xml"), kStations);
    PressF5();
    EXPECT_EQ(ready(), QStringLiteral("Готово"));
    EXPECT_EQ(Root().m_CurPunct, &PointNamed(Root(), kNorth));
    EXPECT_FALSE(TablePaint().empty());
}

// The watch holds across a delete and a re-create, at once or much later,
// and across a folder put briefly in the file's place.
TEST_F(Reload, TheWatchHoldsAcrossDeleteAndRecreate)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), kStations);
    ASSERT_TRUE(Start({path}));
    QWidget *changed = Frame().findChild<QWidget *>(QStringLiteral("changedOnDisk"));
    auto *changedText = Frame().findChild<QLabel *>(QStringLiteral("changedOnDiskText"));
    ASSERT_NE(changedText, nullptr);

    // Without reading at once, a deleted file is said to be deleted.
    QFile::remove(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed->isVisible(); }, 5000));
    EXPECT_EQ(changedText->text(), QStringLiteral("Файл удалён"));
    WriteFile(QStringLiteral("stations.xml"), kStations);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changedText->text() == QStringLiteral("Файл изменён на диске."); }, 5000)) << "changedText->text()";

    Frame().findChild<QAction *>(QStringLiteral("reloadOnChange"))->setChecked(true);
    int reads = LoadedLines();
    for (const int delay : {0, 400, 1500}) {
        QFile::remove(path);
        if (delay > 0) {
            QTest::qWait(delay);
        }
        WriteFile(QStringLiteral("stations.xml"), Edited());
        ASSERT_TRUE(QTest::qWaitFor([&] { return LoadedLines() == reads + 1; }, 5000)) << "LoadedLines()";
        EXPECT_NE(Item({kNorth, QStringLiteral("ул. Новая")}), nullptr) << "delay " << delay;
        reads = LoadedLines();
        WriteFile(QStringLiteral("stations.xml"), kStations);
        ASSERT_TRUE(QTest::qWaitFor([&] { return LoadedLines() == reads + 1; }, 5000)) << "LoadedLines()";
        reads = LoadedLines();
    }

    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    QTest::qWait(700);
    EXPECT_EQ(Tree().topLevelItemCount(), 0) << "a folder is no structure file";
    ASSERT_TRUE(QDir().rmdir(path));
    WriteFile(QStringLiteral("stations.xml"), Edited());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Item({kNorth, QStringLiteral("ул. Новая")}) != nullptr; }, 5000));
    EXPECT_TRUE(m_Presenter.m_Messages.empty());
}

} // namespace
