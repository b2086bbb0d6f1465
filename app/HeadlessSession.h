// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ConsolePresenter.h"
#include "layout/CRoot.h"
#include "log/LogFile.h"
#include "shell/TerminationSignals.h"

#include <QStringList>

#include <cstdio>

// A run without a window: the log with its start and stop lines, the
// structure root, and messages as console lines.
class HeadlessSession
{
public:
    // `quiet`: messages are only recorded in the root's load report.
    HeadlessSession(const QStringList &arguments, std::FILE *informationStream, bool quiet = false);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession &) = delete;
    HeadlessSession &operator=(const HeadlessSession &) = delete;

    CRoot &Root() { return m_Root; }
    ConsolePresenter &Presenter() { return m_Presenter; }

private:
    // A signal's end: its line and "Stop" in the log, what is buffered out,
    // and the status 128 + signal.
    void EndBySignal(int signal);

    ConsolePresenter m_Presenter;
    LogFile m_Log;
    CRoot m_Root;
    // Last: it stops watching before the log goes.
    TerminationSignals m_Signals;
};
