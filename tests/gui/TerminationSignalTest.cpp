// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window told to end by a signal (a logout, a service manager, Ctrl+C in
// its terminal) ends as File -> Exit does: its state saved, "Stop" written,
// also from under a modal box.

#include "shell/CMainFrame.h"
#include "tests/gui/GuiTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <csignal>
#include <string>

namespace {

struct SignalCase
{
    const char *name;
    int signal;
    bool underABox;
    friend void PrintTo(const SignalCase &c, std::ostream *os) { *os << c.name; }
};

class TerminationSignal : public WindowTest, public ::testing::WithParamInterface<SignalCase>
{
};

TEST_P(TerminationSignal, WindowEndsAsFileExitDoes)
{
    StartWithStations();
    Frame().resize(900, 600);
    Settle();
    if (GetParam().underABox) {
        QTimer::singleShot(0, &Frame(), [this] {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvix"), QStringLiteral("?"), QMessageBox::Ok,
                            &Frame());
            box.exec();
        });
    }
    const int signal = GetParam().signal;
    QTimer::singleShot(100, [signal] { std::raise(signal); });
    // Should the signal go unheard, the test ends rather than hangs.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(-1); });
    const int status = QApplication::exec();
    EXPECT_EQ(status, 128 + GetParam().signal);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(App().Settings().value(QStringLiteral("MainFrame/Geometry")).toByteArray().isEmpty())
        << "the window's state was not saved";
    Stop();
    const QStringList texts = LogTexts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[texts.size() - 2],
              QStringLiteral("Получен сигнал %1: работа завершается").arg(QString::fromLatin1(GetParam().name)));
    EXPECT_EQ(texts.last(), QStringLiteral("Stop"));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM, false}, SignalCase{"SIGINT", SIGINT, false},
                                           SignalCase{"SIGHUP", SIGHUP, true}),
                         [](const ::testing::TestParamInfo<SignalCase> &p) {
                             return std::string(p.param.name) + (p.param.underABox ? "UnderABox" : "");
                         });

} // namespace
