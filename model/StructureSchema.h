// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

// An XML Schema 1.0 of the structure file, written from the table the
// readers are described by (StructureFormat.h), with Russian documentation
// that editors show on completion.
//
// The schema is the lenient side of Korvix's own check: a file Korvix reads
// without error passes it, and a number Korvix refuses fails it. XSD 1.0
// cannot say both "these children are read" and "any other child is
// skipped" (an element declaration beside a wildcard breaks its rule of
// unique particle attribution), so every element takes any children (lax)
// and the elements are declared globally: a known element is checked
// wherever it stands, and which children are read is said in the
// documentation. Element names with other letter case are not checked.
QByteArray StructureSchema();

// A pattern alternative that matches exactly the decimal numbers from 0 to
// `max` (given as its digits, without leading zeros), leading zeros aside.
QString DecimalUpToPattern(std::string_view max);
