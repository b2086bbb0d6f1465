// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Settings are input like any other: a damaged value read back at start-up
// is dropped (its key removed, the others kept) instead of hanging the start
// or leaving a window nobody can use.

#include "shell/CMainFrame.h"
#include "tests/gui/GuiTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace {

struct BadSetting
{
    std::string name;
    QString key;
    // Writes the bad value.
    std::function<void(QSettings &)> write;
    // Whether the key is gone after the start; nothing where Qt's own
    // restoring may already mend the value (newer Qt fits a restored window
    // into the screen), so that only the window is checked.
    std::optional<bool> keyRemoved;
    // A window geometry: the window then fits the screen (a first start
    // takes 1024 x 700, larger than the test's screen).
    bool placed = false;
    // Whether the log says the value was dropped.
    bool logged = false;
    friend void PrintTo(const BadSetting &c, std::ostream *os) { *os << c.name; }
};

QByteArray HugeGeometry()
{
    QWidget widget;
    widget.setGeometry(0, 0, 100000, 100000);
    return widget.saveGeometry();
}

QByteArray GeometryOffScreen()
{
    QWidget widget;
    widget.setGeometry(-5000, -5000, 600, 400);
    return widget.saveGeometry();
}

QByteArray SplitterState(const QList<int> &sizes)
{
    QSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.setSizes(sizes);
    return splitter.saveState();
}

class HostileSettings : public WindowTest, public ::testing::WithParamInterface<BadSetting>
{
};

TEST_P(HostileSettings, AreDroppedAndTheOthersKept)
{
    const BadSetting &c = GetParam();
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        c.write(settings);
        // A good value beside it, which must stay.
        settings.setValue(QStringLiteral("MainFrame/StatusBar"), false);
    }

    ASSERT_TRUE(Start({}));
    Settle();

    // Usable: the window within the screen, its title bar reachable, the
    // table's pane of a usable width.
    if (c.placed) {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(Frame().width(), available.width());
        EXPECT_LE(Frame().height(), available.height());
        EXPECT_TRUE(available.contains(Frame().frameGeometry().topLeft() + QPoint(Frame().width() / 2, 0)));
    }
    ASSERT_EQ(Frame().Splitter()->sizes().size(), 2);
    EXPECT_GE(Frame().Splitter()->sizes()[1], 80);
    EXPECT_TRUE(Frame().statusBar()->isHidden()) << "the good value beside it was kept";

    QSettings settings(SettingsFile(), QSettings::IniFormat);
    if (c.keyRemoved) {
        EXPECT_EQ(!settings.contains(c.key), *c.keyRemoved);
    }
    EXPECT_FALSE(settings.value(QStringLiteral("MainFrame/StatusBar"), true).toBool());
    const QString dropped = QStringLiteral("Настройка «%1» отброшена: её значение непригодно").arg(c.key);
    if (c.logged || c.keyRemoved.value_or(false)) {
        EXPECT_TRUE(LogTexts().contains(dropped)) << LogTexts().join(u'\n').toStdString();
    } else if (c.keyRemoved.has_value()) {
        EXPECT_FALSE(LogTexts().contains(dropped));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HostileSettings,
    ::testing::Values(
        // Two billion toolbars announced, none there: read at once, nothing made.
        BadSetting{"ToolbarCount", QStringLiteral("Toolbars/User/size"),
                   [](QSettings &s) { s.setValue(QStringLiteral("Toolbars/User/size"), 2000000000); }, false, false,
                   true},
        BadSetting{"HugeGeometry", QStringLiteral("MainFrame/Geometry"),
                   [](QSettings &s) { s.setValue(QStringLiteral("MainFrame/Geometry"), HugeGeometry()); },
                   std::nullopt, true},
        // Qt itself brings such a window back onto the screen: the key stays.
        BadSetting{"GeometryOffScreen", QStringLiteral("MainFrame/Geometry"),
                   [](QSettings &s) { s.setValue(QStringLiteral("MainFrame/Geometry"), GeometryOffScreen()); },
                   false, true},
        BadSetting{"SplitterHidingTheTable", QStringLiteral("MainFrame/Splitter"),
                   [](QSettings &s) {
                       s.setValue(QStringLiteral("MainFrame/Splitter"), SplitterState({2000000000, 0}));
                   },
                   true}),
    CaseName<BadSetting>);

