// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "views/PaperTable.h"

#include <QPageLayout>
#include <QSize>
#include <QString>

#include <optional>

class CPunct;

// The formats the table is written in.
enum class ExportFormat { Png, Pdf, Svg };

// How the table goes into a file.
struct ExportRequest
{
    ExportFormat format = ExportFormat::Png;
    // Paper pages (PDF: one per page; SVG and PNG: the pages one below
    // another). Without it, the point as it is laid out now, on a canvas of
    // `canvas` pixels at `dpi` (a PDF of one page that size).
    std::optional<QPageLayout> page;
    QSize canvas;
    // PNG: the image's resolution (the fonts are chosen for it as on a
    // screen of that resolution).
    int dpi = 96;
    // The pages' header (paper only).
    PaperHeader header;
};

// Writes the point's table to `path`. Through a temporary file renamed into
// place, so that a failed write leaves no file behind (a device or a pipe
// is written directly: a rename would replace it). On paper the point is
// laid out again for the pages. Returns the reason when it fails, else an
// empty string.
QString ExportTable(CPunct &point, const QString &path, const ExportRequest &request);
// Whether a file's suffix names one of the formats written (any case).
bool IsExportSuffix(const QString &suffix);
// A reason ExportTable gave, ready to follow a colon in a longer sentence.
QString AsReason(QString reason);

// The page layout for a paper size (A4, A3, Letter) with the margins the
// table keeps on paper.
QPageLayout PaperPageLayout(QPageSize::PageSizeId size, bool landscape);
// The same turned the way that gives the point the larger tiles (portrait
// when equal). Lays the point out for paper: the window lays it out again.
QPageLayout RoomierPageLayout(CPunct &point, QPageSize::PageSizeId size);
