// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/Guid.h"
#include "model/xml/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CNodeB;
class CRootB;

// What happened to an element between two versions of a structure file.
enum class ChangeType { Added, Removed, Moved, Renamed, Changed };

// The kind of element a change concerns (and of each step of its path).
enum class ChangedElement { Point, Street, House, Lift, Group, GroupLift, State, Out, Key, Device, Console };

// One attribute whose value as read differs.
struct AttributeChange
{
    QString name;
    QString oldValue;
    QString newValue;
    friend bool operator==(const AttributeChange &, const AttributeChange &) = default;
};

// One step of a change's path: the element it passes and what names it.
struct ChangePathStep
{
    ChangedElement element = ChangedElement::Point;
    QString name; // the element's name; a row's number; a group reference's lift name
    QString guid; // lifts and group references: the GUID's text when it is not zero
    QString id;   // lifts whose GUID is zero: their ID
};

// Where the element is in one version: its node (valid while that structure
// is), the steps from the dispatch point down to it, and its start tag.
struct ChangeSide
{
    const CNodeB *node = nullptr;
    std::vector<ChangePathStep> path;
    XmlPosition position;

    // The names alone, dispatch point first.
    QStringList Names() const;
};

struct StructureChange
{
    ChangeType change = ChangeType::Changed;
    ChangedElement element = ChangedElement::Lift;
    std::optional<ChangeSide> before; // none for an addition
    std::optional<ChangeSide> after;  // none for a removal
    std::optional<Guid> guid;         // lifts and group references
    // Changed: every attribute that differs; renamed: the name.
    std::vector<AttributeChange> attributes;

    // The side that names the element: the new one unless it was removed.
    const ChangeSide &Current() const { return after ? *after : *before; }
};

// Compares two structures, each read as File Open reads it, by the format's
// identities: dispatch points, streets and houses by name within their
// parent (twins paired by the lifts they share, then in order), lifts by
// GUID (by ID when the GUID is zero, by name within the house when both are
// empty), groups by name within their parent, group references by GUID,
// table rows by their number (devices by address). Values are compared as
// read, so spelling that reads the same is no change; the order of elements
// is none either. `ignored` names attributes left out (CRC always is).
// Matching is by hashing: linear in the size of the structures.
//
// The changes come sorted by where they are (the new place, or the old one
// for a removal), an element's own changes before those below it.
std::vector<StructureChange> CompareStructures(const CRootB &before, const CRootB &after,
                                               const QStringList &ignored = {});
