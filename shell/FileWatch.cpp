// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FileWatch.h"

#include <QFileInfo>

FileWatch::FileWatch(QObject *parent)
    : QObject(parent)
{
    m_Quiet.setSingleShot(true);
    m_Quiet.setInterval(250);
    connect(&m_Watcher, &QFileSystemWatcher::fileChanged, this, [this] { Noticed(true); });
    connect(&m_Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Noticed(false); });
    connect(&m_Quiet, &QTimer::timeout, this, &FileWatch::Check);
}

FileWatch::State FileWatch::Look() const
{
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
