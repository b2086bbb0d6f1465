// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/compare/StructureComparison.h"

#include <QColor>

// The colour a change of this kind is marked with, in the tree, the list of
// changes and the table alike: green added, grey removed, blue moved,
// violet renamed, amber changed.
inline QColor ChangeColour(ChangeType change)
{
    switch (change) {
    case ChangeType::Added: return QColor(0x1b, 0x8a, 0x2e);
    case ChangeType::Removed: return QColor(0x8c, 0x8c, 0x8c);
    case ChangeType::Moved: return QColor(0x1f, 0x5f, 0xd0);
    case ChangeType::Renamed: return QColor(0x8e, 0x3c, 0xc8);
    case ChangeType::Changed: return QColor(0xc2, 0x6a, 0x00);
    }
    return {};
}
