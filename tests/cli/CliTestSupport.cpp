// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/cli/CliTestSupport.h"

#include <QProcess>

namespace {

// Decodes with the local 8-bit codec and drops one final newline, so "a\nb\n" gives two lines, not
// a third empty one. Output with no text gives an empty list rather than one empty line. Only "\n"
// splits, so a "\r" would stay in the line.
QStringList Lines(const QByteArray &bytes)
{
    QString text = QString::fromLocal8Bit(bytes);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Waits for a started run to end and gathers what it said.
KorvixRun Finished(QProcess &process)
{
    KorvixRun run;
    // A guard against a hang, not a measure: a run takes well under a second.
    run.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    // A timeout or a crash leaves finished false. A hung process is killed so that the test does
    // not outlive it.
    if (!run.finished)
        process.kill();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

QStringList KorvixRun::OutLines() const
{
    return Lines(out);
}

QStringList KorvixRun::ErrLines() const
{
    return Lines(err);
}

QProcessEnvironment KorvixEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

KorvixRun RunKorvix(const QStringList &arguments, const QString &workingDirectory,
                    const QProcessEnvironment &environment, const QString &program)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    // An empty program means the built executable; RunOnRawName passes the shell here instead.
    process.start(program.isEmpty() ? QStringLiteral(KORVIX_EXECUTABLE) : program, arguments);
    return Finished(process);
}

KorvixRun RunKorvixWithInput(const QStringList &arguments, const QByteArray &input, const QString &outputFile)
{
    QProcess process;
    process.setProcessEnvironment(KorvixEnvironment());
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(KORVIX_EXECUTABLE), arguments);
    // Input is written only once the process has started. Closing the write channel then gives the
    // program end of file, so a program reading standard input can finish. When outputFile is set,
    // run.out stays empty.
    if (process.waitForStarted(120000)) {
        process.write(input);
        process.closeWriteChannel();
    }
    return Finished(process);
}

QString LayoutsFixture()
{
    return QStringLiteral(KORVIX_FIXTURES_DIR "/cli/layouts.xml");
}

QString ExampleFile()
{
    return QStringLiteral(KORVIX_EXAMPLES_DIR "/moskva-sever.xml");
}
