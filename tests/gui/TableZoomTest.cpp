// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The table as a pane to scroll and zoom, and as a place to choose nodes in:
// zoom keys and wheel, scroll bars and page keys, the zoom a large point
// needs, clicks and arrow keys selecting in the tree, and the controller
// layout's tooltips and menus.

#include "model/NodeKind.h"
#include "model/ResString.h"
#include "shell/CMainFrame.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/PaintedRegions.h"
#include "views/CKorvixView.h"
#include "views/CStructView.h"
#include "views/TablePane.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>

namespace {

const QString kNorth = QStringLiteral("Север");
const QString kSouth = QStringLiteral("Юг");

class TableZoom : public WindowTest
{
protected:
    TablePane &Pane() const { return *Frame().findChild<TablePane *>(QStringLiteral("tablePane")); }
    QString StatusText() const { return Frame().findChild<QLabel *>(QStringLiteral("tableStatus"))->text(); }
    CPunct &North() const { return PointNamed(Root(), kNorth); }

    // The table's size for the pane at a zoom.
    QSize CanvasAt(int zoom) const
    {
        const QSize pane = Pane().maximumViewportSize();
        return QSize(pane.width() * zoom / 100, pane.height() * zoom / 100);
    }

    // Starts with the stations file and draws Север by streets, zoomed in
    // two steps with the keys.
    void DrawNorthAt150()
    {
        StartWithStations();
        RunTreeCommand({kNorth}, CommandId::DrawByStreets);
        Settle();
        Key(Qt::Key_Plus, Qt::ControlModifier);
        Key(Qt::Key_Plus, Qt::ControlModifier);
        ASSERT_EQ(Table().Zoom(), 150);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&Table(), static_cast<Qt::Key>(key), modifiers);
        Settle();
    }

    void Wheel(const QPoint &at, int delta, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent wheel(at, Table().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Table(), &wheel);
        Settle();
    }

    const CNodeB *TreeSelection() const { return CStructView::NodeOf(Tree().currentItem()); }
};

// Every lift's tile lies inside the table, and is at least 8 pixels on each side.
void ExpectAllTilesInside(const CPunct &point, const QSize &table)
{
    for (const CLiftB *lift : point.m_Lifts) {
        const Rect &r = static_cast<const CLift *>(lift)->m_Rect;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= table.width() && r.bottom <= table.height())
            << lift->ID.toStdString();
        EXPECT_GE(r.right - r.left, 8);
        EXPECT_GE(r.bottom - r.top, 8);
    }
}

TEST_F(TableZoom, KeysZoomInStepsAndBackToTheFit)
{
    StartWithStations();
    RunTreeCommand({kNorth}, CommandId::DrawByStreets);
    Settle();
    EXPECT_EQ(Table().Zoom(), 100);
    EXPECT_EQ(Table().size(), CanvasAt(100));
    EXPECT_FALSE(Pane().verticalScrollBar()->isVisible());
    const Size fitted = North().m_SizeLiftTab;

    struct Step
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int zoom;
    };
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 125},  {Qt::Key_Equal, Qt::ControlModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier, 200},  {Qt::Key_Plus, Qt::ControlModifier, 300},
        {Qt::Key_Minus, Qt::ControlModifier, 200}, {Qt::Key_0, Qt::ControlModifier, 100},
        {Qt::Key_Minus, Qt::ControlModifier, 100},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.zoom);
        Key(step.key, step.modifiers);
        EXPECT_EQ(Table().Zoom(), step.zoom);
        EXPECT_EQ(Table().size(), CanvasAt(step.zoom));
        EXPECT_TRUE(North().m_Valid);
        EXPECT_TRUE(StatusText().contains(QStringLiteral("%1%").arg(step.zoom))) << StatusText().toStdString();
        EXPECT_TRUE(StatusText().contains(kNorth));
        EXPECT_EQ(Pane().verticalScrollBar()->maximum() > 0, step.zoom > 100);
        ExpectAllTilesInside(North(), Table().size());
    }
    // Back at 100 % the layout is the fitted one again.
    EXPECT_EQ(North().m_SizeLiftTab, fitted);
    EXPECT_FALSE(Table().AutomaticZoom());
}

