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
#include "views/QPainterSurface.h"
#include "views/TableImage.h"
#include "views/TablePainter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPalette>

#include <algorithm>

QImage ImageAtDpi(int width, int height, int dpi)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    SetLogicalDpi(image, dpi);
    return image;
}

int RunRender(const CommandLineRequest &request, const QStringList &arguments)
{
    HeadlessSession session(arguments, stderr);
    int exitCode = 0;
    ZoomedLayout zoomed;
    CPunct *point = LayOutRequestedPoint(session, request, exitCode, &zoomed);
    if (!point)
        return exitCode;

    // The whole canvas: the pane's size at 100 %, larger when zoomed.
    QImage image = ImageAtDpi(zoomed.canvas.cx, zoomed.canvas.cy, request.dpi);
    // What the window shows where nothing is drawn.
    image.fill(QGuiApplication::palette().color(QPalette::Base));
    {
        QPainter painter(&image);
        QPainterSurface surface(painter);
        TablePainter::PaintPoint(*point, surface, zoomed.canvas.cx, zoomed.canvas.cy);
    }
    // Encoded first, then written and flushed by us: the image writer does
    // not notice a write that the file's device refuses at its close.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "png");
    QString error;
    if (!writer.write(image)) {
        error = writer.errorString();
    } else {
        QFile file(request.output);
        if (!file.open(QIODevice::WriteOnly) || file.write(encoded.data()) != encoded.data().size() || !file.flush())
            error = file.errorString();
        file.close();
        if (error.isEmpty() && file.error() != QFileDevice::NoError)
            error = file.errorString();
    }
    if (!error.isEmpty()) {
        WriteConsoleLine(stderr, LoadResString(TextId::ImageNotWritten).arg(QDir::toNativeSeparators(request.output), error));
        return 1;
    }
    return 0;
}
