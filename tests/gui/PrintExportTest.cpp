// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The table on paper and in files from the window: the commands follow the
// drawn point, the print preview is Qt's, in Russian, and an SVG export cuts
// every label to its cell by itself.

#include "tests/gui/GuiTestSupport.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CPunct.h"
#include "layout/CStreet.h"
#include "shell/CMainFrame.h"
#include "shell/CommandActions.h"
#include "shell/TablePrinting.h"
#include "shell/ToolbarManager.h"
#include "views/CKorvixView.h"
#include "views/CommandId.h"
#include "views/PaperTable.h"
#include "views/TableExport.h"
#include "views/TablePainter.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Labels too long for their cells, and a street name too long for its caption.
const QByteArray kLongNames = PultDocument(R"(
  <DISP Name="Длинные">
    <STREET Name="ул. Необыкновенно длинная улица имени первооткрывателя полярных земель">
      <HOME Name="д. 123 корпус 4 строение 15 подъезд 2"><LIFT Name="П1" ID="1"/><LIFT Name="П2" ID="2"/></HOME>
      <HOME Name="д.7"><LIFT Name="П1" ID="3"/></HOME>
      <HOME Name="д. 9 корпус 1"><LIFT Name="П1" ID="4"/><LIFT Name="П2" ID="5"/><LIFT Name="П3" ID="6"/></HOME>
    </STREET>
    <STREET Name="ул. Короткая">
      <HOME Name="д.1"><LIFT Name="П1" ID="7"/></HOME>
    </STREET>
  </DISP>)");

class PrintExport : public WindowTest
{
protected:
    TablePrinting &Printing() const { return *Frame().findChild<TablePrinting *>(); }
    QAction &Command(CommandId id) const { return *Frame().Commands().Action(id); }
    // Every lift's tile of the drawn point, in order.
    std::vector<Rect> LiftRects() const
    {
        std::vector<Rect> rects;
        for (CStreet *street : ChildrenAs<CStreet>(*Root().m_CurPunct))
            for (CHome *home : ChildrenAs<CHome>(*street))
                for (CLift *lift : ChildrenAs<CLift>(*home))
                    rects.push_back(lift->m_Rect);
        return rects;
    }
    // Runs `act` (which opens a modal dialog) and, while the dialog's loop
    // runs, `inspect` on the first visible top-level widget of type T, every
    // 50 ms until it returns true (then the dialog is rejected) or 10 s pass.
    template <typename T>
    void WithDialog(const std::function<void()> &act, const std::function<bool(T &)> &inspect)
    {
        QTimer poll;
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<T *>(widget);
                if (dialog && dialog->isVisible() && (inspect(*dialog) || tries > 200)) {
                    poll.stop();
                    dialog->reject();
                    return;
                }
            }
            // Another dialog than the one awaited would block the test forever.
            if (++tries > 400) {
                poll.stop();
                ADD_FAILURE() << "the awaited dialog did not come";
                if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    modal->reject();
            }
        });
        poll.start(50);
        act();
        poll.stop();
    }
};

// A text of an SVG file where the generator put it, and its font.
struct SvgText
{
    QString text;
    QPointF baseline;
    QFont font;
};

// The texts, with the translations of the groups around them; false when
// the file is not well-formed.
bool ReadSvgTexts(const QByteArray &svg, std::vector<SvgText> &texts)
{
    QXmlStreamReader reader(svg);
    std::vector<QPointF> offsets{QPointF()};
    static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("g")) {
            QPointF offset = offsets.back();
            const QRegularExpressionMatch m = matrix.match(reader.attributes().value(QLatin1String("transform")).toString());
            if (m.hasMatch()) {
                const QStringList values = m.captured(1).split(u',');
                if (values.size() == 6)
                    offset += QPointF(values[4].toDouble(), values[5].toDouble());
            }
            offsets.push_back(offset);
        } else if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
            offsets.pop_back();
        } else if (reader.isStartElement() && reader.name() == QLatin1String("text")) {
            const QXmlStreamAttributes a = reader.attributes();
            SvgText text;
            text.baseline = offsets.back()
                + QPointF(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
            text.font = QFont(a.value(QLatin1String("font-family")).toString());
            text.font.setPixelSize(qRound(a.value(QLatin1String("font-size")).toDouble()));
            text.font.setWeight(static_cast<QFont::Weight>(a.value(QLatin1String("font-weight")).toInt()));
            text.font.setKerning(false);
            text.text = reader.readElementText();
            if (!text.text.isEmpty())
                texts.push_back(text);
        }
    }
    return !reader.hasError();
}

} // namespace

