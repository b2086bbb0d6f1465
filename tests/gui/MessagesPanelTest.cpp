// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The messages panel: the last read's messages and error with their places,
// a row shows its node in the tree and the table, Ctrl+C copies rows, and the
// panel's visibility is kept for the next run.

#include "shell/CMainFrame.h"
#include "shell/CommandActions.h"
#include "shell/MessageBoxPresenter.h"
#include "tests/gui/GuiTestSupport.h"
#include "views/CKorvixView.h"
#include "views/CommandId.h"
#include "views/CStructView.h"
#include "views/MessagesPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <memory>

namespace {

const QByteArray kRepeats = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<PULT>\n"
                            "  <DISP Name=\"Север\">\n"
                            "    <STREET Name=\"ул. Тихая\">\n"
                            "      <HOME Name=\"д.2\"><LIFT Name=\"Л1\" ID=\"1\"/></HOME>\n"
                            "      <HOME Name=\"д.2\"><LIFT Name=\"Л2\" ID=\"2\"/></HOME>\n"
                            "    </STREET>\n"
                            "  </DISP>\n"
                            "  <DISP Name=\"Север\"/>\n"
                            "</PULT>\n";

// The accessors dereference the frame's panel and its list, so they are only usable after Start
// has built the window.
class MessagesPanelTest : public WindowTest
{
protected:
    MessagesPanel &Panel() const { return *Frame().Messages(); }
    QTreeWidget &Rows() const { return *Panel().List(); }

    // Formats each top-level row as "line:column text" from columns 0, 1 and 2, e.g. "6:7 ул.
    // Тихая,д.2 - …".
    QStringList RowTexts() const
    {
        QStringList rows;
        for (int i = 0; i < Rows().topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = Rows().topLevelItem(i);
            rows.append(row->text(0) + u':' + row->text(1) + u' ' + row->text(2));
        }
        return rows;
    }

    // Finds the count label by its object name; the test crashes if no such label exists.
    QString CountText() const { return Frame().findChild<QLabel *>(QStringLiteral("messageCount"))->text(); }
};

TEST_F(MessagesPanelTest, ListsTheReadsMessagesWithTheirPlaces)
{
    ASSERT_TRUE(Start({WriteFile(QStringLiteral("repeats.xml"), kRepeats)}));
    EXPECT_TRUE(Panel().isVisible()) << "shown by default, under the table";
    EXPECT_EQ(RowTexts(), (QStringList{QStringLiteral("6:7 ул. Тихая,д.2 - Повторное указание дома для улицы"),
                                       QStringLiteral("9:3 Север - Повторное указание диспетчерской")}));
    EXPECT_EQ(CountText(), QStringLiteral("Сообщений при чтении: 2"));
    // The boxes still come, one per message.
    EXPECT_EQ(m_Presenter.Information().size(), 2);

    // A rejected file: its error, with the place the parser gave.
    Frame().OpenFile(WriteFile(QStringLiteral("bad.xml"), kMalformed));
    Settle();
    ASSERT_EQ(Rows().topLevelItemCount(), 1);
    EXPECT_EQ(Rows().topLevelItem(0)->text(0), QStringLiteral("4"));
    // Only the first 20 characters of the first error box are compared against the row's text.
    EXPECT_TRUE(Rows().topLevelItem(0)->text(2).startsWith(m_Presenter.Errors().value(0).left(20)));
    EXPECT_EQ(CountText(), QStringLiteral("Сообщений при чтении: 0, файл не прочитан"));

    // A clean file empties the panel.
    Frame().OpenFile(WriteFile(QStringLiteral("stations.xml"), kStations));
    Settle();
    EXPECT_EQ(Rows().topLevelItemCount(), 0);
    EXPECT_EQ(CountText(), QStringLiteral("Сообщений при чтении: 0"));
}

// Return on a row (as a double click) selects its node in the tree; once its
// point is drawn the table outlines it.
TEST_F(MessagesPanelTest, ARowShowsItsNodeInTheTreeAndTheTable)
{
    ASSERT_TRUE(Start({WriteFile(QStringLiteral("repeats.xml"), kRepeats)}));
    Rows().setFocus();
    // Home selects the first row (6:7), and Return then activates it.
    QTest::keyClick(&Rows(), Qt::Key_Home);
    QTest::keyClick(&Rows(), Qt::Key_Return);
    Settle();
    const CNodeB *later = CStructView::NodeOf(Tree().currentItem());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->m_Name, QStringLiteral("д.2"));
    EXPECT_EQ(later->m_pElem.GetPosition().line, 6u) << "the later of the two houses";
    // No point is drawn yet, so the table has nothing to outline.
    EXPECT_TRUE(Table().MarkedRect().isEmpty()) << "its point is not drawn";

