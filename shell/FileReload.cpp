// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FileReload.h"

#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "model/ResString.h"
#include "shell/CKorvixDoc.h"
#include "shell/FileWatch.h"
#include "views/CKorvixView.h"
#include "views/CStructView.h"
#include "views/ChosenColours.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include <utility>

FileReload::FileReload(QStatusBar &bar, Parts parts, QObject *parent)
    : QObject(parent)
    , m_Parts(parts)
{
    // Says that the open file changed on disk, and offers to read it again.
    m_ChangedOnDisk = new QWidget(&bar);
    m_ChangedOnDisk->setObjectName(QStringLiteral("changedOnDisk"));
    auto *changedLayout = new QHBoxLayout(m_ChangedOnDisk);
    changedLayout->setContentsMargins(0, 0, 0, 0);
    m_ChangedOnDiskText = new QLabel(LoadResString(TextId::FileChangedOnDisk), m_ChangedOnDisk);
    m_ChangedOnDiskText->setObjectName(QStringLiteral("changedOnDiskText"));
    changedLayout->addWidget(m_ChangedOnDiskText);
    auto *reloadButton = new QToolButton(m_ChangedOnDisk);
    reloadButton->setDefaultAction(&m_Parts.reload);
    reloadButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    changedLayout->addWidget(reloadButton);
    m_ChangedOnDisk->hide();
    bar.insertPermanentWidget(2, m_ChangedOnDisk); // after the read's message count

    m_FileWatch = new FileWatch(this);
    connect(m_FileWatch, &FileWatch::Changed, this, [this](bool exists) {
        if (m_Parts.document.IsReading())
            m_WaitingChange = true;
        else
            OnFileChangedOnDisk(exists);
    });
    // A file is watched from the moment its read begins: a save while the
    // read's boxes are open is read once, after them.
    connect(&m_Parts.document, &CKorvixDoc::ReadStarting, this, [this](const QString &path) {
        if (QFileInfo(path).absoluteFilePath() != m_FileWatch->Path()) {
            m_WaitingChange = false;
            m_FileWatch->Watch(path);
        }
        m_FileWatch->ReadStarting();
    });
    connect(&m_Parts.document, &CKorvixDoc::DocumentChanged, this, &FileReload::WatchOpenFile);
    connect(&m_Parts.document, &CKorvixDoc::ReadFinished, this, [this] {
        // A file that did not open leaves the open one watched.
        if (QFileInfo(m_Parts.document.PathName()).absoluteFilePath() != m_FileWatch->Path())
            WatchOpenFile();
        // Out of the read's own call chain, which may still be unwinding.
        QMetaObject::invokeMethod(this, &FileReload::RunWaitingRequests, Qt::QueuedConnection);
    });
}

void FileReload::KeepPlace()
{
    CRoot &root = m_Parts.root;
    // A failed read left nothing to look at: the place before it still holds.
    if (root.m_LoadReport.failed || root.m_Children.empty())
        return;
    Place place;
    place.tree = TreePlace::Of(m_Parts.tree);
    if (root.m_CurPunct) {
        place.drawnPoint = root.m_CurPunct->m_Name;
        place.mode = CurrentLayoutMode(*root.m_CurPunct);
    }
    m_Place = place;
}

void FileReload::RestorePlace()
{
    if (!m_Place)
        return;
    CRoot &root = m_Parts.root;
    if (!m_Place->drawnPoint.isEmpty()) {
        for (CPunct *point : ChildrenAs<CPunct>(root)) {
            if (point->m_Name != m_Place->drawnPoint)
                continue;
            m_Parts.tree.SelectNode(*point);
            root.m_CurPunct = point;
            SetLayoutMode(*point, m_Place->mode);
            m_Parts.table.ReLayout();
            break;
        }
    }
    // After the point: the selection the user had wins over the point's.
    m_Place->tree.RestoreTo(m_Parts.tree);
    emit PointCommandsChanged();
}

void FileReload::Reload()
{
    CKorvixDoc &document = m_Parts.document;
    if (document.PathName().isEmpty())
        return;
    if (document.IsReading()) {
        m_WaitingReload = true;
        return;
    }
    KeepPlace();
    if (!document.Reload())
        return;
    m_Parts.colours.ApplyTo(m_Parts.root);
    if (!m_Parts.root.m_LoadReport.failed)
        RestorePlace();
}

bool FileReload::DeferOpen(const QString &path)
{
    if (!m_Parts.document.IsReading())
        return false;
    m_WaitingOpen = path;
    return true;
}

void FileReload::WatchOpenFile()
{
    m_ChangedOnDisk->hide();
    const QString path = m_Parts.document.PathName();
    if (path.isEmpty()) {
        m_WaitingChange = false;
        m_FileWatch->Watch({});
        return;
    }
    // Another file: what was noticed of the last one is moot.
    if (QFileInfo(path).absoluteFilePath() != m_FileWatch->Path())
        m_WaitingChange = false;
    m_FileWatch->Watch(path);
}

void FileReload::OnFileChangedOnDisk(bool exists)
{
    if (m_Parts.document.PathName().isEmpty())
        return;
    if (m_Parts.atOnce.isChecked()) {
        Reload();
        return;
    }
    m_ChangedOnDiskText->setText(exists ? LoadResString(TextId::FileChangedOnDisk)
                                        : LoadResString(TextId::ReloadFileDeleted));
    m_ChangedOnDisk->show();
}

void FileReload::RunWaitingRequests()
{
    if (m_Parts.document.IsReading())
        return;
    if (!m_WaitingOpen.isEmpty()) {
        const QString path = std::exchange(m_WaitingOpen, QString());
        m_WaitingReload = false;
        emit OpenWaiting(path);
    } else if (std::exchange(m_WaitingReload, false)) {
        m_WaitingChange = false;
        Reload();
    } else if (std::exchange(m_WaitingChange, false)) {
        OnFileChangedOnDisk(QFileInfo(m_Parts.document.PathName()).isFile());
    }
}
