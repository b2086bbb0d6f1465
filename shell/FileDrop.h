// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// A file dropped on the window from a file manager: one local file is
// taken, always as a copy (or a link), and asked to be opened once the drop
// has ended. Anything else dropped is left to the window.
class FileDrop : public QObject
{
    Q_OBJECT

public:
    explicit FileDrop(QWidget &window);

signals:
    void FileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
