// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Toolbar customisation (command 126, «Настройка...»): the standard toolbar,
// up to ten user toolbars with their commands, text labels, and all of it
// kept in the settings for the next run.

#include "shell/CMainFrame.h"
#include "shell/CommandActions.h"
#include "shell/CustomizeToolbarsDialog.h"
#include "shell/ToolbarManager.h"
#include "tests/gui/GuiTestSupport.h"
#include "views/CommandId.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace {

// Fixture for tests that drive toolbar customisation through the frame's command and the dialog's
// own widgets. Each test starts the window with Start() and reads the result back from
// Frame().Toolbars().
class ToolbarCustomisation : public WindowTest
{
protected:
    // Triggers the same action that the menu and toolbar buttons use, and lets queued events run
    // so the dialog can show. It then looks the dialog up among the frame's children and returns
    // null if none was made, which callers assert against.
    CustomizeToolbarsDialog *OpenDialog()
    {
        Frame().Commands().Action(CommandId::CustomizeToolbars)->trigger();
        Settle();
        return Frame().findChild<CustomizeToolbarsDialog *>();
    }

    // The command ids of a toolbar's buttons, 0 for a separator.
    static QList<CommandId> Buttons(const QToolBar *bar)
    {
        // A separator action carries no command, so it maps to CommandId::Separator. Every other
        // action must hold its command id as an int in data(), or the comparison lists will not
        // match.
        QList<CommandId> ids;
        for (const QAction *action : bar->actions())
            ids.append(action->isSeparator() ? CommandId::Separator : static_cast<CommandId>(action->data().toInt()));
        return ids;
    }

    static QPushButton *Button(const QDialog &dialog, const QString &text)
    {
        // The match is exact and includes the mnemonic ampersand, so callers must pass "&Добавить
        // >" rather than the caption as displayed.
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        // Throwing instead of returning null makes a renamed button stop the test at once, rather
        // than crashing on a null click.
        throw std::runtime_error("no button " + text.toStdString());
    }

    // Puts a command on the toolbar chosen in the dialog, as a user does.
    void AddThroughDialog(CustomizeToolbarsDialog &dialog, CommandId command)
    {
        // The dialog's lists are found by object name, so these names must stay in step with the
        // dialog.
        auto *available = dialog.findChild<QListWidget *>(QStringLiteral("availableCommands"));
        const QString name = Frame().Commands().ShortName(command);
        // The command is looked up by its short name, as the list shows it. Exactly one match is
        // required, so a duplicate name cannot add the wrong command.
        const QList<QListWidgetItem *> found = available->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        available->setCurrentItem(found[0]);
        // The add button puts the selected command on whichever toolbar the dialog has chosen,
        // which in these tests is the one created last.
        Button(dialog, QStringLiteral("&Добавить >"))->click();
    }
};

TEST_F(ToolbarCustomisation, StandardToolbarCarriesItsCommandsAndTheCustomiseButton)
{
    ASSERT_TRUE(Start());
    const QToolBar *standard = Frame().Toolbars().StandardToolbar();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->windowTitle(), QStringLiteral("Стандартный"));
    // Buttons are compared in order, separators included, so adding or moving a standard button
    // means changing this list too.
    EXPECT_EQ(Buttons(standard), (QList<CommandId>{CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave, CommandId::Separator, CommandId::EditCut, CommandId::EditCopy, CommandId::EditPaste, CommandId::Separator, CommandId::FilePrint, CommandId::AppAbout, CommandId::Separator, CommandId::CustomizeToolbars}));
    EXPECT_EQ(Frame().Commands().Action(CommandId::CustomizeToolbars)->text(), QStringLiteral("Настройка..."));
}

TEST_F(ToolbarCustomisation, PaneMenuOffersTheCustomiseCommand)
{
    ASSERT_TRUE(Start());
    // createPopupMenu hands a new menu to the caller, so the unique_ptr deletes it at the end of
    // the test.
    std::unique_ptr<QMenu> menu(Frame().createPopupMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(Frame().Commands().Action(CommandId::CustomizeToolbars)));
}

