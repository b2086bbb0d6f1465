// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QSettings;
class QSplitter;
class ToolbarManager;

// What the window keeps from one run to the next: its place and size, where
// its bars and panels are, the splitter between tree and table, whether the
// status bar shows, «only in the panel» and «reload on change»; the toolbars
// keep theirs through the toolbar manager.
class WindowSettings
{
public:
    struct Parts
    {
        QMainWindow &frame;
        QSplitter &splitter;
        QAction &statusBarShown;
        QAction &messagesOnlyInPanel;
        QAction &reloadOnChange;
        ToolbarManager &toolbars;
        // Told the full key of each value dropped as unusable.
        std::function<void(const QString &)> dropped = {};
    };

    WindowSettings(QSettings &settings, const Parts &parts);

    // What the last run left; a first run gets a window of 1024 by 700.
    void Restore();
    void Save();

private:
    // Removes a key of the window's group whose value cannot be used.
    void Drop(const QString &key);

    QSettings &m_Settings;
    Parts m_Parts;
};
