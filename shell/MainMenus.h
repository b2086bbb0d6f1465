// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/CommandId.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class CommandActions;
class QAction;
class QMainWindow;
class QMenu;
class QSettings;
class RecentFileList;

// The window's commands and its menu bar: Файл (with the recent files),
// Правка, Вид, the dispatch point's menu and Справка. Every command's
// accelerator works wherever the focus is in the window, and F10 opens the
// bar. What a command asks of the window is a signal; the window does it.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    // The toolbars' and panels' show-hide commands, for the toolbars submenu
    // of Вид, asked each time it opens (bars come and go).
    using BarCommands = std::function<QList<QAction *>()>;

    // Adds the commands to `commands` and the menus to the frame's menu bar.
    MainMenus(QMainWindow &frame, CommandActions &commands, QSettings &settings, BarCommands bars);
    ~MainMenus() override;

    const RecentFileList &RecentFiles() const { return *m_Recent; }
    // A file read: it heads the recent files. A file that could not be: out.
    void FileOpened(const QString &path);
    void FileFailed(const QString &path);

    // «Обновлять при изменении» in the File menu.
    QAction *ReloadOnChange() const { return m_ReloadOnChange; }
    QMenu *ViewMenu() const { return m_ViewMenu; }
    // In the File menu after the reload commands, between separators.
    void InsertFileCommands(const QList<QAction *> &actions);
    // After a separator at the end of the dispatch point's menu.
    void AppendToPointMenu(const QList<QAction *> &actions);
    // Of the draw and colour commands, those that apply to the tree's
    // selection are enabled, the others not.
    void EnablePointCommands(const QList<CommandId> &applicable);

signals:
    void NewRequested();
    void OpenRequested();
    void ReloadRequested();
    void RecentFileChosen(const QString &path);
    void CustomizeRequested();
    void PaneSwitchRequested(bool forward);
    // A draw or colour command, for the tree's selection.
    void PointCommandRequested(CommandId id);

private:
    void CreateCommands();
    void CreatePointCommands();
    void CreateMenus(const BarCommands &bars);
    void RefreshRecentFiles();

    QMainWindow &m_Frame;
    CommandActions &m_Commands;
    std::unique_ptr<RecentFileList> m_Recent;
    QAction *m_ReloadOnChange = nullptr;
    QMenu *m_FileMenu = nullptr;
    QMenu *m_ViewMenu = nullptr;
    QMenu *m_PointMenu = nullptr;
    QAction *m_RecentSeparator = nullptr;
    QList<QAction *> m_RecentActions;
};
