// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    };

    WindowSettings(QSettings &settings, const Parts &parts);

    // What the last run left; a first run gets a window of 1024 by 700.
    void Restore();
    void Save();

private:
    QSettings &m_Settings;
    Parts m_Parts;
};
