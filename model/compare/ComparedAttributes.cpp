// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/compare/ComparedAttributes.h"

#include "model/CGroupB.h"
#include "model/CLiftB.h"
#include "model/CPunctB.h"
#include "model/CRootB.h"
#include "model/items/KeyTable.h"
#include "model/items/OutTable.h"
#include "model/items/StateTable.h"
#include "model/items/TermDevTable.h"

#include <span>

namespace {

// Values written as the file writes them, so that old and new read alike.
QString ValueText(std::int32_t value)
{
    // Decimal, with a minus sign for negatives and no grouping.
    return QString::number(value);
}
QString ValueText(const QString &value)
{
    return value;
}
QString ValueText(const Guid &value)
{
    return GuidToText(value);
}
QString ValueText(bool value)
{
    // Booleans read as "1" or "0", not as words.
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
QString ValueText(const Point &value)
{
    // Points and sizes read as two numbers joined by a comma, "x,y".
    return QStringLiteral("%1,%2").arg(value.x).arg(value.y);
}
QString ValueText(const Size &value)
{
    return QStringLiteral("%1,%2").arg(value.cx).arg(value.cy);
}
QString ValueText(const Rect &value)
{
    // Rectangles read as "left,top,right,bottom", in that order.
    return QStringLiteral("%1,%2,%3,%4").arg(value.left).arg(value.top).arg(value.right).arg(value.bottom);
}
// The only unsigned values compared are colours (CRC is never compared).
QString ValueText(Colour value)
{
    // The three components are shown in decimal; red 255, green 0 and blue 128 read "255,0,128".
    return QStringLiteral("%1,%2,%3").arg(RedOf(value)).arg(GreenOf(value)).arg(BlueOf(value));
}
QString ValueText(const DateTimeValue &value)
{
    // Each part is zero-padded to two digits, so 9:05:00 reads "09:05:00".
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(value.hour, 2, 10, QLatin1Char('0'))
                             .arg(value.minute, 2, 10, QLatin1Char('0'))
                             .arg(value.second, 2, 10, QLatin1Char('0'));
    // An invalid time reads as no time of day: say so rather than show one.
    return value.status == DateTimeValue::Status::Valid ? time : QStringLiteral("?");
}
QString ValueText(const TimeSpanValue &value)
{
    // An invalid span reads "?" whatever its days hold, which matches SameValue treating all
    // invalid spans as equal.
    if (!value.valid)
        return QStringLiteral("?");
    // The file holds the hour; the half hour is added by the reader.
    return QString::number(value.TotalHours());
}

template <class T>
bool SameValue(const T &a, const T &b)
{
    // Falls back on each type's own ==. For DateTimeValue that is the defaulted operator, which
    // also compares status.
    return a == b;
}
bool SameValue(const TimeSpanValue &a, const TimeSpanValue &b)
{
    // This non-template overload wins for spans. Two invalid spans are equal whatever their days,
    // while valid spans compare their days exactly.
    return a.valid == b.valid && (!a.valid || a.days == b.days);
}

template <class Node>
struct Field
{
    // The attribute name as the file writes it. It is both the label in the output and the key the
    // ignore list is matched against.
    const char *name;
    // The function pointers come from captureless lambdas, so a table of fields for one node type
    // is a plain constant array.
    bool (*same)(const Node &, const Node &);
    QString (*text)(const Node &);
};

template <class Node, auto Member>
constexpr Field<Node> F(const char *name)
{
    // The member pointer is a template argument, so each entry gets its own pair of lambdas with
    // no stored state. The overload sets of SameValue and ValueText pick the right handling from
    // the member's type.
    return {name, [](const Node &a, const Node &b) { return SameValue(a.*Member, b.*Member); },
            [](const Node &n) { return ValueText(n.*Member); }};
}

template <class Node>
void CompareFields(const AttributeComparer &comparer, const Node &a, const Node &b,
                   std::span<const Field<Node>> fields, std::vector<AttributeChange> &out)
{
    for (const Field<Node> &f : fields) {
        // Equality is tested first, so an ignored attribute is checked against the list only when
        // it actually differs.
        if (f.same(a, b) || comparer.Ignores(f.name))
            continue;
        // The first node's text is stored before the second's, so callers must pass the earlier
        // side as a.
        out.push_back({QString::fromLatin1(f.name), f.text(a), f.text(b)});
    }
}

// In the order each reader reads them; IdDB last, as it is read.
const Field<CRootB> kRootFields[] = {
    F<CRootB, &CRootB::m_Name>("Name"),
    F<CRootB, &CRootB::TimeAsk>("TimeAsk"),
    F<CRootB, &CRootB::TimeDriv>("TimeDriv"),
    F<CRootB, &CRootB::TimeGGS>("TimeGGS"),
    F<CRootB, &CRootB::OnLift>("OnLift"),
    F<CRootB, &CRootB::LockOut>("LockOut"),
    F<CRootB, &CRootB::OnTimer>("OnTimer"),
    F<CRootB, &CRootB::Timer>("Timer"),
    F<CRootB, &CRootB::MaxVisibleRec>("MaxVisibleRec"),
    F<CRootB, &CRootB::GUID>("GUID"),
    F<CRootB, &CRootB::IntervSTAT>("IntervSTAT"),
    F<CRootB, &CRootB::DivIntSTAT>("DivIntSTAT"),
    F<CRootB, &CRootB::NameLock>("NameLock"),
    F<CRootB, &CRootB::AvtoOpenNewErr>("AvtoOpenNewErr"),
    F<CRootB, &CRootB::AvtoCloseNewErr>("AvtoCloseNewErr"),
    F<CRootB, &CRootB::AdrLift>("AdrLift"),
    F<CRootB, &CRootB::DisGrad>("DisGrad"),
    F<CRootB, &CRootB::DisServKey>("DisServKey"),
    F<CRootB, &CRootB::EnableGCM>("EnableGCM"),
    F<CRootB, &CRootB::EnablePushNotify>("EnablePushNotify"),
    F<CRootB, &CRootB::EnableEmailNotify>("EnableEmailNotify"),
    F<CRootB, &CRootB::LogPos>("LogPos"),
    F<CRootB, &CRootB::TabPos>("TabPos"),
    F<CRootB, &CRootB::TreePos>("TreePos"),
    F<CRootB, &CRootB::ColLog>("ColLog"),
    F<CRootB, &CRootB::WindowPos>("WindowPos"),
    F<CRootB, &CRootB::AlarmAdmin>("AlarmAdmin"),
    F<CRootB, &CRootB::TypProfil>("TypProfil"),
    F<CRootB, &CRootB::DaySavCheck>("DaySavCheck"),
    F<CRootB, &CRootB::DaySavEvents>("DaySavEvents"),
    F<CRootB, &CRootB::DaySavVoice>("DaySavVoice"),
    F<CRootB, &CRootB::DaySavStat>("DaySavStat"),
    F<CRootB, &CRootB::Providers>("Providers"),
    F<CRootB, &CRootB::FirstTestMove>("FirstTestMove"),
    F<CRootB, &CRootB::SecondTestMove>("SecondTestMove"),
    F<CRootB, &CRootB::m_IdDB>("IdDB"),
};

// Fields compared for a point node, in the reader's order with IdDB last.
const Field<CPunctB> kPointFields[] = {
    F<CPunctB, &CPunctB::TestMoveLift>("TestMoveLift"),
    F<CPunctB, &CPunctB::NameLock>("NameLock"),
    F<CPunctB, &CPunctB::AskLift>("AskLift"),
    F<CPunctB, &CPunctB::SpeakGDP>("SpeakGDP"),
    F<CPunctB, &CPunctB::TypViewLift>("TypViewLift"),
    F<CPunctB, &CPunctB::SizeLiftGrp>("SizeLiftGrp"),
    F<CPunctB, &CPunctB::FonGrp>("FonGrp"),
    F<CPunctB, &CPunctB::AvtoGGS>("AvtoGGS"),
    F<CPunctB, &CPunctB::DisGrad>("DisGrad"),
    F<CPunctB, &CPunctB::m_IdDB>("IdDB"),
};

// A street compares only Fon and IdDB.
const Field<CStreetB> kStreetFields[] = {
    F<CStreetB, &CStreetB::Fon>("Fon"),
    F<CStreetB, &CStreetB::m_IdDB>("IdDB"),
};

// A house compares only its IdDB. Its name, if it changes, is not reported here.
const Field<CHomeB> kHouseFields[] = {
    F<CHomeB, &CHomeB::m_IdDB>("IdDB"),
};

// Lift fields in the reader's order. GUID is shown through GuidToText, so both sides print the
// same way.
const Field<CLiftB> kLiftFields[] = {
    F<CLiftB, &CLiftB::ID>("ID"),
    F<CLiftB, &CLiftB::GUID>("GUID"),
    F<CLiftB, &CLiftB::SubNet>("SubNet"),
    F<CLiftB, &CLiftB::UM>("UM"),
    F<CLiftB, &CLiftB::Slot>("Slot"),
    F<CLiftB, &CLiftB::Addr>("Addr"),
    F<CLiftB, &CLiftB::IDPro>("IDPro"),
    F<CLiftB, &CLiftB::InsContr>("InsContr"),
    F<CLiftB, &CLiftB::NameLock>("NameLock"),
    F<CLiftB, &CLiftB::Owner>("Owner"),
    F<CLiftB, &CLiftB::ServBrig>("ServBrig"),
    F<CLiftB, &CLiftB::Mehan>("Mehan"),
    F<CLiftB, &CLiftB::RegNum>("RegNum"),
    F<CLiftB, &CLiftB::Model>("Model"),
    F<CLiftB, &CLiftB::Wight>("Wight"),
    F<CLiftB, &CLiftB::Speed>("Speed"),
    F<CLiftB, &CLiftB::TotlStop>("TotlStop"),
    F<CLiftB, &CLiftB::JobYear>("JobYear"),
    F<CLiftB, &CLiftB::DatTO>("DatTO"),
    F<CLiftB, &CLiftB::Manuf>("Manuf"),
    F<CLiftB, &CLiftB::Reduct>("Reduct"),
    F<CLiftB, &CLiftB::ElDriver>("ElDriver"),
    F<CLiftB, &CLiftB::Kanat>("Kanat"),
    F<CLiftB, &CLiftB::SkafManag>("SkafManag"),
    F<CLiftB, &CLiftB::SignalMan>("SignalMan"),
    F<CLiftB, &CLiftB::FactoryNumLU>("FactoryNumLU"),
    F<CLiftB, &CLiftB::Typ>("Typ"),
    F<CLiftB, &CLiftB::TotLvlUnder>("TotLvlUnder"),
    F<CLiftB, &CLiftB::NameFloor>("NameFloor"),
    F<CLiftB, &CLiftB::Access>("Access"),
    F<CLiftB, &CLiftB::Comment>("Comment"),
    F<CLiftB, &CLiftB::VideoCmd>("VideoCmd"),
    F<CLiftB, &CLiftB::m_IdDB>("IdDB"),
};

// Group fields. Rect uses the four-number form.
const Field<CGroupB> kGroupFields[] = {
    F<CGroupB, &CGroupB::Number>("Number"),
    F<CGroupB, &CGroupB::Rect>("Rect"),
    F<CGroupB, &CGroupB::Color>("Color"),
    F<CGroupB, &CGroupB::NoNewError>("NoNewError"),
    F<CGroupB, &CGroupB::Trasparent>("Trasparent"),
    F<CGroupB, &CGroupB::NoBorder>("NoBorder"),
    F<CGroupB, &CGroupB::FileMap>("FileMap"),
    F<CGroupB, &CGroupB::m_IdDB>("IdDB"),
};

// A lift's entry within a group compares its Point and IdDB.
const Field<CLiftInGroup> kGroupLiftFields[] = {
    F<CLiftInGroup, &CLiftInGroup::Point>("Point"),
    F<CLiftInGroup, &CLiftInGroup::m_IdDB>("IdDB"),
};

// Console state rows. The labels drop the m_ prefix to match the file's attribute names.
const Field<CStateB> kStateFields[] = {
    F<CStateB, &CStateB::m_ShortName>("ShortName"),
    F<CStateB, &CStateB::m_MesForLog>("MesForLog"),
    F<CStateB, &CStateB::m_InsLog>("InsLog"),
    F<CStateB, &CStateB::m_Pulsar>("Pulsar"),
    F<CStateB, &CStateB::m_GroupSost>("GroupSost"),
    F<CStateB, &CStateB::m_Disabl>("Disabl"),
    F<CStateB, &CStateB::m_IdDB>("IdDB"),
};

// Out rows, with the same m_ stripping for their labels.
const Field<COutB> kOutFields[] = {
    F<COutB, &COutB::m_ShortOn>("ShortOn"),
    F<COutB, &COutB::m_ShortOff>("ShortOff"),
    F<COutB, &COutB::m_LongOn>("LongOn"),
    F<COutB, &COutB::m_LongOff>("LongOff"),
    F<COutB, &COutB::m_Disabl>("Disabl"),
    F<COutB, &COutB::m_InsLog>("InsLog"),
    F<COutB, &COutB::m_IdDB>("IdDB"),
};

// Key rows, with the same m_ stripping for their labels.
const Field<CKeyB> kKeyFields[] = {
    F<CKeyB, &CKeyB::m_Level>("Level"),
    F<CKeyB, &CKeyB::m_Prefix>("Prefix"),
    F<CKeyB, &CKeyB::m_Owner>("Owner"),
    F<CKeyB, &CKeyB::m_Comm>("Comm"),
    F<CKeyB, &CKeyB::m_IdDB>("IdDB"),
};

const Field<CTermDevB> kDeviceFields[] = {
    F<CTermDevB, &CTermDevB::m_Short>("Short"),
    F<CTermDevB, &CTermDevB::m_Name>("Full"),
    F<CTermDevB, &CTermDevB::m_Typ>("Typ"),
    F<CTermDevB, &CTermDevB::m_Vers>("Vers"),
    F<CTermDevB, &CTermDevB::m_IdDB>("IdDB"),
};

} // namespace

AttributeComparer::AttributeComparer(const QStringList &ignored)
    : m_Ignored(ignored)
{
    // A checksum differs whenever anything else does: it says nothing more.
    m_Ignored.append(QStringLiteral("CRC"));
}

bool AttributeComparer::Ignores(const char *attribute) const
{
    // The match is exact and case-sensitive against the Latin-1 name, so "crc" in the list would
    // not ignore CRC.
    return m_Ignored.contains(QLatin1String(attribute));
}

void AttributeComparer::Compare(const CRootB &a, const CRootB &b, std::vector<AttributeChange> &out) const
{
    // Each overload only appends to out and never clears it, so one vector can gather the changes
    // of several nodes. The overload is chosen by the nodes' static type.
    CompareFields<CRootB>(*this, a, b, kRootFields, out);
}
void AttributeComparer::Compare(const CPunctB &a, const CPunctB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CPunctB>(*this, a, b, kPointFields, out);
}
void AttributeComparer::Compare(const CStreetB &a, const CStreetB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CStreetB>(*this, a, b, kStreetFields, out);
}
void AttributeComparer::Compare(const CHomeB &a, const CHomeB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CHomeB>(*this, a, b, kHouseFields, out);
}
void AttributeComparer::Compare(const CLiftB &a, const CLiftB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CLiftB>(*this, a, b, kLiftFields, out);
}
void AttributeComparer::Compare(const CGroupB &a, const CGroupB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CGroupB>(*this, a, b, kGroupFields, out);
}
void AttributeComparer::Compare(const CLiftInGroup &a, const CLiftInGroup &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CLiftInGroup>(*this, a, b, kGroupLiftFields, out);
}
void AttributeComparer::Compare(const CStateB &a, const CStateB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CStateB>(*this, a, b, kStateFields, out);
}
void AttributeComparer::Compare(const COutB &a, const COutB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<COutB>(*this, a, b, kOutFields, out);
}
void AttributeComparer::Compare(const CKeyB &a, const CKeyB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CKeyB>(*this, a, b, kKeyFields, out);
}
void AttributeComparer::Compare(const CTermDevB &a, const CTermDevB &b, std::vector<AttributeChange> &out) const
{
    CompareFields<CTermDevB>(*this, a, b, kDeviceFields, out);
}
