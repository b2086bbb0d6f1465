// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/items/TermDevTable.h"

#include "model/items/RecordFields.h"
#include "model/NodeKind.h"

namespace {

// Describes the Dev row of a device table as one field list in helper style, shared by reading and
// checking. TabDev keeps the checked rows and builds devices keyed by Address on first request.
constexpr QStringView kElement = u"Dev";

using Field = RecordField<CTermDevB>;
// Helper fields always overwrite the member. A missing Typ reads as 0, not the -1 the member
// starts with, and a missing Address keys the device at 0, so two such rows leave one device.
constexpr Field kFields[] = {
    {"Address", Field::Kind::HelperInteger, &CTermDevB::m_Address},
    {"Short", Field::Kind::HelperText, nullptr, &CTermDevB::m_Short},
    // The device's full name is the node's own name.
    {"Full", Field::Kind::HelperText, nullptr, &CTermDevB::m_Name},
    {"Typ", Field::Kind::HelperInteger, &CTermDevB::m_Typ},
    {"Vers", Field::Kind::HelperInteger, &CTermDevB::m_Vers},
};

} // namespace

CTermDevB::CTermDevB(CNodeTreeB *parent)
    : CNodeTreeB(parent)
{
}

NodeKind CTermDevB::GetKind() const
{
    return NodeKind::TermDev;
}

void CTermDevB::XMLLoad(const XmlNode &node)
{
    const XmlElement element = BeginElementLoad(node, kElement);
    ReadRecordFields<CTermDevB>(*this, XmlAttributes(element), kElement, kFields);
}

void CTermDevB::CheckRow(const XmlElement &row)
{
    CheckRecordFields<CTermDevB>(row, kElement, kFields);
}

NodeKind CTabTermDevB::GetKind() const
{
    return NodeKind::TabTermDev;
}

void CTabTermDevB::XMLLoad(const XmlNode &node)
{
    // Only children named Dev (any letter case) count, and other children are skipped.
    LoadRows(node, u"TabDev", "Dev");
}
