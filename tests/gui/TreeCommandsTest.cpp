// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The structure tree's commands: the context menu per node kind, the three
// draw commands and the colour commands with their dialog answers.

#include "log/MessagePresenter.h"
#include "model/ResString.h"
#include "shell/CMainFrame.h"
#include "tests/gui/GuiTestSupport.h"
#include "views/CKorvixView.h"
#include "views/CommandId.h"
#include "views/CStructView.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QtTest/QTest>

#include <functional>

namespace {

// Point names used as the first element of tree paths throughout these tests.
const QString kNorth = QStringLiteral("Север");
const QString kSouth = QStringLiteral("Юг");
// The warning expected when black is picked as a background.
const QString kBlackRefused = QStringLiteral("Черный цвет не может использоваться в качестве фона");

// Fixture whose tests run tree commands on the document loaded by StartWithStations. They check
// the root's state, the log lines and what the table paints.
class TreeCommands : public WindowTest
{
protected:
    // Resolves a path of item texts from the top level down and asks the tree which commands that
    // node's context menu would hold. A missing item throws, so a mistyped path fails the test
    // instead of dereferencing null.
    QList<CommandId> MenuOf(const QStringList &path) const
    {
        QTreeWidgetItem *item = Item(path);
        if (!item)
            throw std::runtime_error("no tree item " + path.join(u'/').toStdString());
        return Tree().ContextMenuCommands(*CStructView::NodeOf(item));
    }

    QStringList LayoutStarts() const
    {
        // Every layout run logs a line containing this text, including the AllProvider variant, so
        // the number of matches counts the layouts done since start.
        return LogTexts().filter(QRegularExpression(QStringLiteral("RePlaseTab 1 aSizeWin")));
    }
};

// Closes any popup that opens while it lives and remembers that one did, so
// that a menu that should not be there fails the test instead of waiting.
class PopupGuard
{
public:
    // Polls every 10 ms. The timer fires only while an event loop runs, such as the one a popup
    // menu starts.
    PopupGuard()
    {
        m_Timer.setInterval(10);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                m_Seen = true;
                // Closing the popup ends its event loop, so the click returns instead of waiting
                // for a user.
                popup->close();
            }
        });
        m_Timer.start();
    }
    bool Seen() const { return m_Seen; }

private:
    QTimer m_Timer;
    bool m_Seen = false;
};

// --- context menus -----------------------------------------------------------------------------

TEST_F(TreeCommands, ContextMenusPerNodeKind)
{
    StartWithStations();
    const QStringList street{kNorth, QStringLiteral("ул. Тихая")};
    // A point offers the three draw commands and two colour commands. Its streets, houses and
    // lifts offer nothing while the point is not drawn.
    EXPECT_EQ(MenuOf({kNorth}), (QList<CommandId>{CommandId::DrawByStreets, CommandId::DrawTwoColumns, CommandId::DrawByController, CommandId::PointBackground, CommandId::AllStreetsBackground}));
    EXPECT_EQ(MenuOf(street), QList<CommandId>{}) << "a street of a point that is not drawn";
    EXPECT_EQ(MenuOf(street + QStringList{QStringLiteral("д.2")}), QList<CommandId>{});
    EXPECT_EQ(MenuOf(street + QStringList{QStringLiteral("д.2"), QStringLiteral("л1 - 11")}), QList<CommandId>{});

    // After North is drawn, its street gains StreetBackground. A street of South still has none,
    // and North's own menu is unchanged.
    RunTreeCommand({kNorth}, CommandId::DrawByStreets);
    EXPECT_EQ(MenuOf(street), QList<CommandId>{CommandId::StreetBackground});
    EXPECT_EQ(MenuOf({kSouth, QStringLiteral("ул. Садовая")}), QList<CommandId>{});
    EXPECT_EQ(MenuOf({kNorth}), (QList<CommandId>{CommandId::DrawByStreets, CommandId::DrawTwoColumns, CommandId::DrawByController, CommandId::PointBackground, CommandId::AllStreetsBackground}));
}

