// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a whole: start-up and shutdown with their log lines, opening
// good, rejected, empty, missing and already open files, New, the title,
// the commands that are shown disabled, and the recent files.

#include "shell/CAboutDlg.h"
#include "shell/CKorvixDoc.h"
#include "shell/CMainFrame.h"
#include "shell/CommandActions.h"
#include "shell/RecentFileList.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/QtPrinting.h"
#include "views/CKorvixView.h"
#include "views/CommandId.h"
#include "views/CStructView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QtTest/QTest>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeWidgetItem>

namespace {

// Fixture built on WindowTest that adds two readers of what the window shows: the log lines that
// report a file read, and the File menu as the user sees it.
class MainWindow : public WindowTest
{
protected:
    // The anchored pattern keeps only lines that begin with "Loaded: ". Tests count these lines to
    // tell whether a file was actually read again or only reopened.
    QStringList LoadedLines() const { return LogTexts().filter(QRegularExpression(QStringLiteral("^Loaded: "))); }

    // The File menu as its texts, "-" for a separator.
    QStringList FileMenuTexts() const
    {
        QStringList texts;
        // The File menu is taken as the menu of the menu bar's first entry. This relies on File
        // staying first, as FileMenuHasNoNewButTheStandardToolbarHas checks.
        const QMenu *file = Frame().menuBar()->actions().value(0)->menu();
        for (const QAction *action : file->actions()) {
            // What the menu shows: a hidden entry (no comparison yet) is not there.
            if (!action->isVisible())
                continue;
            // Texts keep their mnemonic '&' and any tab-separated shortcut suffix, as the expected
            // lists show. Separators become "-" so a list can spell out the grouping.
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }
};

// The expected tree for the stations file, one line per item, with two spaces of indent per depth
// level: point, street, house, lift. An entry such as "Л3 - " keeps its trailing space.
const QStringList kStationsTree{
    QStringLiteral("Север"),
    QStringLiteral("  пер. Пустой"),
    QStringLiteral("    д.9"),
    QStringLiteral("  ул. Тихая"),
    QStringLiteral("    д.10"),
    QStringLiteral("      Л3 - "),
    QStringLiteral("    д.2"),
    QStringLiteral("      л1 - 11"),
    QStringLiteral("      Л2 - 12"),
    QStringLiteral("  Ул. Якорная"),
    QStringLiteral("    Д. 5"),
    QStringLiteral("      Л1 - 21"),
    QStringLiteral("Юг"),
    QStringLiteral("  ул. Садовая"),
    QStringLiteral("    д.1"),
    QStringLiteral("      П1 - 501"),
    QStringLiteral("      П2 - 502"),
    QStringLiteral("      П3 - 503"),
    QStringLiteral("альфа"),
    QStringLiteral("  ул. Первая"),
    QStringLiteral("    д.1"),
    QStringLiteral("      А1 - 31"),
};

// --- start-up and shutdown ---------------------------------------------------------------------

TEST_F(MainWindow, RunLogsStartThenLoadedAndEndsWithStop)
{
    // StartWithStations returns the path of the file it opened, so the log and the title can be
    // checked against it.
    const QString path = StartWithStations();
    // The temporary path needs no quoting on the command line.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9/._-]+$")).match(path).hasMatch()) << path.toStdString();
    // Before Stop the log must already hold the start line and exactly one load line.
    QStringList texts = LogTexts();
    ASSERT_FALSE(texts.isEmpty());
    // The first line is the fixed start text followed by a space and the command-line path.
    EXPECT_EQ(texts.first(), QStringLiteral("Start v1.0.0.1 korvix ") + path);
    EXPECT_EQ(LoadedLines(), QStringList{QStringLiteral("Loaded: ") + path});
    EXPECT_FALSE(texts.contains(QStringLiteral("Stop")));

    // After Stop, "Stop" is the last line and appears exactly once, and the start line is still
    // first, so shutdown appends to the log rather than replacing it.
    Stop();
    texts = LogTexts();
    EXPECT_EQ(texts.last(), QStringLiteral("Stop"));
    EXPECT_EQ(texts.count(QStringLiteral("Stop")), 1);
    EXPECT_EQ(texts.first(), QStringLiteral("Start v1.0.0.1 korvix ") + path);
}

TEST_F(MainWindow, StartWithoutAFileShowsAnUnnamedDocument)
{
    // Start with no arguments succeeds and leaves an unnamed, empty document.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("файл без имени - Korvix"));
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    // With no file given, the start line has no trailing space or path, and nothing else is
    // logged.
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Start v1.0.0.1 korvix")});
}

TEST_F(MainWindow, StartWithAMissingFileFailsAndStillEndsWithStop)
{
    // A path inside the test directory that is never written.
    const QString missing = m_Dir.FilePath(QStringLiteral("missing.xml"));
    // Start reports failure for a missing file, and the single error box names that path.
    EXPECT_FALSE(Start({missing}));
    const QStringList errors = m_Presenter.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(missing)) << errors[0].toStdString();

