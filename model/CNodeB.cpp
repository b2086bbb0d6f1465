// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/CNodeB.h"

#include "model/AttributeReading.h"
#include "model/CPunctB.h"
#include "model/CRootB.h"
#include "model/ErrorXML.h"
#include "model/NodeKind.h"

#include <algorithm>

// Walks the parent chain upward to find the top node, the nearest dispatch point or the console
// root, and gives element readers their first step (BeginElementLoad) and last step (LoadIdDB).
// For tree nodes it recurses over the owned children to combine or clear modified flags, to sort,
// and to drop DOM elements.
CNodeB::CNodeB(CNodeTreeB *parent)
    : m_pParent(parent)
{
}

CNodeB::~CNodeB() = default;

QString CNodeB::GetInfoText() const
{
    return {};
}

QString CNodeB::GetExtraText() const
{
    return {};
}

void CNodeB::XMLLoad(const XmlNode &node)
{
    // The empty element name is what a thrown ErrorXML receives when the node is not an element.
    const XmlElement element = BeginElementLoad(node, u"");
    LoadIdDB(element);
}

void CNodeB::XMLSave()
{
}

CNodeB *CNodeB::GetTop()
{
    CNodeB *node = this;
    // A node with a null parent is its own top, so a root returns itself.
    while (node->m_pParent)
        node = node->m_pParent;
    return node;
}

CPunctB *CNodeB::GetPunct()
{
    // This node is checked first, so a dispatch point returns itself.
    for (CNodeB *node = this; node; node = node->m_pParent) {
        if (node->GetKind() == NodeKind::Punct)
            return static_cast<CPunctB *>(node);
    }
    return nullptr;
}

CRootB *CNodeB::GetRoot()
{
    CNodeB *top = GetTop();
    // A detached chain gives null: after ClearChildren a street has no parent, so its top is the
    // street itself, whose kind is Street.
    return top->GetKind() == NodeKind::Root ? static_cast<CRootB *>(top) : nullptr;
}

XmlElement CNodeB::BeginElementLoad(const XmlNode &node, QStringView elementName)
{
    // The node is stored before the element check, so a non-element node is still remembered when
    // the throw follows.
    if (!(node == m_pElem))
        m_pElem = node;
    XmlElement element = node.QueryElement();
    if (element.IsNull())
        throw ErrorXML(elementName);
    return element;
}

void CNodeB::LoadIdDB(const AttributeSource &attributes)
{
    m_IdDB = GetAttrInt(attributes, u"", "IdDB", 0);
}

CNodeTreeB::CNodeTreeB(CNodeTreeB *parent)
    : CNodeB(parent)
{
}

CNodeTreeB::~CNodeTreeB() = default;

bool CNodeTreeB::IsModified() const
{
    if (m_bModified)
        return true;
    // any_of stops at the first modified child; the virtual call lets overrides such as the
    // point's root group take part.
    return std::any_of(m_Children.begin(), m_Children.end(),
                       [](const auto &child) { return child->IsModified(); });
}

void CNodeTreeB::ClearModified()
{
    m_bModified = false;
    for (auto &child : m_Children)
        child->ClearModified();
}

void CNodeTreeB::OnNotify(std::intptr_t)
{
}

void CNodeTreeB::ClearChildren()
{
    m_Children.clear();
    m_Name.clear();
    m_pParent = nullptr;
    m_IdDB = 0;
}

CNodeTreeB *CNodeTreeB::FindChild(QStringView name) const
{
    for (const auto &child : m_Children) {
        // Names are compared exactly, and the first match wins when siblings share a name, which
        // the loaders allow.
        if (child->m_Name == name)
            return child.get();
    }
    return nullptr;
}

void CNodeTreeB::SortChildren()
{
    // QString's operator< compares UTF-16 code units as unsigned numbers.
    std::sort(m_Children.begin(), m_Children.end(),
              [](const auto &a, const auto &b) { return a->m_Name < b->m_Name; });
    // std::sort is not stable, so equal names may swap; "B" sorts before "a" because 0x42 < 0x61.
    for (auto &child : m_Children)
        child->SortChildren();
}

void CNodeTreeB::ReleaseElements()
{
    m_pElem = {};
    for (auto &child : m_Children)
        child->ReleaseElements();
}
