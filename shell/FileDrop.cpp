// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FileDrop.h"

#include "model/xml/FileReading.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Korvix only reads the dropped file: the drop is taken as a copy (or a
// link), never as a move, whatever the source proposes or the modifier keys
// say. A source told "moved" deletes or moves the user's file.
bool AcceptAsCopy(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return false;
    const Qt::DropActions possible = event->possibleActions();
    if (possible & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (possible & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

// The dropped file's name as the system has it: a file manager sends a
// windows-1251 name as percent-encoded bytes, which are not UTF-8, and
// QUrl's own decoding would lose them.
QString LocalFileOf(const QUrl &url)
{
#ifdef Q_OS_WIN
    return url.toLocalFile();
#else
    return FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
#endif
}

} // namespace

FileDrop::FileDrop(QWidget &window)
    : QObject(&window)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parent())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        return AcceptAsCopy(static_cast<QDropEvent *>(event));
    case QEvent::DragMove:
        // Qt proposes the source's action again on every move.
        if (AcceptAsCopy(static_cast<QDropEvent *>(event)))
            return true;
        event->ignore();
        return false;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!AcceptAsCopy(drop)) {
            event->ignore();
            return false;
        }
        // Read after the drop has ended: the source application waits for
        // it, and the read may show message boxes.
        const QString path = LocalFileOf(drop->mimeData()->urls().first());
        QMetaObject::invokeMethod(this, [this, path] { emit FileDropped(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}