    Stop();
    const QStringList texts = LogTexts();
    // Even a failed start logs its start line with the path and ends with "Stop". There is no
    // "Loaded: " line in between.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Start v1.0.0.1 korvix ") + missing, QStringLiteral("Stop")}));
}

// --- opening files -----------------------------------------------------------------------------

TEST_F(MainWindow, OpeningAFileFillsTheTreeInItsOrder)
{
    // Top-level points keep the file's read order; the comment below explains the order of the
    // lower levels.
    StartWithStations();
    // Points in the file's read order (by code unit: «альфа» last); below
    // them alphabetical without regard to case, houses as texts (10 before 2).
    EXPECT_EQ(TreeTexts(Tree()), kStationsTree);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("stations.xml - Korvix"));

    // Collapsed, nothing selected, and every item and its node know each other.
    EXPECT_TRUE(Tree().selectedItems().isEmpty());
    // Breadth-first walk over every item: children are appended to the same vector while it is
    // scanned.
    std::vector<QTreeWidgetItem *> items;
    for (int i = 0; i < Tree().topLevelItemCount(); ++i)
        items.push_back(Tree().topLevelItem(i));
    // An index loop is used because push_back would invalidate iterators and references into the
    // vector.
    for (std::size_t i = 0; i < items.size(); ++i) {
        QTreeWidgetItem *item = items[i];
        for (int c = 0; c < item->childCount(); ++c)
            items.push_back(item->child(c));
        EXPECT_FALSE(item->isExpanded()) << item->text(0).toStdString();
        // Every item, at every level, must carry an icon.
        EXPECT_FALSE(item->icon(0).isNull()) << item->text(0).toStdString();
        // NodeOf maps the item to its node. The switch then reads the node's back-pointer, which
        // each concrete kind keeps in its own m_TreeItem field.
        CNodeB *node = CStructView::NodeOf(item);
        ASSERT_NE(node, nullptr) << item->text(0).toStdString();
        // Stays default-constructed for an unexpected kind, so the comparison below fails as well.
        TreeItemHandle handle;
        switch (node->GetKind()) {
        case NodeKind::Punct: handle = static_cast<CPunct *>(node)->m_TreeItem; break;
        case NodeKind::Street: handle = static_cast<CStreet *>(node)->m_TreeItem; break;
        case NodeKind::Home: handle = static_cast<CHome *>(node)->m_TreeItem; break;
        case NodeKind::Lift: handle = static_cast<CLift *>(node)->m_TreeItem; break;
        default: ADD_FAILURE() << "an item for a node of kind " << node->GetKind();
        }
        // Item and node must point at each other both ways.
        EXPECT_EQ(handle, TreeItemHandle(item)) << item->text(0).toStdString();
    }
    // The walk must reach exactly as many items as there are expected lines. This proves no item
    // is missing from, or extra to, the texts compared above.
    EXPECT_EQ(items.size(), static_cast<std::size_t>(kStationsTree.size()));

