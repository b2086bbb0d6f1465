// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/CGroupB.h"

#include "model/AttributeReading.h"
#include "model/CLiftB.h"
#include "model/CPunctB.h"
#include "model/ErrorCodes.h"
#include "model/ErrorXML.h"
#include "model/NodeKind.h"
#include "model/ResString.h"
#include "model/StructureMessages.h"
#include "model/TextFormat.h"

#include <algorithm>

namespace {

constexpr QStringView kGroupElement = u"GROUP";

// Uses Guid's operator<. FindLiftRef searches with the same ordering, so the two must stay in
// step.
bool GuidBytesLess(const std::unique_ptr<CLiftInGroup> &a, const std::unique_ptr<CLiftInGroup> &b)
{
    return a->GUID < b->GUID;
}

} // namespace

CLiftInGroup::CLiftInGroup(CGroupB *group)
    : CNodeTreeB(group)
{
}

NodeKind CLiftInGroup::GetKind() const
{
    return NodeKind::LiftInGroup;
}

void CLiftInGroup::XMLLoad(const XmlNode &node)
{
    static constexpr QStringView kElement = u"LIFT";
    const XmlElement element = BeginElementLoad(node, kElement);
    const XmlAttributes attrs(element);
    ReadAttr::GuidValue(attrs, kElement, "GUID", GUID);
    ReadAttr::PointValue(attrs, kElement, "Point", Point);
    LoadIdDB(attrs);
}

CGroupB::CGroupB(CGroupB *parentGroup, CPunctB *punct)
    : CNodeTreeB(parentGroup)
    , m_pPunct(punct)
{
}

// Members go in reverse order of declaration: sub-groups, then references.
CGroupB::~CGroupB() = default;

NodeKind CGroupB::GetKind() const
{
    return NodeKind::Group;
}

std::unique_ptr<CGroupB> CGroupB::CreateGroup()
{
    // Sub-groups share this group's dispatch point, so references at every depth are resolved
    // against the same lifts.
    return std::make_unique<CGroupB>(this, m_pPunct);
}

std::unique_ptr<CLiftInGroup> CGroupB::CreateLiftRef()
{
    return std::make_unique<CLiftInGroup>(this);
}

int CGroupB::GetConsoleState() const
{
    return 0;
}

// A reference's own m_bModified flag counts, as do any sub-group's changes; the node's own flag is
// checked last.
bool CGroupB::IsModified() const
{
    for (const auto &ref : m_LiftRefs)
        if (ref->m_bModified)
            return true;
    for (const auto &group : m_SubGroups)
        if (group->IsModified())
            return true;
    return CNodeTreeB::IsModified();
}

void CGroupB::ClearModified()
{
    for (auto &ref : m_LiftRefs)
        ref->m_bModified = false;
    for (auto &group : m_SubGroups)
        group->ClearModified();
    CNodeTreeB::ClearModified();
}

// Sub-groups are released before the references, then the node itself.
void CGroupB::ReleaseElements()
{
    for (auto &group : m_SubGroups)
        group->ReleaseElements();
    for (auto &ref : m_LiftRefs)
        ref->ReleaseElements();
    CNodeTreeB::ReleaseElements();
}

const CLiftInGroup *CGroupB::FindLiftRef(const Guid &guid) const
{
    // The binary search is valid only because LoadAtDepth sorts m_LiftRefs once the group is read.
    // A reference appended later without sorting could be missed. Otherwise sub-groups are
    // searched depth first, and the first match wins.
    const auto it = std::lower_bound(m_LiftRefs.begin(), m_LiftRefs.end(), guid,
                                     [](const auto &ref, const Guid &key) { return ref->GUID < key; });
    if (it != m_LiftRefs.end() && (*it)->GUID == guid)
        return it->get();
    for (const auto &group : m_SubGroups) {
        if (const CLiftInGroup *found = group->FindLiftRef(guid))
            return found;
    }
    return nullptr;
}