TEST_F(TableZoom, ViewMenuAndContextMenuHoldTheZoomCommands)
{
    StartWithStations();
    QStringList viewTexts;
    for (QAction *menu : Frame().menuBar()->actions()) {
        if (menu->menu() && menu->menu()->actions().contains(Table().ZoomActions().first()))
            for (QAction *action : menu->menu()->actions())
                viewTexts.append(action->text());
    }
    EXPECT_TRUE(viewTexts.contains(LoadResString(TextId::ZoomInMenuText)));
    EXPECT_TRUE(viewTexts.contains(LoadResString(TextId::ZoomOutMenuText)));
    EXPECT_TRUE(viewTexts.contains(LoadResString(TextId::ZoomFitMenuText)));

    RunTreeCommand({kNorth}, CommandId::DrawByStreets);
    Settle();
    // The View menu's action zooms as the key does.
    Table().ZoomActions().first()->trigger();
    Settle();
    EXPECT_EQ(Table().Zoom(), 125);
}

TEST_F(TableZoom, ZoomIsKeptPerPointAndThroughAReload)
{
    ASSERT_NO_FATAL_FAILURE(DrawNorthAt150());

    RunTreeCommand({kSouth}, CommandId::DrawByStreets);
    Settle();
    EXPECT_EQ(Table().Zoom(), 100);
    RunTreeCommand({kNorth}, CommandId::DrawTwoColumns);
    Settle();
    EXPECT_EQ(Table().Zoom(), 150);

    // F5 reads the file again and draws the same point, at its zoom.
    const CPunct *before = Root().m_CurPunct;
    QTest::keyClick(&Tree(), Qt::Key_F5);
    Settle();
    ASSERT_NE(Root().m_CurPunct, before);
    EXPECT_EQ(Root().m_CurPunct, &North());
    EXPECT_EQ(Table().Zoom(), 150);
    EXPECT_EQ(Table().size(), CanvasAt(150));
}

// Ctrl+wheel zooms about the pointer: the part of the table under it stays
// there. The wheel alone scrolls; so do the page keys.
TEST_F(TableZoom, WheelZoomsAboutThePointerAndScrolls)
{
    ASSERT_NO_FATAL_FAILURE(DrawNorthAt150());

    // A point of the table two thirds across and down the visible part.
    QScrollBar *vertical = Pane().verticalScrollBar();
    QScrollBar *horizontal = Pane().horizontalScrollBar();
    vertical->setValue(vertical->maximum() / 2);
    horizontal->setValue(horizontal->maximum() / 3);
    Settle();
    const QPoint onPane(Pane().viewport()->width() * 2 / 3, Pane().viewport()->height() * 2 / 3);
    const QPoint at = Table().mapFrom(Pane().viewport(), onPane);
    const double partX = double(at.x()) / Table().width();
    const double partY = double(at.y()) / Table().height();

    Wheel(at, 120, Qt::ControlModifier);
    EXPECT_EQ(Table().Zoom(), 200);
    const QPoint after = Table().mapFrom(Pane().viewport(), onPane);
    EXPECT_NEAR(double(after.x()) / Table().width(), partX, 0.01);
    EXPECT_NEAR(double(after.y()) / Table().height(), partY, 0.01);

    // Half a notch does nothing yet; the other half zooms out.
    Wheel(after, -60, Qt::ControlModifier);
    EXPECT_EQ(Table().Zoom(), 200);
    Wheel(after, -60, Qt::ControlModifier);
    EXPECT_EQ(Table().Zoom(), 150);

    // The wheel alone scrolls the pane.
    vertical->setValue(0);
    Settle();
    QWheelEvent wheel(QPointF(10, 10), Pane().viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Pane().viewport(), &wheel);
    Settle();
    EXPECT_GT(vertical->value(), 0);
    EXPECT_EQ(Table().Zoom(), 150);

    Key(Qt::Key_End);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    Key(Qt::Key_PageUp);
    EXPECT_EQ(vertical->value(), std::max(0, vertical->maximum() - vertical->pageStep()));
    Key(Qt::Key_Home);
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(vertical->value(), std::min(vertical->maximum(), vertical->pageStep()));
}

