// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/LogFile.h"

#include "log/ErrorDescription.h"
#include "log/LogPlace.h"
#include "log/MessagePresenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "model/ResString.h"

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString LogPathIn(const QString &directory)
{
    if (directory.isEmpty())
        return {};
    return QDir(directory).filePath(QString::fromUtf16(LogFile::kFileName));
}

} // namespace

QString LogFile::DefaultDirectory()
{
    const QString executableDirectory = QCoreApplication::applicationDirPath();
    const QString directory = LogDirectoryFor(executableDirectory, qEnvironmentVariable("XDG_STATE_HOME"),
                                              qEnvironmentVariable("HOME"));
    if (directory != executableDirectory && !directory.isEmpty() && !QFileInfo::exists(directory)
        && QDir().mkpath(directory)) {
        // The user's own state: nobody else reads it.
        QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return directory;
}

QString LogFile::DefaultFallbackDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

LogFile::LogFile(QString directory, QString fallbackDirectory, MessagePresenter *presenter)
    : m_Path(LogPathIn(directory))
    , m_FallbackPath(LogPathIn(fallbackDirectory))
    , m_pPresenter(presenter)
{
}

QString LogFile::FilePath() const
{
    return m_UseFallback ? m_FallbackPath : m_Path;
}

#ifdef Q_OS_UNIX

namespace {

class OpenLog
{
public:
    explicit OpenLog(int fd = -1) : m_Fd(fd) {}
    ~OpenLog() { Close(); }
    OpenLog(const OpenLog &) = delete;
    OpenLog &operator=(const OpenLog &) = delete;
    void Reset(int fd)
    {
        Close();
        m_Fd = fd;
    }
    int get() const { return m_Fd; }

private:
    void Close()
    {
        if (m_Fd >= 0)
            ::close(m_Fd); // also lets go of the lock
        m_Fd = -1;
    }
    int m_Fd;
};

// What AppendLine says of a log that is not a regular file (no system error
// number says that).
constexpr int kNotARegularFile = -1;

// Opens the log for appending, locked against the other runs that append
// to it; -1 with `error` set when it is not a regular file or cannot be
// opened. A FIFO or a device is refused before it is opened, and O_NONBLOCK
// covers one put there in between.
int OpenForAppend(const QByteArray &path, int &error)
{
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
        return -1;
    }
    // Read as well: the last byte tells whether the line before was cut.
    constexpr int kFlags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.constData(), O_RDWR | kFlags, 0666);
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.constData(), O_WRONLY | kFlags, 0666);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = kNotARegularFile;
        return -1;
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    return fd;
}

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QString LogFile::WhyNotWritten(int error)
{
    if (error == kNotARegularFile)
        return LoadResString(TextId::XmlLoadNotRegularFile);
    return DescribeSystemError(error);
}

int LogFile::AppendLine(const QString &path, const QByteArray &line) const
{
    if (path.isEmpty())
        return ENOENT;
    const QByteArray encoded = QFile::encodeName(path);
    int error = 0;
    OpenLog log(OpenForAppend(encoded, error));
    if (log.get() < 0)
        return error;
    struct stat info {};
    if (::fstat(log.get(), &info) != 0)
        return errno;
    if (m_RotationSize > 0 && info.st_size > 0 && info.st_size + line.size() > m_RotationSize) {
        // Another run may have rotated it while this one waited for the lock:
        // then the name is already a new file, and this one is not renamed.
        struct stat named {};
        const bool stillNamed = ::stat(encoded.constData(), &named) == 0 && SameFile(named, info);
        const QByteArray rotated = encoded + QFile::encodeName(QString::fromUtf16(kRotatedSuffix));
        // Where it cannot be renamed (a read-only directory) the log grows on.
        if (!stillNamed || ::rename(encoded.constData(), rotated.constData()) == 0) {
            log.Reset(OpenForAppend(encoded, error));
            if (log.get() < 0)
                return error;
            if (::fstat(log.get(), &info) != 0)
                return errno;
        }
    }
    QByteArray whole;
    whole.reserve(line.size() + 1);
    // A line cut short by an earlier failure (a full disk, a size limit)
    // would otherwise have this one glued to it.
    char last = '\n';
    if (info.st_size > 0 && ::pread(log.get(), &last, 1, info.st_size - 1) == 1 && last != '\n')
        whole += '\n';
    whole += line;
    ssize_t written;
    do
        written = ::write(log.get(), whole.constData(), static_cast<size_t>(whole.size()));
    while (written < 0 && errno == EINTR);
    if (written < 0)
        return errno;
    return written == whole.size() ? 0 : ENOSPC;
}

void IgnoreFileSizeSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

#else

int LogFile::AppendLine(const QString &path, const QByteArray &line) const
{
    if (path.isEmpty())
        return ENOENT;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return EACCES;
    const bool written = file.write(line) == line.size();
    file.close();
    return written && file.error() == QFileDevice::NoError ? 0 : EIO;
}

QString LogFile::WhyNotWritten(int error)
{
    return DescribeSystemError(error);
}

void IgnoreFileSizeSignal()
{
}

#endif

QString LogFile::OneLine(const QString &text)
{
    const auto isControl = [](QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F; };
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString line;
    line.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\n')
            line += QStringLiteral("\\n");
        else if (c == u'\r')
            line += QStringLiteral("\\r");
        else if (isControl(c))
            line += QStringLiteral("\\x%1").arg(static_cast<int>(c.unicode()), 2, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

QByteArray LogFile::Stamped(const QString &text) const
{
    const QString stamped =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss ")) + OneLine(text);
    return stamped.toLocal8Bit() + '\n';
}

bool LogFile::Write(const QString &text, bool showBox)
{
    const QByteArray line = Stamped(text);
    if (m_UseFallback) {
        AppendLine(m_FallbackPath, line);
    } else if (const int error = AppendLine(m_Path, line); error != 0 && !m_FallbackPath.isEmpty()) {
        // The executable's directory is not writable (an installed copy), the
        // disk is full, the log is not a file: keep the log in the user's data
        // directory from now on, and say there where the lines before are.
        QDir().mkpath(QFileInfo(m_FallbackPath).absolutePath());
        QByteArray lines = line;
        if (!m_Path.isEmpty()) {
            lines.prepend(Stamped(LoadResString(TextId::LogContinuesHere)
                                      .arg(QDir::toNativeSeparators(m_Path), WhyNotWritten(error))));
        }
        if (AppendLine(m_FallbackPath, lines) == 0)
            m_UseFallback = true;
    }
    if (showBox && m_pPresenter)
        m_pPresenter->ShowMessageBox(text, MessagePresenter::Icon::Error);
    return true;
}

QString LogFile::ErrorLine(const QString &text, std::int32_t code, const QString &detail)
{
    // The thread's last error is a system error number, also where our own
    // layers use the same number for a code of theirs.
    const bool lastError = code == -1;
    if (lastError)
        code = LastSystemError();
    if (code == 0)
        return text;
    QString description = detail;
    if (description.isEmpty())
        description = lastError ? DescribeSystemError(code) : DescribeErrorCode(code);
    return text
        + QStringLiteral(": %1 (0x%2) - %3")
              .arg(code)
              .arg(QString::number(static_cast<std::uint32_t>(code), 16))
              .arg(description);
}

bool LogFile::WriteError(const QString &text, std::int32_t code, const QString &detail)
{
    return Write(ErrorLine(text, code, detail), true);
}
