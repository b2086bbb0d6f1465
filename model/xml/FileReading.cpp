// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/xml/FileReading.h"

#include "model/xml/EncodingPrescan.h"
#include "model/xml/XmlDocument.h"

#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#endif

namespace {

constexpr char16_t kKeptByte = 0xDC00; // + the byte (0x80..0xFF)

// The length of the UTF-8 sequence that starts at `p`, 0 when it is not a
// valid one (overlong forms, surrogates and values above U+10FFFF included).
qsizetype Utf8SequenceLength(const unsigned char *p, qsizetype left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    qsizetype n = 0;
    char32_t min = 0, value = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2, min = 0x80, value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800, value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000, value = c & 0x07;
    } else {
        return 0;
    }
    if (left < n)
        return 0;
    for (qsizetype i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

QString FileNameFromBytes(QByteArrayView bytes)
{
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(bytes);
#else
    QString name;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        qsizetype run = i;
        while (run < size) {
            const qsizetype n = Utf8SequenceLength(p + run, size - run);
            if (n == 0)
                break;
            run += n;
        }
        name += QString::fromUtf8(bytes.sliced(i, run - i));
        if (run < size)
            name += QChar(char16_t(kKeptByte + p[run++]));
        i = run;
    }
    return name;
#endif
}

QByteArray FileNameToBytes(QStringView name)
{
#ifdef Q_OS_WIN
    return QFile::encodeName(name.toString());
#else
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const bool kept = i < name.size() && name[i].unicode() >= kKeptByte + 0x80
            && name[i].unicode() <= kKeptByte + 0xFF && !(i > 0 && name[i - 1].isHighSurrogate());
        if (i < name.size() && !kept)
            continue;
        bytes += name.sliced(from, i - from).toUtf8();
        if (kept)
            bytes += static_cast<char>(name[i].unicode() - kKeptByte);
        from = i + 1;
    }
    return bytes;
#endif
}

QString ShownFileName(QStringView name)
{
#ifdef Q_OS_WIN
    return name.toString();
#else
    // Exactly what the locale's decoding makes of the name's bytes.
    return QString::fromLocal8Bit(FileNameToBytes(name));
#endif
}

namespace {

FileReadResult Failure(std::int32_t code)
{
    FileReadResult result;
    result.code = code;
    return result;
}

// What is read before the first bytes are looked at.
constexpr qsizetype kLookAhead = qsizetype(1) << 16;

// Whether the rest of a file is worth reading. The parser is given the first
// bytes alone when they cannot begin a document: its error is the same, and a
// gigabyte of zeros is not read for it.
bool KeepReadingAfter(QByteArrayView firstBytes)
{
    return CanBeginXmlDocument(firstBytes);
}

} // namespace

#ifndef Q_OS_WIN

namespace {

std::int32_t CodeForOpenErrno(int error)
{
    switch (error) {
    case ENOENT:
        return XmlLoadCode::FileNotFound;
    case ELOOP:
        return XmlLoadCode::SymlinkLoop;
    case ENAMETOOLONG:
        return XmlLoadCode::NameTooLong;
    case ENOTDIR:
        return XmlLoadCode::PathNotFound;
    case EACCES:
    case EPERM:
        return XmlLoadCode::AccessDenied;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return XmlLoadCode::NotRegularFile;
    case ENOMEM:
        return XmlLoadCode::OutOfMemory;
    default:
        return XmlLoadCode::ReadFault;
    }
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    ~FileDescriptor()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : m_Fd(std::exchange(other.m_Fd, -1)) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_Fd; }

private:
    int m_Fd;
};

// Opens a regular file for reading; `code` tells why not.
FileDescriptor OpenRegularFile(const QString &path, qint64 &size, std::int32_t &code)
{
    code = 0;
    if (path.isEmpty()) {
        code = XmlLoadCode::FileNotFound;
        return FileDescriptor(-1);
    }
    const QByteArray encoded = FileNameToBytes(path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check
    // below then refuses it.
    FileDescriptor fd(::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        code = CodeForOpenErrno(errno);
        return fd;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        code = XmlLoadCode::ReadFault;
    else if (!S_ISREG(info.st_mode))
        code = XmlLoadCode::NotRegularFile;
    size = info.st_size;
    return fd;
}

} // namespace

FileReadResult ReadRegularFile(const QString &path, qint64 maxSize)
{
    qint64 size = 0;
    std::int32_t code = 0;
    FileDescriptor fd = OpenRegularFile(path, size, code);
    if (code != 0)
        return Failure(code);
    if (size > maxSize)
        return Failure(XmlLoadCode::FileTooLarge);

    FileReadResult result;
    result.bytes.resize(static_cast<qsizetype>(size));
    qsizetype done = 0;
    qsizetype wanted = std::min(result.bytes.size(), kLookAhead);
    bool looked = false;
    while (done < wanted) {
        const ssize_t n = ::read(fd.get(), result.bytes.data() + done, static_cast<size_t>(wanted - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failure(errno == EISDIR ? XmlLoadCode::NotRegularFile : XmlLoadCode::ReadFault);
        }
        if (n == 0) // the file shrank while we read it
            break;
        done += n;
        if (!looked && done == wanted) {
            looked = true;
            if (!KeepReadingAfter(QByteArrayView(result.bytes.constData(), done)))
                break;
            wanted = result.bytes.size();
        }
    }
    result.bytes.truncate(done);
    return result;
}

#else

FileReadResult ReadRegularFile(const QString &path, qint64 maxSize)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Failure(XmlLoadCode::FileNotFound);
    if (!info.isFile())
        return Failure(XmlLoadCode::NotRegularFile);
    if (info.size() > maxSize)
        return Failure(XmlLoadCode::FileTooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure(file.error() == QFileDevice::PermissionsError ? XmlLoadCode::AccessDenied
                                                                      : XmlLoadCode::ReadFault);
    }
    FileReadResult result;
    result.bytes = file.read(kLookAhead);
    if (result.bytes.size() == kLookAhead && KeepReadingAfter(result.bytes))
        result.bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failure(XmlLoadCode::ReadFault);
    return result;
}

#endif

FileReadResult ReadStandardInput(qint64 maxSize)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return Failure(XmlLoadCode::ReadFault);
    FileReadResult result;
    // A pipe has no size to ask for: read in pieces until its end.
    constexpr qint64 kPiece = qint64(1) << 16;
    bool looked = false;
    for (;;) {
        const QByteArray piece = input.read(kPiece);
        if (piece.isEmpty()) { // blocks until there is some: empty is the end
            if (input.error() != QFileDevice::NoError)
                return Failure(XmlLoadCode::ReadFault);
            break;
        }
        if (result.bytes.size() + piece.size() > maxSize)
            return Failure(XmlLoadCode::FileTooLarge);
        result.bytes.append(piece);
        // A pipe gives what it has, a piece may be short; four bytes are
        // enough to judge by.
        if (!looked && result.bytes.size() >= 4) {
            looked = true;
            if (!KeepReadingAfter(result.bytes))
                break;
        }
    }
    return result;
}
