// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/TablePrinting.h"

#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/TableZoom.h"
#include "model/ResString.h"
#include "shell/CKorvixDoc.h"
#include "shell/CommandActions.h"
#include "views/CKorvixView.h"
#include "views/CommandId.h"
#include "views/PaperTable.h"
#include "views/TableExport.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

// Parented to the window, so it lives as long as the window does. It only wires the three file
// commands and keeps their enabled state; the work happens in the handlers.
TablePrinting::TablePrinting(QWidget &window, CRoot &root, CKorvixView &view, const CKorvixDoc &document,
                             CommandActions &commands)
    : QObject(&window)
    , m_Window(window)
    , m_Root(root)
    , m_View(view)
    , m_Document(document)
    , m_Commands(commands)
{
    // Each handler checks for a drawn point again on its own, so a trigger that arrives while the
    // command is disabled does nothing.
    connect(commands.Action(CommandId::FilePrint), &QAction::triggered, this, &TablePrinting::Print);
    connect(commands.Action(CommandId::FilePrintPreview), &QAction::triggered, this, &TablePrinting::Preview);
    connect(commands.Action(CommandId::FileExport), &QAction::triggered, this, &TablePrinting::Export);
    // The view says what it draws after every layout, and nothing when no
    // point is drawn.
    connect(&view, &CKorvixView::StatusChanged, this, &TablePrinting::UpdateEnabled);
    // Called once here, because no status signal has come yet, so the commands start disabled when
    // no point is drawn.
    UpdateEnabled();
}

void TablePrinting::UpdateEnabled()
{
    // A point counts as drawn while the root has a current point; all three commands follow this
    // one test.
    const bool drawn = m_Root.m_CurPunct != nullptr;
    for (CommandId id : {CommandId::FilePrint, CommandId::FilePrintPreview, CommandId::FileExport})
        m_Commands.Action(id)->setEnabled(drawn);
}

// Does nothing without a drawn point, and leaves the printer with Qt's defaults.
void TablePrinting::PreparePrinter(QPrinter &printer)
{
    CPunct *point = m_Root.m_CurPunct;
    if (!point)
        return;
    printer.setPageLayout(RoomierPageLayout(*point, QPageSize::A4));
    printer.setDocName(point->m_Name);
    // Puts the window's layout back once the paper layout is chosen, before any dialog opens over
    // the view.
    m_View.ReLayout();
}

QString TablePrinting::PaintOn(QPrinter &printer)
{
    CPunct *point = m_Root.m_CurPunct;
    if (!point)
        return {};
    QString error;
    // The header comes from the document's path. Grey is used only when the printer's colour mode
    // is GrayScale, which the user can pick in the print dialog.
    const bool printed = PrintTable(*point, printer, HeaderFor(*point, m_Document.PathName()),
                                    printer.colorMode() == QPrinter::GrayScale, &error);
    // Laid out for the window again right away: it may repaint under a
    // dialog that is still open.
    m_View.ReLayout();
    // An empty string means printed; callers test it with isEmpty().
    return printed ? QString() : error;
}

void TablePrinting::Print()
{
    if (!m_Root.m_CurPunct)
        return;
    // The dialog may change the paper that PreparePrinter set, and PaintOn prints on whatever the
    // printer then holds.
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintDialog dialog(&printer, &m_Window);
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const QString error = PaintOn(printer); !error.isEmpty())
        QMessageBox::warning(&m_Window, LoadResString(TextId::PrintTitle), error);
}

void TablePrinting::Preview()
{
    if (!m_Root.m_CurPunct)
        return;
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, &m_Window);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // Qt's own size shows a page too small to judge; nearly the window's is.
    dialog.resize(m_Window.size() * 0.9);
    // Said once the preview is closed: a box from inside its paint would
    // come back at each of its updates.
    QString error;
    // paintRequested may come many times while the preview is open. A later success does not clear
    // `error`, so any failure during the preview is reported once, with the latest reason.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &error](QPrinter *target) {
        if (const QString failed = PaintOn(*target); !failed.isEmpty())
            error = failed;
    });
    // The lambda holds `error` by reference; this is sound because the connection dies with
    // `dialog` at the end of this scope, after the last use.
    dialog.exec();
    if (!error.isEmpty())
        QMessageBox::warning(&m_Window, LoadResString(TextId::PrintTitle), error);
}