void CGroupB::XMLLoad(const XmlNode &node)
{
    // The top group is depth 1, so groups may nest kMaxDepth (256) levels deep; a GROUP at depth
    // 257 throws.
    LoadAtDepth(node, 1);
}

void CGroupB::LoadAtDepth(const XmlNode &node, int depth)
{
    const XmlElement element = BeginElementLoad(node, kGroupElement);
    // The check comes before any attribute or child is read, so recursion stops at the first group
    // that is too deep.
    if (depth > kMaxDepth) {
        throw ErrorXML(FormatText(LoadMessageString(TextId::GroupsTooDeep), {std::int64_t(kMaxDepth)}),
                       ConversionCode::NestingTooDeep);
    }
    ReadAttributes(element);

    // Children other than LIFT and GROUP are skipped. A sub-group is appended only after it has
    // fully loaded; if it throws, its unique_ptr frees it.
    ForEachChildElement(element, [&](const XmlNode &child) {
        if (child.HasName("LIFT")) {
            ReadLiftRef(child);
        } else if (child.HasName("GROUP")) {
            std::unique_ptr<CGroupB> group = CreateGroup();
            group->LoadAtDepth(child, depth + 1);
            m_SubGroups.push_back(std::move(group));
        }
    });
    // ReadLiftRef appends in file order, so the sort has to wait until every child has been read.
    std::sort(m_LiftRefs.begin(), m_LiftRefs.end(), GuidBytesLess);
    LoadIdDB(element);
}

// Out of line: the gathered attributes stay off the stack of the recursion.
void CGroupB::ReadAttributes(const XmlElement &element)
{
    static constexpr QStringView kElement = kGroupElement;
    const XmlAttributes attrs(element);
    ReadAttr::Str(attrs, kElement, "Name", m_Name);
    ReadAttr::Int(attrs, kElement, "Number", Number);
    ReadAttr::RectValue(attrs, kElement, "Rect", Rect);
    ReadAttr::ColourValue(attrs, kElement, "Color", Color);
    ReadAttr::Int(attrs, kElement, "NoNewError", NoNewError);
    ReadAttr::Int(attrs, kElement, "Trasparent", Trasparent);
    ReadAttr::Int(attrs, kElement, "NoBorder", NoBorder);
    // Unlike the attributes above, which keep their old values when absent, a missing FileMap
    // resets FileMap to empty text.
    FileMap = GetAttrStr(attrs, kElement, "FileMap");
}

void CGroupB::ReadLiftRef(const XmlNode &node)
{
    std::unique_ptr<CLiftInGroup> ref = CreateLiftRef();
    ref->XMLLoad(node);
    if (!m_pPunct) // nothing to resolve against: a group holds only resolved references
        return;
    // A lift that already sits in some group is reported, and this reference is dropped: the first
    // holder keeps it. The reference is freed on return in either failing branch.
    if (const CLiftInGroup *held = m_pPunct->FindGroupedLift(ref->GUID)) {
        // When the holding reference has no parent group, the message names an empty holder.
        const QString holder = held->m_pParent ? held->m_pParent->m_Name : QString();
        const QString text = FormatText(LoadMessageString(TextId::LiftAlreadyInGroup),
                                        {QStringView(GuidToText(held->GUID)), QStringView(holder)});
        // The message is about that lift: it is what the message leads to.
        ref->m_pLift = held->m_pLift;
        ShowStructureMessage(*m_pPunct, text, ref.get());
        return;
    }
    // Only a GUID that matches a lift of the dispatch point is kept, with m_pLift pointing at that
    // lift.
    if (CLiftB *lift = m_pPunct->FindLiftByGuid(ref->GUID)) {
        ref->m_pLift = lift;
        m_LiftRefs.push_back(std::move(ref));
        return;
    }
    // The message names the unknown GUID and this group's name, and the reference is not kept.
    const QString text = FormatText(LoadMessageString(TextId::LiftNotInStructure),
                                    {QStringView(GuidToText(ref->GUID)), QStringView(m_Name)});
    ShowStructureMessage(*m_pPunct, text, ref.get());
}
