// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A --check run told to end (SIGTERM from a service manager, Ctrl+C, a lost
// terminal) while it waits for standard input: it ends at once, with its log's
// last lines and the status a shell expects of a run ended by that signal.

#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

struct SignalCase
{
    const char *name;
    int signal;
    friend void PrintTo(const SignalCase &c, std::ostream *os) { *os << c.name; }
};

QStringList LogTexts(const QString &path)
{
    QStringList texts;
    for (const QString &line : QString::fromLocal8Bit(ReadAll(path)).split(u'\n', Qt::SkipEmptyParts))
        texts.append(line.mid(20));
    return texts;
}

class TerminationSignal : public ::testing::TestWithParam<SignalCase>
{
};

TEST_P(TerminationSignal, CheckEndsWithStopAndTheSignalsStatus)
{
    // A copy of its own, so that its log is its alone.
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.FilePath(QStringLiteral("bin"))));
    const QString program = dir.FilePath(QStringLiteral("bin/korvix"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVIX_EXECUTABLE), program));
    const QString log = dir.FilePath(QStringLiteral("bin/Korvix.Bad"));

    QProcess run;
    run.setProcessEnvironment(KorvixEnvironment());
    run.start(program, {QStringLiteral("--check"), QStringLiteral("-")});
    ASSERT_TRUE(run.waitForStarted(10000));
    // Standard input stays open: the run waits for it.
    const QDeadlineTimer started(20000);
    while (!LogTexts(log).value(0).startsWith(QStringLiteral("Start")) && !started.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(LogTexts(log).value(0).startsWith(QStringLiteral("Start"))) << "the run never started";
    QThread::msleep(100);

    ASSERT_EQ(::kill(static_cast<pid_t>(run.processId()), GetParam().signal), 0);
    ASSERT_TRUE(run.waitForFinished(10000)) << "the run did not end on the signal";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 128 + GetParam().signal);
    const QStringList texts = LogTexts(log);
    ASSERT_GE(texts.size(), 3) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts[texts.size() - 2],
              QStringLiteral("Получен сигнал %1: работа завершается").arg(QString::fromLatin1(GetParam().name)));
    EXPECT_EQ(texts.last(), QStringLiteral("Stop"));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT},
                                           SignalCase{"SIGHUP", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalCase> &p) { return std::string(p.param.name); });

} // namespace