// A point that does not fit the pane with tiles of 8 pixels is shown at the
// smallest zoom that does, and the status bar says so.
TEST_F(TableZoom, LargePointTakesTheSmallestZoomThatShowsIt)
{
    QByteArray streets;
    int id = 1;
    for (int s = 0; s < 40; ++s) {
        streets += "<STREET Name=\"ул. " + QByteArray::number(s) + "\">";
        for (int h = 0; h < 10; ++h) {
            streets += "<HOME Name=\"д." + QByteArray::number(h) + "\">";
            for (int l = 0; l < 8; ++l, ++id)
                streets += "<LIFT Name=\"" + QByteArray::number(l) + "\" ID=\"" + QByteArray::number(id) + "\"/>";
            streets += "</HOME>";
        }
        streets += "</STREET>";
    }
    const QString file =
        WriteFile(QStringLiteral("big.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?><PULT><DISP Name=\"Большой\">"
                                                 + streets + "</DISP></PULT>");
    ASSERT_TRUE(Start({file}));
    Frame().resize(640, 480);
    Settle();
    RunTreeCommand({QStringLiteral("Большой")}, CommandId::DrawByStreets);
    Settle();
    CPunct &point = PointNamed(Root(), QStringLiteral("Большой"));
    const QSize pane = Pane().maximumViewportSize();
    EXPECT_TRUE(point.m_Valid);
    EXPECT_TRUE(Table().AutomaticZoom());
    EXPECT_GT(Table().Zoom(), 100);
    EXPECT_EQ(Table().size(), CanvasAt(Table().Zoom()));
    EXPECT_EQ(StatusText(), LoadResString(TextId::TableStatusAutomaticZoom)
                                .arg(point.m_Name, LoadResString(TextId::ModeStreetsName))
                                .arg(Table().Zoom()));
    ExpectAllTilesInside(point, Table().size());
    // Neither the pane nor a zoom 5 % smaller shows it.
    const int automatic = Table().Zoom();
    EXPECT_FALSE(point.RePlaseTab(pane.width(), pane.height()));
    EXPECT_FALSE(point.RePlaseTab(pane.width() * (automatic - 5) / 100, pane.height() * (automatic - 5) / 100));
    Table().ReLayout();
    EXPECT_TRUE(point.m_Valid);

    // Zooming out stops at that zoom; zooming in leaves it.
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Table().Zoom(), automatic);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(Table().Zoom(), automatic);
    EXPECT_FALSE(Table().AutomaticZoom());
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Table().Zoom(), automatic);
    EXPECT_TRUE(Table().AutomaticZoom());
}

// A click selects in the tree what it hits: a caption its street, a house
// cell its house, a tile its lift. The arrow keys walk the tiles in reading
// order, and the tree follows.
TEST_F(TableZoom, ClicksAndArrowKeysSelectInTheTree)
{
    StartWithStations();
    RunTreeCommand({kNorth}, CommandId::DrawByStreets);
    Settle();
    const CStreet &tikhaya = StreetNamed(North(), QStringLiteral("ул. Тихая"));
    const CHome &house = HomeNamed(tikhaya, QStringLiteral("д.2"));
    const CLift &lift = LiftWithId(Root(), QStringLiteral("12"));
    const std::pair<Rect, const CNodeB *> clicks[] = {
        {tikhaya.m_RectName, &tikhaya}, {house.m_Rect, &house}, {lift.m_Rect, &lift}};
    for (const auto &[place, node] : clicks) {
        QTest::mouseClick(&Table(), Qt::LeftButton, Qt::NoModifier, Centre(place));
        Settle();
        EXPECT_EQ(TreeSelection(), node) << node->m_Name.toStdString();
        EXPECT_EQ(Table().MarkedNode(), node);
    }

    // The places of the table in reading order: each street's caption,
    // then each house's cell followed by its tiles.
    std::vector<const CNodeB *> order;
    for (const CStreet *street : ChildrenAs<CStreet>(North())) {
        bool gap = false;
        if (street->GetTileWidth(gap) == 0)
            continue;
        order.push_back(street);
        for (const CHome *home : ChildrenAs<CHome>(*street)) {
            if (home->m_Children.empty())
                continue;
            order.push_back(home);
            for (const CLift *l : ChildrenAs<CLift>(*home))
                order.push_back(l);
        }
    }
    ASSERT_GE(order.size(), 6u);
    Table().setFocus();
    QTest::mouseClick(&Table(), Qt::LeftButton, Qt::NoModifier, Centre(tikhaya.m_RectName));
    Settle();
    ASSERT_EQ(TreeSelection(), order[0]);
    for (std::size_t i = 1; i < order.size(); ++i) {
        Key(Qt::Key_Right);
        EXPECT_EQ(TreeSelection(), order[i]) << i;
    }
    Key(Qt::Key_Right); // past the last place: it stays
    EXPECT_EQ(TreeSelection(), order.back());
    Key(Qt::Key_Left);
    EXPECT_EQ(TreeSelection(), order[order.size() - 2]);
    EXPECT_TRUE(Table().hasFocus());

    // Up and down go to the nearest place of the row above or below.
    Key(Qt::Key_Home);
    QTest::mouseClick(&Table(), Qt::LeftButton, Qt::NoModifier, Centre(house.m_Rect));
    Settle();
    Key(Qt::Key_Up);
    EXPECT_EQ(TreeSelection(), &tikhaya);
    Key(Qt::Key_Down);
    const CNodeB *below = TreeSelection();
    ASSERT_NE(below, nullptr);
    ASSERT_NE(below, &tikhaya);
    const Rect place = below->GetKind() == NodeKind::Home ? static_cast<const CHome *>(below)->m_Rect
                                                          : static_cast<const CLift *>(below)->m_Rect;
    EXPECT_EQ(place.top, house.m_Rect.top);
}

