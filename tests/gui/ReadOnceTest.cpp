// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// One read at a time, and message boxes only for the reads the user asked
// for: a change on disk noticed while a read's box is open waits for that
// read, F5 and automatic reloads say what they found in the panel and the
// status bar, and a file saved in steps is read once.

#include "shell/CMainFrame.h"
#include "tests/gui/GuiTestSupport.h"
#include "views/CStructView.h"
#include "views/MessagesPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>

namespace {

// Two messages when read: a house and a dispatch point named twice.
const QByteArray kRepeats = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<PULT>\n"
                            "  <DISP Name=\"Север\">\n"
                            "    <STREET Name=\"ул. Тихая\">\n"
                            "      <HOME Name=\"д.2\"><LIFT Name=\"Л1\" ID=\"1\"/></HOME>\n"
                            "      <HOME Name=\"д.2\"><LIFT Name=\"Л2\" ID=\"2\"/></HOME>\n"
                            "    </STREET>\n"
                            "  </DISP>\n"
                            "  <DISP Name=\"Север\"/>\n"
                            "  <DISP Name=\"Юг\"/>\n"
                            "</PULT>\n";

QByteArray Points(const QStringList &names)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT>\n";
    for (const QString &name : names)
        xml += "  <DISP Name=\"" + name.toUtf8() + "\"><STREET Name=\"ул. Одна\"><HOME Name=\"д.1\"/></STREET></DISP>\n";
    return xml + "</PULT>\n";
}

// Closes the boxes as they open. The first one stays open for `holdFirst`
// ms, and `whileFirstOpen` runs once inside it, in its event loop, as a
// save in an editor would happen while the user reads the box.
class BoxCloser
{
public:
    explicit BoxCloser(int holdFirst = 0, std::function<void()> whileFirstOpen = {})
        : m_HoldFirst(holdFirst)
        , m_WhileFirstOpen(std::move(whileFirstOpen))
    {
        m_Timer.setInterval(10);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { Look(); });
        m_Timer.start();
    }

    QStringList m_Texts;
    // Whether the window was on screen and the box's parent when each box came.
    QList<bool> m_OverVisibleWindow;
    QWidget *m_Window = nullptr;

private:
    void Look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != m_Seen) {
            m_Seen = box;
            m_Texts.append(box->text());
            m_OverVisibleWindow.append(box->parentWidget() && box->parentWidget()->isVisible()
                                       && (!m_Window || box->parentWidget() == m_Window));
            m_Open.start();
            if (m_Texts.size() == 1 && m_WhileFirstOpen)
                m_WhileFirstOpen();
        }
        if (m_Texts.size() == 1 && m_Open.elapsed() < m_HoldFirst)
            return;
        box->accept();
        m_Seen = nullptr;
    }

    int m_HoldFirst;
    std::function<void()> m_WhileFirstOpen;
    QTimer m_Timer;
    QMessageBox *m_Seen = nullptr;
    QElapsedTimer m_Open;
};

class ReadOnce : public WindowTest
{
protected:
    QStringList LoadedFiles() const
    {
        QStringList files;
        for (const QString &line : LogTexts())
            if (line.startsWith(QStringLiteral("Loaded: ")))
                files.append(QFileInfo(line.mid(8)).fileName());
        return files;
    }
    QStringList TopLevel() const
    {
        QStringList names;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i)
            names.append(Tree().topLevelItem(i)->text(0));
        return names;
    }
    void ReloadAtOnce() { Frame().findChild<QAction *>(QStringLiteral("reloadOnChange"))->setChecked(true); }
    QString ReadyText() const { return Frame().findChild<QLabel *>(QStringLiteral("readyPane"))->text(); }
    static void Wait(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QTest::qWait(10);
    }
};

// The watched file and the file being opened both change while the open's
// first box is open. Before, the watched file was read again inside the box,
// into the structure the open was still building: points twice in the tree,
// and freed names read afterwards.
TEST_F(ReadOnce, AChangeNoticedWhileABoxIsOpenWaitsForTheRead)
{
    m_RealMessageBoxes = true;
    const QString first = WriteFile(QStringLiteral("first.xml"), Points({QStringLiteral("Один")}));
    ASSERT_TRUE(Start({first}));
    ReloadAtOnce();
    const QString second = WriteFile(QStringLiteral("second.xml"), kRepeats);

    BoxCloser boxes(1500, [&] {
        WriteFile(QStringLiteral("first.xml"), Points({QStringLiteral("Один"), QStringLiteral("Два")}));
        WriteFile(QStringLiteral("second.xml"), Points({QStringLiteral("Север"), QStringLiteral("Запад")}));
    });
    Frame().OpenFile(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoadedFiles().size() == 3; }, 5000)) << "LoadedFiles().size()";
    Wait(800); // nothing more comes
    EXPECT_EQ(LoadedFiles(), (QStringList{QStringLiteral("first.xml"), QStringLiteral("second.xml"),
                                          QStringLiteral("second.xml")}))
        << "the open ended first; then its file, changed meanwhile, was read once";
    EXPECT_EQ(boxes.m_Texts.size(), 2) << "the open's two messages; the reload shows none";
    EXPECT_EQ(TopLevel(), (QStringList{QStringLiteral("Запад"), QStringLiteral("Север")}));
    EXPECT_EQ(Root().m_Children.size(), 2u);
}