// `size` and `dpi` are in and out: they give the starting values, and they are written only when
// the dialog is accepted.
bool TablePrinting::AskImageSize(QSize &size, int &dpi)
{
    QDialog dialog(&m_Window);
    dialog.setObjectName(QStringLiteral("exportImageSize"));
    dialog.setWindowTitle(LoadResString(TextId::ExportImageTitle));
    auto *layout = new QFormLayout(&dialog);
    auto *width = new QSpinBox(&dialog);
    auto *height = new QSpinBox(&dialog);
    auto *resolution = new QSpinBox(&dialog);
    width->setObjectName(QStringLiteral("width"));
    height->setObjectName(QStringLiteral("height"));
    resolution->setObjectName(QStringLiteral("dpi"));
    // The limits --render keeps.
    width->setRange(1, 100000);
    height->setRange(1, 100000);
    // QSpinBox clamps values set outside its range, so a starting width of 0 shows as 1 and a dpi
    // of 10 shows as 24.
    resolution->setRange(24, 2400);
    width->setValue(size.width());
    height->setValue(size.height());
    resolution->setValue(dpi);
    layout->addRow(LoadResString(TextId::ExportImageWidth), width);
    layout->addRow(LoadResString(TextId::ExportImageHeight), height);
    layout->addRow(LoadResString(TextId::ExportImageDpi), resolution);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only on OK, so a cancel leaves the caller's values untouched.
    size = QSize(width->value(), height->value());
    dpi = resolution->value();
    return true;
}

void TablePrinting::Export()
{
    CPunct *point = m_Root.m_CurPunct;
    if (!point)
        return;
    const QString pdf = LoadResString(TextId::ExportFilterPdf);
    const QString svg = LoadResString(TextId::ExportFilterSvg);
    const QString png = LoadResString(TextId::ExportFilterPng);
    const QFileInfo file(m_Document.PathName());
    // The document's folder plus the point's name, or the home folder when the document has no
    // file name yet. For example, /data/city.kvx with point «пр. Мира» gives /data/пр. Мира.
    const QString start = (file.fileName().isEmpty() ? QDir::homePath() : file.absolutePath()) + u'/' + point->m_Name;
    // PDF is preselected; getSaveFileName writes the filter the user chose back into `filter`.
    QString filter = pdf;
    QString path = QFileDialog::getSaveFileName(&m_Window, LoadResString(TextId::ExportDialogTitle), start,
                                                pdf + QStringLiteral(";;") + svg + QStringLiteral(";;") + png, &filter);
    if (path.isEmpty())
        return;
    // A name without one of the three suffixes gets the filter's: a point's
    // name holds dots («пр. Мира»), which are no suffix.
    const QString suffix = filter == svg ? QStringLiteral(".svg") : filter == png ? QStringLiteral(".png") : QStringLiteral(".pdf");
    // With «пр. Мира», QFileInfo sees the suffix " Мира", so the path becomes «пр. Мира.pdf» (or
    // .svg or .png, following the filter).
    if (!IsExportSuffix(QFileInfo(path).suffix()))
        path += suffix;
    // The defaults for the PNG dialog are the view's pixel size and vertical logical dpi; PDF and
    // SVG take these values as they are.
    QSize size = m_View.size();
    int dpi = m_View.logicalDpiY();
    // This is case-insensitive, like ExportTo's lower-cased test, so «Plan.PNG» also asks for a
    // size.
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && !AskImageSize(size, dpi))
        return;
    const QString error = ExportTo(path, size, dpi);
    if (!error.isEmpty())
        QMessageBox::warning(&m_Window, LoadResString(TextId::ExportDialogTitle),
                             LoadResString(TextId::ExportNotWritten).arg(QDir::toNativeSeparators(path), AsReason(error)));
}

// Returns empty both on success and when no point is drawn; in the second case nothing is written.
QString TablePrinting::ExportTo(const QString &path, const QSize &imageSize, int dpi)
{
    CPunct *point = m_Root.m_CurPunct;
    if (!point)
        return {};
    // Lower-cased, so «Plan.SVG» and «plan.svg» choose the same format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    ExportRequest request;
    request.dpi = dpi;
    if (suffix == QLatin1String("svg")) {
        // The table as the window shows it, at its zoom.
        request.format = ExportFormat::Svg;
        request.canvas = m_View.size();
    } else if (suffix == QLatin1String("png")) {
        request.format = ExportFormat::Png;
        // The PNG's canvas is the size the zoomed layout yields when fitted to `imageSize`, so it
        // may differ from the requested pixels.
        const ZoomedLayout zoomed = LayOutZoomed(*point, imageSize.width(), imageSize.height(), std::nullopt);
        request.canvas = QSize(zoomed.canvas.cx, zoomed.canvas.cy);
    } else if (suffix == QLatin1String("pdf")) {
        request.format = ExportFormat::Pdf;
        // The PDF gets the same A4 page as printing and a header taken from the document's path.
        request.page = RoomierPageLayout(*point, QPageSize::A4);
        request.header = HeaderFor(*point, m_Document.PathName());
    } else {
        // An unknown suffix returns a reason naming the file; nothing is written and nothing is
        // laid out again.
        return LoadResString(TextId::RenderFormatUnknown).arg(QFileInfo(path).fileName());
    }
    QString error = ExportTable(*point, path, request);
    // The window's layout is restored whether the export succeeded or not.
    m_View.ReLayout();
    return error;
}
