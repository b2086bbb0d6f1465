// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FileWatch.h"

#include "model/xml/FileReading.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

// A name whose bytes are not text in the locale (a windows-1251 name on a
// UTF-8 system): Qt's file classes would look for another name.
bool QtCannotName(const QString &path)
{
    return QFile::encodeName(path) != FileNameToBytes(path);
}

} // namespace

FileWatch::FileWatch(QObject *parent)
    : QObject(parent)
{
    m_Quiet.setSingleShot(true);
    m_Quiet.setInterval(250);
    connect(&m_Watcher, &QFileSystemWatcher::fileChanged, this, [this] { Noticed(true); });
    connect(&m_Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Noticed(false); });
    connect(&m_Quiet, &QTimer::timeout, this, &FileWatch::Check);
    // The system's watch cannot be given a name Qt cannot name: such a file
    // is looked at every second instead.
    m_Poll.setInterval(1000);
    connect(&m_Poll, &QTimer::timeout, this, [this] {
        if (!(Look() == m_Said))
            Noticed(false);
    });
}

FileWatch::State FileWatch::Look() const
{
#ifdef Q_OS_LINUX
    // Qt cannot name a file whose name is not text in the locale (a
    // windows-1251 name): such a one is looked at by its bytes.
    if (QtCannotName(m_Path)) {
        const QByteArray bytes = FileNameToBytes(m_Path);
        struct stat status = {};
        State state;
        state.exists = ::stat(bytes.constData(), &status) == 0 && S_ISREG(status.st_mode);
        if (state.exists) {
            state.size = status.st_size;
            state.modified = QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000
                                                            + status.st_mtim.tv_nsec / 1000000);
        }
        return state;
    }
#endif
    QFileInfo info(m_Path);
    info.setCaching(false);
    State state;
    // A folder put where the file was is no file.
    state.exists = info.isFile();
    if (state.exists) {
        state.size = info.size();
        state.modified = info.lastModified();
    }
    return state;
}

void FileWatch::WatchPaths()
{
    if (m_Path.isEmpty())
        return;
    // Deleting or replacing the file ends the watch of it; the folder's
    // watch brings it back.
    if (QFileInfo(m_Path).isFile() && !m_Watcher.files().contains(m_Path))
        m_Watcher.addPath(m_Path);
    const QString folder = QFileInfo(m_Path).absolutePath();
    if (!m_Watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_Watcher.addPath(folder);
}

void FileWatch::Watch(const QString &path)
{
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (!absolute.isEmpty() && absolute == m_Path) {
        // The same file, just read: it holds what it held when the read
        // began; a change since is still to be said.
        m_Said = m_ReadFrom.value_or(Look());
        m_ReadFrom.reset();
        WatchPaths();
        return;
    }
    m_Quiet.stop();
    m_LastLook.reset();
    m_ReadFrom.reset();
    m_FileSignalled = false;
    const QStringList watched = m_Watcher.files() + m_Watcher.directories();
    if (!watched.isEmpty())
        m_Watcher.removePaths(watched);
    m_Path = absolute;
    m_Said = Look();
    WatchPaths();
    if (!m_Path.isEmpty() && QtCannotName(m_Path))
        m_Poll.start();
    else
        m_Poll.stop();
}

void FileWatch::ReadStarting()
{
    if (m_Path.isEmpty())
        return;
    m_ReadFrom = Look();
    m_FileSignalled = false;
}

void FileWatch::Noticed(bool byFile)
{
    if (m_Path.isEmpty())
        return;
    m_FileSignalled = m_FileSignalled || byFile;
    WatchPaths();
    m_LastLook.reset();
    m_Quiet.start();
}

void FileWatch::Check()
{
    WatchPaths();
    const State now = Look();
    if (!m_LastLook || !(*m_LastLook == now)) {
        // Still being written (or first look): wait for another quiet moment.
        m_LastLook = now;
        m_Quiet.start();
        return;
    }
    m_LastLook.reset();
    const bool signalled = m_FileSignalled;
    m_FileSignalled = false;
    // The folder changes for other files too; those leave this one as it was.
    if (!signalled && now == m_Said)
        return;
    m_Said = now;
    emit Changed(now.exists);
}
