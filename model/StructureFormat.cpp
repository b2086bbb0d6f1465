// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/StructureFormat.h"

#include <algorithm>

namespace {

using K = AttributeKind;
using T = TextId;

// The database id attribute is shared by the elements that have attributes. Each of the eleven
// attribute lists below ends with it, while the four table entries carry no attributes at all.
constexpr AttributeFormat kIdDB{"IdDB", K::Integer, T::SchemaIdDBDoc};

// These are the attributes of PULT, the document element. Most share one documentation text, to
// which the schema writer appends the kind's own text. CRC is the only Unsigned attribute in the
// whole table, Timer the only Time one, and the three Enable settings are flags, so their values
// are checked like integers.
constexpr AttributeFormat kPult[] = {
    {"Name", K::Text, T::SchemaNameDoc},
    {"TimeAsk", K::Integer, T::SchemaConsoleSettingDoc},
    {"TimeDriv", K::Integer, T::SchemaConsoleSettingDoc},
    {"TimeGGS", K::Integer, T::SchemaConsoleSettingDoc},
    {"OnLift", K::Integer, T::SchemaConsoleSettingDoc},
    {"LockOut", K::Integer, T::SchemaConsoleSettingDoc},
    {"OnTimer", K::Integer, T::SchemaConsoleSettingDoc},
    {"Timer", K::Time, T::SchemaConsoleSettingDoc},
    {"MaxVisibleRec", K::Integer, T::SchemaConsoleSettingDoc},
    {"GUID", K::Guid, T::SchemaConsoleSettingDoc},
    {"IntervSTAT", K::Integer, T::SchemaConsoleSettingDoc},
    {"DivIntSTAT", K::Integer, T::SchemaConsoleSettingDoc},
    {"NameLock", K::Text, T::SchemaConsoleSettingDoc},
    {"AvtoOpenNewErr", K::Integer, T::SchemaConsoleSettingDoc},
    {"AvtoCloseNewErr", K::Integer, T::SchemaConsoleSettingDoc},
    {"AdrLift", K::Integer, T::SchemaConsoleSettingDoc},
    {"DisGrad", K::Integer, T::SchemaConsoleSettingDoc},
    {"DisServKey", K::Integer, T::SchemaConsoleSettingDoc},
    {"EnableGCM", K::Flag, T::SchemaConsoleSettingDoc},
    {"EnablePushNotify", K::Flag, T::SchemaConsoleSettingDoc},
    {"EnableEmailNotify", K::Flag, T::SchemaConsoleSettingDoc},
    {"LogPos", K::Text, T::SchemaConsoleSettingDoc},
    {"TabPos", K::Text, T::SchemaConsoleSettingDoc},
    {"TreePos", K::Text, T::SchemaConsoleSettingDoc},
    {"ColLog", K::Text, T::SchemaConsoleSettingDoc},
    {"WindowPos", K::Text, T::SchemaConsoleSettingDoc},
    {"AlarmAdmin", K::Integer, T::SchemaConsoleSettingDoc},
    {"CRC", K::Unsigned, T::SchemaConsoleSettingDoc},
    {"TypProfil", K::Integer, T::SchemaConsoleSettingDoc},
    {"DaySavCheck", K::Integer, T::SchemaConsoleSettingDoc},
    {"DaySavEvents", K::Integer, T::SchemaConsoleSettingDoc},
    {"DaySavVoice", K::Integer, T::SchemaConsoleSettingDoc},
    {"DaySavStat", K::Integer, T::SchemaConsoleSettingDoc},
    {"Providers", K::Integer, T::SchemaConsoleSettingDoc},
    {"FirstTestMove", K::Integer, T::SchemaTestMoveDoc},
    {"SecondTestMove", K::Integer, T::SchemaTestMoveDoc},
    kIdDB,
};

// DISP attributes. SizeLiftGrp is read as a point, and FonGrp as a colour. Apart from Name and
// IdDB, FonGrp is the only one here with documentation of its own.
constexpr AttributeFormat kDisp[] = {
    {"Name", K::Text, T::SchemaNameDoc},
    {"TestMoveLift", K::Integer, T::SchemaConsoleSettingDoc},
    {"NameLock", K::Text, T::SchemaConsoleSettingDoc},
    {"AskLift", K::Integer, T::SchemaConsoleSettingDoc},
    {"SpeakGDP", K::Integer, T::SchemaConsoleSettingDoc},
    {"TypViewLift", K::Integer, T::SchemaConsoleSettingDoc},
    {"SizeLiftGrp", K::Point, T::SchemaConsoleSettingDoc},
    {"FonGrp", K::Colour, T::SchemaFonGrpDoc},
    {"AvtoGGS", K::Integer, T::SchemaConsoleSettingDoc},
    {"DisGrad", K::Integer, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// STREET carries a name and a background colour. HOME is its only child.
constexpr AttributeFormat kStreet[] = {
    {"Name", K::Text, T::SchemaNameDoc},
    {"Fon", K::Colour, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// HOME holds just a name and IdDB, and its only children are lifts.
constexpr AttributeFormat kHome[] = {
    {"Name", K::Text, T::SchemaNameDoc},
    kIdDB,
};

// This is LIFT as read under HOME. Names such as NameLock and Owner recur in other elements with
// other documentation or kinds. Those lists stay separate: the schema writer merges only entries
// that share a file name, which here is the GROUP/LIFT reference. ID is plain text, while GUID
// goes through the GUID reader, so malformed digits read as zero instead of stopping the read.
constexpr AttributeFormat kLift[] = {
    {"Name", K::Text, T::SchemaNameDoc},
    {"ID", K::Text, T::SchemaLiftIdDoc},
    {"GUID", K::Guid, T::SchemaLiftGuidDoc},
    {"SubNet", K::Integer, T::SchemaSubNetDoc},
    {"UM", K::Integer, T::SchemaControllerDoc},
    {"Slot", K::Integer, T::SchemaControllerDoc},
    {"Addr", K::Integer, T::SchemaAddrDoc},
    {"IDPro", K::Integer, T::SchemaIdProDoc},
    {"InsContr", K::Integer, T::SchemaConsoleSettingDoc},
    {"NameLock", K::Text, T::SchemaPassportDoc},
    {"Owner", K::Text, T::SchemaPassportDoc},
    {"ServBrig", K::Text, T::SchemaPassportDoc},
    {"Mehan", K::Text, T::SchemaPassportDoc},
    {"RegNum", K::Text, T::SchemaPassportDoc},
    {"Model", K::Text, T::SchemaPassportDoc},
    {"Wight", K::Text, T::SchemaPassportDoc},
    {"Speed", K::Text, T::SchemaPassportDoc},
    {"TotlStop", K::Text, T::SchemaPassportDoc},
    {"JobYear", K::Text, T::SchemaPassportDoc},
    {"DatTO", K::Text, T::SchemaPassportDoc},
    {"Manuf", K::Text, T::SchemaPassportDoc},
    {"Reduct", K::Text, T::SchemaPassportDoc},
    {"ElDriver", K::Text, T::SchemaPassportDoc},
    {"Kanat", K::Text, T::SchemaPassportDoc},
    {"SkafManag", K::Text, T::SchemaPassportDoc},
    {"SignalMan", K::Text, T::SchemaPassportDoc},
    {"FactoryNumLU", K::Text, T::SchemaPassportDoc},
    {"Typ", K::Integer, T::SchemaConsoleSettingDoc},
    {"TotLvlUnder", K::Integer, T::SchemaConsoleSettingDoc},
    {"NameFloor", K::Text, T::SchemaPassportDoc},
    {"Access", K::Integer, T::SchemaConsoleSettingDoc},
    {"Comment", K::Text, T::SchemaCommentDoc},
    {"VideoCmd", K::Text, T::SchemaPassportDoc},
    kIdDB,
};

// GROUP attributes. Rect takes four comma-separated integers and Color three. GROUP is among its
// own children, so the table allows groups within groups.
constexpr AttributeFormat kGroup[] = {
    {"Name", K::Text, T::SchemaGroupNameDoc},
    {"Number", K::Integer, T::SchemaConsoleSettingDoc},
    {"Rect", K::Rect, T::SchemaConsoleSettingDoc},
    {"Color", K::Colour, T::SchemaConsoleSettingDoc},
    {"NoNewError", K::Integer, T::SchemaConsoleSettingDoc},
    {"Trasparent", K::Integer, T::SchemaConsoleSettingDoc},
    {"NoBorder", K::Integer, T::SchemaConsoleSettingDoc},
    {"FileMap", K::Text, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// This is a lift as a GROUP holds it. It has the same file name LIFT but only a GUID, a point and
// IdDB. As a separate key it keeps its own documentation, and the schema merges its attributes
// into the one LIFT declaration.
constexpr AttributeFormat kLiftRef[] = {
    {"GUID", K::Guid, T::SchemaLiftRefGuidDoc},
    {"Point", K::Point, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// State records inside TabState. Number has a documentation text of its own, the same one Out
// uses.
constexpr AttributeFormat kState[] = {
    {"Number", K::Integer, T::SchemaRecordNumberDoc},
    {"ShortName", K::Text, T::SchemaConsoleSettingDoc},
    {"MesForLog", K::Text, T::SchemaConsoleSettingDoc},
    {"InsLog", K::Integer, T::SchemaConsoleSettingDoc},
    {"Pulsar", K::Integer, T::SchemaConsoleSettingDoc},
    {"GroupSost", K::Integer, T::SchemaConsoleSettingDoc},
    {"Disabl", K::Integer, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// Out records share Number's documentation, and the names Disabl and InsLog, with State.
constexpr AttributeFormat kOut[] = {
    {"Number", K::Integer, T::SchemaRecordNumberDoc},
    {"ShortOn", K::Text, T::SchemaConsoleSettingDoc},
    {"ShortOff", K::Text, T::SchemaConsoleSettingDoc},
    {"LongOn", K::Text, T::SchemaConsoleSettingDoc},
    {"LongOff", K::Text, T::SchemaConsoleSettingDoc},
    {"Disabl", K::Integer, T::SchemaConsoleSettingDoc},
    {"InsLog", K::Integer, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// Key records. Owner and Comm are the only untrimmed texts in the table and keep their surrounding
// spaces. The Owner of LIFT is a separate, trimmed attribute.
constexpr AttributeFormat kKey[] = {
    {"Level", K::Integer, T::SchemaConsoleSettingDoc},
    {"Prefix", K::Integer, T::SchemaConsoleSettingDoc},
    {"Number", K::Integer, T::SchemaConsoleSettingDoc},
    {"Owner", K::UntrimmedText, T::SchemaConsoleSettingDoc},
    {"Comm", K::UntrimmedText, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// Dev records inside TabDev. Address and Full have documentation of their own.
constexpr AttributeFormat kDev[] = {
    {"Address", K::Integer, T::SchemaDevAddressDoc},
    {"Short", K::Text, T::SchemaConsoleSettingDoc},
    {"Full", K::Text, T::SchemaDevFullDoc},
    {"Typ", K::Integer, T::SchemaConsoleSettingDoc},
    {"Vers", K::Integer, T::SchemaConsoleSettingDoc},
    kIdDB,
};

// Child lists hold keys of the element table, not file names. The schema writer resolves each key
// to its file name, so the key GROUP/LIFT is shown as LIFT. TabKey appears only under PULT and
// TabDev only under LIFT.
constexpr std::string_view kPultChildren[] = {"DISP", "TabState", "TabOut", "TabKey"};
constexpr std::string_view kDispChildren[] = {"STREET", "GROUP"};
constexpr std::string_view kStreetChildren[] = {"HOME"};
constexpr std::string_view kHomeChildren[] = {"LIFT"};
constexpr std::string_view kLiftChildren[] = {"TabState", "TabOut", "TabDev"};
constexpr std::string_view kGroupChildren[] = {"GROUP/LIFT", "GROUP"};
// Each of the four tables holds one record kind, and the records themselves list no children.
constexpr std::string_view kTabStateChildren[] = {"State"};
constexpr std::string_view kTabOutChildren[] = {"Out"};
constexpr std::string_view kTabKeyChildren[] = {"Key"};
constexpr std::string_view kTabDevChildren[] = {"Dev"};

// Tables have no attributes of their own, not even IdDB.
constexpr ElementFormat kElements[] = {
    {"PULT", "PULT", T::SchemaPultDoc, kPult, kPultChildren},
    {"DISP", "DISP", T::SchemaDispDoc, kDisp, kDispChildren},
    {"STREET", "STREET", T::SchemaStreetDoc, kStreet, kStreetChildren},
    {"HOME", "HOME", T::SchemaHomeDoc, kHome, kHomeChildren},
    {"LIFT", "LIFT", T::SchemaLiftDoc, kLift, kLiftChildren},
    {"GROUP", "GROUP", T::SchemaGroupDoc, kGroup, kGroupChildren},
    {"GROUP/LIFT", "LIFT", T::SchemaLiftRefDoc, kLiftRef, {}},
    {"TabState", "TabState", T::SchemaTabStateDoc, {}, kTabStateChildren},
    {"TabOut", "TabOut", T::SchemaTabOutDoc, {}, kTabOutChildren},
    {"TabKey", "TabKey", T::SchemaTabKeyDoc, {}, kTabKeyChildren},
    {"TabDev", "TabDev", T::SchemaTabDevDoc, {}, kTabDevChildren},
    {"State", "State", T::SchemaStateDoc, kState, {}},
    {"Out", "Out", T::SchemaOutDoc, kOut, {}},
    {"Key", "Key", T::SchemaKeyDoc, kKey, {}},
    {"Dev", "Dev", T::SchemaDevDoc, kDev, {}},
};

} // namespace

// Returns the static table as a span. The table lives for the whole program, so this span and the
// pointers FindElementFormat returns stay valid.
std::span<const ElementFormat> StructureFormat()
{
    return kElements;
}

const ElementFormat *FindElementFormat(std::string_view key)
{
    // Searches the fifteen entries in order and compares the key exactly, Latin case included.
    // "LIFT" finds the lift under HOME, and the group's reference is found only by "GROUP/LIFT".
    const auto it = std::find_if(std::begin(kElements), std::end(kElements),
                                 [&](const ElementFormat &e) { return e.key == key; });
    // Returns null for an unknown key, in which case MergeByName uses the key's own text as the
    // name.
    return it == std::end(kElements) ? nullptr : &*it;
}
