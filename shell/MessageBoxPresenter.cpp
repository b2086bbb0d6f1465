// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/MessageBoxPresenter.h"

#include "model/ResString.h"

#include <QCheckBox>
#include <QMessageBox>

void MessageBoxPresenter::ShowMessageBox(const QString &text, Icon icon)
{
    // Any icon other than Warning or Error is shown as Information.
    QMessageBox::Icon boxIcon = QMessageBox::Information;
    if (icon == Icon::Warning)
        boxIcon = QMessageBox::Warning;
    else if (icon == Icon::Error)
        boxIcon = QMessageBox::Critical;
    QMessageBox box(boxIcon, QStringLiteral("Korvix"), text, QMessageBox::Ok, m_Parent);
    box.exec();
}

QString MessageBoxPresenter::HoldBackText()
{
    return LoadResString(TextId::HoldBackReadMessages);
}

void MessageBoxPresenter::ShowReadMessage(const QString &text)
{
    // A held message is counted, not shown, so HeldBack() can report it later.
    if (m_PanelOnly || m_RestOfFileHeld) {
        ++m_HeldBack;
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Korvix"), text, QMessageBox::Ok, m_Parent);
    box.setCheckBox(new QCheckBox(HoldBackText(), &box));
    box.exec();
    // Checking the box holds back the file's later read messages until StartFile clears the flag;
    // the message in this box was still shown.
    m_RestOfFileHeld = box.checkBox()->isChecked();
}

void MessageBoxPresenter::StartFile()
{
    m_RestOfFileHeld = false;
    m_HeldBack = 0;
}
