// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

// A look at a document's first bytes before the parser sees them: its byte
// order mark, the width of its characters and the encoding its XML
// declaration names must agree. The parser would otherwise switch to the
// declared encoding in the middle of text already decoded by the mark.
struct EncodingPrescan
{
    QString error; // the contradiction, in Russian; empty when they agree
    // An encoding the parser must be told because it would not recognise
    // it by itself (UTF-32); null when the parser's own detection is right.
    const char *forcedEncoding = nullptr;
    qsizetype markLength = 0;     // bytes of the byte order mark, if any
    bool skipMark = false;        // the parser is told the encoding and must not see the mark
    bool encodingSettled = false; // by the mark or the characters' width: the declaration must not change it
    bool hasDeclaration = false;
};

EncodingPrescan PrescanEncoding(QByteArrayView bytes);

// False when the first bytes cannot begin an XML document in any encoding the
// parser knows: no byte order mark, and no '<' or white space as the first
// character in a width of 8, 16 or 32 bits, nor in EBCDIC. A file refused
// here need not be read to its end to know that it will fail. Fewer than four
// bytes are left to the parser.
bool CanBeginXmlDocument(QByteArrayView firstBytes);
