// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the status bar and the toolbars' text labels show: a status message
// never drawn over «Готово», a label never carrying the menu's accelerator.

#include "shell/CMainFrame.h"
#include "shell/CommandActions.h"
#include "tests/gui/GuiTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace {

class StatusBarAndLabels : public WindowTest
{
};

TEST_F(StatusBarAndLabels, MessageTakesThePlaceOfReadyAlsoWhileTheBarIsHidden)
{
    ASSERT_TRUE(Start({}));
    auto *ready = Frame().findChild<QLabel *>(QStringLiteral("readyPane"));
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->isVisible());

    Frame().statusBar()->showMessage(QStringLiteral("сообщение"));
    EXPECT_FALSE(ready->isVisible());
    Frame().statusBar()->clearMessage();
    EXPECT_TRUE(ready->isVisible());

    // A message that comes while the bar is off (View -> Status bar), and
    // the bar turned on again.
    Frame().statusBar()->hide();
    Frame().statusBar()->showMessage(QStringLiteral("сообщение"));
    Frame().statusBar()->show();
    Settle();
    EXPECT_FALSE(ready->isVisible()) << "«Готово» drawn under the message";
    Frame().statusBar()->clearMessage();
    EXPECT_TRUE(ready->isVisible());
}

TEST_F(StatusBarAndLabels, ToolbarTextLabelsAreShortNames)
{
    ASSERT_TRUE(Start({}));
    const CommandActions &commands = Frame().Commands();
    ASSERT_FALSE(commands.Ids().isEmpty());
    for (const CommandId id : commands.Ids()) {
        const QAction *action = commands.Action(id);
        const QString label = action->iconText();
        EXPECT_FALSE(label.contains(u'\t')) << label.toStdString();
        EXPECT_FALSE(label.contains(u'&')) << label.toStdString();
        EXPECT_FALSE(label.endsWith(QStringLiteral("..."))) << label.toStdString();
        EXPECT_FALSE(label.isEmpty()) << action->text().toStdString();
    }
}

} // namespace