TEST_F(PrintExport, CommandsAreEnabledExactlyWhileAPointIsDrawn)
{
    StartWithStations();
    const QList<CommandId> commands{CommandId::FilePrint, CommandId::FilePrintPreview, CommandId::FileExport};
    for (CommandId id : commands)
        EXPECT_FALSE(Command(id).isEnabled()) << id;
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    Settle();
    for (CommandId id : commands)
        EXPECT_TRUE(Command(id).isEnabled()) << id;
    // The toolbar's button is the same command.
    QWidget *button = Frame().Toolbars().StandardToolbar()->widgetForAction(&Command(CommandId::FilePrint));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(Command(CommandId::FilePrint).shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_P)));

    ASSERT_TRUE(Frame().OpenFile(WriteFile(QStringLiteral("bad.xml"), kMalformed)));
    Settle();
    for (CommandId id : commands)
        EXPECT_FALSE(Command(id).isEnabled()) << id;
    EXPECT_FALSE(button->isEnabled());
}

// Qt's preview, in Russian, shows the pages; afterwards the window's table
// is laid out as before.
TEST_F(PrintExport, PreviewIsQtsOwnInRussianAndLeavesTheWindowsLayout)
{
    StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    Settle();
    const std::vector<Rect> before = LiftRects();
    int pages = 0;
    QStringList texts;
    WithDialog<QPrintPreviewDialog>([this] { Command(CommandId::FilePrintPreview).trigger(); },
                                    [&](QPrintPreviewDialog &dialog) {
                                        const auto *preview = dialog.findChild<QPrintPreviewWidget *>();
                                        pages = preview ? preview->pageCount() : 0;
                                        texts.clear();
                                        for (const QAction *action : dialog.findChildren<QAction *>())
                                            texts.append(action->text());
                                        return pages > 0;
                                    });
    EXPECT_EQ(pages, 1);
    // Qt's own words, from its Russian catalogue.
    EXPECT_FALSE(texts.filter(QRegularExpression(QStringLiteral("[а-яА-Я]"))).isEmpty()) << texts.join(u'|').toStdString();
    EXPECT_EQ(LiftRects(), before);
    EXPECT_TRUE(Root().m_CurPunct->m_Valid);
}

// The pages the print dialog names are the ones printed, in their order.
TEST_F(PrintExport, OnlyThePagesAskedForArePrinted)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT><DISP Name=\"Большой\">";
    for (int s = 0, id = 1; s < 60; ++s) {
        xml += "<STREET Name=\"Улица" + QByteArray::number(s) + "\">";
        for (int h = 1; h <= 8; ++h, ++id)
            xml += "<HOME Name=\"д." + QByteArray::number(h) + "\"><LIFT Name=\"П\" ID=\"" + QByteArray::number(id) + "\"/></HOME>";
        xml += "</STREET>";
    }
    xml += "</DISP></PULT>\n";
    ASSERT_TRUE(Start({WriteFile(QStringLiteral("big.xml"), xml)}));
    RunTreeCommand({QStringLiteral("Большой")}, CommandId::DrawByStreets);
    Settle();
    ASSERT_NE(Root().m_CurPunct, nullptr);
    // A page object per page; the page tree is "/Pages".
    const auto pagesIn = [](const QByteArray &pdf) {
        return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    };
    const auto print = [&](const QPageRanges &ranges) {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QPdfWriter writer(&bytes);
        writer.setPageLayout(PaperPageLayout(QPageSize::A4, false));
        writer.setPageRanges(ranges);
        QString error;
        EXPECT_TRUE(PrintTable(*Root().m_CurPunct, writer, HeaderFor(*Root().m_CurPunct, QString()), false, &error))
            << error.toStdString();
        return pagesIn(bytes.data());
    };
    const int all = print({});
    ASSERT_GT(all, 2);
    QPageRanges second;
    second.addPage(2);
    EXPECT_EQ(print(second), 1);
    QPageRanges firstTwo;
    firstTwo.addRange(1, 2);
    EXPECT_EQ(print(firstTwo), 2);
}

