// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CommandActions.h"

#include "model/ResString.h"
#include "resources/strings/StringTable.h"

CommandActions::CommandActions(QObject *parent)
    : QObject(parent)
{
}

QAction *CommandActions::Add(CommandId id, const QString &menuText, const QIcon &icon, const QList<QKeySequence> &shortcuts)
{
    auto *action = new QAction(icon, menuText, this);
    // The object name carries the numeric id, e.g. "command12", and the data holds it for lookups
    // by id.
    action->setObjectName(QStringLiteral("command%1").arg(static_cast<int>(id)));
    action->setData(static_cast<int>(id));
    action->setShortcuts(shortcuts);
    // The prompt entry is split at the newline: the first part is the status tip, the second the
    // tooltip.
    if (StringTable::Find(PromptOf(id))) {
        const QStringList prompt = LoadResString(PromptOf(id)).split(u'\n');
        action->setStatusTip(prompt.value(0));
        action->setToolTip(prompt.value(1, ShortName(id)));
    }
    m_Actions.insert(id, action);
    // Ids() reports ids in this order.
    m_Order.append(id);
    // A toolbar's text label is the command's short name: Qt's own, taken
    // from the menu text, would carry the accelerator ("Создать\tCtrl+N").
    QString label = ShortName(id);
    // A trailing "..." or "…" is cut, e.g. "Открыть..." becomes "Открыть".
    if (label.endsWith(QStringLiteral("...")))
        label.chop(3);
    else if (label.endsWith(QChar(0x2026)))
        label.chop(1);
    action->setIconText(label);
    return action;
}

QString CommandActions::ShortName(CommandId id) const
{
    if (StringTable::Find(PromptOf(id))) {
        const QStringList prompt = LoadResString(PromptOf(id)).split(u'\n');
        if (prompt.size() > 1 && !prompt[1].isEmpty())
            return prompt[1];
    }
    const QAction *action = m_Actions.value(id);
    if (!action)
        return {};
    // E.g. "&Создать\tCtrl+N" becomes "Создать": the shortcut after the tab is cut and the & marks
    // removed.
    QString text = action->text().section(u'\t', 0, 0);
    text.remove(u'&');
    return text;
}