    // The table waits for a draw command.
    EXPECT_EQ(Root().m_CurPunct, nullptr);
    // No point is current, so nothing has been drawn yet.
    EXPECT_TRUE(TablePaint().empty());
}

// A well-formed file without PULT reads as an empty structure; the status
// bar says why the tree is empty, with no box, until another file is read.
TEST_F(MainWindow, AFileWithoutPultSaysSoInTheStatusBar)
{
    // The name serves both as the trace label and as the file name. saysNoPult selects the
    // expected status text.
    struct Case
    {
        const char *name;
        QByteArray xml;
        bool saysNoPult;
    };
    // A different root and a PULT nested below the root both count as "no PULT". An empty PULT is
    // a valid empty structure, and the malformed file fails to parse instead, so neither shows the
    // message.
    const Case cases[] = {
        {"OtherRoot", "<?xml version=\"1.0\"?><project><DISP Name=\"П\"/></project>", true},
        {"PultNotAtTheTop", "<?xml version=\"1.0\"?><root><PULT/></root>", true},
        {"EmptyPult", "<?xml version=\"1.0\"?><PULT/>", false},
        {"Malformed", kMalformed, false},
    };
    // Starting with stations means each case has to empty a populated tree.
    StartWithStations();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A distinct file per case: a path that is already open would not be read again.
        const QString path = WriteFile(QString::fromLatin1(c.name) + QStringLiteral(".xml"), c.xml);
        // Clears earlier messages so only this open's boxes are counted.
        m_Presenter.Clear();
        ASSERT_TRUE(Frame().OpenFile(path));
        // Lets queued events run before the status bar is read.
        Settle();
        const QString shown = Frame().statusBar()->currentMessage();
        EXPECT_EQ(shown, c.saysNoPult ? QStringLiteral("В файле нет элемента PULT: структура пуста.") : QString());
        EXPECT_EQ(Tree().topLevelItemCount(), 0);
        if (c.saysNoPult) {
            // The no-PULT cases report only through the status bar, never through a box.
            EXPECT_TRUE(m_Presenter.m_Messages.empty());
        }
    }
    // The word goes with the next file read.
    const QString stations = WriteFile(QStringLiteral("again.xml"), kStations);
    // Reading a good file afterwards must clear the status text.
    ASSERT_TRUE(Frame().OpenFile(stations));
    EXPECT_TRUE(Frame().statusBar()->currentMessage().isEmpty());
}

// The open dialog offers the structure files first, then every file.
TEST_F(MainWindow, OpenDialogOffersStructuresThenAllFiles)
{
    ASSERT_TRUE(Start());
    QStringList filters;
    // A zero-delay timer fires once the modal dialog's event loop is running. It copies the
    // visible dialog's filters and rejects the dialog so that OpenWithDialog returns. If no
    // QFileDialog widget is found, filters stay empty and the check below fails.
    QTimer::singleShot(0, [&filters] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible()) {
                filters = dialog->nameFilters();
                dialog->reject();
            }
        }
    });
    Frame().OpenWithDialog();
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Структуры(*.xml)"), QStringLiteral("Все файлы (*)")}));
    // Cancelling the dialog leaves the unnamed document untouched.
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("файл без имени - Korvix"));
}

