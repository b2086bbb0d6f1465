// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/VersionComparison.h"

#include "layout/StructureFileLoad.h"
#include "log/LogFile.h"
#include "model/NodeKind.h"
#include "model/ResString.h"
#include "model/compare/ChangeText.h"
#include "model/xml/FileReading.h"
#include "shell/CKorvixDoc.h"
#include "views/CKorvixView.h"
#include "views/CStructView.h"
#include "views/ChangeMarks.h"
#include "views/ChangesPanel.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStatusBar>

#include <utility>

namespace {

// Holds the absolute native path of the last file compared with; it feeds the "compare again"
// action and the dialog's start folder.
const QString kLastComparedKey = QStringLiteral("Comparison/LastFile");

QString ShownName(const QString &path)
{
    // Only the file name, without its folder.
    return ShownFileName(QFileInfo(path).fileName());
}

} // namespace

VersionComparison::VersionComparison(Parts parts, QObject *parent)
    : QObject(parent)
    , m_Parts(parts)
    // Without the log: its error lines come as boxes. The reads are logged here.
    , m_Other(nullptr, &m_Held)
{
    m_CompareWith = new QAction(LoadResString(TextId::CompareWithMenuText), this);
    m_CompareWith->setObjectName(QStringLiteral("compareWith"));
    m_CompareWith->setStatusTip(LoadResString(TextId::CompareWithStatusTip));
    connect(m_CompareWith, &QAction::triggered, this, &VersionComparison::CompareWithDialog);
    // Its text is set in UpdateActions from the last file's name, which the constructor calls at
    // its end.
    m_CompareAgain = new QAction(this);
    m_CompareAgain->setObjectName(QStringLiteral("compareAgain"));
    m_CompareAgain->setStatusTip(LoadResString(TextId::CompareAgainStatusTip));
    // The path is read from the settings at the moment of the click; an empty one makes
    // CompareWith return false.
    connect(m_CompareAgain, &QAction::triggered, this, [this] { CompareWith(LastComparedFile()); });
    m_WhatChanged = new QAction(LoadResString(TextId::WhatChangedMenuText), this);
    m_WhatChanged->setObjectName(QStringLiteral("whatChanged"));
    m_WhatChanged->setStatusTip(LoadResString(TextId::WhatChangedStatusTip));
    m_WhatChanged->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    connect(m_WhatChanged, &QAction::triggered, this, &VersionComparison::ShowWhatChanged);
    m_ClearMarks = new QAction(LoadResString(TextId::ClearComparisonMenuText), this);
    m_ClearMarks->setObjectName(QStringLiteral("clearComparison"));
    connect(m_ClearMarks, &QAction::triggered, this, &VersionComparison::Clear);

    connect(&m_Parts.panel, &ChangesPanel::ChangeActivated, this,
            [this](int index) { m_Parts.tree.SelectChange(index); });
    // Connected after the window's own handlers: the tree is refilled and
    // the table reset by the time these run.
    connect(&m_Parts.document, &CKorvixDoc::StructureAboutToBeReplaced, this, [this] {
        // Only a live comparison is to be redone; the marks go in every case, before the nodes
        // they point to.
        if (m_Mode != Mode::None)
            m_Stale = true;
        DropMarks();
    });
    connect(&m_Parts.document, &CKorvixDoc::ReadFinished, this, &VersionComparison::OnReadFinished);
    UpdateActions();
}

// The window's widgets may be gone already: nothing of theirs points into
// the other version (its greyed items keep texts only).
VersionComparison::~VersionComparison()
{
    m_Other.ResetStructure();
}

QList<QAction *> VersionComparison::Actions() const
{
    return {m_CompareWith, m_CompareAgain, m_WhatChanged, m_ClearMarks};
}

QString VersionComparison::LastComparedFile() const
{
    return m_Parts.settings.value(kLastComparedKey).toString();
}

