// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLineModes.h"
#include "app/CommandLineOptions.h"
#include "app/ConsolePresenter.h"
#include "app/DiffCommand.h"
#include "app/RenderCommand.h"
#include "generated/KorvixVersion.h"
#include "log/LogFile.h"
#include "model/ResString.h"
#include "model/StructureSchema.h"
#include "model/xml/FileReading.h"
#include "shell/CKorvixApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <pthread.h>
#endif
#include <memory>
#include <new>

namespace {

// The arguments as the system gave them: a file name whose bytes are not
// valid in the locale's encoding keeps them (FileNameFromBytes), so that
// the file opens.
QStringList RawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(FileNameFromBytes(QByteArrayView(argv[i])));
    return arguments;
}

// On Windows the application's own decoding is the right one (the wide
// command line); elsewhere the bytes are.
QStringList Arguments(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments();
#else
    return RawArguments(argc, argv);
#endif
}

bool HasDisplay()
{
#ifdef Q_OS_LINUX
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// Without a session there is no runtime directory; give the offscreen
// platform a private one rather than let it warn on standard error.
void EnsureRuntimeDirectory()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QString path = QDir::temp().filePath(QStringLiteral("korvix-runtime-%1").arg(getuid()));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfo info(path);
    if (info.isDir() && info.ownerId() == getuid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
#endif
}

// Threads the libraries start (the display's event reader, the painter's
// helpers) get the system's default stack, 8 MB of address space each. Under
// a memory limit one of them then fails to start, and Qt's painting waits
// for it forever: a frozen window. None of them needs more than a little.
void SmallThreadStacks()
{
#if defined(__GLIBC__)
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, std::size_t(1) << 20) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
#endif
}

} // namespace

namespace {

int Run(int argc, char *argv[]);

} // namespace

// Every mode ends with its own errors; memory that runs out where none of
// them catches it still ends in a message and status 1, never an abort.
int main(int argc, char *argv[])
{
    // Looked up before the run: once memory has run out, it could not be.
    const QByteArray outOfMemory = LoadResString(TextId::OutOfMemoryQuitting).toUtf8();
    try {
        const int status = Run(argc, argv);
        // Output that never arrived (a full disk, a closed pipe) is a failure.
        if (const int error = StandardOutputError()) {
            WriteConsoleLine(stderr, LoadResString(TextId::OutputNotWritten).arg(QString::fromLocal8Bit(std::strerror(error))));
            return 1;
        }
        return status;
    } catch (const std::bad_alloc &) {
        std::fputs(outOfMemory.constData(), stderr);
        return 1;
    }
}

namespace {

int Run(int argc, char *argv[])
{
    // A log or an output past `ulimit -f` is a write that fails, not the end.
    IgnoreFileSizeSignal();
    SmallThreadStacks();
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Korvix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVIX_VERSION));

    // The mode decides which application object to make; the options are
    // ASCII, so the bytes of argv tell it.
    CommandLineRequest request = ParseCommandLine(RawArguments(argc, argv));
    if (!request.error.isEmpty()) {
        WriteConsoleLine(stderr, request.error);
        WriteConsoleLine(stderr, LoadResString(TextId::HelpHint));
        return 2;
    }
    switch (request.mode) {
    case CommandLineRequest::Mode::Help:
        WriteConsoleLine(stdout, request.helpText.trimmed());
        return 0;
    case CommandLineRequest::Mode::Version:
        WriteConsoleLine(stdout, QStringLiteral("Korvix " KORVIX_VERSION));
        return 0;
    case CommandLineRequest::Mode::Schema: {
        const QByteArray schema = StructureSchema();
        std::fwrite(schema.constData(), 1, static_cast<std::size_t>(schema.size()), stdout);
        return 0;
    }
    case CommandLineRequest::Mode::Check:
    case CommandLineRequest::Mode::Diff:
    case CommandLineRequest::Mode::ListPoints: {
        QCoreApplication app(argc, argv);
        const QStringList arguments = Arguments(argc, argv);
        request = ParseCommandLine(arguments);
        if (request.mode == CommandLineRequest::Mode::Check)
            return RunCheck(request, arguments);
        if (request.mode == CommandLineRequest::Mode::Diff)
            return RunDiff(request, arguments);
        return RunListPoints(request, arguments);
    }
    case CommandLineRequest::Mode::DumpLayout:
    case CommandLineRequest::Mode::Render: {
        // Fitting and painting labels need fonts, not a screen.
        if (!HasDisplay()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            EnsureRuntimeDirectory();
        }
        QGuiApplication app(argc, argv);
        const QStringList arguments = Arguments(argc, argv);
        request = ParseCommandLine(arguments);
        if (request.mode == CommandLineRequest::Mode::DumpLayout)
            return RunDumpLayout(request, arguments);
        return RunRender(request, arguments);
    }
    case CommandLineRequest::Mode::Window:
        break;
    }
    if (!HasDisplay()) {
        WriteConsoleLine(stderr, LoadResString(TextId::NoDisplayForWindow));
        return 1;
    }
    QApplication application(argc, argv);
    const QStringList arguments = Arguments(argc, argv);
    request = ParseCommandLine(arguments);
    CKorvixApp korvix(application, {});
    return korvix.Run(arguments, request.file);
}

} // namespace
