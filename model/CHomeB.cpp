// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/CHomeB.h"

#include "model/AttributeReading.h"
#include "model/CPunctB.h"
#include "model/CRootB.h"
#include "model/ErrorXML.h"
#include "model/NodeKind.h"
#include "model/ResString.h"
#include "model/StructureMessages.h"

CHomeB::CHomeB(CNodeTreeB *parent)
    : CNodeTreeB(parent)
{
}

NodeKind CHomeB::GetKind() const
{
    return NodeKind::Home;
}

std::unique_ptr<CLiftB> CHomeB::CreateLift()
{
    return std::make_unique<CLiftB>(this);
}

void CHomeB::XMLLoad(const XmlNode &node)
{
    static constexpr QStringView kElement = u"HOME";
    const XmlElement element = BeginElementLoad(node, kElement);
    const XmlAttributes attrs(element);
    ReadAttr::Str(attrs, kElement, "Name", m_Name);

    // Both are looked up once before the loop. When either is null, the lifts are not registered
    // there.
    CPunctB *punct = GetPunct();
    CRootB *root = GetRoot();
    SiblingNames names(m_Children);
    ForEachChildElement(element, [&](const XmlNode &child) {
        if (!child.HasName("LIFT"))
            return;
        std::unique_ptr<CLiftB> lift = CreateLift();
        lift->XMLLoad(child);
        // When Add reports a repeated name, the message is shown, but the lift is still kept and
        // registered like any other.
        if (names.Add(lift->m_Name)) {
            // The message starts with the parent's name, the house name and the lift name, joined
            // by commas; the parent's part is empty when there is no parent.
            const QString streetName = m_pParent ? m_pParent->m_Name : QString();
            ShowStructureMessage(*this,
                                 streetName + u',' + m_Name + u',' + lift->m_Name
                                     + LoadMessageString(TextId::RepeatedLift),
                                 lift.get());
        }
        // The raw pointer is taken before the move empties lift. The dispatch point and root lists
        // hold these pointers without owning them.
        CLiftB *added = lift.get();
        m_Children.push_back(std::move(lift));
        if (punct)
            punct->m_Lifts.push_back(added);
        if (root)
            root->m_Lifts.push_back(added);
    });
    // The gathered attributes are reused after the children have been read.
    LoadIdDB(attrs);
}