TEST_F(ToolbarCustomisation, CommandOpensOneModelessDialog)
{
    ASSERT_TRUE(Start());
    CustomizeToolbarsDialog *dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());

    // Triggering the command a second time must bring back the same dialog rather than open
    // another; the child count confirms only one exists.
    EXPECT_EQ(OpenDialog(), dialog);
    EXPECT_EQ(Frame().findChildren<CustomizeToolbarsDialog *>().size(), 1);
    dialog->close();
}

TEST_F(ToolbarCustomisation, AtMostTenUserToolbarsEachWithTheCustomiseButton)
{
    ASSERT_TRUE(Start());
    CustomizeToolbarsDialog *dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    QStringList names;
    // Creates exactly kMaxUserToolbars toolbars. Each one is shown at once and starts with just a
    // separator followed by the customise button.
    for (int i = 1; i <= ToolbarManager::kMaxUserToolbars; ++i) {
        QToolBar *bar = dialog->CreateToolbarNamed(QStringLiteral("Панель %1").arg(i));
        ASSERT_NE(bar, nullptr) << i;
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->windowTitle(), QStringLiteral("Панель %1").arg(i));
        EXPECT_EQ(Buttons(bar), (QList<CommandId>{CommandId::Separator, CommandId::CustomizeToolbars}));
        names.append(bar->objectName());
    }
    // The first and tenth object names are fixed values nine apart, so the names count up by one
    // for each toolbar created.
    EXPECT_EQ(names.first(), QStringLiteral("userToolbar59432"));
    EXPECT_EQ(names.last(), QStringLiteral("userToolbar59441"));
    // An eleventh request returns null and leaves the count at the limit. The create button is
    // disabled once the limit is reached.
    EXPECT_EQ(dialog->CreateToolbarNamed(QStringLiteral("Одиннадцатая")), nullptr);
    EXPECT_EQ(Frame().Toolbars().UserToolbars().size(), ToolbarManager::kMaxUserToolbars);
    EXPECT_FALSE(Button(*dialog, QStringLiteral("&Создать..."))->isEnabled());
}

TEST_F(ToolbarCustomisation, CommandsAndTextLabelsPersist)
{
    ASSERT_TRUE(Start());
    CustomizeToolbarsDialog *dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    QToolBar *bar = dialog->CreateToolbarNamed(QStringLiteral("Моя панель"));
    ASSERT_NE(bar, nullptr);
    // Three commands are added and the first is then removed, so the toolbar must end with the
    // other two in the order they were added.
    AddThroughDialog(*dialog, CommandId::FileOpen);
    AddThroughDialog(*dialog, CommandId::AppAbout);
    AddThroughDialog(*dialog, CommandId::EditCopy);
    // Remove the first one again.
    auto *onToolbar = dialog->findChild<QListWidget *>(QStringLiteral("toolbarCommands"));
    // Row 0 of the toolbar's list holds the first command added, FileOpen.
    onToolbar->setCurrentRow(0);
    Button(*dialog, QStringLiteral("< У&брать"))->click();
    // Commands(bar) holds only the user's commands, while Buttons(bar) also shows the separator
    // and customise button kept after them.
    EXPECT_EQ(Frame().Toolbars().Commands(bar), (QList<CommandId>{CommandId::AppAbout, CommandId::EditCopy}));
    EXPECT_EQ(Buttons(bar), (QList<CommandId>{CommandId::AppAbout, CommandId::EditCopy, CommandId::Separator, CommandId::CustomizeToolbars}));
    // A disabled command is disabled on the user toolbar too.
    EXPECT_FALSE(bar->actions().at(1)->isEnabled());

    // Checking text labels takes effect at once on every toolbar, standard and user alike, without
    // closing the dialog.
    dialog->findChild<QCheckBox *>(QStringLiteral("textLabels"))->setChecked(true);
    for (const QToolBar *each : Frame().Toolbars().AllToolbars())
        EXPECT_EQ(each->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << each->windowTitle().toStdString();
    dialog->close();

    // Stopping and starting again rebuilds the window from the settings, so the checks below prove
    // that the name, the commands and the text-label choice were all saved.
    Stop();
    ASSERT_TRUE(Start());
    const QList<QToolBar *> restored = Frame().Toolbars().UserToolbars();
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored[0]->windowTitle(), QStringLiteral("Моя панель"));
    EXPECT_EQ(Frame().Toolbars().Commands(restored[0]), (QList<CommandId>{CommandId::AppAbout, CommandId::EditCopy}));
    EXPECT_EQ(Buttons(restored[0]), (QList<CommandId>{CommandId::AppAbout, CommandId::EditCopy, CommandId::Separator, CommandId::CustomizeToolbars}));
    EXPECT_TRUE(Frame().Toolbars().TextLabels());
    for (const QToolBar *each : Frame().Toolbars().AllToolbars())
        EXPECT_EQ(each->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << each->windowTitle().toStdString();
}

TEST_F(ToolbarCustomisation, DeletedToolbarStaysDeleted)
{
    ASSERT_TRUE(Start());
    CustomizeToolbarsDialog *dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Two toolbars are made so that the restart shows the deleted one is gone, not simply
    // whichever was created last.
    ASSERT_NE(dialog->CreateToolbarNamed(QStringLiteral("Первая")), nullptr);
    ASSERT_NE(dialog->CreateToolbarNamed(QStringLiteral("Вторая")), nullptr);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("toolbarList"));
    const QList<QListWidgetItem *> first = list->findItems(QStringLiteral("Первая"), Qt::MatchExactly);
    ASSERT_EQ(first.size(), 1);
    list->setCurrentItem(first[0]);
    Button(*dialog, QStringLiteral("&Удалить"))->click();
    dialog->close();
    Stop();

    ASSERT_TRUE(Start());
    const QList<QToolBar *> restored = Frame().Toolbars().UserToolbars();
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored[0]->windowTitle(), QStringLiteral("Вторая"));
}