TEST(TreeMenuTexts, AreTheStringTableTexts)
{
    // Each string table id must load exactly this text, wording included, as the menu shows it.
    const std::vector<std::pair<int, QString>> texts{
        {101, QStringLiteral("Прорисовать диспетчерский пункт по улицам")},
        {1018, QStringLiteral("Прорисовать диспетчерский пункт по улицам в две колонки")},
        {1017, QStringLiteral("Прорисовать диспетчерский пункт по ПЛУН/Pro/Direct")},
        {108, QStringLiteral("Цвет фона пункта")},
        {110, QStringLiteral("Цвет фона всех улицы")},
        {109, QStringLiteral("Цвет фона улицы")},
    };
    for (const auto &[id, text] : texts)
        EXPECT_EQ(LoadResString(id), text) << id;
}

// A right click on a node without a menu selects it and opens nothing.
TEST_F(TreeCommands, RightClickWithoutMenuSelectsTheItem)
{
    StartWithStations();
    Tree().expandAll();
    // Expanding and settling makes every item visible, so visualItemRect is not empty for the
    // deeper paths.
    Settle();
    const QList<QStringList> paths{
        {kSouth, QStringLiteral("ул. Садовая")},
        {kSouth, QStringLiteral("ул. Садовая"), QStringLiteral("д.1")},
        {kSouth, QStringLiteral("ул. Садовая"), QStringLiteral("д.1"), QStringLiteral("П2 - 502")},
    };
    for (const QStringList &path : paths) {
        QTreeWidgetItem *item = Item(path);
        ASSERT_NE(item, nullptr);
        const QRect rect = Tree().visualItemRect(item);
        ASSERT_FALSE(rect.isEmpty()) << path.join(u'/').toStdString();
        // A fresh guard for each click means a popup is charged to the path that opened it.
        PopupGuard guard;
        // The click is sent to the viewport, which receives the tree's mouse events, at the centre
        // of the item's rectangle.
        QTest::mouseClick(Tree().viewport(), Qt::RightButton, {}, rect.center());
        EXPECT_EQ(Tree().currentItem(), item) << path.join(u'/').toStdString();
        EXPECT_FALSE(guard.Seen()) << path.join(u'/').toStdString();
    }
}

// --- draw commands -----------------------------------------------------------------------------

struct DrawCase
{
    std::string name;
    CommandId command;
    QString point;
    LayoutMode mode;
    bool byProvider;
    bool twoColumns;
    // The first layout line for the table's client size.
    std::function<QString(int, int)> firstLine;
    // Cases print as their names (CTest shows the print in the test name).
    friend void PrintTo(const DrawCase &c, std::ostream *os) { *os << c.name; }
};

// Each case runs one draw command on one point and states the mode, flags and first layout line
// expected.
class DrawCommands : public TreeCommands, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(DrawCommands, MakeThePointCurrentInItsModeLaidOutForTheTable)
{
    const DrawCase &c = GetParam();
    StartWithStations();
    // Both sizes must exceed 200 so the layout has room. They feed both the expected log line and
    // the reference layout.
    const int width = Table().width();
    const int height = Table().height();
    ASSERT_GT(width, 200);
    ASSERT_GT(height, 200);
    // Only lines logged after this point are checked. value(1) is the second new line, and it
    // yields an empty string when fewer appear, so a missing layout fails the comparison.
    const qsizetype linesBefore = LogTexts().size();

    RunTreeCommand({c.point}, c.command);

    CPunct &point = PointNamed(Root(), c.point);
    EXPECT_EQ(Root().m_CurPunct, &point);
    EXPECT_EQ(point.m_ByProvider, c.byProvider);
    EXPECT_EQ(point.m_TwoCol, c.twoColumns);
    EXPECT_TRUE(point.m_Valid);
    EXPECT_EQ(LogTexts().mid(linesBefore).value(1), c.firstLine(width, height));

