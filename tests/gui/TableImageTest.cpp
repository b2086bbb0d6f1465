// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The kept picture of the table, copied onto a window's exposed parts: the
// same pixels wherever the pane lies in the window and whatever part of it
// is exposed, and nothing written outside that part.

#include "layout/CPunct.h"
#include "layout/DrawCommand.h"
#include "layout/HeadlessTree.h"
#include "tests/gui/ExposedPainting.h"
#include "tests/support/Printing.h"
#include "tests/support/StructureLookup.h"
#include "tests/support/StructureText.h"
#include "views/TableImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

const QByteArray kPoint = R"(<DISP Name="П">
  <STREET Name="ул. Береговая">
    <HOME Name="д.1"><LIFT Name="Л1"/><LIFT Name="Л2"/><LIFT Name="Л3"/></HOME>
    <HOME Name="д.2"><LIFT Name="Л1"/></HOME>
  </STREET>
  <STREET Name="ул. Тихая"><HOME Name="д.Корпус 12"><LIFT Name="Л1"/><LIFT Name="Л2"/></HOME></STREET>
</DISP>)";

// A pane that shows the kept picture of its table on every paint. With a
// clip of its own the painter never copies directly, which gives the
// reference.
class KeptTableWidget : public QWidget
{
public:
    explicit KeptTableWidget(CRoot &root)
        : m_Root(root)
    {
    }

    bool withOwnClip = false;
    // Copies the whole pane whatever was exposed, as a careless caller would.
    bool wholePane = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        if (withOwnClip)
            painter.setClipRect(rect());
        ASSERT_TRUE(m_Table.Update(m_Root, size(), 1.0, 96));
        if (wholePane) {
            m_Table.Draw(painter, rect());
            return;
        }
        for (const QRect &exposed : event->region())
            m_Table.Draw(painter, exposed);
    }

private:
    CRoot &m_Root;
    TableImage m_Table;
};

struct ExposeCase
{
    std::string name;
    QPoint offset;
    QRegion exposed;
    bool wholePane = false;
    friend void PrintTo(const ExposeCase &c, std::ostream *os) { *os << c.name; }
};

using KeptPicture = ::testing::TestWithParam<ExposeCase>;

TEST_P(KeptPicture, IsCopiedWhereExposedAtThePanesPlace)
{
    const ExposeCase &c = GetParam();
    TestStructure s;
    s.Load(PultDocument(kPoint));
    HeadlessTree tree;
    tree.Fill(*s.root);
    CPunct &point = PointNamed(*s.root, QStringLiteral("П"));
    s.root->m_CurPunct = &point;
    SetLayoutMode(point, LayoutMode::Streets);
    ASSERT_TRUE(point.RePlaseTab(160, 100));

    KeptTableWidget widget(*s.root);
    widget.resize(160, 100);
    widget.wholePane = c.wholePane;
    EXPECT_TRUE(PaintsAsItsPainterWhereExposed(
        widget, [&](bool withOwnClip) { widget.withOwnClip = withOwnClip; }, c.offset, c.exposed, QSize(200, 130)));
}

INSTANTIATE_TEST_SUITE_P(
    Exposes, KeptPicture,
    ::testing::Values(ExposeCase{"WholeAtTheOrigin", {0, 0}, QRegion(0, 0, 160, 100)},
                      ExposeCase{"WholeAtAnOffset", {13, 7}, QRegion(0, 0, 160, 100)},
                      ExposeCase{"PartAtTheOrigin", {0, 0}, QRegion(30, 20, 70, 40)},
                      ExposeCase{"PartAtAnOffset", {13, 7}, QRegion(30, 20, 70, 40)},
                      ExposeCase{"TwoParts", {5, 3}, QRegion(10, 10, 30, 20) + QRegion(100, 60, 40, 30)},
                      ExposeCase{"WholePaneCopiedPartExposed", {13, 7}, QRegion(30, 20, 70, 40), true}),
    CaseName<ExposeCase>);

} // namespace
