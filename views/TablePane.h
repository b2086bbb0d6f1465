// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QScrollArea>

class CKorvixView;
struct ViewServices;

// The table's pane: scrolls over the table (CKorvixView), which is as large
// as the pane at 100 % and larger when zoomed; every change of the pane's
// size lays the drawn point out again.
class TablePane : public QScrollArea
{
    Q_OBJECT

public:
    explicit TablePane(ViewServices &services, QWidget *parent = nullptr);

    CKorvixView *View() const { return m_View; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CKorvixView *m_View;
};