    // What the table paints is the point laid out in the tree's order for
    // the table's client size.
    ReferenceLayout reference(kStations);
    // The reference is laid out on its own from the same document, in the same mode and size. The
    // table's paint calls must equal its calls one for one.
    reference.Draw(c.point, c.mode, width, height);
    const std::vector<SurfaceCall> painted = TablePaint();
    EXPECT_FALSE(painted.empty());
    EXPECT_EQ(painted, PaintCalls(*reference.structure.root, width, height));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DrawCommands,
    ::testing::Values(
        DrawCase{"ByStreets", CommandId::DrawByStreets, kNorth, LayoutMode::Streets, false, false,
                 [](int w, int h) { return QStringLiteral("RePlaseTab 1 aSizeWin (%1,%2) Север").arg(w).arg(h); }},
        DrawCase{"TwoColumns", CommandId::DrawTwoColumns, kNorth, LayoutMode::TwoColumns, false, true,
                 [](int w, int h) {
                     // Two columns halve the width and scale the height by 1950/1000 in integer
                     // arithmetic: a table of 800 by 600 logs (400,1170).
                     return QStringLiteral("RePlaseTab 1 aSizeWin (%1,%2) Север").arg(w / 2).arg(h * 1950 / 1000);
                 }},
        DrawCase{"ByController", CommandId::DrawByController, kSouth, LayoutMode::Controller, true, false,
                 [](int w, int h) { return QStringLiteral("AllProvider::RePlaseTab 1 aSizeWin (%1,%2) ").arg(w).arg(h); }}),
    CaseName<DrawCase>);

TEST_F(TreeCommands, DrawCommandsRepaintTheTable)
{
    StartWithStations();
    int paints = 0;
    // A local event filter counts the paint events that reach the table. Returning false lets each
    // paint go through.
    struct PaintCounter : QObject
    {
        int &count;
        explicit PaintCounter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } counter(paints);
    Table().installEventFilter(&counter);
    Settle();
    // The count is reset after Settle, so paints from start-up are not counted.
    paints = 0;

    RunTreeCommand({kNorth}, CommandId::DrawByStreets);
    Settle();
    EXPECT_GT(paints, 0);
    // The real paint fitted the labels.
    EXPECT_FALSE(PointNamed(Root(), kNorth).m_FitLabels);
    // The filter is removed before counter goes out of scope.
    Table().removeEventFilter(&counter);
}

TEST_F(TreeCommands, DrawCommandsOnOtherNodesDoNothing)
{
    StartWithStations();
    const qsizetype linesBefore = LogTexts().size();
    // Draw commands on a street or a house, and with no current item, must neither make a point
    // current nor log anything.
    for (const QStringList &path : {QStringList{kNorth, QStringLiteral("ул. Тихая")},
                                    QStringList{kNorth, QStringLiteral("ул. Тихая"), QStringLiteral("д.2")}}) {
        for (CommandId command : {CommandId::DrawByStreets, CommandId::DrawTwoColumns, CommandId::DrawByController})
            RunTreeCommand(path, command);
    }
    // With no current item, RunCommand has no node to act on.
    Tree().setCurrentItem(nullptr);
    Tree().RunCommand(CommandId::DrawByStreets);
    EXPECT_EQ(Root().m_CurPunct, nullptr);
    EXPECT_EQ(LogTexts().size(), linesBefore);
}

// --- colour commands ---------------------------------------------------------------------------

TEST_F(TreeCommands, PointBackgroundDrawsAPointNeverDrawnByStreets)
{
    StartWithStations();
    // The queued answer is what the colour dialog returns, and m_Initials collects the colour each
    // dialog opened with.
    m_Colours.Answer(0x336699);

    RunTreeCommand({kNorth}, CommandId::PointBackground);

    CPunct &north = PointNamed(Root(), kNorth);
    // The dialog opens with white, the point's background before the change.
    EXPECT_EQ(m_Colours.m_Initials, std::vector<Colour>{0xFFFFFF});
    EXPECT_EQ(north.FonGrp, 0x336699u);
    EXPECT_EQ(Root().m_CurPunct, &north);
    EXPECT_FALSE(north.m_ByProvider);
    EXPECT_FALSE(north.m_TwoCol);
    EXPECT_TRUE(north.m_Valid);
    // Exactly one layout is logged: the colour command drew the point by streets itself, without a
    // separate draw command.
    EXPECT_EQ(LayoutStarts().size(), 1);
    const std::vector<SurfaceCall> painted = TablePaint();
    ASSERT_FALSE(painted.empty());
    // The first fill covers the table's whole client rectangle in the chosen colour.
    EXPECT_EQ(FirstFill(painted), SurfaceCall::Fill({0, 0, Table().width(), Table().height()}, 0x336699));
}

