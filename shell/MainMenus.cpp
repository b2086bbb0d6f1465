// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainMenus.h"

#include "model/ResString.h"
#include "model/xml/FileReading.h"
#include "shell/CAboutDlg.h"
#include "shell/CommandActions.h"
#include "shell/CyrillicMnemonicKeys.h"
#include "shell/RecentFileList.h"

#include <QAction>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// About how many characters of a recent file's path the menu shows.
constexpr int kRecentFileChars = 80;


// The draw and colour commands, in the order of the dispatch point's menu.
constexpr CommandId kPointCommands[] = {CommandId::DrawByStreets,   CommandId::DrawTwoColumns,
                                  CommandId::DrawByController, CommandId::PointBackground,
                                  CommandId::AllStreetsBackground, CommandId::StreetBackground};

// Icons come from the resources, so "file-new" gives ":/icons/file-new.svg".
QIcon Icon(const char *name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace

MainMenus::MainMenus(QMainWindow &frame, CommandActions &commands, QSettings &settings, BarCommands bars)
    : QObject(&frame)
    , m_Frame(frame)
    , m_Commands(commands)
    , m_Recent(std::make_unique<RecentFileList>(settings))
{
    // The order matters: the menus look up actions by id, so the commands must exist before
    // CreateMenus, and CreatePointCommands adds every registered command to the frame, so it must
    // follow CreateCommands.
    CreateCommands();
    CreatePointCommands();
    CreateMenus(bars);
}

// Defined here, where RecentFileList is complete, because destroying the unique_ptr needs its full
// type.
MainMenus::~MainMenus() = default;

void MainMenus::CreateCommands()
{
    CommandActions &c = m_Commands;
    QAction *newDoc = c.Add(CommandId::FileNew, LoadResString(TextId::FileNewMenuText), Icon("file-new"),
                            {QKeySequence(Qt::CTRL | Qt::Key_N)});
    connect(newDoc, &QAction::triggered, this, &MainMenus::NewRequested);
    QAction *open = c.Add(CommandId::FileOpen, LoadResString(TextId::FileOpenMenuText), Icon("file-open"),
                          {QKeySequence(Qt::CTRL | Qt::Key_O)});
    connect(open, &QAction::triggered, this, &MainMenus::OpenRequested);
    QAction *reload = c.Add(CommandId::FileReload, LoadResString(TextId::FileReloadMenuText), Icon("file-reload"),
                            {QKeySequence(Qt::Key_F5)});
    reload->setStatusTip(LoadResString(TextId::FileReloadStatusTip));
    connect(reload, &QAction::triggered, this, &MainMenus::ReloadRequested);
    // Not registered with CommandActions, so it gets neither the frame-wide shortcut loop nor a
    // handler here; the window reaches it through ReloadOnChange().
    m_ReloadOnChange = new QAction(LoadResString(TextId::ReloadOnChangeMenuText), &m_Frame);
    m_ReloadOnChange->setObjectName(QStringLiteral("reloadOnChange"));
    m_ReloadOnChange->setCheckable(true);
    // Korvix never writes a structure file: the save commands stay disabled.
    c.Add(CommandId::FileSave, LoadResString(TextId::FileSaveMenuText), Icon("file-save"),
          {QKeySequence(Qt::CTRL | Qt::Key_S)})
        ->setEnabled(false);
    c.Add(CommandId::FileSaveAs, LoadResString(TextId::FileSaveAsMenuText))->setEnabled(false);
    // Enabled while a point is drawn (TablePrinting).
    c.Add(CommandId::FileExport, LoadResString(TextId::FileExportMenuText))->setEnabled(false);
    c.Add(CommandId::FilePrint, LoadResString(TextId::FilePrintMenuText), Icon("file-print"),
          {QKeySequence(Qt::CTRL | Qt::Key_P)})
        ->setEnabled(false);
    c.Add(CommandId::FilePrintPreview, LoadResString(TextId::FilePrintPreviewMenuText))->setEnabled(false);
    // Beside the classic accelerators, the desktop's quit key; Ctrl+Q where
    // the platform names none (offscreen, minimal).
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    // keyBindings is empty where the platform defines no quit key, and the fallback keeps Exit
    // reachable from the keyboard.
    if (quitKeys.isEmpty())
        quitKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exit closes the frame rather than quitting the application, so the frame's own close
    // handling runs.
    connect(c.Add(CommandId::AppExit, LoadResString(TextId::AppExitMenuText), {}, quitKeys), &QAction::triggered,
            &m_Frame, &QWidget::close);
    c.Add(CommandId::EditUndo, LoadResString(TextId::EditUndoMenuText), {},
          {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)})
        ->setEnabled(false);
    c.Add(CommandId::EditCut, LoadResString(TextId::EditCutMenuText), Icon("edit-cut"),
          {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)})
        ->setEnabled(false);
    c.Add(CommandId::EditCopy, LoadResString(TextId::EditCopyMenuText), Icon("edit-copy"),
          {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)})
        ->setEnabled(false);
    c.Add(CommandId::EditPaste, LoadResString(TextId::EditPasteMenuText), Icon("edit-paste"),
          {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)})
        ->setEnabled(false);
    QAction *statusBarToggle = c.Add(CommandId::ViewStatusBar, LoadResString(TextId::ViewStatusBarMenuText));
    statusBarToggle->setCheckable(true);
    // It starts checked because the status bar starts visible; a toggle only shows or hides the
    // bar.
    statusBarToggle->setChecked(true);
    connect(statusBarToggle, &QAction::toggled, this, [this](bool on) { m_Frame.statusBar()->setVisible(on); });
    // The panes are fixed; splitting them further is not offered.
    c.Add(CommandId::WindowSplit, LoadResString(TextId::WindowSplitMenuText))->setEnabled(false);
    connect(c.Add(CommandId::AppAbout, LoadResString(TextId::AppAboutMenuText), Icon("help-about")),
            &QAction::triggered, this, [this] { CAboutDlg(&m_Frame).exec(); });
    connect(c.Add(CommandId::CustomizeToolbars, LoadResString(TextId::CustomizeToolbarsMenuText)),
            &QAction::triggered, this, &MainMenus::CustomizeRequested);
    QAction *nextPane = c.Add(CommandId::NextPane, LoadResString(TextId::NextPaneMenuText), {},
                              {QKeySequence(Qt::Key_F6)});
    connect(nextPane, &QAction::triggered, this, [this] { emit PaneSwitchRequested(true); });
    QAction *previousPane = c.Add(CommandId::PreviousPane, LoadResString(TextId::PreviousPaneMenuText), {},
                                  {QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(previousPane, &QAction::triggered, this, [this] { emit PaneSwitchRequested(false); });
    // F10 opens the menu bar, whatever the keyboard layout.
    auto *menuBarKey = new QAction(&m_Frame);
    menuBarKey->setObjectName(QStringLiteral("menuBarKey"));
    menuBarKey->setShortcut(QKeySequence(Qt::Key_F10));
    // The first menu of the bar is made active; with an empty bar the key does nothing.
    connect(menuBarKey, &QAction::triggered, this, [this] {
        const QList<QAction *> menus = m_Frame.menuBar()->actions();
        if (!menus.isEmpty())
            m_Frame.menuBar()->setActiveAction(menus.first());
    });
    // The action is in no menu, so it must be added to the frame for its shortcut to fire at all.
    m_Frame.addAction(menuBarKey);
}

void MainMenus::CreatePointCommands()
{
    // What the tree's menu offers, for the keyboard: Ctrl and a digit, in
    // the menu's order (digits are the same in every keyboard layout).
    int digit = 1;
    // Each command gets the next digit, starting at 1: the third, DrawByController, gets Key_0 +
    // 3, that is Ctrl+3. This relies on Qt::Key_0 to Key_9 being consecutive codes.
    for (CommandId id : kPointCommands) {
        QAction *action = m_Commands.Add(id, LoadResString(PromptOf(id)), {},
                                         {QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + digit++))});
        // The id is captured by value, so each action emits its own command.
        connect(action, &QAction::triggered, this, [this, id] { emit PointCommandRequested(id); });
    }
    // Accelerators work wherever the focus is in the window.
    for (CommandId id : m_Commands.Ids())
        m_Frame.addAction(m_Commands.Action(id));
}

