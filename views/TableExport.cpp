// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/TableExport.h"

#include "layout/CPunct.h"
#include "model/ResString.h"
#include "views/QPainterSurface.h"
#include "views/TableImage.h"
#include "views/TablePainter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <memory>

namespace {

// Paper margins on every side.
constexpr double kPaperMarginMm = 10.0;

// The file written: through QSaveFile, or directly where the path names
// something that is not a regular file.
class OutputFile
{
public:
    // A path that exists but is not a regular file, such as a device or a pipe, gets a plain
    // QFile, because the rename QSaveFile does at its commit would replace it. A missing path or a
    // regular file gets a QSaveFile. Exactly one of the two pointers is set, and every member
    // below relies on that.
    explicit OutputFile(const QString &path)
    {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            m_File = std::make_unique<QFile>(path);
        else
            m_Saved = std::make_unique<QSaveFile>(path);
    }
    QIODevice &Device() { return m_File ? static_cast<QIODevice &>(*m_File) : *m_Saved; }
    bool Open() { return Device().open(QIODevice::WriteOnly); }
    // A QSaveFile commit renames its temporary file into place. A plain file has nothing to
    // rename, so its success is judged from the flush and from the device's error after the close.
    bool Commit()
    {
        if (m_Saved)
            return m_Saved->commit();
        const bool flushed = m_File->flush();
        // The close can fail after a good flush, so the error is read only once the file is
        // closed.
        m_File->close();
        return flushed && m_File->error() == QFileDevice::NoError;
    }
    QString ErrorString() const { return m_File ? m_File->errorString() : m_Saved->errorString(); }

private:
    std::unique_ptr<QFile> m_File;
    std::unique_ptr<QSaveFile> m_Saved;
};

// A gigabyte of pixels at most: a bigger image is refused before it is
// made, not left to the system's overcommit to kill the program at its fill.
constexpr qint64 kMostImagePixels = qint64{1} << 28;

// Each side is raised to at least one pixel. The image is refused, as a null image that callers
// test, past a million pixels a side or 2^28 in all. For example, 20000×20000 is 4×10^8 pixels and
// is refused. The per-side limit keeps both sides within int for the cast and keeps the product
// well inside qint64.
QImage ImageAtResolution(qint64 width, qint64 height, int dpi)
{
    width = std::max<qint64>(1, width);
    height = std::max<qint64>(1, height);
    if (width > 1'000'000 || height > 1'000'000 || width * height > kMostImagePixels)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    // The image can still be null when its memory is not given, so the resolution is set only on a
    // real one.
    if (!image.isNull())
        SetLogicalDpi(image, dpi);
    return image;
}

QString Written(OutputFile &file, const QByteArray &bytes)
{
    // After a short write the file is not committed, so a QSaveFile's temporary file never
    // replaces the target.
    if (file.Device().write(bytes) != bytes.size())
        return file.ErrorString();
    return file.Commit() ? QString() : file.ErrorString();
}

// Encoded first, then written and committed by us: the image writer does not
// notice a write that the file's device refuses at its close.
QString WrittenPng(OutputFile &file, const QImage &image)
{
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "png");
    if (!writer.write(image))
        return writer.errorString();
    return Written(file, encoded.data());
}

// The point as laid out now, painted on a vector device whose units are the
// canvas's pixels: its labels fitted again with the device's metrics.
void PaintCanvas(CPunct &point, QPainter &painter, const QSize &canvas)
{
    // Setting the flag makes FitLabelsOnce measure again with this device's metrics instead of
    // returning early. The fill covers the whole canvas even when PaintPoint draws nothing because
    // the layout is invalid.
    QPainterSurface surface(painter, QPainterSurface::Text::AsText);
    point.m_FitLabels = true;
    TablePainter::FitLabelsOnce(point, surface);
    surface.FillRect({0, 0, canvas.width(), canvas.height()}, point.FonGrp);
    TablePainter::PaintPoint(point, surface, canvas.width(), canvas.height());
}