    // Drawing by streets gives the table a current point, after which the node selected from the
    // row becomes the table's marked node.
    Frame().Commands().Action(CommandId::DrawByStreets)->trigger();
    Settle();
    ASSERT_NE(Root().m_CurPunct, nullptr);
    EXPECT_EQ(Table().MarkedNode(), later);
    const QRect outlined = Table().MarkedRect();
    EXPECT_FALSE(outlined.isEmpty());
    // The outline's centre must fall inside the table widget's own rectangle.
    EXPECT_TRUE(Table().rect().contains(outlined.center()));
}

TEST_F(MessagesPanelTest, CtrlCCopiesTheSelectedRows)
{
    ASSERT_TRUE(Start({WriteFile(QStringLiteral("repeats.xml"), kRepeats)}));
    // Clearing first stops a stale clipboard text from satisfying the check.
    QApplication::clipboard()->clear();
    Rows().setFocus();
    QTest::keyClick(&Rows(), Qt::Key_Home);
    // Shift+End extends the selection to the last row. The copy is tab-separated line, column and
    // text, with rows joined by "\n" and no trailing newline.
    QTest::keyClick(&Rows(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&Rows(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("6\t7\tул. Тихая,д.2 - Повторное указание дома для улицы\n"
                             "9\t3\tСевер - Повторное указание диспетчерской"));
}

// The panel's context menu: Copy the selected rows, Copy all with the
// file's name (as compilers write their messages), Go to a row's node.
TEST_F(MessagesPanelTest, ItsContextMenuCopiesAndGoesTo)
{
    const QString path = WriteFile(QStringLiteral("repeats.xml"), kRepeats);
    ASSERT_TRUE(Start({path}));
    QApplication::clipboard()->clear();
    Rows().setCurrentItem(Rows().topLevelItem(1));
    // The menu is created with no parent and owned here by the unique_ptr; separators are skipped
    // when collecting its texts.
    std::unique_ptr<QMenu> menu(Panel().CreateContextMenu(nullptr));
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Копировать"), QStringLiteral("Копировать &всё"),
                                  QStringLiteral("&Перейти")}));

    menu->findChild<QAction *>(QStringLiteral("copyMessages"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("9\t3\tСевер - Повторное указание диспетчерской"));
    menu->findChild<QAction *>(QStringLiteral("copyAllMessages"))->trigger();
    // Copy all prefixes each row with the file's absolute path in native separators, followed by
    // ":line:column: ".
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(QApplication::clipboard()->text(),
              shown + QStringLiteral(":6:7: ул. Тихая,д.2 - Повторное указание дома для улицы\n") + shown
                  + QStringLiteral(":9:3: Север - Повторное указание диспетчерской"));

    menu->findChild<QAction *>(QStringLiteral("goToMessage"))->trigger();
    Settle();
    const CNodeB *node = CStructView::NodeOf(Tree().currentItem());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Name, QStringLiteral("Север"));
    EXPECT_EQ(node->m_pElem.GetPosition().line, 9u);

    // Nothing selected, nothing to copy or go to; a rejected file's error
    // still copies with the file's name.
    Frame().OpenFile(WriteFile(QStringLiteral("bad.xml"), kMalformed));
    Settle();
    Rows().clearSelection();
    // The menu is built again after the selection is cleared, and this time its Copy and Go to
    // come disabled.
    menu.reset(Panel().CreateContextMenu(nullptr));
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("copyMessages"))->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("goToMessage"))->isEnabled());
    menu->findChild<QAction *>(QStringLiteral("copyAllMessages"))->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        QDir::toNativeSeparators(QFileInfo(m_Dir.FilePath(QStringLiteral("bad.xml"))).absoluteFilePath()) + u':'));
}

