// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StatusTexts.h"

#include "layout/CRoot.h"
#include "log/LogFile.h"
#include "model/ResString.h"
#include "shell/LockKeyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

StatusTexts::StatusTexts(QStatusBar &bar)
    : QObject(&bar)
    , m_Bar(bar)
{
    m_Ready = new QLabel(LoadResString(TextId::Ready), &m_Bar);
    m_Ready->setObjectName(QStringLiteral("readyPane"));
    m_Bar.addWidget(m_Ready, 1);
    // Beside the message pane, so a long text (the automatic zoom's) has room.
    m_TableState = new QLabel(&m_Bar);
    m_TableState->setObjectName(QStringLiteral("tableStatus"));
    m_Bar.addWidget(m_TableState);
    // After the message pane, before the indicators.
    m_MessageCount = new QLabel(&m_Bar);
    m_MessageCount->setObjectName(QStringLiteral("messageCount"));
    m_Bar.addPermanentWidget(m_MessageCount);
    const TextId ids[3] = {TextId::CapsLockIndicator, TextId::NumLockIndicator, TextId::ScrollLockIndicator};
    for (int i = 0; i < 3; ++i) {
        m_Indicators[i] = new QLabel(LoadResString(ids[i]), &m_Bar);
        m_Indicators[i]->setObjectName(QStringLiteral("indicator%1").arg(static_cast<int>(ids[i])));
        m_Indicators[i]->setAlignment(Qt::AlignCenter);
        m_Indicators[i]->setMinimumWidth(m_Indicators[i]->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        m_Bar.addPermanentWidget(m_Indicators[i]);
    }
    // A prompt or a status message takes the place of both; hidden by hand,
    // they stay hidden also when the bar itself is shown again meanwhile.
    connect(&m_Bar, &QStatusBar::messageChanged, this, [this](const QString &message) {
        m_Ready->setVisible(message.isEmpty());
        m_TableState->setVisible(message.isEmpty());
    });
    qApp->installEventFilter(this);
    UpdateLockIndicators();
}

StatusTexts::~StatusTexts()
{
    qApp->removeEventFilter(this);
}

void StatusTexts::SetTableState(const QString &text)
{
    m_TableState->setText(text);
}

void StatusTexts::SetReady()
{
    m_Ready->setText(LoadResString(TextId::Ready));
}

void StatusTexts::SetReason(const QString &text)
{
    m_Ready->setText(text);
}

void StatusTexts::ShowReadReport(const LoadReport &report)
{
    QString count = LoadResString(TextId::ReadMessageCount).arg(report.messageCount);
    if (report.failed)
        count += LoadResString(TextId::ReadMessageCountFileNotRead);
    m_MessageCount->setText(count);
    // Why nothing is shown, where «Готово» would be.
    if (report.failed)
        m_Ready->setText(LogFile::OneLine(report.errorText));
}

void StatusTexts::ClearReadReport()
{
    m_MessageCount->clear();
    SetReady();
}

void StatusTexts::UpdateLockIndicators()
{
    const LockKeyState::Key keys[3] = {LockKeyState::Key::CapsLock, LockKeyState::Key::NumLock,
                                       LockKeyState::Key::ScrollLock};
    for (int i = 0; i < 3; ++i) {
        // Lit when the key is on; dimmed when off or when nobody can tell.
        m_Indicators[i]->setEnabled(LockKeyState::Query(keys[i]).value_or(false));
    }
}

bool StatusTexts::eventFilter(QObject *watched, QEvent *event)
{
    // Once per lock-key press, as the top-level window gets it (the filter sees
    // every delivery of every event).
    if (event->type() == QEvent::ApplicationActivate) {
        UpdateLockIndicators();
    } else if (event->type() == QEvent::KeyRelease && watched->isWindowType()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            UpdateLockIndicators();
    }
    return QObject::eventFilter(watched, event);
}