// Paper pages, one below another, for the formats without pages.
template <typename Paint>
void PaintPagesDown(const PaperTable &table, const QPageLayout &page, double unitsPerPaperUnit, QPainter &painter,
                    Paint &&paint)
{
    // Page i starts one full page height below page i-1, with its content offset by the margins to
    // the paint rectangle. The scale comes first, so the translation is in paper units.
    const QRect full = page.fullRectPixels(kPaperUnitsPerInch);
    const QRect paintRect = page.paintRectPixels(kPaperUnitsPerInch);
    for (int i = 0; i < table.PageCount(); ++i) {
        // Each page saves and restores the painter, so scales and translations do not pile up from
        // page to page.
        painter.save();
        painter.scale(unitsPerPaperUnit, unitsPerPaperUnit);
        painter.translate(paintRect.left(), paintRect.top() + i * full.height());
        paint(i);
        painter.restore();
    }
}

QString ExportPaper(CPunct &point, OutputFile &file, const ExportRequest &request)
{
    const QPageLayout &page = *request.page;
    if (request.format == ExportFormat::Pdf) {
        QPdfWriter writer(&file.Device());
        writer.setCreator(QStringLiteral("Korvix"));
        writer.setTitle(point.m_Name);
        writer.setPageLayout(page);
        QString error;
        // PrintTable lays out and pages the point itself. On failure its reason is returned and
        // the file is left uncommitted.
        if (!PrintTable(point, writer, request.header, false, &error))
            return error;
        return file.Commit() ? QString() : file.ErrorString();
    }
    const QRect paintRect = page.paintRectPixels(kPaperUnitsPerInch);
    const QRect full = page.fullRectPixels(kPaperUnitsPerInch);
    const PaperTable table(point, paintRect.size(), request.header);
    if (!table.Valid())
        return LoadResString(TextId::PaperTableDoesNotFit).arg(point.m_Name);
    if (request.format == ExportFormat::Svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file.Device());
        generator.setResolution(kPaperUnitsPerInch);
        // The sheet is one page wide and PageCount pages tall. A view box of the same size makes
        // one SVG unit one paper unit.
        const QSize size(full.width(), full.height() * table.PageCount());
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(point.m_Name);
        QPainter painter;
        if (!painter.begin(&generator))
            return file.ErrorString();
        // The white fill covers the margins and the joins between pages, which the pages
        // themselves leave unpainted.
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        PaintPagesDown(table, page, 1.0, painter, [&](int i) { table.PaintPage(painter, i, false, true); });
        painter.end();
        return file.Commit() ? QString() : file.ErrorString();
    }
    // The scale turns paper units into pixels at the requested dpi. At a dpi twice
    // kPaperUnitsPerInch, a page W units wide becomes 2W pixels. The height is multiplied in 64
    // bits, so a long stack of pages is refused by ImageAtResolution rather than wrapping.
    const double scale = double(request.dpi) / kPaperUnitsPerInch;
    const int width = static_cast<int>(full.width() * scale);
    const qint64 height = qint64(full.height() * scale) * table.PageCount();
    QImage image = ImageAtResolution(width, height, request.dpi);
    if (image.isNull())
        return LoadResString(TextId::ExportImageTooLarge).arg(width).arg(height);
    // A new QImage's pixels are not initialised, so the blank parts are filled white first.
    image.fill(Qt::white);
    {
        // The painter is scoped so that it ends before the image is encoded.
        QPainter painter(&image);
        PaintPagesDown(table, page, scale, painter, [&](int i) { table.PaintPage(painter, i, false, false); });
    }
    return WrittenPng(file, image);
}