// A group's message about a lift leads to that lift.
TEST_F(MessagesPanelTest, AGroupsMessageSelectsTheLiftItNames)
{
    // The same GUID is used by the lift and by both groups, so group B's entry gives one message
    // naming group A, and its row leads to the lift.
    const QByteArray guid = "0123456789ABCDEF0123456789ABCDEF";
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT>\n<DISP Name=\"P\">\n"
                           "<STREET Name=\"ул. Одна\"><HOME Name=\"д.1\"><LIFT Name=\"Л7\" ID=\"7\" GUID=\"" + guid + "\"/>"
                           "</HOME></STREET>\n"
                           "<GROUP Name=\"A\"><LIFT GUID=\"" + guid + "\"/></GROUP>\n"
                           "<GROUP Name=\"B\"><LIFT GUID=\"" + guid + "\"/></GROUP>\n"
                           "</DISP>\n</PULT>\n";
    ASSERT_TRUE(Start({WriteFile(QStringLiteral("groups.xml"), xml)}));
    ASSERT_EQ(Rows().topLevelItemCount(), 1);
    EXPECT_TRUE(Rows().topLevelItem(0)->text(2).contains(QStringLiteral("уже включен в группу A")));
    Rows().setFocus();
    QTest::keyClick(&Rows(), Qt::Key_Home);
    QTest::keyClick(&Rows(), Qt::Key_Return);
    Settle();
    const CNodeB *node = CStructView::NodeOf(Tree().currentItem());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Name, QStringLiteral("Л7"));
}

TEST_F(MessagesPanelTest, ItsVisibilityIsKeptForTheNextRun)
{
    ASSERT_TRUE(Start());
    // The toggle action starts checked; triggering it hides the panel.
    QAction *shown = Panel().toggleViewAction();
    ASSERT_TRUE(shown->isChecked());
    shown->trigger();
    Settle();
    EXPECT_FALSE(Panel().isVisible());
    // The frame is closed before Stop, and the next Start must come up with the panel hidden and
    // its action unchecked.
    Frame().close();
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_FALSE(Panel().toggleViewAction()->isChecked());
}

// --- boxes a user can stop ---------------------------------------------------------------------

// Answers the read's boxes as they open: the texts seen, and whether to tick
// «only in the panel» in each.
class BoxAnswers
{
public:
    // Every 5 ms, while a modal box's event loop runs, the timer answers the active QMessageBox:
    // it records the box's text, sets its checkbox from the tick at that box's index, and presses
    // Return. Ticks past the end of the vector count as false.
    explicit BoxAnswers(std::vector<bool> ticks) : m_Ticks(std::move(ticks))
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_Texts.append(box->text());
            // After the append, the box's index is size()-1; with ticks {false, true} the first
            // box stays unticked and the second is ticked.
            const bool tick = m_Texts.size() <= static_cast<qsizetype>(m_Ticks.size()) && m_Ticks[m_Texts.size() - 1];
            if (QCheckBox *check = box->checkBox()) {
                m_CheckTexts.append(check->text());
                check->setChecked(tick);
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_Timer.start();
    }
    QStringList m_Texts;
    QStringList m_CheckTexts;

private:
    std::vector<bool> m_Ticks;
    // The timer is a member, so each BoxAnswers stops answering when it goes out of scope.
    QTimer m_Timer;
};