// Points on the four sides of the frame the focus draws around `seen`.
QList<QPoint> FrameSides(const QRect &seen)
{
    const QRect frame = seen.adjusted(1, 1, -1, -1);
    const QPoint centre = frame.center();
    return {{centre.x(), frame.top()}, {centre.x(), frame.bottom()}, {frame.left(), centre.y()},
            {frame.right(), centre.y()}};
}

// With nothing marked, the focus is a frame around what is seen. Its pixels
// move with the table when it scrolls and stay when a click marks a tile:
// where it was drawn is painted again, wherever that now shows.
TEST_F(TableZoom, FocusFrameIsPaintedAwayWhereItWas)
{
    DrawNorthAt150();
    Table().setFocus();
    Settle();
    ASSERT_TRUE(Table().hasFocus());
    ASSERT_TRUE(Table().MarkedRect().isEmpty());
    const auto seen = [&] { return Table().visibleRegion().boundingRect(); };

    struct Move
    {
        const char *what;
        std::function<void()> make;
    };
    const Move moves[] = {
        {"a scroll down", [&] { Pane().verticalScrollBar()->setValue(Pane().verticalScrollBar()->value() + 40); }},
        {"a scroll right",
         [&] { Pane().horizontalScrollBar()->setValue(Pane().horizontalScrollBar()->value() + 40); }},
        {"a click on a tile", [&] {
             const CLift &lift = LiftWithId(Root(), QStringLiteral("12"));
             QTest::mouseClick(&Table(), Qt::LeftButton, Qt::NoModifier, Centre(lift.m_Rect));
         }},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.what);
        const QRect before = seen();
        PaintedRegions painted(Table());
        move.make();
        Settle();
        ASSERT_TRUE(seen() != before || !Table().MarkedRect().isEmpty());
        for (const QPoint &side : FrameSides(before)) {
            if (seen().contains(side)) {
                EXPECT_TRUE(painted.painted.contains(side)) << side.x() << ',' << side.y();
            }
        }
    }
}

// By controller, the table answers with its own groups and tiles: a tile
// names its lift and group, the group's caption the group; where a street
// caption lay before, nothing is found; the menu has no street colours.
TEST_F(TableZoom, ControllerModeAnswersWithItsOwnGroups)
{
    StartWithStations();
    RunTreeCommand({kSouth}, CommandId::DrawByStreets);
    Settle();
    const CStreet &street = StreetNamed(PointNamed(Root(), kSouth), QStringLiteral("ул. Садовая"));
    const QPoint captionBefore = Centre(street.m_RectName);
    RunTreeCommand({kSouth}, CommandId::DrawByController);
    Settle();

    const CLift &lift = LiftWithId(Root(), QStringLiteral("501"));
    EXPECT_EQ(TooltipAt(Centre(lift.m_Rect)),
              CKorvixView::TooltipText(lift) + u'\n' + LoadResString(TextId::TooltipLiftGroup).arg(QStringLiteral("1:2:3")));
    const CLift &pro = LiftWithId(Root(), QStringLiteral("503"));
    EXPECT_EQ(TooltipAt(Centre(pro.m_Rect)),
              CKorvixView::TooltipText(pro) + u'\n' + LoadResString(TextId::TooltipLiftGroup).arg(QStringLiteral("Pro")));

    for (const auto &[key, group] : PointNamed(Root(), kSouth).m_AllProvider.m_Providers) {
        const std::optional<QString> tip = TooltipAt(Centre(group->m_RectName));
        EXPECT_EQ(tip, LoadResString(TextId::TooltipGroupCaption).arg(group->GetName()).arg(group->m_Lifts.size()));
    }
    const std::optional<QString> old = TooltipAt(captionBefore);
    EXPECT_FALSE(old && old->contains(street.m_Name)) << old->toStdString();

    EXPECT_EQ(Table().ContextMenuCommands(Centre(lift.m_Rect)), QList<CommandId>{CommandId::PointBackground});
    EXPECT_EQ(Table().ContextMenuCommands(captionBefore), QList<CommandId>{CommandId::PointBackground});
    QPoint at;
    EXPECT_EQ(Table().KeyboardMenuCommands(&at), QList<CommandId>{CommandId::PointBackground});

    // A click on a tile selects its lift.
    QTest::mouseClick(&Table(), Qt::LeftButton, Qt::NoModifier, Centre(lift.m_Rect));
    Settle();
    EXPECT_EQ(TreeSelection(), &lift);
}

} // namespace
