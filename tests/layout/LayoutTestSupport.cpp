// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/layout/LayoutTestSupport.h"

#include "tests/support/StructureText.h"

#include <QFile>

QStringList LoggedStructure::LogTexts() const
{
    return LogTextsOf(log->FilePath());
}

void LoggedStructure::ClearLog() const
{
    // Deletes the file itself rather than truncating it.
    QFile::remove(log->FilePath());
}

QByteArray PointDocument(const QByteArray &name, const QByteArray &inner)
{
    // The name and inner text are spliced in as they stand, so PointDocument("П", "<STREET/>")
    // wraps <DISP Name="П"><STREET/></DISP>.
    return PultDocument("<DISP Name=\"" + name + "\">" + inner + "</DISP>");
}
