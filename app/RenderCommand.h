// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class CPunct;
struct CommandLineRequest;

// korvix --render OUT.png|.pdf|.svg ...: everything --dump-layout does, then
// the table painted at the requested size, or on pages, and saved. Needs no
// display. 0 when saved, 1 when the file is not read or not written, 2 for an
// unknown point.
int RunRender(const CommandLineRequest &request, const QStringList &arguments);
