// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/TerminationSignals.h"

#include <QtGlobal>

#include <utility>

#include "model/ResString.h"

QString TerminationSignals::LogLine(int signal)
{
    const char *name = signal == 15 ? "SIGTERM" : signal == 2 ? "SIGINT" : signal == 1 ? "SIGHUP" : nullptr;
    return LoadResString(TextId::EndedBySignal)
        .arg(name ? QString::fromLatin1(name) : QString::number(signal));
}

#ifdef Q_OS_UNIX

#include <atomic>
#include <cerrno>
#include <csignal>
#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <pthread.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int kWatched[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end for the handler; -1 when nobody watches.
std::atomic<int> s_WriteEnd{-1};
struct sigaction s_Previous[std::size(kWatched)];

// Only what is safe in a signal handler: one byte into the pipe.
extern "C" void OnTerminationSignal(int signal)
{
    const int savedErrno = errno;
    const int fd = s_WriteEnd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : m_OnSignal(std::move(onSignal))
{
    int ends[2];
    if (s_WriteEnd.load() >= 0 || ::pipe2(ends, O_CLOEXEC) != 0)
        return;
    // A small stack: under a tight memory limit the run must still start,
    // and where even that fails it runs unwatched as before.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, std::max<std::size_t>(PTHREAD_STACK_MIN, 64 * 1024));
    m_ReadEnd = ends[0];
    m_WriteEnd = ends[1];
    pthread_t thread;
    const bool started = ::pthread_create(&thread, &attributes, &TerminationSignals::Watch, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
        ::close(m_WriteEnd);
        ::close(m_ReadEnd);
        m_ReadEnd = m_WriteEnd = -1;
        return;
    }
    m_Thread = thread;
    m_Watching = true;
    s_WriteEnd.store(m_WriteEnd);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Reads and waits of the main thread go on; the watcher does the ending.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        ::sigaction(kWatched[i], &action, &s_Previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_Watching)
        return;
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        ::sigaction(kWatched[i], &s_Previous[i], nullptr);
    s_WriteEnd.store(-1);
    const unsigned char stop = 0;
    while (::write(m_WriteEnd, &stop, 1) < 0 && errno == EINTR) {
    }
    ::pthread_join(m_Thread, nullptr);
    ::close(m_WriteEnd);
    ::close(m_ReadEnd);
}

void *TerminationSignals::Watch(void *self)
{
    auto *watcher = static_cast<TerminationSignals *>(self);
    for (;;) {
        unsigned char byte = 0;
        const ssize_t n = ::read(watcher->m_ReadEnd, &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || byte == 0)
            return nullptr;
        watcher->m_OnSignal(byte);
    }
}

#else

// Windows ends a console program through its own console events; a window
// gets WM_CLOSE, which Qt turns into the close File -> Exit makes.
TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : m_OnSignal(std::move(onSignal))
{
}

TerminationSignals::~TerminationSignals() = default;

void *TerminationSignals::Watch(void *)
{
    return nullptr;
}

#endif