TEST_F(PrintExport, ExportOffersPdfSvgAndPngInRussian)
{
    StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    Settle();
    QStringList filters;
    QString title;
    WithDialog<QFileDialog>([this] { Command(CommandId::FileExport).trigger(); },
                            [&](QFileDialog &dialog) {
                                filters = dialog.nameFilters();
                                title = dialog.windowTitle();
                                return true;
                            });
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("Рисунок SVG (*.svg)"),
                                    QStringLiteral("Изображение PNG (*.png)")}));
    EXPECT_EQ(title, QStringLiteral("Экспорт таблицы"));
}

// Written whole or not at all; the window's layout is kept either way.
TEST_F(PrintExport, ExportWritesAFileOrNothing)
{
    StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    Settle();
    const std::vector<Rect> before = LiftRects();
    struct Case
    {
        QString name;
        QByteArray start;
    };
    for (const Case &c : {Case{QStringLiteral("table.pdf"), "%PDF-"}, Case{QStringLiteral("table.svg"), "<?xml"},
                          Case{QStringLiteral("table.png"), "\x89PNG"}}) {
        const QString path = m_Dir.FilePath(c.name);
        EXPECT_EQ(Printing().ExportTo(path, QSize(400, 300), 96), QString()) << c.name.toStdString();
        EXPECT_TRUE(ReadAll(path).startsWith(c.start)) << c.name.toStdString();
        EXPECT_EQ(LiftRects(), before) << c.name.toStdString();
    }
    WriteFile(QStringLiteral("plain"), "a file, not a directory");
    EXPECT_FALSE(Printing().ExportTo(m_Dir.FilePath(QStringLiteral("plain/table.pdf")), QSize(400, 300), 96).isEmpty());
    // Refused once the file is open (an image too large to make, a format
    // not written): neither the file nor a temporary is left.
    const QDir dir = QFileInfo(m_Dir.FilePath(QStringLiteral("plain"))).dir();
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(Printing().ExportTo(m_Dir.FilePath(QStringLiteral("huge.png")), QSize(100000, 100000), 96).isEmpty());
    EXPECT_FALSE(Printing().ExportTo(m_Dir.FilePath(QStringLiteral("table.jpg")), QSize(400, 300), 96).isEmpty());
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(LiftRects(), before);
}

// Each text of the SVG lies within its house's cell or its street's
// caption, cut by the program (SVG viewers ignore Qt's clips): the long
// names end in an ellipsis instead of running over their neighbours.
TEST_F(PrintExport, SvgLabelsLieInsideTheirCells)
{
    ASSERT_TRUE(Start({WriteFile(QStringLiteral("long.xml"), kLongNames)}));
    RunTreeCommand({QStringLiteral("Длинные")}, CommandId::DrawByStreets);
    Settle();
    const QString path = m_Dir.FilePath(QStringLiteral("long.svg"));
    ASSERT_EQ(Printing().ExportTo(path, {}, 96), QString());
    std::vector<SvgText> texts;
    ASSERT_TRUE(ReadSvgTexts(ReadAll(path), texts));

    // The window is laid out again for the same canvas: the same cells.
    std::vector<QRectF> cells;
    const CPunct &point = *Root().m_CurPunct;
    for (CStreet *street : ChildrenAs<CStreet>(point)) {
        const Rect &name = street->m_RectName;
        const Rect &frame = street->m_RectFrame;
        const int pen = TablePainter::kFramePenWidth;
        cells.push_back(QRectF(QPointF(std::max(name.left, frame.left + pen), std::max(name.top, frame.top + pen)),
                               QPointF(std::min(name.right, frame.right - pen), std::min(name.bottom, frame.bottom - pen))));
        for (CHome *home : ChildrenAs<CHome>(*street))
            cells.push_back(QRectF(QPointF(home->m_Rect.left, home->m_Rect.top),
                                   QPointF(home->m_Rect.right, home->m_Rect.bottom)));
    }
    int cut = 0;
    ASSERT_GE(texts.size(), 6u); // two captions, four houses with a line or two
    for (const SvgText &text : texts) {
        const double width = QFontMetricsF(text.font).horizontalAdvance(text.text);
        const bool inside = std::any_of(cells.begin(), cells.end(), [&](const QRectF &cell) {
            return cell.left() - 0.5 <= text.baseline.x() && text.baseline.x() + width <= cell.right() + 0.5
                && cell.top() <= text.baseline.y() && text.baseline.y() <= cell.bottom() + 0.5;
        });
        EXPECT_TRUE(inside) << text.text.toStdString() << " at " << text.baseline.x() << ',' << text.baseline.y()
                            << " width " << width;
        cut += int(text.text.endsWith(QChar(0x2026)));
    }
    EXPECT_GE(cut, 2) << "the long street name and the long house label are cut";
}

