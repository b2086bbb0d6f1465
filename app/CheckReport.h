// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/StructureMessages.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

// Where a message or error lies, as the editor and pipeline formats give it.
struct CheckPlace
{
    XmlPosition position;
    qint64 offset = -1; // bytes from the file's start; -1 when unknown
    QStringList path;   // the names from the dispatch point down to the element
};

// The text on one line whatever it holds: line breaks, tabs and other
// control characters written as \n, \r, \t and \xHH (\uHHHH above 0xFF), so
// that a name can never start a line of its own.
QString OneLine(const QString &text);

// "FILE:LINE:COLUMN: SEVERITY: TEXT", the form editors and CI problem
// matchers read; without a place "FILE: SEVERITY: TEXT". Always one line.
QString GnuLine(const QString &file, const XmlPosition &position, const char *severity, const QString &text);

// The json format, written as the files are read so that a file with a
// million messages needs no more memory than one with ten. Each call writes
// to `stream` at once.
//
// {"version": 1, "files": [{"file", "messages": [{"severity", "text",
// "line", "column", "offset", "path"}], "messageCount", "read",
// "error": {"severity", "text", "line", "column", "offset", "path"} or null}]}
class JsonCheckWriter
{
public:
    static constexpr int kVersion = 1;

    explicit JsonCheckWriter(std::FILE *stream);
    void BeginFile(const QString &file);
    void Message(const QString &text, const CheckPlace &place);
    void EndFile(bool read, bool failed, const QString &errorText, const CheckPlace &errorPlace);
    void Finish();

private:
    void Write(const QByteArray &bytes);

    std::FILE *m_Stream;
    bool m_FirstFile = true;
    bool m_FirstMessage = true;
    std::uint64_t m_MessageCount = 0;
};

// Byte offsets in a file of places given as line and column (characters, a
// tab counting one, as the reader counts them). The encoding is told from
// the byte order mark, the width of the first characters or the XML
// declaration; in an encoding whose characters are not of one width and not
// UTF-8 (Shift_JIS, GB18030...) the offset is unknown.
class ByteOffsets
{
public:
    explicit ByteOffsets(QByteArray bytes);
    // -1 when unknown.
    qint64 Of(const XmlPosition &position) const;

private:
    std::uint32_t Unit(qint64 at) const; // the code unit at `at`

    QByteArray m_Bytes;
    int m_Width = 0; // bytes of a code unit; 0: unknown encoding
    bool m_BigEndian = false;
    bool m_Utf8 = false;  // count characters by their first bytes
    bool m_Utf16 = false; // a surrogate pair is one character
    qint64 m_Start = 0;   // after the byte order mark
    std::vector<qint64> m_LineStarts;
};
