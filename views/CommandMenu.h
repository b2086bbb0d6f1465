// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "views/CommandId.h"

#include <QList>

#include <optional>

class QAction;
class QPoint;
class QWidget;

// A popup menu of commands, each item showing the string-table text of its
// id, tracked at a screen position. Returns the chosen command, none when the
// menu was closed without one. `more` follow after a separator; they run
// when chosen, and the menu returns none for them.
std::optional<CommandId> ExecCommandMenu(QWidget *parent, const QList<CommandId> &commands, const QPoint &globalPosition,
                                         const QList<QAction *> &more = {});
