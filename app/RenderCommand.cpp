// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/RenderCommand.h"

#include "app/CommandLineModes.h"
#include "app/CommandLineOptions.h"
#include "app/ConsolePresenter.h"
#include "app/HeadlessSession.h"
#include "layout/CPunct.h"
#include "layout/TableZoom.h"
#include "model/ResString.h"
#include "views/TableExport.h"

#include <QDir>

namespace {

// Pdf and Svg map directly. Png shares the return after the switch.
ExportFormat FormatOf(RenderFormat format)
{
    switch (format) {
    case RenderFormat::Pdf:
        return ExportFormat::Pdf;
    case RenderFormat::Svg:
        return ExportFormat::Svg;
    case RenderFormat::Png:
        break;
    }
    return ExportFormat::Png;
}

// A3 and Letter map directly. A4 shares the return after the switch.
QPageSize::PageSizeId PageSizeOf(PaperChoice::Size size)
{
    switch (size) {
    case PaperChoice::Size::A3:
        return QPageSize::A3;
    case PaperChoice::Size::Letter:
        return QPageSize::Letter;
    case PaperChoice::Size::A4:
        break;
    }
    return QPageSize::A4;
}

} // namespace

int RunRender(const CommandLineRequest &request, const QStringList &arguments)
{
    // Information messages go to stderr, since the rendered result is a file.
    HeadlessSession session(arguments, stderr);
    int exitCode = 0;
    ZoomedLayout zoomed;
    // A copy, so the 800×600 pane set for --page changes only the layout, not the request used
    // below.
    CommandLineRequest laidOut = request;
    if (request.page) {
        // Laid out for the pages below; a pane of some size first, so that
        // the point is found and its mode set as for the window.
        laidOut.width = 800;
        laidOut.height = 600;
    }
    // On failure this returns null with exitCode already set, for example 2 for an unknown point.
    // On success it fills zoomed with the laid-out canvas.
    CPunct *point = LayOutRequestedPoint(session, laidOut, exitCode, &zoomed);
    if (!point)
        return exitCode;

    ExportRequest exportRequest;
    exportRequest.format = FormatOf(request.renderFormat);
    exportRequest.dpi = request.dpi;
    // The whole canvas: the pane's size at 100 %, larger when zoomed.
    exportRequest.canvas = QSize(zoomed.canvas.cx, zoomed.canvas.cy);
    if (request.page) {
        // Only with --page: paper size and orientation, plus a header naming the input the way
        // diagnostics do.
        exportRequest.page = PaperPageLayout(PageSizeOf(request.page->size), request.page->landscape);
        exportRequest.header = HeaderFor(*point, ShownInputName(request, request.file));
    }
    // An empty string means the file was written.
    const QString error = ExportTable(*point, request.output, exportRequest);
    if (!error.isEmpty()) {
        // PNG failures use the image message; PDF and SVG use the export message. The path is
        // shown with native separators.
        const TextId text = request.renderFormat == RenderFormat::Png ? TextId::ImageNotWritten : TextId::ExportNotWritten;
        WriteConsoleLine(stderr, LoadResString(text).arg(QDir::toNativeSeparators(request.output), AsReason(error)));
        return 1;
    }
    return 0;
}
