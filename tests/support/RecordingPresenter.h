// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "log/MessagePresenter.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Records every message the program would show.
class RecordingPresenter : public MessagePresenter
{
public:
    // Keeps each message in call order with its icon.
    void ShowMessageBox(const QString &text, Icon icon) override { m_Messages.emplace_back(icon, text); }

    // Filters the recorded messages by icon, keeping their order; empty when no message has that
    // icon.
    QStringList Texts(Icon icon) const
    {
        QStringList texts;
        for (const auto &[i, text] : m_Messages)
            if (i == icon)
                texts.append(text);
        return texts;
    }
    QStringList Information() const { return Texts(Icon::Information); }
    QStringList Errors() const { return Texts(Icon::Error); }
    // Forgets every recorded message, so later checks see only what follows.
    void Clear() { m_Messages.clear(); }

    // Public, so a test can check icons and texts together in order.
    std::vector<std::pair<Icon, QString>> m_Messages;
};
