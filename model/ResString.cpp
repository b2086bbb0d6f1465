// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ResString.h"

#include "resources/strings/StringTable.h"

namespace {

// Found text is cut to `limit` characters. A missing entry gives "S" followed by the number, so id
// 42 gives "S42", and that text is never cut.
QString LoadLimited(int id, qsizetype limit)
{
    if (const auto text = StringTable::Find(id))
        return text->left(limit).toString();
    return QStringLiteral("S%1").arg(id);
}

} // namespace

QString LoadResString(int id)
{
    return LoadLimited(id, 1023);
}

QString LoadMessageString(int id)
{
    return LoadLimited(id, 255);
}

QString LoadResString(TextId id)
{
    // The TextId value is the entry's number, so both overloads of each loader reach the same
    // entry.
    return LoadResString(static_cast<int>(id));
}

QString LoadMessageString(TextId id)
{
    return LoadMessageString(static_cast<int>(id));
}
