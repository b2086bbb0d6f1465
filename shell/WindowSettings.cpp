// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowSettings.h"

#include "shell/ToolbarManager.h"

#include <QAction>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>

namespace {

const QString kFrameGroup = QStringLiteral("MainFrame");

} // namespace

WindowSettings::WindowSettings(QSettings &settings, const Parts &parts)
    : m_Settings(settings)
    , m_Parts(parts)
{
}

void WindowSettings::Restore()
{
    QMainWindow &frame = m_Parts.frame;
    m_Settings.beginGroup(kFrameGroup);
    const QByteArray geometry = m_Settings.value(QStringLiteral("Geometry")).toByteArray();
    if (geometry.isEmpty() || !frame.restoreGeometry(geometry))
        frame.resize(1024, 700);
    frame.restoreState(m_Settings.value(QStringLiteral("State")).toByteArray());
    m_Parts.splitter.restoreState(m_Settings.value(QStringLiteral("Splitter")).toByteArray());
    const bool statusBarShown = m_Settings.value(QStringLiteral("StatusBar"), true).toBool();
    m_Parts.messagesOnlyInPanel.setChecked(m_Settings.value(QStringLiteral("MessagesOnlyInPanel"), false).toBool());
    m_Parts.reloadOnChange.setChecked(m_Settings.value(QStringLiteral("ReloadOnChange"), false).toBool());
    m_Settings.endGroup();
    m_Parts.statusBarShown.setChecked(statusBarShown);
    frame.statusBar()->setVisible(statusBarShown);
}

void WindowSettings::Save()
{
    QMainWindow &frame = m_Parts.frame;
    m_Settings.beginGroup(kFrameGroup);
    m_Settings.setValue(QStringLiteral("Geometry"), frame.saveGeometry());
    m_Settings.setValue(QStringLiteral("State"), frame.saveState());
    m_Settings.setValue(QStringLiteral("Splitter"), m_Parts.splitter.saveState());
    m_Settings.setValue(QStringLiteral("StatusBar"), !frame.statusBar()->isHidden());
    m_Settings.setValue(QStringLiteral("MessagesOnlyInPanel"), m_Parts.messagesOnlyInPanel.isChecked());
    m_Settings.setValue(QStringLiteral("ReloadOnChange"), m_Parts.reloadOnChange.isChecked());
    m_Settings.endGroup();
    m_Parts.toolbars.Save();
    m_Settings.sync();
}