QString ExportCanvas(CPunct &point, OutputFile &file, const ExportRequest &request)
{
    // The PDF page is the canvas in points: 960 pixels at 96 dpi is 720 points, ten inches. With
    // the writer's resolution at dpi, one painter unit is one canvas pixel.
    const QSize canvas = request.canvas.expandedTo(QSize(1, 1));
    if (request.format == ExportFormat::Pdf) {
        QPdfWriter writer(&file.Device());
        writer.setCreator(QStringLiteral("Korvix"));
        writer.setTitle(point.m_Name);
        writer.setResolution(request.dpi);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(canvas.width() * 72.0 / request.dpi, canvas.height() * 72.0 / request.dpi),
                      QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return file.ErrorString();
        PaintCanvas(point, painter, canvas);
        painter.end();
        return file.Commit() ? QString() : file.ErrorString();
    }
    if (request.format == ExportFormat::Svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file.Device());
        generator.setResolution(request.dpi);
        generator.setSize(canvas);
        generator.setViewBox(QRect(QPoint(0, 0), canvas));
        generator.setTitle(point.m_Name);
        QPainter painter;
        if (!painter.begin(&generator))
            return file.ErrorString();
        PaintCanvas(point, painter, canvas);
        painter.end();
        return file.Commit() ? QString() : file.ErrorString();
    }
    // Unlike the vector formats, the labels are not marked for fitting again. The screen fit is
    // kept unless one is still pending.
    QImage image = ImageAtResolution(canvas.width(), canvas.height(), request.dpi);
    if (image.isNull())
        return LoadResString(TextId::ExportImageTooLarge).arg(canvas.width()).arg(canvas.height());
    // What the window shows where nothing is drawn.
    image.fill(QGuiApplication::palette().color(QPalette::Base));
    {
        QPainter painter(&image);
        QPainterSurface surface(painter);
        // Fitted already when laid out for a screen of this resolution.
        TablePainter::FitLabelsOnce(point, surface);
        TablePainter::PaintPoint(point, surface, canvas.width(), canvas.height());
    }
    return WrittenPng(file, image);
}

} // namespace

QPageLayout PaperPageLayout(QPageSize::PageSizeId size, bool landscape)
{
    // The margins are 10 mm on every side, given in millimetres.
    return QPageLayout(QPageSize(size), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kPaperMarginMm, kPaperMarginMm, kPaperMarginMm, kPaperMarginMm),
                       QPageLayout::Millimeter);
}

QPageLayout RoomierPageLayout(CPunct &point, QPageSize::PageSizeId size)
{
    // Building a PaperTable lays the point out for that paint rectangle. The tile size is then
    // read from the point, giving zero when the layout does not fit.
    const auto tileOn = [&](bool landscape) {
        const QPageLayout page = PaperPageLayout(size, landscape);
        const PaperTable table(point, page.paintRectPixels(kPaperUnitsPerInch).size(), {});
        return table.Valid() ? std::min(point.m_SizeLiftTab.cx, point.m_SizeLiftTab.cy) : 0;
    };
    const int portrait = tileOn(false);
    // Portrait is tried first and landscape last, so the point keeps the landscape trial's layout.
    // A tie, including both failing at zero, chooses portrait.
    return PaperPageLayout(size, tileOn(true) > portrait);
}

bool IsExportSuffix(const QString &suffix)
{
    // The comparison ignores case, so "PNG" and "Svg" match. An empty suffix matches none of the
    // three.
    for (const QLatin1String known : {QLatin1String("png"), QLatin1String("pdf"), QLatin1String("svg")}) {
        if (suffix.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString AsReason(QString reason)
{
    // The sentence around it has its own full stop.
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

QString ExportTable(CPunct &point, const QString &path, const ExportRequest &request)
{
    OutputFile file(path);
    // A failed open returns its reason before any format is touched. The presence of a page layout
    // chooses between paper pages and the canvas.
    if (!file.Open())
        return file.ErrorString();
    return request.page ? ExportPaper(point, file, request) : ExportCanvas(point, file, request);
}
