// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"

#include <QString>

// The node found belongs to the structure, never to the name it was looked
// up by: gcc 14 would otherwise take a reference to it, kept after a call
// with a temporary name, for a dangling one (-Wdangling-reference).
#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(gnu::no_dangling)
#define KORVIX_NOT_FROM_ARGUMENTS [[gnu::no_dangling]]
#endif
#endif
#ifndef KORVIX_NOT_FROM_ARGUMENTS
#define KORVIX_NOT_FROM_ARGUMENTS
#endif

// Nodes of a structure by name (and lifts by ID); a missing one fails the
// test with an exception, so that a fixture mistake never passes silently.
KORVIX_NOT_FROM_ARGUMENTS CPunct &PointNamed(const CRoot &root, const QString &name);
KORVIX_NOT_FROM_ARGUMENTS CStreet &StreetNamed(const CPunct &point, const QString &name);
KORVIX_NOT_FROM_ARGUMENTS CHome &HomeNamed(const CStreet &street, const QString &name);
// The first lift with the ID in the current order (the tests' IDs are unique).
KORVIX_NOT_FROM_ARGUMENTS CLift &LiftWithId(const CRoot &root, const QString &id);
