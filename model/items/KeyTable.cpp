// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/items/KeyTable.h"

#include "model/items/RecordFields.h"
#include "model/NodeKind.h"

namespace {

// Describes the Key row once as a field list, so reading a key and checking a row without building
// it follow the same order. TabKey collects the checked Key rows and builds keys from them only
// when they are asked for.
constexpr QStringView kElement = u"Key";

using Field = RecordField<CKeyB>;
// Owner and Comm keep surrounding blanks, and text fields cannot fail. Only the three integers can
// make a row fail to read, and an absent one keeps the zero its member starts with.
constexpr Field kFields[] = {
    {"Level", Field::Kind::Integer, &CKeyB::m_Level},
    {"Prefix", Field::Kind::Integer, &CKeyB::m_Prefix},
    {"Number", Field::Kind::Integer, &CKeyB::m_Number},
    {"Owner", Field::Kind::UntrimmedText, nullptr, &CKeyB::m_Owner},
    {"Comm", Field::Kind::UntrimmedText, nullptr, &CKeyB::m_Comm},
};

} // namespace

CKeyB::CKeyB(CNodeTreeB *parent)
    : CNodeTreeB(parent)
{
}

NodeKind CKeyB::GetKind() const
{
    return NodeKind::Key;
}

void CKeyB::XMLLoad(const XmlNode &node)
{
    const XmlElement element = BeginElementLoad(node, kElement);
    ReadRecordFields<CKeyB>(*this, XmlAttributes(element), kElement, kFields);
}

void CKeyB::CheckRow(const XmlElement &row)
{
    CheckRecordFields<CKeyB>(row, kElement, kFields);
}

NodeKind CTabKeyB::GetKind() const
{
    return NodeKind::TabKey;
}

void CTabKeyB::XMLLoad(const XmlNode &node)
{
    // Children named Key (in any letter case) are checked now and built later, and repeats are
    // kept in document order.
    LoadRows(node, u"TabKey", "Key");
}
