// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the log of a run belongs. A copy run from where it was built (or
// unpacked in a user's folder) keeps its log next to the executable; an
// installed copy, whose folder belongs to the system, must never write
// there and keeps it in the user's state directory instead.

// True for folders that belong to the system: /usr (also /usr/local), /bin,
// /sbin, /lib, /opt, /snap and everything below them.
bool IsSystemDirectory(const QString &directory);

// The user's state directory for Korvix: $XDG_STATE_HOME/korvix, where
// XDG_STATE_HOME counts only when it is an absolute path, else
// HOME/.local/state/korvix; empty when neither is known.
QString StateDirectory(const QString &xdgStateHome, const QString &home);

// The log's directory for an executable in `executableDirectory`: that
// directory itself, or for a system folder the state directory (empty when
// there is none, and the log then goes to its fallback).
QString LogDirectoryFor(const QString &executableDirectory, const QString &xdgStateHome, const QString &home);
