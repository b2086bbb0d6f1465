// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/items/StateTable.h"

#include "model/items/RecordFields.h"
#include "model/NodeKind.h"

namespace {

// Describes the State row as one field list shared by reading and checking. TabState keeps the
// checked rows and builds states keyed by Number on first request; a repeated Number leaves only
// the last row's state.
constexpr QStringView kElement = u"State";

using Field = RecordField<CStateB>;
// An absent integer keeps the member's starting value: Number 0 from CreateRow, Pulsar 1,
// GroupSost 11, InsLog and Disabl 0. When both Pulsar and Number are bad, checking reports Number,
// because failures are ranked by this list's order, not by the row's.
constexpr Field kFields[] = {
    {"Number", Field::Kind::Integer, &CStateB::m_Number},
    {"ShortName", Field::Kind::Text, nullptr, &CStateB::m_ShortName},
    {"MesForLog", Field::Kind::Text, nullptr, &CStateB::m_MesForLog},
    {"InsLog", Field::Kind::Integer, &CStateB::m_InsLog},
    {"Pulsar", Field::Kind::Integer, &CStateB::m_Pulsar},
    {"GroupSost", Field::Kind::Integer, &CStateB::m_GroupSost},
    {"Disabl", Field::Kind::Integer, &CStateB::m_Disabl},
};

} // namespace

CStateB::CStateB(std::int32_t number, CNodeTreeB *parent)
    : CNodeTreeB(parent)
    , m_Number(number)
{
}

NodeKind CStateB::GetKind() const
{
    return NodeKind::State;
}

void CStateB::XMLLoad(const XmlNode &node)
{
    const XmlElement element = BeginElementLoad(node, kElement);
    ReadRecordFields<CStateB>(*this, XmlAttributes(element), kElement, kFields);
}

void CStateB::CheckRow(const XmlElement &row)
{
    CheckRecordFields<CStateB>(row, kElement, kFields);
}

NodeKind CTabStateB::GetKind() const
{
    return NodeKind::TabState;
}

void CTabStateB::XMLLoad(const XmlNode &node)
{
    LoadRows(node, u"TabState", "State");
}