void MainMenus::EnablePointCommands(const QList<CommandId> &applicable)
{
    // Only the six draw and colour commands are touched: ids in `applicable` outside that list are
    // ignored, and an empty list disables all six.
    for (CommandId id : kPointCommands)
        m_Commands.Action(id)->setEnabled(applicable.contains(id));
}

void MainMenus::CreateMenus(const BarCommands &bars)
{
    CommandActions &c = m_Commands;
    QMenuBar &menuBar = *m_Frame.menuBar();
    m_FileMenu = menuBar.addMenu(LoadResString(TextId::FileMenuTitle));
    m_FileMenu->addAction(c.Action(CommandId::FileOpen));
    m_FileMenu->addAction(c.Action(CommandId::FileReload));
    m_FileMenu->addAction(m_ReloadOnChange);
    m_FileMenu->addAction(c.Action(CommandId::FileSave));
    m_FileMenu->addAction(c.Action(CommandId::FileSaveAs));
    m_FileMenu->addAction(c.Action(CommandId::FileExport));
    m_FileMenu->addSeparator();
    m_FileMenu->addAction(c.Action(CommandId::FilePrint));
    m_FileMenu->addAction(c.Action(CommandId::FilePrintPreview));
    m_FileMenu->addSeparator();
    // Recent files are inserted before this separator, so they sit between the print commands and
    // Exit, framed by two separators.
    m_RecentSeparator = m_FileMenu->addSeparator();
    m_FileMenu->addAction(c.Action(CommandId::AppExit));
    // This needs m_FileMenu and m_RecentSeparator set, hence it runs only after both exist.
    RefreshRecentFiles();

    QMenu *edit = menuBar.addMenu(LoadResString(TextId::EditMenuTitle));
    edit->addAction(c.Action(CommandId::EditUndo));
    edit->addSeparator();
    edit->addAction(c.Action(CommandId::EditCut));
    edit->addAction(c.Action(CommandId::EditCopy));
    edit->addAction(c.Action(CommandId::EditPaste));

    m_ViewMenu = menuBar.addMenu(LoadResString(TextId::ViewMenuTitle));
    QMenu *toolbars = m_ViewMenu->addMenu(LoadResString(TextId::ToolbarsMenuTitle));
    // The submenu is emptied and rebuilt from `bars` each time it opens, so bars created or
    // removed since are shown as they are now; `bars` is captured by value and outlives this call.
    connect(toolbars, &QMenu::aboutToShow, this, [this, toolbars, bars] {
        toolbars->clear();
        toolbars->addActions(bars());
        toolbars->addSeparator();
        toolbars->addAction(m_Commands.Action(CommandId::CustomizeToolbars));
    });
    m_ViewMenu->addAction(c.Action(CommandId::ViewStatusBar));
    m_ViewMenu->addAction(c.Action(CommandId::WindowSplit));

    // Alt+П is the Edit menu's already.
    m_PointMenu = menuBar.addMenu(LoadResString(TextId::PointMenuTitle));
    m_PointMenu->setObjectName(QStringLiteral("pointMenu"));
    for (CommandId id : kPointCommands) {
        // A separator splits the three drawing commands from the three background commands, in the
        // order of kPointCommands.
        if (id == CommandId::PointBackground)
            m_PointMenu->addSeparator();
        m_PointMenu->addAction(c.Action(id));
    }

    QMenu *help = menuBar.addMenu(LoadResString(TextId::HelpMenuTitle));
    help->addAction(c.Action(CommandId::AppAbout));
    // Alt and a letter open a menu in the Latin layout as well.
    new CyrillicMnemonicKeys(m_Frame, menuBar, this);
}

