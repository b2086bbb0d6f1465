// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/TempDir.h"

#include <QFile>

#include <stdexcept>

// Fails at construction when the directory cannot be made, so a test never writes into a missing
// one.
TempDir::TempDir()
{
    if (!m_Dir.isValid())
        throw std::runtime_error("cannot create a temporary directory");
}

QString TempDir::Write(const QString &name, const QByteArray &bytes) const
{
    const QString path = FilePath(name);
    QFile file(path);
    // Opening write-only truncates an existing file of that name; a short write fails like a
    // failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
    return path;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives the same empty bytes as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
