// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CKorvixDoc.h"

#include "layout/CRoot.h"
#include "layout/StructureFileLoad.h"
#include "log/LogFile.h"
#include "model/ResString.h"
#include "model/xml/FileReading.h"
#include "shell/ReadMessageRouter.h"

#include <QDir>
#include <QFileInfo>

#include <new>

CKorvixDoc::CKorvixDoc(CRoot &root, ReadMessageRouter &messages, QObject *parent)
    : QObject(parent)
    , m_Root(root)
    , m_Messages(messages)
{
}

QString CKorvixDoc::Title() const
{
    if (m_PathName.isEmpty())
        return LoadResString(TextId::UntitledDocument);
    return ShownFileName(QFileInfo(m_PathName).fileName());
}

bool CKorvixDoc::IsAlreadyOpen(const QString &path) const
{
    if (m_PathName.isEmpty())
        return false;
    const QFileInfo current(m_PathName);
    const QFileInfo requested(path);
    const QString a = current.canonicalFilePath();
    const QString b = requested.canonicalFilePath();
    if (!a.isEmpty() && !b.isEmpty())
        return a == b;
    return current.absoluteFilePath() == requested.absoluteFilePath();
}

bool CKorvixDoc::OnOpenDocument(const QString &path)
{
    if (IsAlreadyOpen(path))
        return true;
    return Read(path, true);
}

bool CKorvixDoc::Reload()
{
    return !m_PathName.isEmpty() && Read(m_PathName, false);
}

void CKorvixDoc::FailReload(const QString &reason)
{
    emit StructureAboutToBeReplaced();
    m_Root.ResetStructure();
    m_Root.StartLoadReport();
    m_Root.NoteLoadError(reason, 0, {}, {});
    if (m_Root.m_pLog)
        m_Root.m_pLog->Write(reason + QStringLiteral(": ") + ShownFileName(m_PathName));
    emit StructureReplaced();
}

bool CKorvixDoc::Read(const QString &path, bool asked)
{
    // Whoever asks meanwhile (a change on disk noticed while a box is open)
    // waits for ReadFinished.
    if (m_Reading)
        return false;
    m_Reading = true;
    emit ReadStarting(path);
    m_Messages.BeginRead(asked ? ReadMessageRouter::Read::Asked : ReadMessageRouter::Read::Reload);
    FileReadResult data = ReadStructureInput(path);
    // Shares the buffer: the read does not change it.
    const QByteArray bytes = data.bytes;
    const StructureFileOpen opened =
        OpenStructureFile(m_Root, path, std::move(data), [this] { emit StructureAboutToBeReplaced(); });
    bool done = true;
    switch (opened.outcome) {
    case StructureFileOpen::Outcome::CannotOpen:
        if (asked) {
            // Nothing else tells the user: this one is a box whatever is set.
            m_Messages.EndRead();
            m_Messages.ShowMessageBox(opened.message, MessagePresenter::Icon::Error);
            done = false;
        } else {
            FailReload(QFileInfo::exists(path) ? opened.message : LoadResString(TextId::ReloadFileDeleted));
        }
        break;
    case StructureFileOpen::Outcome::EmptyFile:
        // An empty file named by the user leaves what is on screen; one that
        // became empty under an open document is not that document any more.
        if (!asked)
            FailReload(LoadResString(TextId::ReloadFileEmpty));
        break;
    case StructureFileOpen::Outcome::Loaded:
    case StructureFileOpen::Outcome::Rejected:
        // After a rejected file the structure is empty; the tree must not
        // keep items of the discarded nodes.
        emit StructureReplaced();
        break;
    }
    KeepBytes(opened.outcome, asked, bytes);
    if (done) {
        m_PathName = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        emit DocumentChanged();
        if (opened.outcome == StructureFileOpen::Outcome::Loaded && !m_Root.HasPult())
            emit ReadWithoutPult();
    }
    m_Messages.EndRead();
    m_Reading = false;
    emit ReadFinished();
    return done;
}

namespace {

// The fastest level: an XML file packs to about a twentieth at once.
constexpr int kPackLevel = 1;

// No memory to pack or unpack them: «Что изменилось» is not offered, and
// nothing else is lost.
QByteArray Packed(const QByteArray &bytes)
{
    try {
        return qCompress(bytes, kPackLevel);
    } catch (const std::bad_alloc &) {
        return {};
    }
}

} // namespace

QByteArray CKorvixDoc::PreviousReadBytes() const
{
    if (m_PreviousBytes.isEmpty())
        return {};
    try {
        return qUncompress(m_PreviousBytes);
    } catch (const std::bad_alloc &) {
        return {};
    }
}

void CKorvixDoc::KeepBytes(StructureFileOpen::Outcome outcome, bool asked, const QByteArray &bytes)
{
    switch (outcome) {
    case StructureFileOpen::Outcome::Loaded:
        m_PreviousBytes = asked ? QByteArray() : m_ShownBytes;
        m_ShownBytes = Packed(bytes);
        break;
    case StructureFileOpen::Outcome::Rejected:
        // Nothing is shown to compare with; a later good read compares with
        // the last structure there was.
        m_PreviousBytes.clear();
        if (asked)
            m_ShownBytes.clear();
        break;
    case StructureFileOpen::Outcome::EmptyFile:
    case StructureFileOpen::Outcome::CannotOpen:
        if (!asked)
            m_PreviousBytes.clear();
        break;
    }
}

void CKorvixDoc::OnNewDocument()
{
    m_PathName.clear();
    emit DocumentChanged();
}
