// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QStatusBar;
struct LoadReport;

// The status bar's own panes: the message pane («Готово», or why nothing is
// shown), which point the table draws in which mode and zoom, the count of the last read's messages, and the CAP, NUM and SCRL
// indicators, lit while their key is on.
class StatusTexts : public QObject
{
    Q_OBJECT

public:
    explicit StatusTexts(QStatusBar &bar);
    ~StatusTexts() override;

    // «Готово».
    void SetReady();
    // Why the table or the file shows nothing, in place of «Готово».
    void SetReason(const QString &text);
    // What a read said: its count of messages, and its error in the message
    // pane when it failed.
    void ShowReadReport(const LoadReport &report);
    // A read starts: the last one's count goes.
    void ClearReadReport();
    void UpdateLockIndicators();
    // The drawn point, its mode and zoom; empty when the table draws nothing.
    void SetTableState(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStatusBar &m_Bar;
    QLabel *m_Ready = nullptr;
    QLabel *m_TableState = nullptr;
    QLabel *m_MessageCount = nullptr;
    QLabel *m_Indicators[3] = {};
};