// A recent file of any length fits the File menu, cut in its middle; an
// ampersand in its name is shown, not taken for a menu letter.
class RecentFilesMenu : public WindowTest
{
};

TEST_F(RecentFilesMenu, StaysNarrowForAPathOfAnyLength)
{
    const QString longPath = QStringLiteral("/tmp/") + QString(20000, u'д') + QStringLiteral("/конец.xml");
    const QString ampersand = QStringLiteral("/tmp/a&b.xml");
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Recent File List/File1"), longPath);
        settings.setValue(QStringLiteral("Recent File List/File2"), ampersand);
    }
    ASSERT_TRUE(Start({}));

    QList<QAction *> recent;
    for (QAction *action : Frame().findChildren<QAction *>())
        if (action->data() == longPath || action->data() == ampersand)
            recent.append(action);
    ASSERT_EQ(recent.size(), 2);
    for (QAction *action : recent) {
        if (action->data() == longPath) {
            EXPECT_LT(action->text().size(), 200);
            EXPECT_TRUE(action->text().endsWith(QStringLiteral("конец.xml"))) << action->text().toStdString();
        } else {
            EXPECT_EQ(action->text(), QStringLiteral("&2 /tmp/a&&b.xml"));
        }
    }
}

// A settings file that is not a regular file is neither read nor written:
// a FIFO would hang the start, and the save would put a plain file in place
// of what a link points to. The run goes on with settings of its own.
enum class NotAFile { Fifo, LinkToFifo, Directory };

struct SettingsPlace
{
    const char *name;
    NotAFile what;
    friend void PrintTo(const SettingsPlace &c, std::ostream *os) { *os << c.name; }
};

class SettingsFileNotAFile : public WindowTest, public ::testing::WithParamInterface<SettingsPlace>
{
};

TEST_P(SettingsFileNotAFile, IsNeitherReadNorReplaced)
{
    const QString fifo = m_Dir.FilePath(QStringLiteral("fifo"));
    switch (GetParam().what) {
    case NotAFile::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(SettingsFile()).constData(), 0600), 0);
        break;
    case NotAFile::LinkToFifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(fifo, SettingsFile()));
        break;
    case NotAFile::Directory:
        ASSERT_TRUE(QDir().mkpath(SettingsFile()));
        break;
    }
    ASSERT_TRUE(Start({}));
    App().Settings().setValue(QStringLiteral("MainFrame/StatusBar"), false);
    Stop();

    const QFileInfo after(SettingsFile());
    switch (GetParam().what) {
    case NotAFile::Fifo:
        EXPECT_FALSE(after.isFile());
        EXPECT_TRUE(after.exists());
        break;
    case NotAFile::LinkToFifo:
        EXPECT_TRUE(after.isSymLink());
        EXPECT_EQ(after.symLinkTarget(), fifo);
        EXPECT_FALSE(QFileInfo(fifo).isFile());
        break;
    case NotAFile::Directory:
        EXPECT_TRUE(after.isDir());
        break;
    }
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Файл настроек «%1» — не обычный файл: настройки этого запуска "
                                                   "не читаются из него и не сохраняются в него")
                                        .arg(SettingsFile())))
        << LogTexts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, SettingsFileNotAFile,
                         ::testing::Values(SettingsPlace{"Fifo", NotAFile::Fifo},
                                           SettingsPlace{"LinkToFifo", NotAFile::LinkToFifo},
                                           SettingsPlace{"Directory", NotAFile::Directory}),
                         CaseName<SettingsPlace>);

} // namespace
