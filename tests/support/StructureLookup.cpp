// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/StructureLookup.h"

#include <stdexcept>
#include <string>

namespace {

// The child of the kind `T` with the name; `what` names the kind for the failure.
template <class T>
T &ChildNamed(const CNodeTreeB &parent, const QString &name, const char *what)
{
    // Scans only the direct children of kind T in their order; with a duplicate name the earlier
    // child is found.
    for (T *child : ChildrenAs<T>(parent))
        if (child->m_Name == name)
            return *child;
    // The message names the kind and the name, for example "no street" followed by the street's
    // name.
    throw std::runtime_error(std::string("no ") + what + " " + name.toStdString());
}

} // namespace

CPunct &PointNamed(const CRoot &root, const QString &name)
{
    return ChildNamed<CPunct>(root, name, "dispatch point");
}

CStreet &StreetNamed(const CPunct &point, const QString &name)
{
    return ChildNamed<CStreet>(point, name, "street");
}

CHome &HomeNamed(const CStreet &street, const QString &name)
{
    return ChildNamed<CHome>(street, name, "house");
}

// Walks points, streets, houses and lifts depth-first, so only a lift under a house under a street
// under a point can be found.
CLift &LiftWithId(const CRoot &root, const QString &id)
{
    for (CPunct *point : ChildrenAs<CPunct>(root))
        for (CStreet *street : ChildrenAs<CStreet>(*point))
            for (CHome *home : ChildrenAs<CHome>(*street))
                for (CLift *lift : ChildrenAs<CLift>(*home))
                    if (lift->ID == id)
                        return *lift;
    // Reached after every lift was checked without a match.
    throw std::runtime_error("no lift with ID " + id.toStdString());
}
