// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <optional>

// Watches the open file on disk and says once that it changed, when it has
// been quiet for a moment: editors write a file in several steps, and a
// half-written file must not be read. The file's folder is watched as
// well, so the watch holds while the file is deleted, replaced or
// re-created, whatever the delay.
class FileWatch : public QObject
{
    Q_OBJECT

public:
    explicit FileWatch(QObject *parent = nullptr);

    // Watches this file from its state now on; an empty path watches nothing.
    // The file watched already: from the state its last read began with.
    void Watch(const QString &path);
    // The watched file is about to be read: what changed before is in the
    // read; what changes from now on is said once it is quiet again.
    void ReadStarting();
    QString Path() const { return m_Path; }
    // How long the file must keep its size and time before it counts as written.
    void SetQuietInterval(int milliseconds) { m_Quiet.setInterval(milliseconds); }

signals:
    // The file changed (or went, or came back) and has kept still since.
    void Changed(bool exists);

private:
    struct State
    {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const State &) const = default;
    };
    State Look() const;
    void Noticed(bool byFile);
    void Check();
    void WatchPaths();

    QFileSystemWatcher m_Watcher;
    QTimer m_Quiet;
    QTimer m_Poll;
    QString m_Path;
    // The state last said (or found when the watch started).
    State m_Said;
    // The state when the last read began.
    std::optional<State> m_ReadFrom;
    // The state at the last look while waiting for quiet.
    std::optional<State> m_LastLook;
    bool m_FileSignalled = false;
};
