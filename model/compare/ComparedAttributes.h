// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/compare/StructureComparison.h"

#include <QStringList>

#include <vector>

class CGroupB;
class CHomeB;
class CKeyB;
class CLiftB;
class CLiftInGroup;
class COutB;
class CPunctB;
class CRootB;
class CStateB;
class CStreetB;
class CTermDevB;

// The attributes of each element class as the reader keeps them, compared
// value by value; what identifies an element (a name, a row's number, a
// GUID) is not among them. Each call appends the attributes that differ and
// are not ignored, in the order the reader reads them, with their values
// written as the file would write them.
class AttributeComparer
{
public:
    explicit AttributeComparer(const QStringList &ignored);

    void Compare(const CRootB &a, const CRootB &b, std::vector<AttributeChange> &out) const;
    void Compare(const CPunctB &a, const CPunctB &b, std::vector<AttributeChange> &out) const;
    void Compare(const CStreetB &a, const CStreetB &b, std::vector<AttributeChange> &out) const;
    void Compare(const CHomeB &a, const CHomeB &b, std::vector<AttributeChange> &out) const;
    // Without the name: a lift's new name is a rename.
    void Compare(const CLiftB &a, const CLiftB &b, std::vector<AttributeChange> &out) const;
    void Compare(const CGroupB &a, const CGroupB &b, std::vector<AttributeChange> &out) const;
    void Compare(const CLiftInGroup &a, const CLiftInGroup &b, std::vector<AttributeChange> &out) const;
    void Compare(const CStateB &a, const CStateB &b, std::vector<AttributeChange> &out) const;
    void Compare(const COutB &a, const COutB &b, std::vector<AttributeChange> &out) const;
    void Compare(const CKeyB &a, const CKeyB &b, std::vector<AttributeChange> &out) const;
    void Compare(const CTermDevB &a, const CTermDevB &b, std::vector<AttributeChange> &out) const;

    bool Ignores(const char *attribute) const;

private:
    QStringList m_Ignored;
};
