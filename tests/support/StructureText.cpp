// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/StructureText.h"

#include "layout/StructureFileLoad.h"


// Delegates with Log::None.
TestStructure::TestStructure()
    : TestStructure(Log::None)
{
}

TestStructure::TestStructure(Log where)
{
    // With Log::None the log stays null and the root is given a null log pointer.
    if (where == Log::OwnDirectory) {
        // The directory comes first because the LogFile takes its path; declared before log, it is
        // also destroyed after it.
        m_OwnLogDir = std::make_unique<TempDir>();
        log = std::make_unique<LogFile>(m_OwnLogDir->Path(), QString(), &presenter);
    }
    root = std::make_unique<CRoot>(log.get(), &presenter);
}

// Relies on declaration order: presenter exists before log and root take its address, and log
// before root takes log.get().
TestStructure::TestStructure(const QString &logDirectory, const QString &fallbackDirectory)
    : log(std::make_unique<LogFile>(logDirectory, fallbackDirectory, &presenter))
    , root(std::make_unique<CRoot>(log.get(), &presenter))
{
}

void TestStructure::Load(const QByteArray &xml)
{
    ReadStructureBytes(*root, xml);
}

void TestStructure::LoadFile(const QString &path)
{
    ReadStructureFile(*root, path);
}

QByteArray PultDocument(const QByteArray &inner, const QByteArray &pultAttributes)
{
    // A space always follows PULT, so empty attributes give "<PULT >".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PULT " + pultAttributes + ">" + inner + "</PULT>\n";
}
