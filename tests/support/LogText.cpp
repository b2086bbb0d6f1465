// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/LogText.h"

#include "tests/support/TempDir.h"

#include <QRegularExpression>

// Reads the file as local 8-bit text, so a missing or unreadable file (empty bytes from ReadAll)
// gives an empty list.
QStringList LogTextsOf(const QString &path)
{
    // Static so the pattern is built once; it matches exactly 20 characters at the line start:
    // date, space, time, space.
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d "));
    QString text = QString::fromLocal8Bit(ReadAll(path));
    // Dropping one final newline stops split from adding an empty last line: "a\nb\n" gives two
    // texts, not three.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return {};
    QStringList texts;
    for (const QString &line : text.split(u'\n')) {
        const QRegularExpressionMatch match = stamp.match(line);
        texts.append(match.hasMatch() ? line.mid(match.capturedLength()) : line);
    }
    return texts;
}