// Boxes for the reads the user asked for, over the window once it is on screen.
TEST_F(ReadOnce, TheCommandLinesBoxesComeOverTheShownWindow)
{
    m_RealMessageBoxes = true;
    BoxCloser boxes;
    ASSERT_TRUE(Start({WriteFile(QStringLiteral("repeats.xml"), kRepeats)}));
    ASSERT_EQ(boxes.m_Texts.size(), 2);
    EXPECT_EQ(boxes.m_OverVisibleWindow, (QList<bool>{true, true}));
}

// F5 and automatic reloads: messages and errors in the panel and the status
// bar only. An explicit open still shows them.
TEST_F(ReadOnce, ReloadsShowNoBoxes)
{
    const QString path = WriteFile(QStringLiteral("repeats.xml"), kRepeats);
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(m_Presenter.Information().size(), 2) << "opened: the boxes come";
    m_Presenter.Clear();

    QTest::keyClick(&Tree(), Qt::Key_F5);
    Settle();
    EXPECT_EQ(LoadedFiles().size(), 2);
    EXPECT_TRUE(m_Presenter.m_Messages.empty());
    EXPECT_EQ(Frame().Messages()->List()->topLevelItemCount(), 2) << "the messages are in the panel";

    WriteFile(QStringLiteral("repeats.xml"), kMalformed);
    QTest::keyClick(&Tree(), Qt::Key_F5);
    Settle();
    EXPECT_TRUE(m_Presenter.m_Messages.empty()) << "not even the read's error";
    ASSERT_EQ(Frame().Messages()->List()->topLevelItemCount(), 1);
    EXPECT_TRUE(ReadyText().startsWith(Frame().Messages()->List()->topLevelItem(0)->text(2).left(20)))
        << ReadyText().toStdString();

    ReloadAtOnce();
    WriteFile(QStringLiteral("repeats.xml"), kRepeats);
    // The mended file is read again and fills the tree.
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoadedFiles().size() == 3; }, 5000)) << "LoadedFiles().size()";
    EXPECT_GT(Tree().topLevelItemCount(), 0);
    EXPECT_TRUE(m_Presenter.m_Messages.empty());
    EXPECT_EQ(ReadyText(), QStringLiteral("Готово"));

    // Another file, asked for: its boxes come.
    Frame().OpenFile(WriteFile(QStringLiteral("other.xml"), kRepeats));
    EXPECT_EQ(m_Presenter.Information().size(), 2);
}

// «Only in the panel» holds a read's error back too, when the user asked
// for the read; a file that cannot be opened at all is still a box.
TEST_F(ReadOnce, PanelOnlyHoldsTheReadsErrorBack)
{
    ASSERT_TRUE(Start());
    Frame().findChild<QAction *>(QStringLiteral("messagesOnlyInPanel"))->setChecked(true);
    Frame().OpenFile(WriteFile(QStringLiteral("bad.xml"), kMalformed));
    EXPECT_TRUE(m_Presenter.m_Messages.empty());
    EXPECT_EQ(Frame().Messages()->List()->topLevelItemCount(), 1);
    Frame().OpenFile(m_Dir.FilePath(QStringLiteral("missing.xml")));
    EXPECT_EQ(m_Presenter.Errors().size(), 1);
}

// An editor's save in two chunks 50 ms apart is read once, whole.
TEST_F(ReadOnce, ASaveInTwoChunksIsReadOnce)
{
    const QString path = WriteFile(QStringLiteral("stations.xml"), Points({QStringLiteral("Один")}));
    ASSERT_TRUE(Start({path}));
    ReloadAtOnce();
    const QByteArray edited = Points({QStringLiteral("Один"), QStringLiteral("Два"), QStringLiteral("Три")});
    for (int save = 0; save < 3; ++save) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(edited.left(edited.size() / 2));
        file.flush();
        Wait(50);
        file.write(edited.mid(edited.size() / 2));
        file.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return LoadedFiles().size() == 2 + save; }, 5000)) << "LoadedFiles().size()";
        Wait(600);
        EXPECT_EQ(LoadedFiles().size(), 2 + save) << "save " << save << " was read once";
    }
    EXPECT_TRUE(m_Presenter.m_Messages.empty());
    EXPECT_EQ(Frame().Messages()->List()->topLevelItemCount(), 0) << "no error from a half-written file";
    EXPECT_EQ(Tree().topLevelItemCount(), 3);
}

} // namespace