TEST_F(MainWindow, RejectedFileEmptiesStructureTreeAndTable)
{
    StartWithStations();
    // Draws a table first so the test can see the rejected file empty it.
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    ASSERT_FALSE(TablePaint().empty());
    const QString bad = WriteFile(QStringLiteral("bad.xml"), kMalformed);
    // Only the log lines added by the open are compared later.
    const qsizetype linesBefore = LogTexts().size();

    // OpenFile returns true for a file that exists but whose content is rejected. It returns false
    // only when the file cannot be opened at all (see AFileThatCannotBeOpenedChangesNothing).
    EXPECT_TRUE(Frame().OpenFile(bad));
    Settle();

    EXPECT_TRUE(Root().m_Children.empty());
    EXPECT_EQ(Root().m_CurPunct, nullptr);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_TRUE(TablePaint().empty());
    // The rejected file still becomes the document, so its name goes into the title.
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("bad.xml - Korvix"));
    const QStringList errors = m_Presenter.Errors();
    ASSERT_EQ(errors.size(), 1);
    // The box text starts with the loader's error prefix; the detail after it is not checked.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Ошибка m_XMLDOM->load: "))) << errors[0].toStdString();
    // One error line, the text of the box, and no "Loaded: ".
    EXPECT_EQ(LogTexts().mid(linesBefore), QStringList{errors[0]});
}

TEST_F(MainWindow, TheRejectedFileIsOpenAndIsReadAgainOnlyAfterNew)
{
    StartWithStations();
    const QString bad = WriteFile(QStringLiteral("bad.xml"), kMalformed);
    ASSERT_TRUE(Frame().OpenFile(bad));
    ASSERT_EQ(m_Presenter.Errors().size(), 1);

    // Opening the same rejected path again adds no error, because it counts as the open document.
    EXPECT_TRUE(Frame().OpenFile(bad));
    EXPECT_EQ(m_Presenter.Errors().size(), 1) << "the open document was read again";

    // New clears the document's path, so the same file is read and rejected once more, giving a
    // second error.
    Frame().Commands().Action(CommandId::FileNew)->trigger();
    EXPECT_TRUE(Frame().OpenFile(bad));
    EXPECT_EQ(m_Presenter.Errors().size(), 2);
}

TEST_F(MainWindow, ZeroLengthFileChangesOnlyTheTitle)
{
    StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    CPunct *current = Root().m_CurPunct;
    QTreeWidgetItem *firstItem = Tree().topLevelItem(0);
    const QStringList linesBefore = LogTexts();
    // An empty byte array makes a zero-length file.
    const QString empty = WriteFile(QStringLiteral("empty.xml"), {});

    EXPECT_TRUE(Frame().OpenFile(empty));
    Settle();

    // No log line, no box, and the same tree items (compared by pointer), current point and table:
    // only the title changes.
    EXPECT_EQ(LogTexts(), linesBefore);
    EXPECT_TRUE(m_Presenter.m_Messages.empty());
    EXPECT_EQ(TreeTexts(Tree()), kStationsTree);
    EXPECT_EQ(Tree().topLevelItem(0), firstItem);
    EXPECT_EQ(Root().m_CurPunct, current);
    EXPECT_FALSE(TablePaint().empty());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("empty.xml - Korvix"));
}

TEST_F(MainWindow, TheOpenFileIsNotReadAgain)
{
    const QString path = StartWithStations();
    QTreeWidgetItem *firstItem = Tree().topLevelItem(0);

    // The same path, and the same file reached through "/./", both count as the open file. Paths
    // are therefore compared after normalisation.
    EXPECT_TRUE(Frame().OpenFile(path));
    EXPECT_TRUE(Frame().OpenFile(m_Dir.Path() + QStringLiteral("/./stations.xml")));
    // Neither call logged a second load.
    EXPECT_EQ(LoadedLines().size(), 1);
    EXPECT_EQ(Tree().topLevelItem(0), firstItem);

    // After another file it is read again.
    const QString other = WriteFile(QStringLiteral("other.xml"), PultDocument("<DISP Name=\"Восток\"/>"));
    ASSERT_TRUE(Frame().OpenFile(other));
    EXPECT_EQ(TreeTexts(Tree()), QStringList{QStringLiteral("Восток")});
    ASSERT_TRUE(Frame().OpenFile(path));
    // Once another file has been read, the first path is read again, and the load lines record all
    // three reads in order.
    EXPECT_EQ(LoadedLines(), (QStringList{QStringLiteral("Loaded: ") + path, QStringLiteral("Loaded: ") + other,
                                          QStringLiteral("Loaded: ") + path}));
    EXPECT_EQ(TreeTexts(Tree()), kStationsTree);
}

