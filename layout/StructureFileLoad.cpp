// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/StructureFileLoad.h"

#include "layout/CRoot.h"
#include "log/LogFile.h"
#include "model/ErrorXML.h"
#include "model/ResString.h"
#include "model/xml/FileReading.h"
#include "model/xml/XmlDocument.h"

#include <QDir>

#include <new>
#include <QFileInfo>

namespace {

// The whole file, once, as the reader takes it; a file too large for the
// memory there fails as its read would.
FileReadResult ReadWholeFile(const QString &path)
{
    FileReadResult file;
    try {
        file = ReadRegularFile(path, XmlDocument::kMaxFileSize);
    } catch (const std::bad_alloc &) {
        file.code = XmlLoadCode::OutOfMemory;
    }
    return file;
}

// A file that opened but could not be read whole fails as its read does.
void ReadFileIntoStructure(CRoot &root, FileReadResult file)
{
    if (file.code != 0) {
        root.ResetStructure();
        throw ErrorXML(TextId::LoadFailed, file.code).WithDetail(DescribeXmlLoadCode(file.code));
    }
    ReadStructureBytes(root, std::move(file.bytes));
}

// The read by `read` (ReadStructureBytes or its file form), then the
// "Loaded: " line; a failure resets the structure and is reported.
template <class Read>
bool ReadIntoRoot(CRoot &root, const QString &shownPath, Read &&read)
{
    root.StartLoadReport();
    try {
        read();
        if (root.m_pLog)
            root.m_pLog->Write(QStringLiteral("Loaded: ") + shownPath);
        return true;
    } catch (const ErrorXML &error) {
        root.ResetStructure();
        root.NoteLoadError(error.Message(), error.Code(), error.Detail(), error.Position(), error.Path());
        root.ReportError(error.Message(), error.Code(), error.Detail());
        return false;
    } catch (const std::bad_alloc &) {
        // A structure too large for the memory there is: what was built is
        // freed first, so that the report itself has room.
        root.ResetStructure();
        const QString detail = LoadResString(TextId::StructureOutOfMemory);
        root.NoteLoadError(LoadMessageString(TextId::LoadFailed), XmlLoadCode::OutOfMemory, detail, {});
        root.ReportError(LoadMessageString(TextId::LoadFailed), XmlLoadCode::OutOfMemory, detail);
        return false;
    }
}

} // namespace

void ReadStructureBytes(CRoot &root, QByteArray bytes)
{
    root.ResetStructure();
    root.NewXMLDOM();
    root.LoadXMLFromBytes(std::move(bytes));
}

void ReadStructureFile(CRoot &root, const QString &path)
{
    ReadFileIntoStructure(root, ReadWholeFile(path));
}

bool LoadStructureFile(CRoot &root, const QString &path)
{
    return ReadIntoRoot(root, path, [&] { ReadStructureFile(root, path); });
}

namespace {

// `sourceAgain` gives the bytes once more, should an attribute's error need them.
StructureFileOpen OpenRead(CRoot &root, FileReadResult file, const QString &shownName, const QString &loggedName,
                           const std::function<void()> &beforeReplace, std::function<QByteArray()> sourceAgain)
{
    StructureFileOpen result;
    const bool opened = file.code == 0 || file.code == XmlLoadCode::FileTooLarge
        || file.code == XmlLoadCode::ReadFault || file.code == XmlLoadCode::OutOfMemory;
    if (!opened) {
        result.outcome = StructureFileOpen::Outcome::CannotOpen;
        result.message = LoadResString(TextId::CannotOpenFile)
                             .arg(shownName, DescribeXmlLoadCode(file.code));
        return result;
    }
    if (file.code == 0 && file.bytes.isEmpty()) {
        result.outcome = StructureFileOpen::Outcome::EmptyFile;
        return result;
    }
    if (beforeReplace)
        beforeReplace();
    root.m_SourceAgain = std::move(sourceAgain);
    const bool read = ReadIntoRoot(root, loggedName, [&] { ReadFileIntoStructure(root, std::move(file)); });
    root.m_SourceAgain = nullptr;
    result.outcome = read ? StructureFileOpen::Outcome::Loaded : StructureFileOpen::Outcome::Rejected;
    return result;
}

} // namespace

StructureFileOpen OpenStructureFile(CRoot &root, const QString &path, const std::function<void()> &beforeReplace)
{
    // One read of the file: whether it opens, whether it is empty and what
    // it holds all come from the same look at it.
    return OpenRead(root, ReadWholeFile(path), ShownFileName(QDir::toNativeSeparators(path)),
                    ShownFileName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())), beforeReplace,
                    [path] { return ReadWholeFile(path).bytes; });
}

StructureFileOpen OpenStructureFile(CRoot &root, const QString &path, FileReadResult data,
                                    const std::function<void()> &beforeReplace)
{
    return OpenRead(root, std::move(data), ShownFileName(QDir::toNativeSeparators(path)),
                    ShownFileName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())), beforeReplace,
                    [path] { return ReadWholeFile(path).bytes; });
}

FileReadResult ReadStructureInput(const QString &path)
{
    return ReadWholeFile(path);
}

StructureFileOpen OpenStructureData(CRoot &root, FileReadResult data, const QString &shownName)
{
    // Standard input cannot be read again: its bytes are kept while it is read.
    const QByteArray kept = data.bytes;
    return OpenRead(root, std::move(data), shownName, shownName, {}, [kept] { return kept; });
}
