// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

#ifdef Q_OS_UNIX
#include <pthread.h>
#endif

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a service manager), taken on
// a thread of their own: a run blocked anywhere, in a modal box or reading
// standard input, still hears them and can end in order. One watcher at a
// time; a second one made while the first lives hears nothing.
class TerminationSignals
{
public:
    // `onSignal` runs on the watching thread with the signal's number.
    explicit TerminationSignals(std::function<void(int)> onSignal);
    // Puts the previous handlers back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // The status a run ended by the signal reports, as a shell gives it.
    static int ExitStatusFor(int signal) { return 128 + signal; }
    // The log's line for it: "… SIGTERM …".
    static QString LogLine(int signal);

private:
    static void *Watch(void *self);

    std::function<void(int)> m_OnSignal;
    int m_ReadEnd = -1;
    int m_WriteEnd = -1;
    bool m_Watching = false;
#ifdef Q_OS_UNIX
    pthread_t m_Thread{};
#endif
};
