// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

struct CommandLineRequest;

// korvix --diff OLD NEW: reads both versions as File Open does and prints
// what changed, in the --format asked for, with a summary on standard error.
// Exit status 0 when they are the same, 1 when they differ, 2 when either
// cannot be read (said as --check says it).
int RunDiff(const CommandLineRequest &request, const QStringList &arguments);