// On a black-and-white printer the frames are white and every tile has a
// black outline: the tiles' grey is not the only thing that tells them
// from the frame. In colour the street's colour is kept.
TEST_F(PrintExport, MonochromePaperOutlinesTilesAndWhitensFrames)
{
    StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    Settle();
    CPunct &point = *Root().m_CurPunct;
    // The first street with lifts, and its first lift.
    CStreet *withLifts = nullptr;
    const CLift *first = nullptr;
    for (CStreet *street : ChildrenAs<CStreet>(point))
        for (CHome *home : ChildrenAs<CHome>(*street))
            for (CLift *lift : ChildrenAs<CLift>(*home))
                if (!first) {
                    first = lift;
                    withLifts = street;
                }
    ASSERT_NE(first, nullptr);
    CStreet &street = *withLifts;
    constexpr Colour kCyan = 0xFFFF00;
    street.m_Color = kCyan;
    const QSize area(1100, 1500);
    for (const bool monochrome : {false, true}) {
        const PaperTable table(point, area, HeaderFor(point, QStringLiteral("stations.xml")));
        ASSERT_TRUE(table.Valid());
        ASSERT_EQ(table.PageCount(), 1);
        QImage page(area, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            table.PaintPage(painter, 0, monochrome, false);
        }
        // The page's table starts under the header.
        const QPoint down(0, PaperTable::HeaderHeight() - table.Layout().pages[0].top);
        const CLift &lift = *first;
        const QRect tile = QRect(QPoint(lift.m_Rect.left, lift.m_Rect.top), QPoint(lift.m_Rect.right - 1, lift.m_Rect.bottom - 1))
                               .adjusted(1, 1, -1, -1)
                               .translated(down);
        const QPoint frameInside = QPoint(street.m_RectName.right - 3, street.m_RectName.top + 3) + down;
        if (monochrome) {
            EXPECT_EQ(page.pixel(tile.left(), tile.center().y()), qRgb(0, 0, 0));
            EXPECT_EQ(page.pixel(tile.center().x(), tile.top()), qRgb(0, 0, 0));
            EXPECT_NE(page.pixel(tile.center()), qRgb(0, 0, 0));
            EXPECT_EQ(page.pixel(frameInside), qRgb(255, 255, 255));
        } else {
            EXPECT_EQ(page.pixel(tile.left(), tile.center().y()), page.pixel(tile.center()));
            EXPECT_EQ(page.pixel(frameInside), qRgb(0, 255, 255));
        }
    }
}

// A PNG's size and resolution are asked for, starting from the pane's.
TEST_F(PrintExport, PngSizeIsAskedFor)
{
    StartWithStations();
    RunTreeCommand({QStringLiteral("Север")}, CommandId::DrawByStreets);
    Settle();
    QTimer::singleShot(0, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String("exportImageSize"))
                continue;
            dialog->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(2000);
            dialog->findChild<QSpinBox *>(QStringLiteral("height"))->setValue(1000);
            dialog->findChild<QSpinBox *>(QStringLiteral("dpi"))->setValue(300);
            dialog->accept();
        }
    });
    QSize size(640, 480);
    int dpi = 96;
    ASSERT_TRUE(Printing().AskImageSize(size, dpi));
    EXPECT_EQ(size, QSize(2000, 1000));
    EXPECT_EQ(dpi, 300);
    const QString path = m_Dir.FilePath(QStringLiteral("big.png"));
    ASSERT_EQ(Printing().ExportTo(path, size, dpi), QString());
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(2000, 1000));
    EXPECT_EQ(image.dotsPerMeterY(), qRound(300 / 0.0254));
}
