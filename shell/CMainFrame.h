// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/ShellContext.h"
#include "views/ChosenColours.h"
#include "views/ViewServices.h"

#include <QMainWindow>

#include <memory>

class ChangesPanel;
class CKorvixDoc;
class CKorvixView;
class CStructView;
class CommandActions;
class FileReload;
class FindBar;
class MainMenus;
class MessagesDock;
class MessagesPanel;
class QSplitter;
class RecentFileList;
class StatusTexts;
class TablePrinting;
class ToolbarManager;
class TreeSearch;
class VersionComparison;
class WindowSettings;
class QTimer;

// The main window: menu bar, toolbars, status bar, the messages panel, and
// a splitter with the structure tree on the left and the table on the
// right. It puts its parts together and opens files; each part is a class
// of its own (MainMenus, TreeSearch, MessagesDock, FileReload, StatusTexts,
// WindowSettings, FileDrop).
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    CMainFrame(ShellContext &context, CKorvixDoc &document, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CStructView *StructView() const { return m_Tree; }
    CKorvixView *TableView() const { return m_Table; }
    MessagesPanel *Messages() const;
    // «Изменения», a tab beside the messages.
    ChangesPanel *Changes() const { return m_Changes; }
    VersionComparison &Comparison() const { return *m_Comparison; }
    FindBar *Find() const;
    QSplitter *Splitter() const { return m_Splitter; }
    CommandActions &Commands() const { return *m_Commands; }
    ToolbarManager &Toolbars() const { return *m_Toolbars; }
    const RecentFileList &RecentFiles() const;

    // File Open through the dialog.
    void OpenWithDialog();
    // The dialog's filters: structure files first, then every file.
    static QString OpenDialogFilters();
    // Opens a file as File Open does and files it among the recent ones.
    bool OpenFile(const QString &path);
    // File > Обновить (F5): reads the open file again, keeping the user's
    // place (FileReload).
    void ReloadFile();
    // CustomizeToolbars: the toolbar customisation dialog (modeless).
    void ShowCustomizeDialog();
    // Where File Open starts the first time (the examples, when installed).
    void SetFirstOpenDirectory(const QString &directory) { m_FirstOpenDirectory = directory; }

    QMenu *createPopupMenu() override;

    // What closing keeps for the next run, without closing (the display is gone).
    void SaveWindowState();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateToolbars();
    void CreateClientArea();
    void ConnectDocument();
    void UpdateTitle();
    // A damaged value of the settings, not used and removed.
    void LogDroppedSetting(const QString &key);
    void SwitchPane(bool forward);
    // The draw and colour commands of the menu bar follow the tree's selection.
    void UpdatePointCommands();
    // The comparison with another version, its tab and its commands.
    void CreateComparison();

    ShellContext &m_Context;
    CKorvixDoc &m_Document;
    ViewServices m_Services;
    ChosenColours m_ChosenColours;
    std::unique_ptr<CommandActions> m_Commands;
    MainMenus *m_Menus = nullptr;
    ToolbarManager *m_Toolbars = nullptr;
    StatusTexts *m_Status = nullptr;
    QSplitter *m_Splitter = nullptr;
    // Saves the window's state a moment after it was moved, resized or split
    // anew: a run that ends without a close (the display gone) keeps it too.
    QTimer *m_SaveStateSoon = nullptr;
    CStructView *m_Tree = nullptr;
    CKorvixView *m_Table = nullptr;
    TreeSearch *m_Search = nullptr;
    TablePrinting *m_Printing = nullptr;
    MessagesDock *m_MessagesDock = nullptr;
    FileReload *m_Reload = nullptr;
    ChangesPanel *m_Changes = nullptr;
    VersionComparison *m_Comparison = nullptr;
    std::unique_ptr<WindowSettings> m_WindowSettings;
    QString m_FirstOpenDirectory;
};
