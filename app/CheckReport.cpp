// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CheckReport.h"

#include "app/ConsolePresenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <utility>

// Builds the result one code unit at a time, so each half of a surrogate pair passes through
// unchanged. Only single units are tested. For example, a tab between "a" and "b" comes out as a
// backslash and a "t", so the three characters become four.
QString OneLine(const QString &text)
{
    QString line;
    // Reserving the input's length covers the case where nothing needs escaping; each escape only
    // makes the string longer.
    line.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            line += QLatin1String("\\n");
        else if (u == u'\r')
            line += QLatin1String("\\r");
        else if (u == u'\t')
            line += QLatin1String("\\t");
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            line += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u == 0x2028 || u == 0x2029) // line and paragraph separators
            line += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

QString GnuLine(const QString &file, const XmlPosition &position, const char *severity, const QString &text)
{
    const QString place =
        position.line == 0 ? file : QStringLiteral("%1:%2:%3").arg(file).arg(position.line).arg(position.column);
    // The escaping covers the whole line, file name included, so a name holding a line break still
    // gives one line.
    return OneLine(QStringLiteral("%1: %2: %3").arg(place, QLatin1String(severity), text));
}

namespace {

QByteArray EntryJson(const char *severity, const QString &text, const CheckPlace &place)
{
    const bool placed = place.position.line != 0;
    const QJsonObject entry{
        {QStringLiteral("severity"), QLatin1String(severity)},
        {QStringLiteral("text"), text},
        {QStringLiteral("line"), placed ? QJsonValue(static_cast<qint64>(place.position.line)) : QJsonValue()},
        {QStringLiteral("column"), placed ? QJsonValue(static_cast<qint64>(place.position.column)) : QJsonValue()},
        {QStringLiteral("offset"), place.offset >= 0 ? QJsonValue(place.offset) : QJsonValue()},
        {QStringLiteral("path"), QJsonArray::fromStringList(place.path)},
    };
    // Compact output keeps each entry on one line of the stream; the caller writes the indent
    // before it.
    return QJsonDocument(entry).toJson(QJsonDocument::Compact);
}

// A string as a JSON value.
QByteArray JsonString(const QString &text)
{
    // Wraps the text in a one-element array because QJsonDocument serialises only arrays and
    // objects, then cuts off the brackets. For example, a"b gives ["a\"b"], which is trimmed to
    // "a\"b" with its quotes and escapes.
    QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

JsonCheckWriter::JsonCheckWriter(std::FILE *stream)
    : m_Stream(stream)
{
    // The header is written at construction, so creating the writer already starts the document.
    // After that, each file needs BeginFile, any number of Message calls and EndFile, and Finish
    // comes once at the end.
    Write("{\n    \"version\": " + QByteArray::number(kVersion) + ",\n    \"files\": [");
}

void JsonCheckWriter::BeginFile(const QString &file)
{
    // A comma goes before every file but the first, so no trailing comma is ever written. The
    // message flag and count are reset for the new file.
    Write(QByteArray(m_FirstFile ? "\n" : ",\n") + "        {\n            \"file\": " + JsonString(file)
          + ",\n            \"messages\": [");
    m_FirstFile = false;
    m_FirstMessage = true;
    m_MessageCount = 0;
}

void JsonCheckWriter::Message(const QString &text, const CheckPlace &place)
{
    // Messages within a file use the same leading-comma rule. The count feeds "messageCount" in
    // EndFile.
    Write(QByteArray(m_FirstMessage ? "\n" : ",\n") + "                " + EntryJson("warning", text, place));
    m_FirstMessage = false;
    ++m_MessageCount;
}

void JsonCheckWriter::EndFile(bool read, bool failed, const QString &errorText, const CheckPlace &errorPlace)
{
    // With no messages the array closes right after its "[", giving []; otherwise it closes on a
    // line of its own. "error" is an entry object only when `failed` is true, and null otherwise,
    // whatever errorText holds.
    Write(QByteArray(m_FirstMessage ? "]" : "\n            ]") + ",\n            \"messageCount\": "
          + QByteArray::number(static_cast<qulonglong>(m_MessageCount)) + ",\n            \"read\": "
          + (read ? "true" : "false") + ",\n            \"error\": "
          + (failed ? EntryJson("error", errorText, errorPlace) : QByteArray("null")) + "\n        }");
}

void JsonCheckWriter::Finish()
{
    // With no file begun, the files array closes on the same line as its "[", giving "files": [].
    Write(QByteArray(m_FirstFile ? "]" : "\n    ]") + "\n}\n");
}

void JsonCheckWriter::Write(const QByteArray &bytes)
{
    // Each piece goes straight to the stream; nothing is held here between calls.
    WriteConsoleBytes(m_Stream, bytes);
}

namespace {

// Encodings whose every character is one byte, by the names declarations use.
bool IsSingleByteEncoding(const QByteArray &name)
{
    // The names are matched as case-insensitive prefixes of the declared name. For example,
    // windows-1251 and ISO-8859-5 match, while UTF-16 and Shift_JIS do not.
    static const char *const kPrefixes[] = {"windows-", "cp12", "cp8", "iso-8859-", "iso8859-", "koi8", "ibm8",
                                           "latin", "us-ascii", "ascii", "macintosh", "x-mac-"};
    const QByteArray lower = name.toLower();
    for (const char *prefix : kPrefixes) {
        if (lower.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

ByteOffsets::ByteOffsets(QByteArray bytes)
    : m_Bytes(std::move(bytes))
{
    const QByteArray &b = m_Bytes;
    // Compares exactly n bytes, because the marks contain zero bytes and so cannot be treated as C
    // strings.
    const auto starts = [&](const char *mark, qsizetype n) { return b.size() >= n && std::memcmp(b.constData(), mark, size_t(n)) == 0; };
    // The four-byte mark that begins like the two-byte one is tried first. Otherwise a four-byte
    // file would be read as two-byte units.
    if (starts("\xEF\xBB\xBF", 3)) {
        m_Width = 1, m_Utf8 = true, m_Start = 3;
    } else if (starts("\xFF\xFE\x00\x00", 4) || starts("\x00\x00\xFE\xFF", 4)) {
        m_Width = 4, m_BigEndian = b[0] == 0, m_Start = 4;
    } else if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
        m_Width = 2, m_Utf16 = true, m_BigEndian = b[0] == '\xFE', m_Start = 2;
    } else if (starts("<\0\0\0", 4) || starts("\0\0\0<", 4)) {
        // Without a mark, the zero bytes around the first '<' give the width and the byte order.
        // There is no mark to skip, so m_Start stays 0.
        m_Width = 4, m_BigEndian = b[0] == 0;
    } else if (starts("<\0", 2) || starts("\0<", 2)) {
        m_Width = 2, m_Utf16 = true, m_BigEndian = b[0] == 0;
    } else {
        // The declaration, if any, names the encoding; without one it is UTF-8.
        m_Width = 1, m_Utf8 = true;
        if (b.startsWith("<?xml")) {
            const qsizetype end = b.indexOf("?>");
            // Without a closing "?>", only the first 200 bytes are searched for the encoding name.
            const QByteArray declaration = b.left(end < 0 ? 200 : end);
            const qsizetype at = declaration.indexOf("encoding");
            if (at >= 0) {
                qsizetype q = at + 8;
                // Skips spaces, tabs and '=' after the word, so encoding = "x" and encoding="x"
                // both work. The next byte is taken as the quote.
                while (q < declaration.size() && (declaration[q] == ' ' || declaration[q] == '=' || declaration[q] == '\t'))
                    ++q;
                if (q < declaration.size()) {
                    const char quote = declaration[q];
                    const qsizetype close = declaration.indexOf(quote, q + 1);
                    // Without a closing quote, the name runs to the end of the searched bytes. For
                    // example, encoding="windows-1251" keeps width 1 with m_Utf8 false, while
                    // encoding="Shift_JIS" sets width 0.
                    const QByteArray name = declaration.mid(q + 1, close < 0 ? -1 : close - q - 1);
                    if (IsSingleByteEncoding(name))
                        m_Utf8 = false;
                    else if (name.toLower() != "utf-8" && name.toLower() != "utf8")
                        m_Width = 0;
                }
            }
        }
    }
    // An unknown encoding builds no line table, and Of then answers -1 for every place.
    if (m_Width == 0)
        return;
    m_LineStarts.push_back(m_Start);
    // Drops a trailing partial code unit. For example, 9 bytes with a two-byte mark give end = 9 -
    // (7 % 2) = 8.
    const qint64 end = b.size() - (b.size() - m_Start) % m_Width;
    for (qint64 at = m_Start; at < end; at += m_Width) {
        const std::uint32_t u = Unit(at);
        // A '\r' starts a line only when no '\n' follows it. So "\r\n" counts once, at the '\n',
        // while a lone '\r' is a break of its own.
        if (u == '\n' || (u == '\r' && (at + m_Width >= end || Unit(at + m_Width) != '\n')))
            m_LineStarts.push_back(at + m_Width);
    }
}

std::uint32_t ByteOffsets::Unit(qint64 at) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(m_Bytes.constData()) + at;
    std::uint32_t u = 0;
    for (int i = 0; i < m_Width; ++i)
        u = m_BigEndian ? (u << 8) | p[i] : u | std::uint32_t(p[i]) << (8 * i);
    return u;
}

qint64 ByteOffsets::Of(const XmlPosition &position) const
{
    if (m_Width == 0 || position.line == 0 || position.line > m_LineStarts.size())
        return -1;
    qint64 at = m_LineStarts[position.line - 1];
    const qint64 size = m_Bytes.size();
    // Steps over column - 1 characters from the line start. For example, in UTF-8 "aéb", column 3
    // skips 'a' (1 byte) and 'é' (a lead byte plus one continuation byte), landing 3 bytes on.
    for (std::uint32_t column = 1; column < position.column; ++column) {
        if (at >= size)
            return -1;
        if (m_Utf8) {
            ++at;
            while (at < size && (static_cast<unsigned char>(m_Bytes[at]) & 0xC0) == 0x80)
                ++at;
        } else if (m_Utf16 && at + 4 <= size && (Unit(at) & 0xFC00) == 0xD800) {
            // A high surrogate and the unit after it make one character, so four bytes are skipped
            // at once.
            at += 4;
        } else {
            at += m_Width;
        }
    }
    // A column just past the last character may land exactly on the file size, which still counts
    // as an offset.
    return at <= size ? at : -1;
}
