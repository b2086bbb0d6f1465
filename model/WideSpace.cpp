// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/WideSpace.h"

#include <QChar>

// The end is scanned first. Text made only of spaces therefore stops with end at 0 and gives an
// empty view.
QStringView TrimmedView(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && IsWideSpace(text[end - 1].unicode()))
        --end;
    qsizetype begin = 0;
    while (begin < end && IsWideSpace(text[begin].unicode()))
        ++begin;
    return text.sliced(begin, end - begin);
}

QString TrimWide(QStringView text)
{
    return TrimmedView(text).toString();
}

// When neither end is a space the string is handed back by move. Otherwise the trimmed view of it
// becomes a new string.
QString TrimWide(QString &&text)
{
    const qsizetype n = text.size();
    if (n == 0 || (!IsWideSpace(text[0].unicode()) && !IsWideSpace(text[n - 1].unicode())))
        return std::move(text);
    return TrimWide(QStringView(text));
}

QString TrimWide(const QString &text)
{
    // Goes through the rvalue overload on a temporary, so the end check is written only once.
    return TrimWide(QString(text));
}

// Uses Qt's Unicode letter categories, so Cyrillic and other non-ASCII letters count. This differs
// from IsWideDigit, which accepts ASCII digits only.
bool IsWideAlpha(char16_t c) noexcept
{
    return QChar(c).isLetter();
}
