// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/StructureFileLoad.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class CRoot;
class ReadMessageRouter;

// The gate between the file commands and the structure: opening a file
// clears the root, reads the file into it and logs the result. It holds no
// structure of its own, only which file it stands for.
class CKorvixDoc : public QObject
{
    Q_OBJECT

public:
    CKorvixDoc(CRoot &root, ReadMessageRouter &messages, QObject *parent = nullptr);

    // Opens a structure file (File Open, a recent file, the command line, a
    // dropped file). The file already open is not read again. False when the
    // file cannot be opened: the document and the structure stay as they were.
    bool OnOpenDocument(const QString &path);
    // New (Ctrl+N): the document is renamed; the structure stays on screen.
    void OnNewDocument();
    // Reads the open file again (F5, a change on disk): its messages and
    // its error go to the panel and the status bar, never to a box. A file
    // that is gone, empty or unreadable now empties the structure as a
    // rejected file does, with its reason in the report. False when there
    // is no file or another read is in progress.
    bool Reload();

    // One read at a time: a read's message boxes run an event loop, and
    // nothing may read into the structure while it is being read.
    bool IsReading() const { return m_Reading; }

    // "файл без имени" or the file's name.
    QString Title() const;
    // The full path of the file, empty for a new document.
    QString PathName() const { return m_PathName; }

    // The bytes the structure on screen was read from before the last
    // reload that gave a structure: what «Что изменилось» compares with.
    // Empty when the file has not been reloaded since it was opened, or the
    // last reload failed (or there is no memory to unpack them). Kept as
    // bytes, not as a structure, and packed: a twentieth of the file's size
    // in memory, for a few per cent more on each read.
    QByteArray PreviousReadBytes() const;
    bool HasPreviousRead() const { return !m_PreviousBytes.isEmpty(); }

signals:
    // The structure is about to be emptied and read again: whatever points
    // into it must let go now (the read may show message boxes meanwhile).
    void StructureAboutToBeReplaced();
    // The structure was replaced (read, or emptied after a rejected file):
    // the tree must be rebuilt from it.
    void StructureReplaced();
    // The document changed: the views start over and the title follows.
    void DocumentChanged();
    // The file read has no PULT element, so the structure is empty: most
    // likely another XML file was opened.
    void ReadWithoutPult();
    // A read of the file begins (its bytes are read next).
    void ReadStarting(const QString &path);
    // A read has ended, boxes and all: what waited for it may run now.
    void ReadFinished();

private:
    bool IsAlreadyOpen(const QString &path) const;
    bool Read(const QString &path, bool asked);
    // A reload that found nothing to read: the state of a rejected file,
    // with the reason as its error.
    void FailReload(const QString &reason);
    // Keeps the bytes a read gave a structure from (see PreviousReadBytes).
    void KeepBytes(StructureFileOpen::Outcome outcome, bool asked, const QByteArray &bytes);

    CRoot &m_Root;
    ReadMessageRouter &m_Messages;
    QString m_PathName;
    // The bytes of the last read that gave a structure, and of the one
    // before, packed by qCompress.
    QByteArray m_ShownBytes;
    QByteArray m_PreviousBytes;
    bool m_Reading = false;
};
