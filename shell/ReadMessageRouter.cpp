// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReadMessageRouter.h"

bool ReadMessageRouter::Holds(bool readError) const
{
    if (m_Ending)
        return true;
    if (!m_Reading)
        return false;
    if (m_Kind == Read::Reload)
        return true;
    // An asked read's errors are in the panel and the status bar as well.
    return m_PanelOnly && readError;
}

void ReadMessageRouter::ShowMessageBox(const QString &text, Icon icon)
{
    if (Holds(icon == Icon::Error)) {
        ++m_HeldBack;
        return;
    }
    m_Target->ShowMessageBox(text, icon);
}

void ReadMessageRouter::ShowReadMessage(const QString &text)
{
    if (Holds(true)) {
        ++m_HeldBack;
        return;
    }
    m_Target->ShowReadMessage(text);
}

void ReadMessageRouter::BeginRead(Read kind)
{
    m_Reading = true;
    m_Kind = kind;
    m_HeldBack = 0;
}

void ReadMessageRouter::EndRead()
{
    m_Reading = false;
}
