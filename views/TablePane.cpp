// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/TablePane.h"

#include "views/CKorvixView.h"

#include <QResizeEvent>

TablePane::TablePane(ViewServices &services, QWidget *parent)
    : QScrollArea(parent)
    , m_View(new CKorvixView(services))
{
    setObjectName(QStringLiteral("tablePane"));
    setFrameShape(QFrame::NoFrame);
    // The table itself takes the keyboard: arrows, pages and zoom keys.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_View);
    setWidget(m_View);
    m_View->resize(maximumViewportSize());
}

void TablePane::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    m_View->ReLayout();
}
