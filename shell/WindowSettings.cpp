// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowSettings.h"

#include "shell/ToolbarManager.h"

#include <QAction>
#include <QDataStream>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>

#include <algorithm>

namespace {

const QString kFrameGroup = QStringLiteral("MainFrame");
// The window's size at its first start.
constexpr QSize kFirstSize(1024, 700);
// The least a pane of the splitter keeps, in pixels.
constexpr int kUsablePane = 80;

// Within an available screen, with the title bar reachable.
bool FitsAScreen(const QWidget &frame)
{
    const QRect frameRect = frame.frameGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        if (frameRect.width() <= available.width() && frameRect.height() <= available.height()
            && available.contains(frameRect.topLeft() + QPoint(frameRect.width() / 2, 0)))
            return true;
    }
    return false;
}

// A splitter state whose panes have sane sizes and leave the table's pane
// usable. Read from the state itself: before the window is laid out the
// splitter's own sizes are not yet those of the state.
bool LeavesTheTableUsable(const QByteArray &state)
{
    QDataStream stream(state);
    qint32 marker = 0;
    qint32 version = 0;
    QList<int> sizes;
    stream >> marker >> version >> sizes;
    if (stream.status() != QDataStream::Ok || sizes.size() != 2)
        return false;
    constexpr qint64 kLargestPane = 100000;
    return sizes[0] >= 0 && sizes[0] <= kLargestPane && sizes[1] >= kUsablePane && sizes[1] <= kLargestPane;
}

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
    if (geometry.isEmpty() || !frame.restoreGeometry(geometry)) {
        frame.resize(kFirstSize);
    } else if (!FitsAScreen(frame)) {
        // A damaged or foreign geometry (a window larger than any screen, or
        // one whose title bar is out of reach) would be saved again at exit:
        // the window starts as at its first start, on the primary screen.
        Drop(QStringLiteral("Geometry"));
        frame.setWindowState(Qt::WindowNoState);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        frame.setGeometry(QRect(available.topLeft(), kFirstSize.boundedTo(available.size())));
    }
    frame.restoreState(m_Settings.value(QStringLiteral("State")).toByteArray());
    const QByteArray splitter = m_Settings.value(QStringLiteral("Splitter")).toByteArray();
    if (LeavesTheTableUsable(splitter))
        m_Parts.splitter.restoreState(splitter);
    else if (!splitter.isEmpty())
        Drop(QStringLiteral("Splitter"));
    const bool statusBarShown = m_Settings.value(QStringLiteral("StatusBar"), true).toBool();
    m_Parts.messagesOnlyInPanel.setChecked(m_Settings.value(QStringLiteral("MessagesOnlyInPanel"), false).toBool());
    m_Parts.reloadOnChange.setChecked(m_Settings.value(QStringLiteral("ReloadOnChange"), false).toBool());
    m_Settings.endGroup();
    m_Parts.statusBarShown.setChecked(statusBarShown);
    frame.statusBar()->setVisible(statusBarShown);
}

void WindowSettings::Drop(const QString &key)
{
    m_Settings.remove(key);
    if (m_Parts.dropped)
        m_Parts.dropped(m_Settings.group() + u'/' + key);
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