// The result reads Reload, Reload on change, separator, the given actions, separator, Save.
void MainMenus::InsertFileCommands(const QList<QAction *> &actions)
{
    QAction *before = m_Commands.Action(CommandId::FileSave);
    m_FileMenu->insertSeparator(before);
    m_FileMenu->insertActions(before, actions);
    m_FileMenu->insertSeparator(before);
    // Their shortcuts work wherever the focus is in the window.
    m_Frame.addActions(actions);
}

void MainMenus::AppendToPointMenu(const QList<QAction *> &actions)
{
    m_PointMenu->addSeparator();
    m_PointMenu->addActions(actions);
}

// Add moves the path to the head of the list and saves it; the menu is then rebuilt to match.
void MainMenus::FileOpened(const QString &path)
{
    m_Recent->Add(path);
    RefreshRecentFiles();
}

void MainMenus::FileFailed(const QString &path)
{
    m_Recent->Remove(path);
    RefreshRecentFiles();
}

void MainMenus::RefreshRecentFiles()
{
    // Each old action is taken off the menu at once but deleted only back in the event loop, so a
    // recent-file action whose own signal leads back here is not destroyed while it is still
    // emitting.
    for (QAction *action : m_RecentActions) {
        m_FileMenu->removeAction(action);
        action->deleteLater();
    }
    m_RecentActions.clear();
    const QStringList &files = m_Recent->Files();
    // With no files, a disabled placeholder is the only entry; the loop below then adds nothing.
    if (files.isEmpty()) {
        auto *placeholder = new QAction(LoadResString(TextId::NoRecentFilesPlaceholder), m_FileMenu);
        placeholder->setEnabled(false);
        m_RecentActions.append(placeholder);
    }
    // A long path is cut in its middle, so that the menu stays of a sane
    // width; an ampersand in it is a character, not a menu letter.
    const QFontMetrics metrics(m_FileMenu->font());
    // The width limit is the menu font's average character width times 80; with 7-pixel characters
    // that is 560 pixels.
    const int widest = metrics.averageCharWidth() * kRecentFileChars;
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        const QString shown = metrics.elidedText(ShownFileName(path), Qt::ElideMiddle, widest);
        // The entry's number, 1 to 4, becomes its menu letter, and each ampersand in the path is
        // doubled to be shown as itself: the third entry "C:\A&B.xml" reads "&3 C:\A&&B.xml".
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(shown).replace(u'&', QStringLiteral("&&"))),
                                   m_FileMenu);
        action->setStatusTip(LoadResString(TextId::RecentFilePrompt));
        // The full path, not the shortened text, is kept in the action and in the lambda, so
        // shortening never changes which file is opened.
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { emit RecentFileChosen(path); });
        m_RecentActions.append(action);
    }
    // All entries, or the placeholder, go in before the separator that precedes Exit.
    m_FileMenu->insertActions(m_RecentSeparator, m_RecentActions);
}
