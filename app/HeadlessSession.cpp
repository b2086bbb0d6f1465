// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/HeadlessSession.h"

#include "log/RunLines.h"

#include <cstdio>
#include <new>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif


HeadlessSession::HeadlessSession(const QStringList &arguments, std::FILE *informationStream, bool quiet)
    : m_Presenter(informationStream, quiet)
    , m_Log(LogFile::DefaultDirectory(), LogFile::DefaultFallbackDirectory(), &m_Presenter)
    , m_Root(&m_Log, &m_Presenter)
    , m_Signals([this](int signal) { EndBySignal(signal); })
{
    m_Log.Write(StartLine(BuildVersion(), arguments));
}

HeadlessSession::~HeadlessSession()
{
    m_Root.ResetStructure();
    // A destructor must not throw: without memory even for the line, the
    // log goes without it.
    try {
        m_Log.Write(StopLine());
    } catch (const std::bad_alloc &) {
    }
}

void HeadlessSession::EndBySignal(int signal)
{
    // On the watching thread, while the run may be anywhere: the log takes
    // whole lines from any thread; the structure is left to the system.
    m_Log.Write(TerminationSignals::LogLine(signal));
    m_Log.Write(StopLine());
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef Q_OS_UNIX
    ::_exit(TerminationSignals::ExitStatusFor(signal));
#endif
}
