// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class CKorvixDoc;
class CKorvixView;
class CRoot;
class CommandActions;
class QPrinter;
class QWidget;

// File > Экспорт..., Печать... and Предварительный просмотр: the drawn
// point's table into a PDF, SVG or PNG file, or onto paper through Qt's
// print dialogs. The point is laid out for the paper or file, then for the
// window again. The commands are enabled exactly while a point is drawn.
class TablePrinting : public QObject
{
    Q_OBJECT

public:
    TablePrinting(QWidget &window, CRoot &root, CKorvixView &view, const CKorvixDoc &document,
                  CommandActions &commands);

    void Print();
    void Preview();
    void Export();
    // Writes the table to `path` in the format its name ends in (.pdf: A4
    // pages, turned the way that gives the larger tiles; .svg: the table as the window shows it; .png: `imageSize`
    // pixels at `dpi`). The reason when it fails, else empty.
    QString ExportTo(const QString &path, const QSize &imageSize, int dpi);
    // The PNG's size and resolution, asked in a small dialog; false when
    // cancelled.
    bool AskImageSize(QSize &size, int &dpi);

private:
    void UpdateEnabled();
    // Lays the point out for the printer's pages and paints them.
    // The error that kept the table off the printer; empty when printed.
    QString PaintOn(QPrinter &printer);
    // The paper a print starts with: A4, turned the way that gives the
    // larger tiles.
    void PreparePrinter(QPrinter &printer);

    QWidget &m_Window;
    CRoot &m_Root;
    CKorvixView &m_View;
    const CKorvixDoc &m_Document;
    CommandActions &m_Commands;
};
