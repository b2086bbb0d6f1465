// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/DrawCommand.h"

#include "layout/CPunct.h"
#include "model/ResString.h"

void SetLayoutMode(CPunct &point, LayoutMode mode)
{
    switch (mode) {
    case LayoutMode::Streets:
        // Each case sets both flags, and RePlaseTab tests m_ByProvider before m_TwoCol.
        point.m_ByProvider = false;
        point.m_TwoCol = false;
        break;
    case LayoutMode::TwoColumns:
        point.m_ByProvider = false;
        point.m_TwoCol = true;
        break;
    case LayoutMode::Controller:
        // The groups are rebuilt each time this mode is chosen, so they follow the point's current
        // lifts and their order, before the flag switches the layout over.
        point.m_AllProvider.FillProviders(point);
        point.m_ByProvider = true;
        point.m_TwoCol = false;
        break;
    }
}

LayoutMode CurrentLayoutMode(const CPunct &point)
{
    if (point.m_ByProvider)
        return LayoutMode::Controller;
    return point.m_TwoCol ? LayoutMode::TwoColumns : LayoutMode::Streets;
}

QString CurrentLayoutModeTitle(const CPunct &point)
{
    switch (CurrentLayoutMode(point)) {
    case LayoutMode::Streets:
        return LoadResString(TextId::ModeStreetsName);
    case LayoutMode::TwoColumns:
        return LoadResString(TextId::ModeTwoColumnsName);
    case LayoutMode::Controller:
        return LoadResString(TextId::ModeControllerName);
    }
    // Reached only for a value outside the three modes.
    return {};
}
