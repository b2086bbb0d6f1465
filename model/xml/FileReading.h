// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

#include <QByteArrayView>
#include <QStringView>

// A file name is bytes to the system, and any bytes but '/' and NUL are
// allowed. Decoded as UTF-8, each byte that does not decode is kept as the
// lone surrogate U+DC80 + byte (no decoded name holds one), so that a name
// copied from a windows-1251 share still opens. Names given as text (Windows)
// are passed through.
QString FileNameFromBytes(QByteArrayView bytes);
QByteArray FileNameToBytes(QStringView name);
// The name for people and for JSON: every kept byte shown as U+FFFD, as the
// locale's decoding shows it.
QString ShownFileName(QStringView name);

// Reads a whole regular file for the DOM layer. Opens it for reading only and
// never blocks on FIFOs or devices: anything that is not a regular file is
// refused before a byte is read.
struct FileReadResult
{
    QByteArray bytes;
    std::int32_t code = 0; // 0, or one of the load codes of XmlLoadCode
};

FileReadResult ReadRegularFile(const QString &path, qint64 maxSize);

// Reads standard input to its end (a pipe, a terminal or a redirected file);
// more than `maxSize` bytes is FileTooLarge.
FileReadResult ReadStandardInput(qint64 maxSize);

