// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CMainFrame.h"

#include "layout/CRoot.h"
#include "log/LogFile.h"
#include "model/ResString.h"
#include "shell/CKorvixDoc.h"
#include "shell/CommandActions.h"
#include "shell/CustomizeToolbarsDialog.h"
#include "shell/FileDrop.h"
#include "shell/FileReload.h"
#include "shell/MainMenus.h"
#include "shell/TablePrinting.h"
#include "shell/MessageBoxPresenter.h"
#include "shell/MessagesDock.h"
#include "shell/RecentFileList.h"
#include "shell/StatusTexts.h"
#include "shell/ToolbarManager.h"
#include "shell/TreeSearch.h"
#include "shell/VersionComparison.h"
#include "shell/WindowSettings.h"
#include "views/CKorvixView.h"
#include "views/CStructView.h"
#include "views/ChangesPanel.h"
#include "views/CommandId.h"
#include "views/FindBar.h"
#include "views/MessagesPanel.h"
#include "views/TablePane.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

// The parts are made in the order their references need: the menus first, since the tree pane, the
// messages dock, FileReload and the settings all take menus or their actions; the status texts
// before the client area, which connects the table to them; the tree and table before printing,
// the dock and FileReload; and every part WindowSettings holds before Restore. ConnectDocument and
// CreateComparison come last because they use the search, the tree, the table and the messages
// panel.
CMainFrame::CMainFrame(ShellContext &context, CKorvixDoc &document, QWidget *parent)
    : QMainWindow(parent)
    , m_Context(context)
    , m_Document(document)
    , m_Services{context.root, context.colours, context.presenter, &m_ChosenColours}
    , m_Commands(std::make_unique<CommandActions>())
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/korvix.svg")));
    if (m_Context.boxes)
        m_Context.boxes->SetParentWindow(this);

    // The toolbars submenu lists the bars and panels there are when it opens.
    m_Menus = new MainMenus(*this, *m_Commands, m_Context.settings, [this] {
        // The list is built each time the submenu asks for it, so m_Toolbars and the messages
        // dock, which are made after this lambda, exist by then, and user toolbars made later are
        // listed too.
        QList<QAction *> bars;
        for (QToolBar *bar : m_Toolbars->AllToolbars())
            bars.append(bar->toggleViewAction());
        bars.append(Messages()->toggleViewAction());
        return bars;
    });
    // New goes straight to the document; every open goes through OpenFile, so a running read, the
    // per-file choices and the recent list are dealt with there.
    connect(m_Menus, &MainMenus::NewRequested, &m_Document, &CKorvixDoc::OnNewDocument);
    connect(m_Menus, &MainMenus::OpenRequested, this, &CMainFrame::OpenWithDialog);
    connect(m_Menus, &MainMenus::ReloadRequested, this, &CMainFrame::ReloadFile);
    connect(m_Menus, &MainMenus::RecentFileChosen, this, &CMainFrame::OpenFile);
    connect(m_Menus, &MainMenus::CustomizeRequested, this, &CMainFrame::ShowCustomizeDialog);
    connect(m_Menus, &MainMenus::PaneSwitchRequested, this, &CMainFrame::SwitchPane);
    CreateToolbars();
    m_Status = new StatusTexts(*statusBar());
    CreateClientArea();
    m_Printing = new TablePrinting(*this, m_Context.root, *m_Table, m_Document, *m_Commands);
    connect(m_Menus, &MainMenus::PointCommandRequested, m_Tree, &CStructView::RunSelectionCommand);
    m_MessagesDock = new MessagesDock(*this, m_Context, *m_Tree, *m_Menus->ViewMenu(),
                                      m_Commands->Action(CommandId::WindowSplit));
    // FileReload gets the document, the root, both views, the chosen colours, the reload-on-change
    // toggle and the reload action. When it holds back an open because a read is running,
    // OpenWaiting later hands that path back to OpenFile.
    m_Reload = new FileReload(*statusBar(),
                              {m_Document, m_Context.root, *m_Tree, *m_Table, m_ChosenColours,
                               *m_Menus->ReloadOnChange(), *m_Commands->Action(CommandId::FileReload)},
                              this);
    connect(m_Reload, &FileReload::PointCommandsChanged, this, &CMainFrame::UpdatePointCommands);
    connect(m_Reload, &FileReload::OpenWaiting, this, &CMainFrame::OpenFile);
    m_WindowSettings = std::make_unique<WindowSettings>(
        m_Context.settings,
        WindowSettings::Parts{*this, *m_Splitter, *m_Commands->Action(CommandId::ViewStatusBar),
                              *m_MessagesDock->PanelOnly(), *m_Menus->ReloadOnChange(), *m_Toolbars,
                              [this](const QString &key) { LogDroppedSetting(key); }});
    // Restore runs before the save timer exists, so the moves and resizes it causes schedule no
    // save; moveEvent and resizeEvent test for the timer.
    m_WindowSettings->Restore();
    // Single-shot and restarted by every move, resize or splitter drag, the timer saves two
    // seconds after the last of them: ten seconds of dragging give one save, not one per step.
    m_SaveStateSoon = new QTimer(this);
    m_SaveStateSoon->setSingleShot(true);
    m_SaveStateSoon->setInterval(2000);
    connect(m_SaveStateSoon, &QTimer::timeout, this, &CMainFrame::SaveWindowState);
    connect(m_Splitter, &QSplitter::splitterMoved, m_SaveStateSoon, qOverload<>(&QTimer::start));
    // A dropped file opens through OpenFile like any other, so it also waits for a running read
    // and resets the per-file choices.
    connect(new FileDrop(*this), &FileDrop::FileDropped, this, &CMainFrame::OpenFile);
    ConnectDocument();
    CreateComparison();
    // The title and the point commands are set once here because no document signal has fired yet.
    UpdateTitle();
    UpdatePointCommands();
}

