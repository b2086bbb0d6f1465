// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/ChosenColours.h"

#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"

namespace {

// Puts a NUL between the point name and the street name, so "A" with "BC" and "AB" with "C" give
// different keys as long as no name holds a NUL.
QString StreetKey(const QString &point, const QString &street)
{
    return point + QChar(0) + street;
}

} // namespace

void ChosenColours::PointChosen(const CPunct &point)
{
    // Keyed by name alone: a later choice for the same name replaces the earlier one, and points
    // that share a name share one entry.
    m_Points.insert(point.m_Name, point.FonGrp);
}

void ChosenColours::StreetChosen(const CStreet &street)
{
    // A street with no parent point has no key and is not remembered.
    if (street.m_pParent)
        m_Streets.insert(StreetKey(street.m_pParent->m_Name, street.m_Name), street.m_Color);
}

void ChosenColours::ApplyTo(CRoot &root) const
{
    for (CPunct *point : ChildrenAs<CPunct>(root)) {
        if (const auto found = m_Points.constFind(point->m_Name); found != m_Points.cend())
            point->FonGrp = *found;
        // When no street colour was chosen, the streets of each point are not searched.
        if (m_Streets.isEmpty())
            continue;
        for (CStreet *street : ChildrenAs<CStreet>(*point)) {
            if (const auto found = m_Streets.constFind(StreetKey(point->m_Name, street->m_Name)); found != m_Streets.cend())
                street->m_Color = *found;
        }
    }
}

void ChosenColours::Clear()
{
    m_Points.clear();
    m_Streets.clear();
}
