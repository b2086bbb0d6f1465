// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/PaneBuffer.h"

#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "views/QPainterSurface.h"
#include "views/QtConversions.h"
#include "views/TableImage.h"
#include "views/TablePainter.h"

#include <QPainter>

bool PaneBuffer::Paint(const CRoot &root, QPainter &window, const QSize &canvas, const QRect &exposed,
                       qreal devicePixelRatio, int dpi)
{
    // Only the part of the exposed area that lies inside the canvas is painted.
    const QRect part = exposed.intersected(QRect(QPoint(0, 0), canvas));
    if (part.isEmpty())
        return root.m_CurPunct && root.m_CurPunct->m_Valid;
    const Rect reached = ToRect(part);
    // At any device pixel ratio other than 1, the table is painted straight through the window's
    // painter and the buffer is skipped.
    if (devicePixelRatio != 1.0) {
        QPainterSurface surface(window);
        return TablePainter::Paint(root, surface, canvas.width(), canvas.height(), &reached);
    }
    // The buffer only grows, reaching the larger extent of each side. After 800x600, a part of
    // 1000x400 gives 1000x600, and later smaller parts reuse it.
    if (m_Image.width() < part.width() || m_Image.height() < part.height())
        m_Image = QImage(part.size().expandedTo(m_Image.size()), QImage::Format_RGB32);
    SetLogicalDpi(m_Image, dpi);
    bool shown = false;
    {
        QPainter painter(&m_Image);
        // The translation puts the top-left of the part at the buffer's origin. The painter's
        // scope closes before the copy, so painting has finished by then.
        painter.translate(-part.topLeft());
        QPainterSurface surface(painter);
        shown = TablePainter::Paint(root, surface, canvas.width(), canvas.height(), &reached);
    }
    // Only a painting that reports the table as shown is copied; otherwise the window is left as
    // it was.
    if (shown)
        window.drawImage(part.topLeft(), m_Image, QRect(QPoint(0, 0), part.size()));
    return shown;
}