CMainFrame::~CMainFrame()
{
    // The boxes lose this window as their parent before it is destroyed, so none of them is later
    // parented to a deleted window.
    if (m_Context.boxes)
        m_Context.boxes->SetParentWindow(nullptr);
}

MessagesPanel *CMainFrame::Messages() const
{
    return m_MessagesDock->Panel();
}

FindBar *CMainFrame::Find() const
{
    return &m_Search->Bar();
}

const RecentFileList &CMainFrame::RecentFiles() const
{
    return m_Menus->RecentFiles();
}

void CMainFrame::ConnectDocument()
{
    // Runs before the root is emptied: the search, tree, table and messages drop every item or
    // pointer into the old structure, the read report and status message are cleared, and the
    // boxes are told a read starts.
    connect(&m_Document, &CKorvixDoc::StructureAboutToBeReplaced, this, [this] {
        m_Search->Forget();
        m_Tree->clear();
        m_Table->ResetView();
        m_MessagesDock->Clear();
        m_Status->ClearReadReport();
        if (m_Context.boxes)
            m_Context.boxes->StartRead();
        statusBar()->clearMessage();
        UpdatePointCommands();
    });
    connect(m_Tree, &CStructView::SelectionCommandsChanged, this, &CMainFrame::UpdatePointCommands);
    // In the message pane instead of «Готово» until the table is shown again
    // (a menu's prompts pass over it and leave it there).
    connect(m_Table, &CKorvixView::TableEmpty, m_Status, &StatusTexts::SetReason);
    connect(m_Table, &CKorvixView::TableShown, m_Status, &StatusTexts::SetReady);
    // What is selected in the tree is outlined in the table when it is drawn there.
    connect(m_Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        m_Table->SetSelectedNode(CStructView::NodeOf(current));
        m_Table->SetMarkedNode(CStructView::NodeOf(current));
    });
    // Said in the status bar, not a box: nothing is wrong with the file as XML.
    connect(&m_Document, &CKorvixDoc::ReadWithoutPult, this,
            [this] { statusBar()->showMessage(LoadResString(TextId::ReadWithoutPultStatus)); });
    // Qt calls slots in the order they were connected, so the tree is filled before the report is
    // shown in the dock and the status bar.
    connect(&m_Document, &CKorvixDoc::StructureReplaced, m_Tree, &CStructView::FillTree);
    connect(&m_Document, &CKorvixDoc::StructureReplaced, this, [this] {
        m_MessagesDock->ShowReport(m_Context.root.m_LoadReport);
        m_Status->ShowReadReport(m_Context.root.m_LoadReport);
    });
    // When a read replaced the structure, the document sends this after StructureReplaced, so the
    // tree is already filled and the table can take its current item at once.
    connect(&m_Document, &CKorvixDoc::DocumentChanged, this, [this] {
        m_Table->ResetView();
        m_Table->SetSelectedNode(CStructView::NodeOf(m_Tree->currentItem()));
        UpdateTitle();
        m_MessagesDock->SetFileName(m_Document.PathName());
    });
}

