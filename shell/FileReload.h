// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/DrawCommand.h"
#include "views/TreePlace.h"

#include <QObject>
#include <QString>

#include <optional>

class CKorvixDoc;
class CKorvixView;
class CRoot;
class CStructView;
class ChosenColours;
class FileWatch;
class QAction;
class QLabel;
class QStatusBar;
class QWidget;

// The open file read again: F5, and a change on disk (said in the status
// bar, or read at once when so set). One read at a time: what is asked
// while a read or one of its boxes is in progress is done once, after it.
// A reload comes back to the user's place: the tree's expanded items,
// selection and scroll, the drawn point and its mode, also after reloads
// that failed in between; the colours chosen come back by name.
class FileReload : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        CKorvixDoc &document;
        CRoot &root;
        CStructView &tree;
        CKorvixView &table;
        ChosenColours &colours;
        // «Обновлять сразу при изменении файла».
        QAction &atOnce;
        // F5, offered by the status bar's notice.
        QAction &reload;
    };

    FileReload(QStatusBar &bar, Parts parts, QObject *parent = nullptr);

    // F5 (waits for a read in progress).
    void Reload();
    // True when a read is in progress: the open is then done after it.
    bool DeferOpen(const QString &path);
    // Another file is opened: this one's place is not its place.
    void ForgetPlace() { m_Place.reset(); }

signals:
    // The drawn point or the selection changed: the point commands follow.
    void PointCommandsChanged();
    // An open that waited for a read.
    void OpenWaiting(const QString &path);

private:
    struct Place
    {
        TreePlace tree;
        QString drawnPoint;
        LayoutMode mode = LayoutMode::Streets;
    };

    void WatchOpenFile();
    void OnFileChangedOnDisk(bool exists);
    void RunWaitingRequests();
    void KeepPlace();
    void RestorePlace();

    Parts m_Parts;
    FileWatch *m_FileWatch = nullptr;
    QWidget *m_ChangedOnDisk = nullptr;
    QLabel *m_ChangedOnDiskText = nullptr;
    // Asked for while a read was in progress: done once, after it.
    QString m_WaitingOpen;
    bool m_WaitingReload = false;
    bool m_WaitingChange = false;
    // From the last read that gave a structure, so that reloads that failed
    // in between do not lose it.
    std::optional<Place> m_Place;
};