TEST_F(TreeCommands, PointBackgroundKeepsTheModeThePointWasLastDrawnIn)
{
    StartWithStations();
    // South is drawn by controller and then North by streets, so South is no longer current when
    // its background changes.
    RunTreeCommand({kSouth}, CommandId::DrawByController);
    RunTreeCommand({kNorth}, CommandId::DrawByStreets);
    const qsizetype linesBefore = LogTexts().size();
    m_Colours.Answer(0x224466);

    RunTreeCommand({kSouth}, CommandId::PointBackground);

    CPunct &south = PointNamed(Root(), kSouth);
    EXPECT_EQ(Root().m_CurPunct, &south);
    EXPECT_TRUE(south.m_ByProvider);
    // The controller layout line shows that South kept the mode it was last drawn in.
    EXPECT_EQ(LogTexts().mid(linesBefore).value(1),
              QStringLiteral("AllProvider::RePlaseTab 1 aSizeWin (%1,%2) ").arg(Table().width()).arg(Table().height()));
    const std::vector<SurfaceCall> painted = TablePaint();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front().colour, 0x224466u);
    QStringList captions;
    for (const SurfaceCall &call : painted)
        if (call.kind == SurfaceCall::Kind::DrawText)
            captions.append(call.text);
    // The painted captions are the controller layout's texts, in paint order.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1:2:3"), QStringLiteral("1:2:14"), QStringLiteral("Pro")}));
}

TEST_F(TreeCommands, AllStreetsBackgroundColoursEveryStreetOfThePoint)
{
    StartWithStations();
    CPunct &north = PointNamed(Root(), kNorth);
    // North's background is set beforehand, so the test can see the dialog opening with it.
    north.FonGrp = 0xDDEEFF;
    m_Colours.Answer(0x80C080);

    RunTreeCommand({kNorth}, CommandId::AllStreetsBackground);

    // The dialog starts from the point's background, which itself stays unchanged. Only North's
    // streets take the answer, while South's streets stay white.
    EXPECT_EQ(m_Colours.m_Initials, std::vector<Colour>{0xDDEEFF});
    EXPECT_EQ(north.FonGrp, 0xDDEEFFu);
    for (CStreet *street : ChildrenAs<CStreet>(north))
        EXPECT_EQ(street->m_Color, 0x80C080u) << street->m_Name.toStdString();
    for (CStreet *street : ChildrenAs<CStreet>(PointNamed(Root(), kSouth)))
        EXPECT_EQ(street->m_Color, 0xFFFFFFu);
    EXPECT_EQ(Root().m_CurPunct, &north);
    const std::vector<SurfaceCall> painted = TablePaint();
    bool framed = false;
    for (const SurfaceCall &call : painted) {
        // Every rounded rectangle painted must be in the new street colour, and at least one must
        // be painted.
        if (call.kind == SurfaceCall::Kind::RoundRect) {
            EXPECT_EQ(call.colour, 0x80C080u);
            framed = true;
        }
    }
    EXPECT_TRUE(framed);
}

TEST_F(TreeCommands, StreetBackgroundColoursThatStreetStartingFromItsColour)
{
    StartWithStations();
    RunTreeCommand({kNorth}, CommandId::DrawByStreets);
    // Two answers are queued, one for each of the two runs below, taken in order.
    m_Colours.Answer(0x4080FF);
    m_Colours.Answer(0x2040A0);
    const QStringList tikhaya{kNorth, QStringLiteral("ул. Тихая")};

    RunTreeCommand(tikhaya, CommandId::StreetBackground);
    RunTreeCommand(tikhaya, CommandId::StreetBackground);

    CPunct &north = PointNamed(Root(), kNorth);
    // The second dialog opens with the colour the first run set, so a street's dialog starts from
    // that street's current colour.
    EXPECT_EQ(m_Colours.m_Initials, (std::vector<Colour>{0xFFFFFF, 0x4080FF}));
    EXPECT_EQ(StreetNamed(north, QStringLiteral("ул. Тихая")).m_Color, 0x2040A0u);
    EXPECT_EQ(StreetNamed(north, QStringLiteral("Ул. Якорная")).m_Color, 0xFFFFFFu);
    EXPECT_EQ(Root().m_CurPunct, &north);
    // One layout comes from DrawByStreets and one from each colour change, making three.
    EXPECT_EQ(LayoutStarts().size(), 3);
}