void CMainFrame::CreateComparison()
{
    // The changes panel is tabbed with the messages panel at the bottom; hiding it and raising
    // Messages keeps the messages tab in front until a comparison shows it.
    m_Changes = new ChangesPanel(this);
    m_Changes->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, m_Changes);
    tabifyDockWidget(Messages(), m_Changes);
    // Comes up with the first comparison.
    m_Changes->hide();
    Messages()->raise();
    // Its show/hide action goes into the View menu just before the panel-only entry.
    QAction *shown = m_Changes->toggleViewAction();
    shown->setText(LoadResString(TextId::ChangesPanelMenuText));
    m_Menus->ViewMenu()->insertAction(m_MessagesDock->PanelOnly(), shown);
    m_Comparison = new VersionComparison({m_Document, m_Context.root, m_Context.log, *m_Tree, *m_Table, *m_Changes,
                                          *statusBar(), m_Context.settings, *this},
                                         this);
    m_Menus->InsertFileCommands(m_Comparison->Actions());
}

void CMainFrame::UpdatePointCommands()
{
    // m_Tree is null until CreateClientArea has run, so a call before then passes an empty list of
    // commands.
    m_Menus->EnablePointCommands(m_Tree ? m_Tree->SelectionCommands() : QList<CommandId>());
}

void CMainFrame::CreateToolbars()
{
    m_Toolbars = new ToolbarManager(*this, *m_Commands, m_Context.settings, this);
    // The standard bar's buttons in order; the Separator entries split it into file, edit and
    // print/about groups.
    m_Toolbars->CreateStandardToolbar({CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave,
                                       CommandId::Separator, CommandId::EditCut, CommandId::EditCopy,
                                       CommandId::EditPaste, CommandId::Separator,
                                       CommandId::FilePrint, CommandId::AppAbout});
    // User images come from UserImages.bmp in the current directory, and are loaded before the
    // user toolbars that may use them are restored.
    m_Toolbars->LoadUserImages(QDir::current().filePath(QStringLiteral("UserImages.bmp")));
    m_Toolbars->RestoreUserToolbars([this](const QString &key) { LogDroppedSetting(key); });
}

QMenu *CMainFrame::createPopupMenu()
{
    // QMainWindow gives no menu when there are no toolbars or dock widgets; one is made then, so
    // the Customize entry is always offered. The caller owns the menu.
    QMenu *menu = QMainWindow::createPopupMenu();
    if (!menu)
        menu = new QMenu(this);
    menu->addSeparator();
    menu->addAction(m_Commands->Action(CommandId::CustomizeToolbars));
    return menu;
}