TEST_F(MainWindow, AFileThatCannotBeOpenedChangesNothing)
{
    // A drawn table makes it visible whether the failed open touches anything.
    StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    CPunct *current = Root().m_CurPunct;
    const QStringList linesBefore = LogTexts();
    const QString missing = m_Dir.FilePath(QStringLiteral("missing.xml"));

    // OpenFile returns false only here, where the file itself cannot be opened.
    EXPECT_FALSE(Frame().OpenFile(missing));
    Settle();

    const QStringList errors = m_Presenter.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(missing)) << errors[0].toStdString();
    // The log, tree, current point and title all stay as they were.
    EXPECT_EQ(LogTexts(), linesBefore);
    EXPECT_EQ(TreeTexts(Tree()), kStationsTree);
    EXPECT_EQ(Root().m_CurPunct, current);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("stations.xml - Korvix"));
    // A path that failed to open is not added to the recent files.
    EXPECT_FALSE(Frame().RecentFiles().Files().contains(missing));
}

// --- New ---------------------------------------------------------------------------------------

TEST_F(MainWindow, NewRenamesTheDocumentAndKeepsTheStructureOnScreen)
{
    const QString path = StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    CPunct *current = Root().m_CurPunct;
    // The window must be active for the Ctrl+N shortcut to reach it, hence the assertion that
    // follows.
    Frame().activateWindow();
    Settle();
    ASSERT_EQ(QApplication::activeWindow(), &Frame());

    // New is sent as a key press, which exercises the accelerator rather than the action.
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    Settle();

    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("файл без имени - Korvix"));
    EXPECT_EQ(TreeTexts(Tree()), kStationsTree);
    EXPECT_EQ(Root().m_CurPunct, current);
    EXPECT_FALSE(TablePaint().empty());
    // New empties the document's path but keeps the structure, tree and table on screen.
    EXPECT_TRUE(App().Document().PathName().isEmpty());
    // The file is no longer the open one: it is read again.
    ASSERT_TRUE(Frame().OpenFile(path));
    // Because the path was cleared, the old file counts as a new one and is read again.
    EXPECT_EQ(LoadedLines().size(), 2);
}

// --- commands, menus and panes -----------------------------------------------------------------

// Ctrl+Q closes the window from either pane, as the Exit command does.
TEST_F(MainWindow, CtrlQClosesTheWindow)
{
    // Each pane gets its own attempt to send Ctrl+Q.
    StartWithStations();
    for (QWidget *pane : {static_cast<QWidget *>(&Tree()), static_cast<QWidget *>(&Table())}) {
        // Show and activate again on each pass, since the previous pass closed the window.
        Frame().show();
        Frame().activateWindow();
        pane->setFocus();
        Settle();
        ASSERT_TRUE(Frame().isVisible());
        QTest::keyClick(pane, Qt::Key_Q, Qt::ControlModifier);
        Settle();
        // Closing only hides the frame here, so the next pass can show it again.
        EXPECT_FALSE(Frame().isVisible());
    }
}

