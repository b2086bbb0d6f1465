// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/MessagePresenter.h"

// Where the messages of a read go. A read the user asked for (File Open, a
// recent file, a drop, the command line) shows them as the presentation
// does (boxes in the window); a read the user did not ask for at that moment
// (F5, a change on disk) keeps them for the panel and the status bar, so it
// never stops the user with a box nor takes the keyboard from an editor.
// Outside reads every message passes through.
class ReadMessageRouter : public MessagePresenter
{
public:
    enum class Read { Asked, Reload };

    explicit ReadMessageRouter(MessagePresenter &target) : m_Target(&target) {}

    void ShowMessageBox(const QString &text, Icon icon) override;
    void ShowReadMessage(const QString &text) override;

    // A read starts or ends; the count of held-back messages starts anew.
    void BeginRead(Read kind);
    void EndRead();
    bool Reading() const { return m_Reading; }

    // Every read message and read error only in the panel (asked reads too).
    void SetPanelOnly(bool panelOnly) { m_PanelOnly = panelOnly; }
    bool PanelOnly() const { return m_PanelOnly; }
    // The run is ending: no box from now on, whatever asks for one.
    void HoldEverything() { m_Ending = true; }

    // How many messages of the last read were held back here.
    int HeldBack() const { return m_HeldBack; }

private:
    bool Holds(bool readError) const;

    MessagePresenter *m_Target;
    bool m_Reading = false;
    Read m_Kind = Read::Asked;
    bool m_PanelOnly = false;
    bool m_Ending = false;
    int m_HeldBack = 0;
};
