// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/CRoot.h"
#include "log/MessagePresenter.h"
#include "model/compare/StructureComparison.h"

#include <QObject>
#include <QString>

#include <vector>

class CKorvixDoc;
class CKorvixView;
class CStructView;
class ChangesPanel;
class LogFile;
class QAction;
class QSettings;
class QStatusBar;
class QWidget;

// The open file compared with another version of it: File → «Сравнить
// с...» (and again with the last file compared), and «Что изменилось», the
// structure as it was before the last reload. The other version is read into
// a root of its own, as File Open reads, its messages held back; the open
// structure stays the one shown. What changed is marked in the tree, listed
// in «Изменения» and outlined in the table. Another file opened ends the
// comparison; a reload compares the new read with the same file again, or,
// for «Что изменилось», clears the marks and says so.
class VersionComparison : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        CKorvixDoc &document;
        CRoot &root;
        LogFile &log;
        CStructView &tree;
        CKorvixView &table;
        ChangesPanel &panel;
        QStatusBar &status;
        QSettings &settings;
        QWidget &window; // the file dialog's parent
    };

    explicit VersionComparison(Parts parts, QObject *parent = nullptr);
    ~VersionComparison() override;

    // «Сравнить с...», «Сравнить снова с ...», «Что изменилось», «Снять
    // отметки сравнения», in the File menu's order.
    QList<QAction *> Actions() const;
    QAction *CompareAgainAction() const { return m_CompareAgain; }
    QAction *WhatChangedAction() const { return m_WhatChanged; }

    // Compares the open structure (the newer one) with the file. False, with
    // the reason in «Изменения» and the status bar, when it cannot be read.
    bool CompareWith(const QString &path);
    void CompareWithDialog();
    // Compares the structure read by the last reload with the one before it.
    bool ShowWhatChanged();
    // Takes every mark away and forgets the other version.
    void Clear();

    const std::vector<StructureChange> &Changes() const { return m_Changes; }
    // The file compared with last, kept in the settings; empty when none.
    QString LastComparedFile() const;

private:
    enum class Mode { None, File, PreviousRead };

    // Discards whatever a read of the other version says: the result shows
    // its failure, and its notes are not about the open file.
    class HeldMessages : public MessagePresenter
    {
    public:
        void ShowMessageBox(const QString &, Icon) override {}
    };

    void Compare();
    void ShowFailure(const QString &text);
    // The marks go before the nodes they point to.
    void DropMarks();
    void OnReadFinished();
    void UpdateActions();

    Parts m_Parts;
    HeldMessages m_Held;
    CRoot m_Other;
    Mode m_Mode = Mode::None;
    QString m_OtherPath;
    QString m_OtherName;
    // The document the comparison was made for.
    QString m_DocumentPath;
    std::vector<StructureChange> m_Changes;
    // The open structure is being read again: the marks are to be redone.
    bool m_Stale = false;
    QAction *m_CompareWith = nullptr;
    QAction *m_CompareAgain = nullptr;
    QAction *m_WhatChanged = nullptr;
    QAction *m_ClearMarks = nullptr;
};
