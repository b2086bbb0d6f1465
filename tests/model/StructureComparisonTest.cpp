// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/compare/ChangeText.h"
#include "model/compare/StructureComparison.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/StructureText.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <string>

namespace {

KORVIX_CASES_PRINT_BY_NAME

// GUIDs 1..6 of the base file, as the lines show them.
QString G(int n)
{
    // Pads n with zeros to the 32 decimal digits the lines print for a GUID. For example, G(3)
    // gives thirty-one zeros followed by "3", which is the GUID of lift 3 in kBase.
    return QStringLiteral("%1").arg(n, 32, 10, QLatin1Char('0'));
}

// An expected line, with #N written for GUID N.
QString Line(const char *utf8)
{
    // The case strings are raw UTF-8 literals with Cyrillic text, so they are decoded as UTF-8
    // before any replacement.
    QString line = QString::fromUtf8(utf8);
    // Each "#N" for N from 1 to 6 becomes G(N). For example, "лифт 3 (GUID #3)" becomes "лифт 3
    // (GUID 000…0003)" with 32 digits in all.
    for (int n = 1; n <= 6; ++n)
        line.replace(QStringLiteral("#%1").arg(n), G(n));
    return line;
}

// One point, two streets, groups, console and lift tables: every element class.
const QByteArray kBase = R"(<?xml version="1.0" encoding="UTF-8"?>
<PULT Name="Север" TimeDriv="180">
  <TabState><State Number="1" ShortName="Авария"/></TabState>
  <TabKey><Key Number="7" Owner="Иванов"/></TabKey>
  <DISP Name="ОДС-1">
    <STREET Name="ул. Ленина">
      <HOME Name="д. 5">
        <LIFT Name="1" GUID="00000000000000000000000000000001" Addr="1">
          <TabOut><Out Number="2" ShortOn="вкл"/></TabOut>
          <TabDev><Dev Address="3" Full="Пульт"/></TabDev>
        </LIFT>
        <LIFT Name="2" GUID="00000000000000000000000000000002" Addr="2"/>
        <LIFT Name="3" GUID="00000000000000000000000000000003" Owner="ЖЭК"/>
      </HOME>
      <HOME Name="д. 7">
        <LIFT Name="1" GUID="00000000000000000000000000000004"/>
        <LIFT Name="9" ID="L9"/>
      </HOME>
    </STREET>
    <STREET Name="ул. Мира">
      <HOME Name="д. 1">
        <LIFT Name="1" GUID="00000000000000000000000000000005"/>
        <LIFT Name="10"/>
      </HOME>
    </STREET>
    <GROUP Name="A" Color="1,2,3"><LIFT GUID="00000000000000000000000000000001" Point="1,2"/></GROUP>
    <GROUP Name="B"><LIFT GUID="00000000000000000000000000000004"/></GROUP>
  </DISP>
</PULT>
)";

// This is the exact text of lift 3 in kBase. Replacing it with "" removes the lift, and appending
// it after another element moves it. It must match kBase byte for byte, or the contains()
// assertion in DescribeWhatChanged fails.
const QByteArray kLift3 = R"(<LIFT Name="3" GUID="00000000000000000000000000000003" Owner="ЖЭК"/>)";

// One row of the edit table: a named list of text edits on kBase and the lines CompareStructures
// must yield for it.
struct EditCase
{
    // This becomes the gtest case name through the instantiation lambda, so it must be unique and
    // made only of letters, digits and underscores.
    const char *name;
    // The new version: the base with each `from` replaced by its `to`.
    std::vector<std::pair<QByteArray, QByteArray>> edits;
    // The order of these lines matters. The test compares the whole list, so a right change
    // reported in another order fails.
    std::vector<const char *> lines; // DescribeChange of each change, in order; #N stands for GUID N
    // Attribute names passed as the third argument of CompareStructures. In IgnoredAttribute,
    // "Addr" is listed, so the Addr 1 → 77 edit gives no line and only the Owner change is
    // expected.
    QStringList ignored = {};
};