// One case for each colour command, answered either with black or with a cancel.
struct RefusedCase
{
    std::string name;
    QStringList item;
    CommandId command;
    std::optional<Colour> answer; // black, or cancelled
    // Cases print as their names (CTest shows the print in the test name).
    friend void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }
};

class RefusedColours : public TreeCommands, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedColours, ChangeNothing)
{
    const RefusedCase &c = GetParam();
    StartWithStations();
    // South is drawn first, so it is current. A refused answer must leave it current and leave
    // every colour white.
    RunTreeCommand({kSouth}, CommandId::DrawByStreets);
    const qsizetype linesBefore = LogTexts().size();
    m_Colours.Answer(c.answer);

    RunTreeCommand(c.item, c.command);

    // The dialog opened exactly once, so the refusal came from the answer and not from the command
    // being skipped.
    EXPECT_EQ(m_Colours.m_Initials.size(), 1u);
    EXPECT_EQ(Root().m_CurPunct, &PointNamed(Root(), kSouth));
    for (CPunct *point : ChildrenAs<CPunct>(Root())) {
        EXPECT_EQ(point->FonGrp, 0xFFFFFFu);
        for (CStreet *street : ChildrenAs<CStreet>(*point))
            EXPECT_EQ(street->m_Color, 0xFFFFFFu);
    }
    // No new log line means nothing was laid out again.
    EXPECT_EQ(LogTexts().size(), linesBefore);
    // Black is refused with a single warning, while a cancel closes without any message.
    if (c.answer) {
        ASSERT_EQ(m_Presenter.m_Messages.size(), 1u);
        EXPECT_EQ(m_Presenter.m_Messages[0].first, MessagePresenter::Icon::Warning);
        EXPECT_EQ(m_Presenter.m_Messages[0].second, kBlackRefused);
    } else {
        EXPECT_TRUE(m_Presenter.m_Messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedColours,
    ::testing::Values(RefusedCase{"PointBlack", {kNorth}, CommandId::PointBackground, Colour{0}},
                      RefusedCase{"PointCancelled", {kNorth}, CommandId::PointBackground, std::nullopt},
                      RefusedCase{"AllStreetsBlack", {kNorth}, CommandId::AllStreetsBackground, Colour{0}},
                      RefusedCase{"AllStreetsCancelled", {kNorth}, CommandId::AllStreetsBackground, std::nullopt},
                      RefusedCase{"StreetBlack", {kSouth, QStringLiteral("ул. Садовая")}, CommandId::StreetBackground,
                                  Colour{0}},
                      RefusedCase{"StreetCancelled", {kSouth, QStringLiteral("ул. Садовая")},
                                  CommandId::StreetBackground, std::nullopt}),
    CaseName<RefusedCase>);

// Colour commands on a node of the wrong kind open no dialog and make no point current.
TEST_F(TreeCommands, ColourCommandsOnTheWrongKindOfNodeAskNothing)
{
    StartWithStations();
    RunTreeCommand({kNorth, QStringLiteral("ул. Тихая")}, CommandId::PointBackground);
    RunTreeCommand({kNorth, QStringLiteral("ул. Тихая")}, CommandId::AllStreetsBackground);
    RunTreeCommand({kNorth}, CommandId::StreetBackground);
    RunTreeCommand({kNorth, QStringLiteral("ул. Тихая"), QStringLiteral("д.2")}, CommandId::StreetBackground);
    EXPECT_TRUE(m_Colours.m_Initials.empty());
    EXPECT_EQ(Root().m_CurPunct, nullptr);
}

} // namespace