// The name dialog shows its whole title; a user toolbar is made by typing.
TEST_F(ToolbarCustomisation, NewToolbarNameDialogShowsItsTitleAndTakesTheName)
{
    ASSERT_TRUE(Start());
    CustomizeToolbarsDialog *dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    int titleWidth = 0;
    int dialogWidth = 0;
    // The name dialog is modal, so its exec() blocks inside click(). The answer is therefore
    // queued beforehand on a zero-delay timer that fires once the modal loop runs. The captured
    // locals stay valid because click() returns only after the dialog closes.
    QTimer::singleShot(0, dialog, [&] {
        auto *ask = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        // When no input dialog is active, nothing is set, titleWidth stays 0, and the assertion
        // after the click reports that no dialog opened.
        if (!ask)
            return;
        titleWidth = ask->fontMetrics().horizontalAdvance(ask->windowTitle());
        dialogWidth = ask->width();
        auto *edit = ask->findChild<QLineEdit *>();
        edit->setText(QStringLiteral("Смены"));
        // Return accepts the typed name and ends the modal loop, which lets click() return.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Button(*dialog, QStringLiteral("&Создать..."))->click();
    // The width check below needs 120 pixels beyond the title's text: for example, a title 200
    // pixels wide needs a dialog at least 320 wide.
    ASSERT_GT(titleWidth, 0) << "no name dialog opened";
    // Room for the title besides the window's icon and buttons.
    EXPECT_GE(dialogWidth, titleWidth + 120);
    ASSERT_EQ(Frame().Toolbars().UserToolbars().size(), 1);
    EXPECT_EQ(Frame().Toolbars().UserToolbars()[0]->windowTitle(), QStringLiteral("Смены"));
}

// Commands with and without an image start their names at the same place.
TEST_F(ToolbarCustomisation, CommandListsKeepRoomForAnImageInEveryRow)
{
    ASSERT_TRUE(Start());
    CustomizeToolbarsDialog *dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The new toolbar becomes the target of the two additions that follow.
    dialog->CreateToolbarNamed(QStringLiteral("Своя"));
    AddThroughDialog(*dialog, CommandId::FileOpen);       // has an image
    AddThroughDialog(*dialog, CommandId::DrawByStreets);  // has none
    for (const char *name : {"availableCommands", "toolbarCommands"}) {
        auto *list = dialog->findChild<QListWidget *>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->iconSize(), QSize(16, 16)) << name;
        ASSERT_GT(list->count(), 1) << name;
        for (int i = 0; i < list->count(); ++i) {
            // A command without an image still needs a non-null 16x16 icon, so every row reserves
            // the same space and the names line up.
            EXPECT_FALSE(list->item(i)->icon().pixmap(16, 16).isNull())
                << name << ": " << list->item(i)->text().toStdString();
        }
    }
}

} // namespace