void CMainFrame::ShowCustomizeDialog()
{
    // The dialog is a child of this window and deletes itself on close, so findChild finds it only
    // while it is open: a second request brings that one forward instead of making another.
    if (auto *open = findChild<CustomizeToolbarsDialog *>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto *dialog = new CustomizeToolbarsDialog(*m_Toolbars, *m_Commands, this);
    dialog->show();
}

void CMainFrame::CreateClientArea()
{
    m_Splitter = new QSplitter(Qt::Horizontal, this);
    m_Splitter->setObjectName(QStringLiteral("splitter"));
    // Neither pane can be dragged down to nothing.
    m_Splitter->setChildrenCollapsible(false);
    // The find bar sits over the tree, in the tree's pane.
    auto *treePane = new QWidget(m_Splitter);
    treePane->setObjectName(QStringLiteral("treePane"));
    auto *treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    auto *findBar = new FindBar(treePane);
    findBar->hide();
    m_Tree = new CStructView(m_Services, treePane);
    treeLayout->addWidget(findBar);
    treeLayout->addWidget(m_Tree, 1);
    m_Search = new TreeSearch(*this, *findBar, *m_Tree, m_Context.root);
    m_Menus->AppendToPointMenu(m_Search->Commands());
    auto *tablePane = new TablePane(m_Services, m_Splitter);
    m_Table = tablePane->View();
    m_Tree->SetTableView(m_Table);
    m_Splitter->addWidget(treePane);
    m_Splitter->addWidget(tablePane);
    // The table's zoom in the View menu; which point, mode and zoom it
    // draws in the status bar; a node chosen in it selected in the tree.
    QMenu *viewMenu = m_Menus->ViewMenu();
    // The separator goes in before WindowSplit, then the zoom actions before it too, giving:
    // separator, zoom actions, WindowSplit.
    viewMenu->insertSeparator(m_Commands->Action(CommandId::WindowSplit));
    viewMenu->insertActions(m_Commands->Action(CommandId::WindowSplit), m_Table->ZoomActions());
    connect(m_Table, &CKorvixView::StatusChanged, m_Status, &StatusTexts::SetTableState);
    // A null node from the table selects nothing in the tree.
    connect(m_Table, &CKorvixView::NodeActivated, m_Tree, [this](const CNodeB *node) {
        if (node)
            m_Tree->SelectNode(*node);
    });
    // Only the table stretches: when the window widens, the tree keeps its width and the table
    // takes the rest. The sizes 300 and 100 give a starting ratio of three to one, scaled to the
    // splitter's width.
    m_Splitter->setStretchFactor(0, 0);
    m_Splitter->setStretchFactor(1, 1);
    m_Splitter->setSizes({300, 100});
    setCentralWidget(m_Splitter);
}

void CMainFrame::SwitchPane(bool forward)
{
    QWidget *panes[2] = {m_Tree, m_Table};
    // Focus anywhere but the table, the tree or its find bar, counts as the tree, so it moves to
    // the table.
    const int current = m_Table->hasFocus() ? 1 : 0;
    const int next = 1 - current; // two panes: both directions lead to the other one
    panes[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(m_Document.Title() + QStringLiteral(" - Korvix"));
}

void CMainFrame::OpenWithDialog()
{
    // Start folder: that of the open file; with no open file, that of the most recent file, or
    // m_FirstOpenDirectory when the recent list is empty.
    QString directory = QFileInfo(m_Document.PathName()).absolutePath();
    if (m_Document.PathName().isEmpty()) {
        const QStringList &recent = RecentFiles().Files();
        directory = recent.isEmpty() ? m_FirstOpenDirectory : QFileInfo(recent.first()).absolutePath();
    }
    const QString path = QFileDialog::getOpenFileName(this, LoadResString(TextId::OpenDialogTitle), directory,
                                                      OpenDialogFilters());
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        OpenFile(path);
}

void CMainFrame::ReloadFile()
{
    m_Reload->Reload();
}

bool CMainFrame::OpenFile(const QString &path)
{
    // Done once the read in progress has ended.
    if (m_Reload->DeferOpen(path))
        return false;
    // Colours, the place and a box's «only in the panel» chosen for one file
    // are not another file's.
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(m_Document.PathName()).absoluteFilePath()) {
        // Only a different file resets these; opening the file already open, which OnOpenDocument
        // does not read again, keeps them.
        m_ChosenColours.Clear();
        m_Reload->ForgetPlace();
        if (m_Context.boxes)
            m_Context.boxes->StartFile();
    }
    // On failure the document and the structure are unchanged and the menus are told the path
    // failed. On success they get the document's own path, absolute and with native separators,
    // whatever form was given, and the same holds when the file was already open.
    if (!m_Document.OnOpenDocument(path)) {
        m_Menus->FileFailed(path);
        return false;
    }
    m_Menus->FileOpened(m_Document.PathName());
    activateWindow();
    return true;
}

QString CMainFrame::OpenDialogFilters()
{
    return LoadResString(TextId::OpenDialogFilters);
}

void CMainFrame::SaveWindowState()
{
    m_WindowSettings->Save();
}

void CMainFrame::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Skipped while the timer does not exist yet, during construction, or while the window is
    // hidden.
    if (m_SaveStateSoon && isVisible())
        m_SaveStateSoon->start();
}

void CMainFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_SaveStateSoon && isVisible())
        m_SaveStateSoon->start();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // The pending save is stopped and the state saved at once, so no timer fires after the close.
    if (m_SaveStateSoon)
        m_SaveStateSoon->stop();
    m_WindowSettings->Save();
    QMainWindow::closeEvent(event);
}

void CMainFrame::LogDroppedSetting(const QString &key)
{
    // The key replaces the first placeholder of the SettingDropped text.
    m_Context.log.Write(LoadResString(TextId::SettingDropped).arg(key));
}