TEST(ReadMessageBoxes, TheRestOfAFileCanBeHeldBackForThePanel)
{
    MessageBoxPresenter boxes;
    {
        // Box 1 is answered unticked and box 2 ticked, so messages 3 and 4 open no box: two texts
        // are seen and HeldBack reports 2.
        BoxAnswers answers({false, true, false});
        for (int i = 1; i <= 4; ++i)
            boxes.ShowReadMessage(QStringLiteral("сообщение %1").arg(i));
        EXPECT_EQ(answers.m_Texts, (QStringList{QStringLiteral("сообщение 1"), QStringLiteral("сообщение 2")}));
        EXPECT_EQ(answers.m_CheckTexts.value(0), QStringLiteral("Остальные сообщения этого файла — только в панели"));
        EXPECT_EQ(boxes.HeldBack(), 2);
    }
    {
        // Another read of the same file keeps them back.
        boxes.StartRead();
        BoxAnswers again({});
        boxes.ShowReadMessage(QStringLiteral("сообщение 5"));
        EXPECT_EQ(again.m_Texts, QStringList{});
        EXPECT_EQ(boxes.HeldBack(), 1);
    }
    {
        // The next file's messages come as boxes again.
        boxes.StartFile();
        BoxAnswers answers({});
        boxes.ShowReadMessage(QStringLiteral("следующий файл"));
        EXPECT_EQ(answers.m_Texts, QStringList{QStringLiteral("следующий файл")});
        EXPECT_EQ(boxes.HeldBack(), 0);
    }
    {
        // With the switch, none at all; other boxes stay.
        boxes.SetPanelOnly(true);
        BoxAnswers answers({});
        boxes.ShowReadMessage(QStringLiteral("только в панели"));
        boxes.ShowMessageBox(QStringLiteral("ошибка"), MessagePresenter::Icon::Error);
        EXPECT_EQ(answers.m_Texts, QStringList{QStringLiteral("ошибка")});
        EXPECT_EQ(answers.m_CheckTexts, QStringList{}) << "only a read's boxes can hold the rest back";
    }
}

// The window's own boxes, its switch, and the panel that then holds them.
class WindowBoxes : public MessagesPanelTest
{
protected:
    // Uses the window's real message boxes, so BoxAnswers must answer them.
    void SetUp() override { m_RealMessageBoxes = true; }
};

TEST_F(WindowBoxes, TheSwitchHoldsEveryReadMessageBackAndIsKept)
{
    const QString file = WriteFile(QStringLiteral("repeats.xml"), kRepeats);
    {
        // Ticking the first box at start-up holds the second back, while both messages still reach
        // the panel.
        BoxAnswers answers({true});
        ASSERT_TRUE(Start({file}));
        EXPECT_EQ(answers.m_Texts.size(), 1) << "the first box held the second back";
    }
    EXPECT_EQ(Rows().topLevelItemCount(), 2) << "both are in the panel";

    auto *panelOnly = Frame().findChild<QAction *>(QStringLiteral("messagesOnlyInPanel"));
    ASSERT_NE(panelOnly, nullptr);
    EXPECT_FALSE(panelOnly->isChecked());
    // Turning the switch on and hiding the panel lets the next read show that held-back messages
    // bring the panel back.
    panelOnly->trigger();
    Panel().hide();
    {
        BoxAnswers answers({});
        Frame().OpenFile(WriteFile(QStringLiteral("again.xml"), kRepeats));
        Settle();
        EXPECT_EQ(answers.m_Texts, QStringList{});
    }
    EXPECT_TRUE(Panel().isVisible()) << "held-back messages bring the panel up";
    Frame().close();
    Stop();

    // Created before Start, so any box the start-up read opened would be recorded; none should be,
    // since the switch is kept.
    BoxAnswers answers({});
    ASSERT_TRUE(Start({file}));
    EXPECT_TRUE(Frame().findChild<QAction *>(QStringLiteral("messagesOnlyInPanel"))->isChecked());
    EXPECT_EQ(answers.m_Texts, QStringList{});
    EXPECT_EQ(Rows().topLevelItemCount(), 2);
}

} // namespace