// Each change kind on each element class, described as the command line says it.
const EditCase kEditCases[] = {
    {"Identical", {}, {}},
    {"LiftAttribute",
     {{R"(Addr="1")", R"(Addr="77")"}},
     {"ОДС-1 / ул. Ленина / д. 5 / лифт 1 (GUID #1): Addr 1 → 77"}},
    {"LiftTextToEmpty",
     {{R"(Owner="ЖЭК")", R"(Owner="")"}},
     {"ОДС-1 / ул. Ленина / д. 5 / лифт 3 (GUID #3): Owner ЖЭК → «»"}},
    {"LiftAdded",
     {{R"(<LIFT Name="9" ID="L9"/>)", R"(<LIFT Name="9" ID="L9"/><LIFT Name="4" GUID="00000000000000000000000000000006"/>)"}},
     {"ОДС-1 / ул. Ленина / д. 7 / лифт 4 (GUID #6): добавлен"}},
    {"LiftRemoved", {{kLift3, ""}}, {"ОДС-1 / ул. Ленина / д. 5 / лифт 3 (GUID #3): удалён"}},
    {"LiftMovedToAnotherStreet",
     {{kLift3, ""}, {R"(<LIFT Name="10"/>)", "<LIFT Name=\"10\"/>" + kLift3}},
     {"ОДС-1 / ул. Мира / д. 1 / лифт 3 (GUID #3): перемещён из ОДС-1 / ул. Ленина / д. 5"}},
    {"LiftMovedAndChanged",
     {{kLift3, ""}, {R"(<LIFT Name="10"/>)", R"(<LIFT Name="10"/><LIFT Name="3" GUID="00000000000000000000000000000003" Owner="ТСЖ" Addr="4"/>)"}},
     {"ОДС-1 / ул. Мира / д. 1 / лифт 3 (GUID #3): перемещён из ОДС-1 / ул. Ленина / д. 5",
      "ОДС-1 / ул. Мира / д. 1 / лифт 3 (GUID #3): Addr 0 → 4; Owner ЖЭК → ТСЖ"}},
    {"LiftRenamed",
     {{R"(Name="3" GUID)", R"(Name="3а" GUID)"}},
     {"ОДС-1 / ул. Ленина / д. 5 / лифт 3 (GUID #3): переименован в «3а»"}},
    {"LiftWithoutGuidFollowsItsId",
     {{R"(<LIFT Name="9" ID="L9"/>)", ""}, {R"(<LIFT Name="10"/>)", R"(<LIFT Name="10"/><LIFT Name="9" ID="L9" UM="2"/>)"}},
     {"ОДС-1 / ул. Мира / д. 1 / лифт 9 (ID L9): перемещён из ОДС-1 / ул. Ленина / д. 7",
      "ОДС-1 / ул. Мира / д. 1 / лифт 9 (ID L9): UM 0 → 2"}},
    {"LiftWithoutIdentityByName",
     {{R"(<LIFT Name="10"/>)", R"(<LIFT Name="10" Slot="5"/>)"}},
     {"ОДС-1 / ул. Мира / д. 1 / лифт 10: Slot 0 → 5"}},
    {"LiftWithoutIdentityRenamedIsAnother",
     {{R"(<LIFT Name="10"/>)", R"(<LIFT Name="11"/>)"}},
     {"ОДС-1 / ул. Мира / д. 1 / лифт 10: удалён", "ОДС-1 / ул. Мира / д. 1 / лифт 11: добавлен"}},
    {"HouseAdded",
     {{R"(<HOME Name="д. 7">)", R"(<HOME Name="д. 9"/><HOME Name="д. 7">)"}},
     {"ОДС-1 / ул. Ленина / д. 9: добавлен"}},
    {"StreetRemovedWithItsLifts",
     {{R"(<STREET Name="ул. Мира">
      <HOME Name="д. 1">
        <LIFT Name="1" GUID="00000000000000000000000000000005"/>
        <LIFT Name="10"/>
      </HOME>
    </STREET>)", ""}},
     {"ОДС-1 / ул. Мира: удалена", "ОДС-1 / ул. Мира / д. 1 / лифт 1 (GUID #5): удалён",
      "ОДС-1 / ул. Мира / д. 1 / лифт 10: удалён"}},
    {"HouseRenamedWithALiftMovedOut",
     {{R"(<HOME Name="д. 5">)", R"(<HOME Name="д. 5а">)"}, {kLift3, ""},
      {R"(<LIFT Name="9" ID="L9"/>)", "<LIFT Name=\"9\" ID=\"L9\"/>" + kLift3}},
     {"ОДС-1 / ул. Ленина / д. 5: переименован в «д. 5а»",
      "ОДС-1 / ул. Ленина / д. 7 / лифт 3 (GUID #3): перемещён из ОДС-1 / ул. Ленина / д. 5"}},
    {"StreetRenamed",
     {{R"(<STREET Name="ул. Мира">)", R"(<STREET Name="пр. Мира">)"}},
     {"ОДС-1 / ул. Мира: переименована в «пр. Мира»"}},
    {"PointAttribute",
     {{R"(<DISP Name="ОДС-1">)", R"(<DISP Name="ОДС-1" FonGrp="0,0,255" SizeLiftGrp="40">)"}},
     {"ОДС-1: SizeLiftGrp 32,32 → 40,0; FonGrp 255,255,255 → 0,0,255"}},
    {"PointRenamed",
     {{R"(<DISP Name="ОДС-1">)", R"(<DISP Name="ОДС-2">)"}},
     {"ОДС-1: переименован в «ОДС-2»"}},
    {"StreetAttribute",
     {{R"(<STREET Name="ул. Мира">)", R"(<STREET Name="ул. Мира" Fon="10,20,30">)"}},
     {"ОДС-1 / ул. Мира: Fon 255,255,255 → 10,20,30"}},
    {"ConsoleAttribute", {{R"(TimeDriv="180")", R"(TimeDriv="200" IdDB="4")"}}, {"пульт: TimeDriv 180 → 200; IdDB 0 → 4"}},
    {"ChecksumLeftOut", {{R"(TimeDriv="180")", R"(TimeDriv="180" CRC="12345")"}}, {}},
    {"IgnoredAttribute",
     {{R"(Addr="1")", R"(Addr="77")"}, {R"(Owner="ЖЭК")", R"(Owner="ТСЖ")"}},
     {"ОДС-1 / ул. Ленина / д. 5 / лифт 3 (GUID #3): Owner ЖЭК → ТСЖ"},
     {QStringLiteral("Addr")}},
    {"GroupAttribute", {{R"(Color="1,2,3")", R"(Color="1,2,4")"}}, {"ОДС-1 / группа A: Color 1,2,3 → 1,2,4"}},
    {"GroupAddedAndRemoved",
     {{R"(<GROUP Name="B">)", R"(<GROUP Name="C">)"}},
     {"ОДС-1 / группа B: удалена", "ОДС-1 / группа C: добавлена",
      "ОДС-1 / группа C / лифт 1 (GUID #4): перемещён из ОДС-1 / группа B"}},
    {"GroupReferenceMoved",
     {{R"(<LIFT GUID="00000000000000000000000000000001" Point="1,2"/>)", ""},
      {R"(<GROUP Name="B">)", R"(<GROUP Name="B"><LIFT GUID="00000000000000000000000000000001" Point="1,2"/>)"}},
     {"ОДС-1 / группа B / лифт 1 (GUID #1): перемещён из ОДС-1 / группа A"}},
    {"GroupReferenceChanged",
     {{R"(Point="1,2")", R"(Point="3,4")"}},
     {"ОДС-1 / группа A / лифт 1 (GUID #1): Point 1,2 → 3,4"}},
    {"GroupReferenceAdded",
     {{R"(<GROUP Name="B">)", R"(<GROUP Name="B"><LIFT GUID="00000000000000000000000000000005"/>)"}},
     {"ОДС-1 / группа B / лифт 1 (GUID #5): добавлен"}},
    {"ConsoleStateRowChanged",
     {{R"(ShortName="Авария")", R"(ShortName="Авария 2" Pulsar="0")"}},
     {"пульт / состояние 1: ShortName Авария → Авария 2; Pulsar 1 → 0"}},
    {"ConsoleKeyRowAdded",
     {{R"(<Key Number="7" Owner="Иванов"/>)", R"(<Key Number="7" Owner="Иванов"/><Key Number="8"/>)"}},
     {"пульт / ключ 8: добавлен"}},
    {"KeyOwnerKeepsItsBlanks",
     {{R"(Owner="Иванов")", R"(Owner=" Иванов")"}},
     {"пульт / ключ 7: Owner Иванов → « Иванов»"}},
    {"LiftOutRowChangedAndAdded",
     {{R"(ShortOn="вкл")", R"(ShortOn="включён")"}, {"</TabOut>", R"(<Out Number="5"/></TabOut>)"}},
     {"ОДС-1 / ул. Ленина / д. 5 / лифт 1 (GUID #1) / выход 2: ShortOn вкл → включён",
      "ОДС-1 / ул. Ленина / д. 5 / лифт 1 (GUID #1) / выход 5: добавлен"}},
    {"LiftDeviceRowRemoved",
     {{R"(<Dev Address="3" Full="Пульт"/>)", ""}},
     {"ОДС-1 / ул. Ленина / д. 5 / лифт 1 (GUID #1) / устройство 3: удалено"}},
    {"PointAddedWithItsLift",
     {{"</PULT>", R"(<DISP Name="ОДС-2"><STREET Name="s"><HOME Name="h"><LIFT Name="1" GUID="00000000000000000000000000000006"/></HOME></STREET></DISP></PULT>)"}},
     {"ОДС-2: добавлен", "ОДС-2 / s / h / лифт 1 (GUID #6): добавлен"}},
    {"StreetAdded",
     {{R"(<STREET Name="ул. Мира">)", R"(<STREET Name="ул. Новая"/><STREET Name="ул. Мира">)"}},
     {"ОДС-1 / ул. Новая: добавлена"}},
    {"HouseAttribute", {{R"(<HOME Name="д. 1">)", R"(<HOME Name="д. 1" IdDB="12">)"}}, {"ОДС-1 / ул. Мира / д. 1: IdDB 0 → 12"}},
    {"GroupReferenceRemoved",
     {{R"(<LIFT GUID="00000000000000000000000000000004"/>)", ""}},
     {"ОДС-1 / группа B / лифт 1 (GUID #4): удалён"}},
    {"NestedGroupAdded",
     {{R"(<GROUP Name="B">)", R"(<GROUP Name="B"><GROUP Name="B1" Number="3"/>)"}},
     {"ОДС-1 / группа B / группа B1: добавлена"}},
    {"ConsoleStateRowRemoved", {{R"(<State Number="1" ShortName="Авария"/>)", ""}}, {"пульт / состояние 1: удалено"}},
    {"EqualValuesSpelledOtherwise",
     {{R"(Owner="ЖЭК")", R"(Owner="  &#x416;&#x42D;&#x41A; ")"}, {R"(Addr="1")", R"(Addr="1" SubNet="-1")"},
      {R"(Name="ОДС-1")", R"(Name=" ОДС-1	")"}},
     {}},
};

// Has no members of its own. It only binds EditCase as the parameter type for TEST_P.
class ComparisonEdits : public ::testing::TestWithParam<EditCase>
{
};

// Builds the new version from kBase, loads both versions into separate structures, compares them
// and turns each change into a line. The result must equal the case's lines after Line() expands
// #N, with the order included.
TEST_P(ComparisonEdits, DescribeWhatChanged)
{
    const EditCase &c = GetParam();
    QByteArray edited = kBase;
    // Edits apply in sequence, and each one works on the result of the ones before it. In
    // LiftMovedToAnotherStreet, lift 3 is first removed, then appended after lift 10.
    for (const auto &[from, to] : c.edits) {
        // Without this check, a `from` that is not present would make replace() do nothing, and
        // the case could pass as "no change" without testing anything.
        ASSERT_TRUE(edited.contains(from)) << from.toStdString();
        // QByteArray::replace changes every occurrence. A `from` meant for one place must
        // therefore occur only once in the text it is applied to.
        edited.replace(from, to);
    }
    TestStructure before, after;
    before.Load(kBase);
    after.Load(edited);
    QStringList lines, expected;
    // Only IgnoredAttribute passes a non-empty list here. Every other case compares with nothing
    // ignored.
    for (const StructureChange &change : CompareStructures(*before.root, *after.root, c.ignored))
        lines.append(DescribeChange(change));
    for (const char *line : c.lines)
        expected.append(Line(line));
    // QStringList equality checks both length and order, so an extra, missing or reordered change
    // fails the case.
    EXPECT_EQ(lines, expected);
}

// Each case is named after EditCase::name, so a failure reports the case as, for example,
// Cases/ComparisonEdits.LiftRenamed.
INSTANTIATE_TEST_SUITE_P(Cases, ComparisonEdits, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase> &p) { return std::string(p.param.name); });

// The parameter is an encoding name. It goes both into the XML declaration and to the encoder that
// writes the bytes.
class ReencodedCopy : public ::testing::TestWithParam<const char *>
{
};

// The same structure written otherwise: another encoding, other indentation,
// attributes and elements in another order, entities and character
// references for the same characters, blanks that reading trims.
TEST_P(ReencodedCopy, IsNoChange)
{
    // Encoding names are plain ASCII, so Latin-1 decoding keeps them unchanged.
    const QString encoding = QString::fromLatin1(GetParam());
    QString copy = QStringLiteral(R"(<?xml version="1.0" encoding="ENCODING"?>
<!DOCTYPE PULT [ <!ENTITY len "ул. Ленина"> ]>
<PULT TimeDriv=" 180 " Name="&#x421;евер"><DISP Name="ОДС-1">
<GROUP Name="B"><LIFT GUID="00000000000000000000000000000004"/></GROUP>
<GROUP Color="1,2,3" Name="A"><LIFT Point="1,2" GUID="00000000000000000000000000000001"/></GROUP>
<STREET Name="ул. Мира"><HOME Name="д. 1"><LIFT Name="10"/><LIFT GUID="00000000000000000000000000000005" Name="1"/></HOME></STREET>
<STREET Name="&len;">
 <HOME Name="д. 7"><LIFT ID="L9" Name="9"/><LIFT Name="1" GUID="00000000000000000000000000000004"/></HOME>
 <HOME Name=" д. 5 ">
  <LIFT Owner="ЖЭК" GUID="00000000000000000000000000000003" Name="3"/>
  <LIFT Addr="2" Name="2" GUID="00000000000000000000000000000002"></LIFT>
  <LIFT Addr="1" GUID="00000000000000000000000000000001" Name=" 1"><TabDev><Dev Full="Пульт" Address="3"/></TabDev>
   <TabOut><Out ShortOn="вкл" Number="2"/></TabOut></LIFT>
 </HOME>
</STREET>
</DISP>
<TabKey><Key Owner="&#1048;ванов" Number="7"/></TabKey><TabState><State ShortName="Авария" Number="1"/></TabState>
</PULT>)");
    // The declaration must name the encoding the bytes are actually written in, so the placeholder
    // is replaced before encoding.
    copy.replace(QStringLiteral("ENCODING"), encoding);
    QByteArray bytes;
    // UTF-16 is written little-endian with a byte order mark in front. The mark tells the reader
    // the byte order.
    if (encoding == QStringLiteral("UTF-16")) {
        QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        bytes = toUtf16(copy);
    } else {
        // This constructs a Qt encoder by name, here windows-1251. The assertion stops the case if
        // Qt cannot supply that encoding, instead of comparing garbage.
        QStringEncoder encoder(GetParam());
        ASSERT_TRUE(encoder.isValid());
        bytes = encoder(copy);
    }
    TestStructure before, after;
    before.Load(kBase);
    after.Load(bytes);
    // The base has seven lifts: three in д. 5, two in д. 7 and two in д. 1. Group references are
    // not counted. Seeing all seven shows the copy was read in full, so the empty result below is
    // about equal content.
    ASSERT_EQ(after.root->m_Lifts.size(), 7u);
    std::vector<QString> lines;
    for (const StructureChange &change : CompareStructures(*before.root, *after.root))
        lines.push_back(DescribeChange(change));
    // Any change at all fails the case, and gtest prints the described lines, which shows which
    // element differed.
    EXPECT_EQ(lines, std::vector<QString>{});
}

// Encoding names contain hyphens, which gtest test names do not allow.
INSTANTIATE_TEST_SUITE_P(Encodings, ReencodedCopy, ::testing::Values("UTF-16", "windows-1251"),
                         [](const ::testing::TestParamInfo<const char *> &p) {
                             // Removing hyphens turns "UTF-16" into "UTF16" and "windows-1251"
                             // into "windows1251".
                             std::string name = p.param;
                             std::erase(name, '-');
                             return name;
                         });

// Houses of one name are paired by the lifts they hold, not by where they stand.
TEST(Comparison, TwinsPairedByTheirLifts)
{
    // Two houses, both named "5", on one street. The first holds lift A1 and the second holds lift
    // B1 with Addr 1.
    const QByteArray before = PultDocument(R"(<DISP Name="P"><STREET Name="S">
        <HOME Name="5"><LIFT Name="a" GUID="000000000000000000000000000000A1"/></HOME>
        <HOME Name="5"><LIFT Name="b" GUID="000000000000000000000000000000B1" Addr="1"/></HOME>
        </STREET></DISP>)");
    // The same two houses appear in the other order, and B1's Addr is now 2. If houses were paired
    // by position, each lift would look moved.
    const QByteArray after = PultDocument(R"(<DISP Name="P"><STREET Name="S">
        <HOME Name="5"><LIFT Name="b" GUID="000000000000000000000000000000B1" Addr="2"/></HOME>
        <HOME Name="5"><LIFT Name="a" GUID="000000000000000000000000000000A1"/></HOME>
        </STREET></DISP>)");
    TestStructure a, b;
    a.Load(before);
    b.Load(after);
    const std::vector<StructureChange> changes = CompareStructures(*a.root, *b.root);
    // Exactly one change is expected. Because each house pairs with the one holding the same
    // lifts, the swap gives no moves and only B1's Addr edit remains.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(DescribeChange(changes[0]), QStringLiteral("P / S / 5 / лифт b (GUID 000000000000000000000000000000B1): Addr 1 → 2"));
}

// Twins without lifts to tell them apart pair in order; a third is added.
TEST(Comparison, TwinsInOrder)
{
    // The first two streets, plain S and S with Fon, are alike on both sides. The third, a plain
    // S, exists only afterwards.
    TestStructure a, b;
    a.Load(PultDocument(R"(<DISP Name="P"><STREET Name="S"/><STREET Name="S" Fon="1,1,1"/></DISP>)"));
    b.Load(PultDocument(R"(<DISP Name="P"><STREET Name="S"/><STREET Name="S" Fon="1,1,1"/><STREET Name="S"/></DISP>)"));
    QStringList lines;
    for (const StructureChange &change : CompareStructures(*a.root, *b.root))
        lines.append(DescribeChange(change));
    // Paired in order, first with first and second with second, so only the third S is new and
    // nothing is reported as changed.
    EXPECT_EQ(lines, QStringList{QStringLiteral("P / S: добавлена")});
}

// Each side keeps its node, its path and where its element starts, for the
// window to find the item and the editor the line.
TEST(Comparison, BothSidesKeepTheirPlaces)
{
    // Lift 3 is moved from д. 5 on ул. Ленина to д. 1 on ул. Мира, as in LiftMovedToAnotherStreet.
    QByteArray edited = kBase;
    edited.replace(kLift3, "");
    // The "\n" puts the moved lift at the start of its own line. That gives the after position
    // {24, 1} checked below.
    edited.replace(R"(<LIFT Name="10"/>)", "<LIFT Name=\"10\"/>\n" + kLift3);
    TestStructure before, after;
    before.Load(kBase);
    after.Load(edited);
    const std::vector<StructureChange> changes = CompareStructures(*before.root, *after.root);
    ASSERT_EQ(changes.size(), 1u);
    const StructureChange &moved = changes[0];
    // A move with no attribute edit gives a single Moved change for the lift, with no separate
    // removal and addition.
    EXPECT_EQ(moved.change, ChangeType::Moved);
    EXPECT_EQ(moved.element, ChangedElement::Lift);
    // Both sides and the GUID must be present before they are dereferenced below. A missing one
    // would otherwise crash the test.
    ASSERT_TRUE(moved.before && moved.after && moved.guid);
    EXPECT_EQ(GuidToText(*moved.guid), G(3));
    EXPECT_EQ(moved.before->position, (XmlPosition{13, 9}));
    EXPECT_EQ(moved.after->position, (XmlPosition{24, 1}));
    // The path runs from the point down to the lift's own name, and each side keeps the path it
    // had in its own structure.
    EXPECT_EQ(moved.before->Names(), (QStringList{QStringLiteral("ОДС-1"), QStringLiteral("ул. Ленина"), QStringLiteral("д. 5"), QStringLiteral("3")}));
    EXPECT_EQ(moved.after->Names(), (QStringList{QStringLiteral("ОДС-1"), QStringLiteral("ул. Мира"), QStringLiteral("д. 1"), QStringLiteral("3")}));
    // The node is the tree node itself, so its parent gives the house the lift sat in on that
    // side.
    EXPECT_EQ(moved.before->node->m_pParent->m_Name, QStringLiteral("д. 5"));
    EXPECT_EQ(moved.after->node->m_pParent->m_Name, QStringLiteral("д. 1"));
}

TEST(Comparison, SummaryCountsByChangeAndElement)
{
    // This gives four changes in all: two lift Addr edits, the console's TimeDriv and the removal
    // of lift 3.
    QByteArray edited = kBase;
    edited.replace(R"(Addr="1")", R"(Addr="77")");
    edited.replace(R"(Addr="2")", R"(Addr="78")");
    edited.replace(R"(TimeDriv="180")", R"(TimeDriv="1")");
    edited.replace(kLift3, "");
    TestStructure before, after;
    before.Load(kBase);
    after.Load(edited);
    EXPECT_EQ(ChangeSummary(CompareStructures(*before.root, *after.root)),
              QStringLiteral("Изменений 4: удалено 1 (лифт: 1), изменено 3 (лифт: 2, пульт: 1)."));
    // An empty change list yields the fixed "no differences" sentence rather than a count of zero.
    EXPECT_EQ(ChangeSummary({}), QStringLiteral("Различий нет."));
}

// Against an empty structure everything is added, the lifts one by one.
TEST(Comparison, EverythingAddedToAnEmptyStructure)
{
    TestStructure empty, full;
    // The console attributes match kBase, so the console itself does not change and only its
    // contents appear as added.
    empty.Load(PultDocument("", R"(Name="Север" TimeDriv="180")"));
    full.Load(kBase);
    int points = 0, lifts = 0, references = 0, others = 0;
    for (const StructureChange &change : CompareStructures(*empty.root, *full.root)) {
        // Nothing exists on the empty side, so no change may carry a before side.
        EXPECT_FALSE(change.before.has_value());
        if (change.change != ChangeType::Added)
            ++others;
        else if (change.element == ChangedElement::Point)
            ++points;
        else if (change.element == ChangedElement::Lift)
            ++lifts;
        else if (change.element == ChangedElement::GroupLift)
            ++references;
        else
            ++others;
    }
    // kBase has one point, ОДС-1. Its streets, houses and groups do not get changes of their own
    // here.
    EXPECT_EQ(points, 1);
    // Each of the seven lifts is reported individually, while the rows of lift 1's tables are not
    // counted among the others.
    EXPECT_EQ(lifts, 7);
    // Group A refers to GUID #1 and group B to GUID #4, which gives two group references.
    EXPECT_EQ(references, 2);
    // The console's rows: state 1 and key 7.
    EXPECT_EQ(others, 2);
}

} // namespace
