// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A file whose name is not text in the locale (a windows-1251 name on a
// UTF-8 system) opens in the window by every way in, and its name is shown
// as the locale decodes it.

#include "model/xml/FileReading.h"
#include "shell/CMainFrame.h"
#include "shell/RecentFileList.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/Printing.h"
#include "views/CStructView.h"
#include "views/MessagesPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdio>

#ifdef Q_OS_UNIX

namespace {

// «Пример.xml» in windows-1251.
const QByteArray kName("\xcf\xf0\xe8\xec\xe5\xf0.xml");

// A house named twice: the read says so, and the panel's rows name the file.
const QByteArray kHouseTwice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<PULT>\n"
                               "  <DISP Name=\"Север\">\n"
                               "    <STREET Name=\"ул. Тихая\">\n"
                               "      <HOME Name=\"д.2\"><LIFT Name=\"Л1\" ID=\"1\"/></HOME>\n"
                               "      <HOME Name=\"д.2\"><LIFT Name=\"Л2\" ID=\"2\"/></HOME>\n"
                               "    </STREET>\n"
                               "  </DISP>\n"
                               "</PULT>\n";

enum class WayIn { CommandLine, RecentFile, Drop };

struct NameCase
{
    const char *name;
    WayIn way;
};

const NameCase kWaysIn[] = {
    {"CommandLine", WayIn::CommandLine},
    {"RecentFileAfterRestart", WayIn::RecentFile},
    {"DroppedFromAFileManager", WayIn::Drop},
};

} // namespace

class NonTextName : public WindowTest
{
protected:
    // The temporary folder cannot remove a name Qt cannot decode.
    void TearDown() override
    {
        WindowTest::TearDown();
        if (!m_Bytes.isEmpty())
            std::remove(m_Bytes.constData());
    }

    // Writes the file under its name's bytes, as another system left it;
    // the name as the program keeps it.
    QString WriteUnderBytes(const QByteArray &contents)
    {
        m_Bytes = QFile::encodeName(m_Dir.Path()) + '/' + kName;
        return WriteUnderBytesAt(m_Bytes, contents);
    }

    static QString WriteUnderBytesAt(const QByteArray &bytes, const QByteArray &contents)
    {
        std::FILE *file = std::fopen(bytes.constData(), "wb");
        if (!file)
            return {};
        const bool written = std::fwrite(contents.constData(), 1, size_t(contents.size()), file)
            == size_t(contents.size());
        return std::fclose(file) == 0 && written ? FileNameFromBytes(bytes) : QString();
    }

    // What a file manager puts on the clipboard for the file: its bytes,
    // percent-encoded.
    void Drop()
    {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), "file://" + m_Bytes.toPercentEncoding("/") + "\r\n");
        const QPoint at = Frame().rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Frame(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Frame(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Frame(), &drop);
        Settle();
        EXPECT_TRUE(drop.isAccepted());
    }

    // The File menu's entry for the path; null when it lists none.
    QAction *RecentEntry(const QString &path) const
    {
        QMenu *file = Frame().menuBar()->actions().value(0)->menu();
        for (QAction *action : file->actions()) {
            if (action->data().toString() == path)
                return action;
        }
        return nullptr;
    }

    // Writes the file again under its bytes; `inPlace` overwrites it, or
    // else the new contents take its place by a rename, as editors save.
    bool Rewrite(const QByteArray &contents, bool inPlace)
    {
        const QByteArray target = m_Bytes;
        if (!inPlace)
            m_Bytes = QFile::encodeName(m_Dir.FilePath(QStringLiteral("saving.tmp")));
        const bool written = !WriteUnderBytesAt(m_Bytes, contents).isEmpty();
        const bool renamed = inPlace || std::rename(m_Bytes.constData(), target.constData()) == 0;
        m_Bytes = target;
        return written && renamed;
    }

    int LoadedLines() const { return static_cast<int>(LogTexts().filter(QStringLiteral("Loaded: ")).size()); }

    QByteArray m_Bytes;
};

class FileNameNotText : public NonTextName, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(FileNameNotText, OpensAndIsShownAsTheLocaleDecodesIt)
{
    const QString path = WriteUnderBytes(kHouseTwice);
    ASSERT_FALSE(path.isEmpty()) << "cannot write a file under a non-UTF-8 name here";
    const QString shownPath = QString::fromLocal8Bit(m_Bytes);
    const QString shownName = QString::fromLocal8Bit(kName);

    switch (GetParam().way) {
    case WayIn::CommandLine:
        ASSERT_TRUE(Start({path}));
        break;
    case WayIn::RecentFile: {
        ASSERT_TRUE(Start({path}));
        Stop();
        {
            // Read from the disk: settings of the same file are shared
            // within a process, so the restart alone would not show it.
            const QString copy = m_Dir.FilePath(QStringLiteral("copy.ini"));
            ASSERT_TRUE(QFile::copy(SettingsFile(), copy));
            QSettings stored(copy, QSettings::IniFormat);
            EXPECT_EQ(RecentFileList(stored).Files().value(0), path);
        }
        ASSERT_TRUE(Start());
        ASSERT_EQ(Tree().topLevelItemCount(), 0);
        QAction *entry = RecentEntry(path);
        ASSERT_NE(entry, nullptr) << "the recent files lost the name's bytes";
        EXPECT_TRUE(entry->text().endsWith(shownPath)) << entry->text().toStdString();
        entry->trigger();
        Settle();
        break;
    }
    case WayIn::Drop:
        ASSERT_TRUE(Start());
        Drop();
        break;
    }

    EXPECT_GT(Tree().topLevelItemCount(), 0);
    EXPECT_EQ(Frame().windowTitle(), shownName + QStringLiteral(" - Korvix"));
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Loaded: ") + shownPath));
    EXPECT_EQ(Frame().RecentFiles().Files().value(0), path);
    QAction *entry = RecentEntry(path);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("&1 ") + shownPath);
    EXPECT_TRUE(m_Presenter.Errors().isEmpty()) << m_Presenter.Errors().join(u'\n').toStdString();
    const QString rows = Frame().Messages()->AllRowsText();
    EXPECT_TRUE(rows.startsWith(shownPath + u':')) << rows.toStdString();
}

// «Обновлять сразу» holds for such a file too: a save is read at once.
TEST_F(NonTextName, ChangeOnDiskIsReadWhenReloadOnChangeIsOn)
{
    const QString path = WriteUnderBytes(kStations);
    ASSERT_FALSE(path.isEmpty()) << "cannot write a file under a non-UTF-8 name here";
    ASSERT_TRUE(Start({path}));
    Frame().findChild<QAction *>(QStringLiteral("reloadOnChange"))->setChecked(true);
    ASSERT_EQ(LoadedLines(), 1);

    for (const bool inPlace : {false, true}) {
        const int reads = LoadedLines();
        ASSERT_TRUE(Rewrite(kStations + (inPlace ? "<!-- in place -->\n" : "<!-- renamed over -->\n"), inPlace));
        EXPECT_TRUE(QTest::qWaitFor([&] { return LoadedLines() == reads + 1; }, 5000)) << "in place " << inPlace;
        EXPECT_GT(Tree().topLevelItemCount(), 0) << "in place " << inPlace;
    }
    EXPECT_TRUE(m_Presenter.Errors().isEmpty()) << m_Presenter.Errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, FileNameNotText, ::testing::ValuesIn(kWaysIn), CaseName<NameCase>);

#endif