void VersionComparison::UpdateActions()
{
    const QString last = LastComparedFile();
    // Hidden until something has been compared.
    m_CompareAgain->setVisible(!last.isEmpty());
    // An ampersand in the name is a character, not a menu letter.
    m_CompareAgain->setText(
        LoadResString(TextId::CompareAgainMenuText).arg(ShownName(last).replace(u'&', QStringLiteral("&&"))));
    m_WhatChanged->setEnabled(m_Parts.document.HasPreviousRead());
    m_ClearMarks->setEnabled(m_Mode != Mode::None);
}

void VersionComparison::CompareWithDialog()
{
    QString directory = QFileInfo(m_Parts.document.PathName()).absolutePath();
    // The open document's folder, unless a file was compared before: then that file's folder.
    if (!LastComparedFile().isEmpty())
        directory = QFileInfo(LastComparedFile()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(&m_Parts.window, LoadResString(TextId::CompareDialogTitle),
                                                      directory, LoadResString(TextId::OpenDialogFilters));
    if (!path.isEmpty())
        CompareWith(path);
}

bool VersionComparison::CompareWith(const QString &path)
{
    // The open structure is being read: nothing to compare with yet.
    if (path.isEmpty() || m_Parts.document.IsReading())
        return false;
    // Clearing first means a failed read leaves no old marks and the mode at None.
    Clear();
    const QString shown = ShownFileName(QDir::toNativeSeparators(path));
    const StructureFileOpen opened = OpenStructureFile(m_Other, path);
    switch (opened.outcome) {
    case StructureFileOpen::Outcome::Loaded:
        m_Parts.log.Write(QStringLiteral("Loaded: ")
                          + ShownFileName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        break;
    case StructureFileOpen::Outcome::Rejected:
        // The other root's messages are held back, so the error reaches the log only here.
        m_Parts.log.Write(m_Other.m_LoadReport.errorText);
        ShowFailure(LoadResString(TextId::CompareFailed).arg(shown, m_Other.m_LoadReport.errorText));
        return false;
    case StructureFileOpen::Outcome::EmptyFile:
        ShowFailure(LoadResString(TextId::CompareFileEmpty).arg(shown));
        return false;
    case StructureFileOpen::Outcome::CannotOpen:
        ShowFailure(opened.message);
        return false;
    }
    // Mode, name and the remembered path change only after a successful read, so "compare again"
    // keeps the last file that could be read.
    m_Mode = Mode::File;
    m_OtherPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    m_OtherName = ShownName(path);
    m_Parts.settings.setValue(kLastComparedKey, m_OtherPath);
    Compare();
    return true;
}

bool VersionComparison::ShowWhatChanged()
{
    if (m_Parts.document.IsReading())
        return false;
    const QByteArray previous = m_Parts.document.PreviousReadBytes();
    // No previous read: nothing is touched and a comparison already shown stays.
    if (previous.isEmpty())
        return false;
    Clear();
    const QString name = LoadResString(TextId::PreviousReadName);
    const QString shown = ShownName(m_Parts.document.PathName()) + QStringLiteral(" (") + name + u')';
    const StructureFileOpen opened = OpenStructureData(m_Other, FileReadResult{previous, 0}, shown);
    if (opened.outcome != StructureFileOpen::Outcome::Loaded) {
        // The bytes gave a structure once; only a lack of memory fails them now.
        m_Parts.log.Write(m_Other.m_LoadReport.errorText);
        ShowFailure(LoadResString(TextId::CompareFailed).arg(shown, m_Other.m_LoadReport.errorText));
        return false;
    }
    m_Mode = Mode::PreviousRead;
    // No path: a reload cannot reread this version, so OnReadFinished clears it instead of
    // comparing again.
    m_OtherPath.clear();
    m_OtherName = name;
    Compare();
    return true;
}

void VersionComparison::Compare()
{
    // Kept so that OnReadFinished can tell a reload of this file from another file opened.
    m_DocumentPath = m_Parts.document.PathName();
    // The other version is the older side, the open root the newer.
    m_Changes = CompareStructures(m_Other, m_Parts.root);
    m_Parts.tree.SetChangeMarks(m_Changes, m_OtherName);
    const QString summary = ChangeSummary(m_Changes);
    const QString heading = m_Mode == Mode::PreviousRead ? LoadResString(TextId::WhatChangedStatus).arg(summary)
                                                         : LoadResString(TextId::CompareStatus).arg(m_OtherName, summary);
    m_Parts.panel.ShowChanges(m_Changes, m_OtherName, heading);
    // Lifts, and the lifts whose tables changed.
    QHash<const CNodeB *, QColor> lifts;
    // Each change with an after side colours the nearest lift above or at its node. The first
    // change to reach a lift decides: its own change type if the node is the lift itself,
    // otherwise Changed. For example, a node added inside lift L marks L as Changed, and a later
    // change on L does not override it. The break stops at that lift, so lifts further up are not
    // coloured.
    for (const StructureChange &change : m_Changes) {
        if (!change.after)
            continue;
        for (const CNodeB *node = change.after->node; node; node = node->m_pParent) {
            if (node->GetKind() != NodeKind::Lift)
                continue;
            if (!lifts.contains(node))
                lifts.insert(node, ChangeColour(node == change.after->node ? change.change : ChangeType::Changed));
            break;
        }
    }
    m_Parts.table.SetChangedLifts(std::move(lifts));
    m_Parts.panel.show();
    m_Parts.panel.raise();
    // Each comparison in the log, as each read is.
    m_Parts.log.Write(QStringLiteral("Compared: ")
                      + (m_Mode == Mode::PreviousRead ? ShownName(m_DocumentPath) + QStringLiteral(" (") + m_OtherName + u')'
                                                      : ShownFileName(m_OtherPath))
                      + QStringLiteral(", ") + QString::number(m_Changes.size()));
    // The counts of each kind are in the tab's heading: the status bar would cut them.
    if (m_Changes.empty())
        m_Parts.status.showMessage(heading);
    else if (m_Mode == Mode::PreviousRead)
        m_Parts.status.showMessage(LoadResString(TextId::WhatChangedShortStatus).arg(m_Changes.size()));
    else
        m_Parts.status.showMessage(LoadResString(TextId::CompareShortStatus).arg(m_OtherName).arg(m_Changes.size()));
    UpdateActions();
}

void VersionComparison::ShowFailure(const QString &text)
{
    // The failed version's structure is not kept.
    m_Other.ResetStructure();
    m_Parts.panel.ShowError(text);
    m_Parts.panel.show();
    m_Parts.panel.raise();
    m_Parts.status.showMessage(text);
    UpdateActions();
}

void VersionComparison::DropMarks()
{
    // Unlike Clear, the other version and the mode stay, so a reload of the same file can compare
    // again.
    m_Parts.tree.ClearChangeMarks();
    m_Parts.table.SetChangedLifts({});
    m_Parts.panel.Clear();
    m_Changes.clear();
}

void VersionComparison::Clear()
{
    DropMarks();
    m_Other.ResetStructure();
    m_Mode = Mode::None;
    // Clearing the flag too keeps a reload that started before this from redoing marks.
    m_Stale = false;
    m_OtherPath.clear();
    m_OtherName.clear();
    UpdateActions();
}

void VersionComparison::OnReadFinished()
{
    // Reads and resets the flag at once; it is set only if a comparison was live when the read
    // began.
    if (std::exchange(m_Stale, false)) {
        const bool sameFile = m_Parts.document.PathName() == m_DocumentPath;
        if (!sameFile) {
            // Another file opened: its structure has nothing to do with the compared version.
            Clear();
        } else if (m_Mode == Mode::File && !m_Parts.root.m_LoadReport.failed) {
            // The other version is still read: compared with the new read.
            Compare();
        } else {
            // A "what changed" comparison, or a reread that failed: the marks cannot be rebuilt.
            Clear();
            m_Parts.status.showMessage(LoadResString(TextId::ComparisonClearedOnReload));
        }
    }
    // Run on every finished read, as HasPreviousRead may have changed.
    UpdateActions();
}
