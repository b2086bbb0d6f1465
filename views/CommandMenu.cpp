// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/CommandMenu.h"

#include "model/ResString.h"

#include <QMenu>

std::optional<CommandId> ExecCommandMenu(QWidget *parent, const QList<CommandId> &commands, const QPoint &globalPosition,
                                         const QList<QAction *> &more)
{
    // An empty command list shows no menu at all, even when `more` holds actions.
    if (commands.isEmpty())
        return std::nullopt;
    QMenu menu(parent);
    for (CommandId command : commands)
        menu.addAction(LoadResString(PromptOf(command)))->setData(static_cast<int>(command));
    if (!more.isEmpty()) {
        menu.addSeparator();
        menu.addActions(more);
    }
    const QAction *chosen = menu.exec(globalPosition);
    // exec returns null when the menu closes without a choice. An action from `more` has already
    // run through its own connections, so it is reported as none.
    if (!chosen || more.contains(chosen))
        return std::nullopt;
    return static_cast<CommandId>(chosen->data().toInt());
}