// With no file open, editing, printing and saving must all be unavailable.
TEST_F(MainWindow, CommandsWithoutHandlerAndSavingAreDisabled)
{
    ASSERT_TRUE(Start());
    // These commands are checked for being disabled.
    for (CommandId id : {CommandId::EditUndo, CommandId::EditCut, CommandId::EditCopy, CommandId::EditPaste,
                   CommandId::FilePrint, CommandId::FileSave, CommandId::FileSaveAs}) {
        const QAction *action = Frame().Commands().Action(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_FALSE(action->isEnabled()) << id;
    }
    // These must stay enabled even with no document.
    for (CommandId id : {CommandId::FileNew, CommandId::FileOpen, CommandId::AppAbout, CommandId::AppExit,
                   CommandId::CustomizeToolbars})
        EXPECT_TRUE(Frame().Commands().Action(id)->isEnabled()) << id;

    // The Edit menu shows them, greyed.
    const QMenu *edit = Frame().menuBar()->actions().value(1)->menu();
    // The Edit menu is the menu bar's second entry, matching the order checked in
    // FileMenuHasNoNewButTheStandardToolbarHas.
    ASSERT_NE(edit, nullptr);
    QList<CommandId> shown;
    for (const QAction *action : edit->actions()) {
        // Each action stores its CommandId as an int in its data. Separators map to
        // CommandId::Separator, so the comparison covers the grouping as well.
        shown.append(action->isSeparator() ? CommandId::Separator : static_cast<CommandId>(action->data().toInt()));
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(shown, (QList<CommandId>{CommandId::EditUndo, CommandId::Separator, CommandId::EditCut, CommandId::EditCopy, CommandId::EditPaste}));
}

TEST_F(MainWindow, CommandsHaveTheirAccelerators)
{
    ASSERT_TRUE(Start());
    // Every listed key must be among the command's shortcuts. Extra shortcuts are allowed because
    // only contains is checked.
    const std::vector<std::pair<CommandId, QList<QKeySequence>>> accelerators{
        {CommandId::FileNew, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {CommandId::FileOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {CommandId::FileSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {CommandId::FilePrint, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {CommandId::EditUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {CommandId::EditCut, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {CommandId::EditCopy, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {CommandId::EditPaste, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {CommandId::NextPane, {QKeySequence(Qt::Key_F6)}},
        {CommandId::PreviousPane, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        {CommandId::AppExit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
    };
    for (const auto &[id, keys] : accelerators) {
        const QList<QKeySequence> shortcuts = Frame().Commands().Action(id)->shortcuts();
        for (const QKeySequence &key : keys)
            EXPECT_TRUE(shortcuts.contains(key)) << id << ' ' << key.toString().toStdString();
    }
}

// New is missing from the expected File menu, while entries hidden for lack of a comparison are
// dropped by FileMenuTexts.
TEST_F(MainWindow, FileMenuHasNoNewButTheStandardToolbarHas)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(FileMenuTexts(), (QStringList{QStringLiteral("&Открыть...\tCtrl+O"), QStringLiteral("Об&новить\tF5"),
                                            QStringLiteral("Обновлять &сразу при изменении файла"),
                                            QStringLiteral("-"), QStringLiteral("Сра&внить с..."),
                                            QStringLiteral("Что из&менилось\tShift+F5"),
                                            QStringLiteral("Сн&ять отметки сравнения"), QStringLiteral("-"),
                                            QStringLiteral("Со&хранить\tCtrl+S"),
                                            QStringLiteral("Сохранить &как..."), QStringLiteral("&Экспорт..."),
                                            QStringLiteral("-"), QStringLiteral("&Печать...\tCtrl+P"),
                                            QStringLiteral("Предварительный прос&мотр"), QStringLiteral("-"),
                                            QStringLiteral("Последний файл"), QStringLiteral("-"),
                                            QStringLiteral("В&ыход")}));
    // Menu titles in bar order; the tests rely on File being first and Edit second.
    QStringList menus;
    for (const QAction *menu : Frame().menuBar()->actions())
        menus.append(menu->text());
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Файл"), QStringLiteral("&Правка"), QStringLiteral("&Вид"),
                                  QStringLiteral("П&ункт"), QStringLiteral("&Справка")}));
}

// With only two panes, next and previous both move to the other pane, so Shift+F6 from the tree
// also lands on the table.
TEST_F(MainWindow, F6AndShiftF6MoveTheFocusToTheOtherPane)
{
    ASSERT_TRUE(Start());
    Frame().activateWindow();
    Tree().setFocus();
    Settle();
    ASSERT_EQ(QApplication::activeWindow(), &Frame());
    ASSERT_TRUE(Tree().hasFocus());

    QTest::keyClick(&Tree(), Qt::Key_F6);
    EXPECT_TRUE(Table().hasFocus());
    QTest::keyClick(&Table(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(Tree().hasFocus());
    QTest::keyClick(&Tree(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(Table().hasFocus());
}

TEST_F(MainWindow, SplitterHasTheTreeLeftAtItsInitialWidthAndTheTableRight)
{
    ASSERT_TRUE(Start());
    // The splitter holds exactly two panes; each tested widget sits somewhere inside its pane
    // rather than being the pane itself.
    const QSplitter *splitter = Frame().Splitter();
    ASSERT_EQ(splitter->count(), 2);
    // The tree shares its pane with the find bar.
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(&Tree()));
    // The table is the canvas of a scroll area.
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(&Table()));
    // The tree pane starts at 300 pixels; the table only has to be wider than 100.
    EXPECT_EQ(splitter->sizes().value(0), 300);
    EXPECT_GT(splitter->sizes().value(1), 100);
}

// The status bar setting, the window size and the pane sizes set in one run must come back in the
// next Start.
TEST_F(MainWindow, ClosingTheWindowKeepsItsStateForTheNextRun)
{
    ASSERT_TRUE(Start());
    QAction *statusBar = Frame().Commands().Action(CommandId::ViewStatusBar);
    ASSERT_TRUE(statusBar->isChecked());
    // Triggering the checkable action hides the status bar.
    statusBar->trigger();
    Frame().resize(760, 520);
    Settle();
    Frame().Splitter()->setSizes({180, 560});
    Settle();
    const QList<int> panes = Frame().Splitter()->sizes();
    // The splitter may adjust requested sizes to fit, so the test first confirms that 180 was
    // taken before relying on it.
    ASSERT_EQ(panes.value(0), 180) << "the splitter did not take the sizes";
    // The window is closed before Stop so that its state is stored.
    Frame().close();
    Stop();

    ASSERT_TRUE(Start());
    EXPECT_FALSE(Frame().Commands().Action(CommandId::ViewStatusBar)->isChecked());
    EXPECT_TRUE(Frame().statusBar()->isHidden());
    EXPECT_EQ(Frame().size(), QSize(760, 520));
    EXPECT_EQ(Frame().Splitter()->sizes(), panes);
}

// Constructed without the fixture: the dialog needs no running frame.
TEST(AboutDialog, IsFixedInSize)
{
    CAboutDlg dialog;
    dialog.show();
    // Equal minimum and maximum sizes mean the dialog cannot be resized, and it is shown at
    // exactly that size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.size(), dialog.minimumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

TEST(AboutDialog, NamesTheProgramAndItsVersion)
{
    // The visible texts are Russian, except for the program name.
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О проекте Korvix"));
    const QLabel *text = dialog.findChild<QLabel *>(QStringLiteral("aboutText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Korvix, версия 1.0"));
    // Exactly one push button, the default one, so Enter closes the dialog.
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("ОК"));
    EXPECT_TRUE(buttons[0]->isDefault());
}

// The dialog template's places, in dialog units of the dialog's font: the
// text beside the icon, not pushed to the right edge; nothing cut.
TEST(AboutDialog, PlacesIconTextAndButtonAsItsTemplate)
{
    CAboutDlg dialog;
    dialog.show();
    const QFontMetrics metrics(dialog.font());
    // Converts a template rectangle given in dialog units into pixels, using the dialog font's
    // metrics.
    const auto units = [&metrics](int x, int y, int w, int h) {
        return CAboutDlg::DialogUnitsToPixels(metrics, QRect(x, y, w, h));
    };
    const auto *icon = dialog.findChild<QLabel *>(QStringLiteral("aboutIcon"));
    const auto *text = dialog.findChild<QLabel *>(QStringLiteral("aboutText"));
    const auto *ok = dialog.findChild<QPushButton *>();
    ASSERT_TRUE(icon && text && ok);
    // The template: a 170×62 dialog, the icon at (14,14), the text at (42,14) size 114×8, and OK
    // at (113,41) size 50×14.
    EXPECT_EQ(dialog.size(), units(0, 0, 170, 62).size());
    // Only the icon's position is fixed; its size comes from the icon itself.
    EXPECT_EQ(icon->pos(), units(14, 14, 0, 0).topLeft());
    EXPECT_EQ(text->geometry(), units(42, 14, 114, 8));
    EXPECT_EQ(ok->geometry(), units(113, 41, 50, 14));
    EXPECT_LT(icon->geometry().right(), text->x()) << "the text overlaps the icon";
    // The text's width must cover the advance of its whole string in the dialog font, so nothing
    // is cut.
    EXPECT_GE(text->width(), metrics.horizontalAdvance(text->text())) << "the text is cut";
    EXPECT_GE(text->height(), metrics.height());
    EXPECT_TRUE(dialog.rect().contains(ok->geometry()));
}

// --- recent files ------------------------------------------------------------------------------

TEST_F(MainWindow, RecentFilesKeepTheLastFourAndPersist)
{
    ASSERT_TRUE(Start());
    QStringList paths;
    // Five files, each with one point named П1 to П5, opened one after another.
    for (int i = 1; i <= 5; ++i) {
        paths.append(WriteFile(QStringLiteral("s%1.xml").arg(i),
                               PultDocument("<DISP Name=\"П" + QByteArray::number(i) + "\"/>")));
        ASSERT_TRUE(Frame().OpenFile(paths.last()));
    }
    // Four are kept, newest first, so the first file (paths[0]) has dropped out.
    const QStringList newestFirst{paths[4], paths[3], paths[2], paths[1]};
    EXPECT_EQ(Frame().RecentFiles().Files(), newestFirst);
    // The recent files follow the separator after the print commands.
    const QStringList menu = FileMenuTexts();
    // The recent entries begin two places after the print preview entry, skipping the separator.
    // For example, with preview at index 13 the separator is at 14 and the first recent entry at
    // 15.
    const qsizetype recent = menu.indexOf(QStringLiteral("Предварительный прос&мотр")) + 2;
    EXPECT_EQ(menu.value(recent - 1), QStringLiteral("-"));
    // Entries are numbered from 1 with a mnemonic '&', followed by the full path.
    EXPECT_EQ(menu.mid(recent, 4),
              (QStringList{QStringLiteral("&1 ") + paths[4], QStringLiteral("&2 ") + paths[3],
                           QStringLiteral("&3 ") + paths[2], QStringLiteral("&4 ") + paths[1]}));

    // The list is kept across a Stop and a new Start.
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().RecentFiles().Files(), newestFirst);

    // An entry opens its file and moves to the top.
    const QMenu *file = Frame().menuBar()->actions().value(0)->menu();
    // The third entry is found by its exact text, mnemonic included.
    QAction *third = nullptr;
    for (QAction *action : file->actions())
        if (action->text() == QStringLiteral("&3 ") + paths[2])
            third = action;
    ASSERT_NE(third, nullptr);
    // Triggering it reads that file and moves it to the top, while the others keep their relative
    // order.
    third->trigger();
    Settle();
    EXPECT_EQ(LoadedLines().last(), QStringLiteral("Loaded: ") + paths[2]);
    EXPECT_EQ(Frame().RecentFiles().Files(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));
    EXPECT_EQ(TreeTexts(Tree()), QStringList{QStringLiteral("П3")});
}

} // namespace
