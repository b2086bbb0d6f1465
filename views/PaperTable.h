// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/PageSplit.h"

#include <QSize>
#include <QString>

class CPunct;
class QPagedPaintDevice;
class QPainter;

// The table on paper and in files: laid out in paper units of 1/150 inch,
// whatever the device's resolution, so that its pens, gaps and text keep the
// proportions they have on a screen; the painter is scaled to the device.
inline constexpr int kPaperUnitsPerInch = 150;
// The smallest tile side on paper. The house labels are set in a font whose
// cell is 0.45 of the tile's height: at 6 mm that is about 6.5 pt, the
// smallest print that reads at arm's length; at 5 mm it would fall to 5.5 pt.
inline constexpr double kSmallestPaperTileMm = 6.0;

// What heads every page: the point, its mode, the file and the date.
struct PaperHeader
{
    QString point;
    QString mode;
    QString file;
    QString date;
};

// The header for the point as it is drawn now (its name and mode), the file
// (by its name only) and the current date and time.
PaperHeader HeaderFor(const CPunct &point, const QString &filePath);

// Paper units for a length in device pixels at `dpi`, and back.
int ToPaperUnits(double pixels, double dpi);

// The point laid out for pages whose printable area is `area` (paper units):
// the header's height comes off each page.
class PaperTable
{
public:
    PaperTable(CPunct &point, const QSize &area, PaperHeader header);

    // False when the point cannot be laid out there at all.
    bool Valid() const { return m_Layout.valid; }
    int PageCount() const { return static_cast<int>(m_Layout.pages.size()); }
    const PagedLayout &Layout() const { return m_Layout; }
    // The header's height in paper units.
    static int HeaderHeight();

    // Paints page `index` (from 0) with the painter in paper units at the
    // top left of the printable area. `monochrome`: for a black-and-white
    // target, frames are white and every tile is outlined, so that nothing
    // is told apart by its grey alone. `textAsText`: vector output (PDF,
    // SVG, a printer).
    void PaintPage(QPainter &painter, int index, bool monochrome, bool textAsText) const;

private:
    CPunct &m_Point;
    QSize m_Area;
    PaperHeader m_Header;
    PagedLayout m_Layout;
};

// Lays the point out for the device's pages and paints them all, one page
// of the device per page of the table. False (with `error` set) when the
// device cannot be painted on or the point does not fit.
bool PrintTable(CPunct &point, QPagedPaintDevice &device, const PaperHeader &header, bool monochrome,
                QString *error);
