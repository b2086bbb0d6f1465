// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// Collects the regions a widget is asked to paint while it lives.
class PaintedRegions : public QObject
{
public:
    explicit PaintedRegions(QWidget &widget)
        : m_Widget(widget)
    {
        widget.installEventFilter(this);
    }
    ~PaintedRegions() override { m_Widget.removeEventFilter(this); }

    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_Widget && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget &m_Widget;
};
