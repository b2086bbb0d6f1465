// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Dispatch points, streets, houses and lifts: attributes, defaults, the
// repeated-name messages, lift lists and the tables a lift carries.

#include "model/CHomeB.h"
#include "model/CStreetB.h"
#include "model/NodeKind.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/StructureText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Loads small console documents and checks how dispatch points, streets, houses and lifts are
// built from them: attribute defaults and parsing, the error raised for an unreadable attribute,
// the messages for repeated names, which misplaced elements are dropped, and the lift lists kept
// per point and on the root. Each test builds a fresh TestStructure, loads a body wrapped by
// PultDocument, then reaches nodes through the root's children or its lift lists. Parameterised
// suites take each test's name from its case's name field. The lift attribute cases are shared
// between the one-at-a-time suite and the all-at-once test.
KORVIX_CASES_PRINT_BY_NAME

CPunctB &PointAt(TestStructure &s, int i = 0)
{
    // Casts the root's i-th child to CPunctB without checking its kind; at() throws
    // std::out_of_range when the root has fewer children, so a test whose point was dropped fails
    // rather than reading past the end.
    return *static_cast<CPunctB *>(s.root->m_Children.at(static_cast<std::size_t>(i)).get());
}

// Collects each lift's m_Name in list order, so a whole lift list, order included, can be compared
// with one QStringList.
QStringList LiftNames(const std::vector<CLiftB *> &lifts)
{
    QStringList names;
    for (const CLiftB *lift : lifts)
        names.append(lift->m_Name);
    return names;
}

// --- dispatch points -------------------------------------------------------------------------

TEST(PointAttributes, DefaultsWithoutAttributes)
{
    TestStructure s;
    s.Load(PultDocument("<DISP/>"));
    const CPunctB &p = PointAt(s);
    EXPECT_EQ(p.GetKind(), NodeKind::Punct);
    // With no attributes the point keeps its defaults: TypViewLift starts at 2, SpeakGDP and
    // AvtoGGS at 1, the rest at 0 or empty.
    EXPECT_EQ(p.TypViewLift, 2);
    EXPECT_EQ(p.TestMoveLift, 0);
    EXPECT_TRUE(p.NameLock.isEmpty());
    EXPECT_EQ(p.AskLift, 0);
    EXPECT_EQ(p.SpeakGDP, 1);
    EXPECT_EQ(p.SizeLiftGrp, (Size{32, 32}));
    // FonGrp defaults to white, 0xFFFFFF.
    EXPECT_EQ(p.FonGrp, 0xFFFFFFu);
    EXPECT_EQ(p.AvtoGGS, 1);
    EXPECT_EQ(p.DisGrad, 0);
    EXPECT_TRUE(p.m_Name.isEmpty());
    EXPECT_EQ(p.m_IdDB, 0);
    EXPECT_TRUE(p.m_RootGroup.m_SubGroups.empty());
    EXPECT_EQ(p.m_RootGroup.m_pParent, nullptr);
    // The root group is held inside the point and points back at it, with no parent group.
    EXPECT_EQ(p.m_RootGroup.m_pPunct, &p);
}

TEST(PointAttributes, EveryAttribute)
{
    TestStructure s;
    // Name and NameLock carry surrounding blanks that the read trims.
    s.Load(PultDocument("<DISP Name=\" ОДС-4 \" TestMoveLift=\"1\" NameLock=\" Замок \" AskLift=\"2\" SpeakGDP=\"0\" "
                        "TypViewLift=\"3\" SizeLiftGrp=\"40,24\" FonGrp=\"1,2,3\" AvtoGGS=\"0\" DisGrad=\"5\" IdDB=\"8\"/>"));
    const CPunctB &p = PointAt(s);
    EXPECT_EQ(p.m_Name, QStringLiteral("ОДС-4"));
    EXPECT_EQ(p.TestMoveLift, 1);
    EXPECT_EQ(p.NameLock, QStringLiteral("Замок"));
    EXPECT_EQ(p.AskLift, 2);
    EXPECT_EQ(p.SpeakGDP, 0);
    EXPECT_EQ(p.TypViewLift, 3);
    EXPECT_EQ(p.SizeLiftGrp, (Size{40, 24}));
    // The first number lands in the low byte: 1 | 2<<8 | 3<<16 = 0x030201.
    EXPECT_EQ(p.FonGrp, 0x030201u);
    EXPECT_EQ(p.AvtoGGS, 0);
    EXPECT_EQ(p.DisGrad, 5);
    EXPECT_EQ(p.m_IdDB, 8);
}

TEST(PointAttributes, SizeAndColourScanning)
{
    TestStructure s;
    s.Load(PultDocument("<DISP Name=\"a\" SizeLiftGrp=\"40\" FonGrp=\"255\"/><DISP Name=\"b\" FonGrp=\"256,0,0\" "
                        "SizeLiftGrp=\"x\"/>"));
    // A lone "40" fills only the width and leaves the height at 0; a lone "255" gives 0x0000FF,
    // with 255 in the low byte.
    EXPECT_EQ(PointAt(s, 0).SizeLiftGrp, (Size{40, 0}));
    EXPECT_EQ(PointAt(s, 0).FonGrp, 0x0000FFu);
    // A component of 256 does not fit a byte and yields colour 0, and size "x" yields 0,0; neither
    // case stops the load.
    EXPECT_EQ(PointAt(s, 1).FonGrp, 0u);
    EXPECT_EQ(PointAt(s, 1).SizeLiftGrp, (Size{0, 0}));
}

// One failing document: name labels the test, inner is the body given to PultDocument, message is
// the expected ErrorXML text.
struct AttributeErrorCase
{
    const char *name;
    QByteArray inner;
    QString message;
};

class ElementAttributeError : public ::testing::TestWithParam<AttributeErrorCase>
{
};

TEST_P(ElementAttributeError, StopsTheReadNamingTheElement)
{
    TestStructure s;
    // Only the text of the ErrorXML that CaptureErrorXML catches from the load is compared.
    const ErrorXML error = CaptureErrorXML([&] { s.Load(PultDocument(GetParam().inner)); });
    EXPECT_EQ(error.Message(), GetParam().message);
}

// Opens a point, street and house, the only place where a LIFT is read; kOutHouse closes all three
// again.
const char kInHouse[] = "<DISP Name=\"P\"><STREET Name=\"S\"><HOME Name=\"H\">";
const char kOutHouse[] = "</HOME></STREET></DISP>";

// Empty text, a lone sign, a fraction, a comma list and 3000000000, which is too large for a
// 32-bit int, all count as unreadable. For IdDB, on a point or a street, the message ends after
// "элемента " with no element name, unlike every other case here. A bad attribute in a lift's
// TabOut row names the row element Out, not LIFT.
INSTANTIATE_TEST_SUITE_P(
    Attributes, ElementAttributeError,
    ::testing::Values(
        AttributeErrorCase{"DispTestMoveLift", "<DISP TestMoveLift=\"x\"/>",
                           QStringLiteral("Ошибка при чтении параметра TestMoveLift элемента DISP")},
        AttributeErrorCase{"DispAskLift", "<DISP AskLift=\"\"/>", QStringLiteral("Ошибка при чтении параметра AskLift элемента DISP")},
        AttributeErrorCase{"DispSpeakGDP", "<DISP SpeakGDP=\"1,0\"/>",
                           QStringLiteral("Ошибка при чтении параметра SpeakGDP элемента DISP")},
        AttributeErrorCase{"DispTypViewLift", "<DISP TypViewLift=\"two\"/>",
                           QStringLiteral("Ошибка при чтении параметра TypViewLift элемента DISP")},
        AttributeErrorCase{"DispAvtoGGS", "<DISP AvtoGGS=\"+\"/>", QStringLiteral("Ошибка при чтении параметра AvtoGGS элемента DISP")},
        AttributeErrorCase{"DispDisGrad", "<DISP DisGrad=\"3000000000\"/>",
                           QStringLiteral("Ошибка при чтении параметра DisGrad элемента DISP")},
        AttributeErrorCase{"DispIdDB", "<DISP IdDB=\"x\"/>", QStringLiteral("Ошибка при чтении параметра IdDB элемента ")},
        AttributeErrorCase{"StreetIdDB", "<DISP><STREET IdDB=\"x\"/></DISP>",
                           QStringLiteral("Ошибка при чтении параметра IdDB элемента ")},
        AttributeErrorCase{"LiftSubNet", QByteArray(kInHouse) + "<LIFT SubNet=\"a\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра SubNet элемента LIFT")},
        AttributeErrorCase{"LiftUM", QByteArray(kInHouse) + "<LIFT UM=\"\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра UM элемента LIFT")},
        AttributeErrorCase{"LiftSlot", QByteArray(kInHouse) + "<LIFT Slot=\"1.5\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра Slot элемента LIFT")},
        AttributeErrorCase{"LiftAddr", QByteArray(kInHouse) + "<LIFT Addr=\"#1\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра Addr элемента LIFT")},
        AttributeErrorCase{"LiftIDPro", QByteArray(kInHouse) + "<LIFT IDPro=\"-\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра IDPro элемента LIFT")},
        AttributeErrorCase{"LiftInsContr", QByteArray(kInHouse) + "<LIFT InsContr=\"да\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра InsContr элемента LIFT")},
        AttributeErrorCase{"LiftTyp", QByteArray(kInHouse) + "<LIFT Typ=\"x\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра Typ элемента LIFT")},
        AttributeErrorCase{"LiftTotLvlUnder", QByteArray(kInHouse) + "<LIFT TotLvlUnder=\"x\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра TotLvlUnder элемента LIFT")},
        AttributeErrorCase{"LiftAccess", QByteArray(kInHouse) + "<LIFT Access=\"x\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра Access элемента LIFT")},
        // Attributes are read in order: SubNet (4th) is named before Typ (28th).
        AttributeErrorCase{"LiftOrder", QByteArray(kInHouse) + "<LIFT Typ=\"x\" SubNet=\"y\"/>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра SubNet элемента LIFT")},
        AttributeErrorCase{"LiftTable", QByteArray(kInHouse) + "<LIFT><TabOut><Out Disabl=\"x\"/></TabOut></LIFT>" + kOutHouse,
                           QStringLiteral("Ошибка при чтении параметра Disabl элемента Out")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// --- streets and houses ------------------------------------------------------------------------

TEST(Streets, FonDefaultAndRead)
{
    TestStructure s;
    s.Load(PultDocument("<DISP Name=\"P\"><STREET Name=\"A\"/><STREET Name=\"B\" Fon=\"0,128,255\" IdDB=\"6\"/></DISP>"));
    const auto &a = static_cast<const CStreetB &>(*PointAt(s).m_Children[0]);
    const auto &b = static_cast<const CStreetB &>(*PointAt(s).m_Children[1]);
    EXPECT_EQ(a.GetKind(), NodeKind::Street);
    EXPECT_EQ(a.Fon, 0xFFFFFFu);
    // Street A has no Fon and gets white; "0,128,255" packs to 0xFF8000, with the first number in
    // the low byte.
    EXPECT_EQ(b.Fon, 0xFF8000u);
    EXPECT_EQ(b.m_IdDB, 6);
    // The street's parent is the point that holds it.
    EXPECT_EQ(b.m_pParent, &PointAt(s));
}

TEST(RepeatedNames, MessagesForStreetsHousesAndLifts)
{
    TestStructure s;
    // Names are compared after trimming but with case kept: " 1 " repeats lift "1" and " ул.
    // Ленина" repeats the first street, while "Мира" and "мира" are different. House "5" counts as
    // a repeat only within the same street, and lift "1" in house 7 does not repeat the one in
    // house 5.
    s.Load(PultDocument("<DISP Name=\"P\">"
                        "<STREET Name=\"ул. Ленина\"><HOME Name=\"5\"><LIFT Name=\"1\"/><LIFT Name=\" 1 \"/><LIFT Name=\"2\"/></HOME>"
                        "<HOME Name=\"5\"/><HOME Name=\"7\"><LIFT Name=\"1\"/></HOME></STREET>"
                        "<STREET Name=\"Мира\"><HOME Name=\"5\"/></STREET><STREET Name=\"мира\"/>"
                        "<STREET Name=\" ул. Ленина\"/></DISP>"));
    // Each repetition gives one message, and the innermost level comes first.
    EXPECT_EQ(s.presenter.Information(),
              (QStringList{QStringLiteral("ул. Ленина,5,1 - Повторное указание подъезда"),
                           QStringLiteral("ул. Ленина,5 - Повторное указание дома для улицы"),
                           QStringLiteral("ул. Ленина - Повторное указание улицы")}));
    // The repeated nodes stay, with their content.
    EXPECT_EQ(ChildNames(PointAt(s)), (QStringList{QStringLiteral("Мира"), QStringLiteral("мира"),
                                                 QStringLiteral("ул. Ленина"), QStringLiteral("ул. Ленина")}));
    // The ChildNames check above shows the streets ordered by name (Мира, мира, ул. Ленина, ул.
    // Ленина), not as written. All four lifts stay in the root list: 1, 1 and 2 in the first house
    // 5 and 1 in house 7; the second house 5 holds none.
    EXPECT_EQ(s.root->m_Lifts.size(), 4u);
}

TEST(RepeatedNames, MessagesFromInsideComeFirst)
{
    TestStructure s;
    // Point A is repeated, and the second A repeats a street, a house and a lift inside it; the
    // messages run from the lift outwards to the point.
    s.Load(PultDocument("<DISP Name=\"A\"/><DISP Name=\"A\"><STREET Name=\"S\"/><STREET Name=\"S\">"
                        "<HOME Name=\"H\"/><HOME Name=\"H\"><LIFT Name=\"L\"/><LIFT Name=\"L\"/></HOME></STREET></DISP>"));
    EXPECT_EQ(s.presenter.Information(),
              (QStringList{QStringLiteral("S,H,L - Повторное указание подъезда"),
                           QStringLiteral("S,H - Повторное указание дома для улицы"),
                           QStringLiteral("S - Повторное указание улицы"),
                           QStringLiteral("A - Повторное указание диспетчерской")}));
}

TEST(Misplaced, HouseUnderPointAndLiftUnderStreetAreIgnored)
{
    TestStructure s;
    // HOME directly under DISP, LIFT under DISP or STREET, STREET under STREET, HOME under HOME,
    // LIFT under LIFT and TabOut under DISP are all skipped together with their contents.
    s.Load(PultDocument("<DISP Name=\"P\"><HOME Name=\"H\"><LIFT Name=\"x\"/></HOME><LIFT Name=\"y\"/>"
                        "<STREET Name=\"S\"><LIFT Name=\"z\"/><STREET Name=\"inner\"/><HOME Name=\"H\"><HOME Name=\"deep\"/>"
                        "<LIFT Name=\"ok\"><LIFT Name=\"nested\"/></LIFT></HOME></STREET>"
                        "<TabOut><Out Number=\"1\"/></TabOut></DISP>"));
    const CPunctB &p = PointAt(s);
    // Only street S survives under the point, and only house H under that street.
    EXPECT_EQ(ChildNames(p), QStringList{QStringLiteral("S")});
    EXPECT_EQ(ChildNames(*p.m_Children[0]), QStringList{QStringLiteral("H")});
    // Of the five lifts only "ok", which sits directly in a house, is read.
    EXPECT_EQ(LiftNames(s.root->m_Lifts), QStringList{QStringLiteral("ok")});
    // The TabOut written inside the point does not reach the root's table.
    EXPECT_TRUE(s.root->m_TabOut.GetRecords().empty());
}

TEST(LiftLists, PointListHoldsItsOwnLiftsByIdDB)
{
    TestStructure s;
    s.Load(PultDocument("<DISP Name=\"P\"><STREET Name=\"B\"><HOME Name=\"1\"><LIFT Name=\"x\" IdDB=\"9\"/></HOME></STREET>"
                        "<STREET Name=\"A\"><HOME Name=\"2\"><LIFT Name=\"y\" IdDB=\"2\"/><LIFT Name=\"z\" IdDB=\"5\"/></HOME>"
                        "</STREET></DISP><DISP Name=\"Q\"><STREET Name=\"C\"><HOME Name=\"3\"><LIFT Name=\"w\" IdDB=\"1\"/>"
                        "</HOME></STREET></DISP>"));
    // A point's list holds only its own lifts, ordered by IdDB across its streets: 2, 5 and 9 give
    // y, z, x. The root list merges both points the same way, so w with IdDB 1 comes first.
    EXPECT_EQ(LiftNames(PointAt(s, 0).m_Lifts), (QStringList{QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("x")}));
    EXPECT_EQ(LiftNames(PointAt(s, 1).m_Lifts), QStringList{QStringLiteral("w")});
    EXPECT_EQ(LiftNames(s.root->m_Lifts),
              (QStringList{QStringLiteral("w"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("x")}));
}

TEST(LiftLists, FailedLiftIsNotAppended)
{
    TestStructure s;
    // Point, street and house are built by hand rather than through Load, so a single house's
    // XMLLoad can be watched failing part way.
    CPunctB punct(s.root.get());
    CStreetB street(&punct);
    CHomeB home(&street);
    // Lift b fails on UM and XMLLoad throws there: a, read before it, is kept, and c is never
    // read.
    EXPECT_THROW(home.XMLLoad(FirstElement("<HOME Name=\"H\"><LIFT Name=\"a\"/><LIFT Name=\"b\" UM=\"x\"/>"
                                           "<LIFT Name=\"c\"/></HOME>")),
                 ErrorXML);
    // b is in none of the three places: the house's children, its point's list or the root's list.
    EXPECT_EQ(ChildNames(home), QStringList{QStringLiteral("a")});
    EXPECT_EQ(LiftNames(punct.m_Lifts), QStringList{QStringLiteral("a")});
    EXPECT_EQ(LiftNames(s.root->m_Lifts), QStringList{QStringLiteral("a")});
    s.root->m_Lifts.clear(); // the lifts die with this house, before the root
}

// --- lifts -------------------------------------------------------------------------------------

TEST(LiftAttributes, OnlyANameLeavesTheDefaults)
{
    TestStructure s;
    s.Load(PultDocument(QByteArray(kInHouse) + "<LIFT Name=\" 3 \"/>" + kOutHouse));
    const CLiftB &lift = *s.root->m_Lifts.at(0);
    EXPECT_EQ(lift.GetKind(), NodeKind::Lift);
    EXPECT_EQ(lift.m_Name, QStringLiteral("3"));
    // SubNet alone defaults to -1 and InsContr to 1; the other numbers start at 0.
    EXPECT_EQ(lift.SubNet, -1);
    EXPECT_EQ(lift.UM, 0);
    EXPECT_EQ(lift.Slot, 0);
    EXPECT_EQ(lift.Addr, 0);
    EXPECT_EQ(lift.IDPro, 0);
    EXPECT_EQ(lift.InsContr, 1);
    EXPECT_EQ(lift.Typ, 0);
    EXPECT_EQ(lift.Access, 0);
    EXPECT_EQ(lift.TotLvlUnder, 0);
    EXPECT_EQ(lift.m_Direct, 0);
    EXPECT_TRUE(lift.ID.isEmpty());
    EXPECT_TRUE(lift.Comment.isEmpty());
    EXPECT_TRUE(lift.GUID.IsNull());
    EXPECT_TRUE(lift.m_Children.empty());
    // Both tables point back to the lift that holds them.
    EXPECT_EQ(lift.m_TabState.m_pParent, &lift);
    EXPECT_EQ(lift.m_TabDev.m_pParent, &lift);
}

// name is both the attribute written and the test label, value is the raw attribute text, read is
// the expected text, and show turns the lift's member back into text.
struct LiftAttributeCase
{
    const char *name; // the attribute
    QByteArray value;
    QString read;
    std::function<QString(const CLiftB &)> show;
};

// #name supplies the attribute, so the lift member must have the same name; the expected text is
// the value trimmed (" 5 " expects "5"), and show prints the member with QString::number.
#define LIFT_INT(name, value)                                                                                         \
    LiftAttributeCase{#name, value, QString::fromLatin1(value).trimmed(),                                             \
                      [](const CLiftB &l) { return QString::number(l.name); }}
// Every text is padded with blanks that the read removes (an em space at the end).
#define LIFT_TEXT(name, value)                                                                                        \
    LiftAttributeCase{#name, QByteArray(" \t") + value + " \xE2\x80\x83", QString::fromUtf8(value),                    \
                      [](const CLiftB &l) { return l.name; }}

// Thirty-three cases in a fixed order. Name and GUID are written out because they are read into
// m_Name and a GUID that needs GuidToText; the expected GUID is the input in upper case. UM "-4"
// shows that negative numbers are accepted.
std::vector<LiftAttributeCase> LiftAttributes()
{
    return {
        LiftAttributeCase{"Name", "  Лифт 1 ", QStringLiteral("Лифт 1"), [](const CLiftB &l) { return l.m_Name; }},
        LIFT_TEXT(ID, "12-34"),
        LiftAttributeCase{"GUID", "cae5d43590a38ec10a879b782b99c8ed", QStringLiteral("CAE5D43590A38EC10A879B782B99C8ED"),
                          [](const CLiftB &l) { return GuidToText(l.GUID); }},
        LIFT_INT(SubNet, "3"),
        LIFT_INT(UM, "-4"),
        LIFT_INT(Slot, " 5 "),
        LIFT_INT(Addr, "6"),
        LIFT_INT(IDPro, "7"),
        LIFT_INT(InsContr, "0"),
        LIFT_TEXT(NameLock, "Замок"),
        LIFT_TEXT(Owner, "ЖСК «Север»"),
        LIFT_TEXT(ServBrig, "Бригада 2"),
        LIFT_TEXT(Mehan, "Петров"),
        LIFT_TEXT(RegNum, "R-1"),
        LIFT_TEXT(Model, "ПП-0411"),
        LIFT_TEXT(Wight, "400 кг"),
        LIFT_TEXT(Speed, "1,0 м/с"),
        LIFT_TEXT(TotlStop, "12"),
        LIFT_TEXT(JobYear, "1987 г."),
        LIFT_TEXT(DatTO, "01.02.2003"),
        LIFT_TEXT(Manuf, "КМЗ"),
        LIFT_TEXT(Reduct, "РЧ-180"),
        LIFT_TEXT(ElDriver, "4АФ"),
        LIFT_TEXT(Kanat, "4 x 10,5"),
        LIFT_TEXT(SkafManag, "УЛ"),
        LIFT_TEXT(SignalMan, "Сигнал"),
        LIFT_TEXT(FactoryNumLU, "ЛУ-77"),
        LIFT_INT(Typ, "8"),
        LIFT_INT(TotLvlUnder, "2"),
        LIFT_TEXT(NameFloor, "1,2,3"),
        LIFT_INT(Access, "9"),
        LIFT_TEXT(Comment, "без перевода строки"),
        LIFT_TEXT(VideoCmd, "cam 3"),
    };
}

class LiftAttribute : public ::testing::TestWithParam<LiftAttributeCase>
{
};

TEST_P(LiftAttribute, ReadAndTrimmed)
{
    TestStructure s;
    // Each case loads a lift with that one attribute and reads it back from the root's first lift.
    s.Load(PultDocument(QByteArray(kInHouse) + "<LIFT " + GetParam().name + "=\"" + GetParam().value + "\"/>"
                        + kOutHouse));
    EXPECT_EQ(GetParam().show(*s.root->m_Lifts.at(0)), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Attributes, LiftAttribute, ::testing::ValuesIn(LiftAttributes()),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(LiftAttributes, ThirtyThreeAtOnceLandInTheirOwnMembers)
{
    QByteArray attributes;
    // Each attribute is followed by a blank, so the element ends with a space before "/>".
    for (const LiftAttributeCase &c : LiftAttributes())
        attributes += QByteArray(c.name) + "=\"" + c.value + "\" ";
    TestStructure s;
    s.Load(PultDocument(QByteArray(kInHouse) + "<LIFT " + attributes + "/>" + kOutHouse));
    for (const LiftAttributeCase &c : LiftAttributes())
        EXPECT_EQ(c.show(*s.root->m_Lifts.at(0)), c.read) << c.name;
    // Checks the list length, so that if a case goes missing the all-at-once check fails.
    EXPECT_EQ(LiftAttributes().size(), 33u);
}

struct CommentCase
{
    const char *name;
    // In the C++ source "\\r\\n" gives the four characters backslash, r, backslash, n, which the
    // read must turn into CR LF.
    QByteArray written; // as it stands in the file
    QString held;
};

class LiftComment : public ::testing::TestWithParam<CommentCase>
{
};

TEST_P(LiftComment, BackslashRNBecomesALineBreak)
{
    TestStructure s;
    s.Load(PultDocument(QByteArray(kInHouse) + "<LIFT Comment=\"" + GetParam().written + "\"/>" + kOutHouse));
    EXPECT_EQ(s.root->m_Lifts.at(0)->Comment, GetParam().held);
}

// Only the full four-character sequence \r\n becomes CR LF; a lone \r or \n stays as written. The
// scan runs left to right, so in a\r\r\n the first \r stays, and a doubled backslash is no escape:
// the first backslash stays and the \r\n after it still converts. Trimming comes after the
// conversion, so breaks at either end vanish and a comment of only a break reads as empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, LiftComment,
    ::testing::Values(CommentCase{"TwoLines", "Line 1\\r\\nLine 2", QStringLiteral("Line 1\r\nLine 2")},
                      CommentCase{"TrailingBreakTrimmed", "Line 1\\r\\n", QStringLiteral("Line 1")},
                      CommentCase{"LeadingBreakTrimmed", "  \\r\\n\\r\\nText", QStringLiteral("Text")},
                      CommentCase{"EmptyLineKept", "a\\r\\n\\r\\nb", QStringLiteral("a\r\n\r\nb")},
                      CommentCase{"LoneRStays", "a\\rb", QStringLiteral("a\\rb")},
                      CommentCase{"LoneNStays", "a\\nb", QStringLiteral("a\\nb")},
                      CommentCase{"LeftToRight", "a\\r\\r\\nb", QStringLiteral("a\\r\r\nb")},
                      CommentCase{"EscapedBackslash", "a\\\\r\\nb", QStringLiteral("a\\\r\nb")},
                      CommentCase{"OnlyBreak", "\\r\\n", QString()}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(LiftTables, OwnStateOutAndDeviceTablesOnly)
{
    TestStructure s;
    // TabState is given twice, the second time in lower case, and both blocks fill the one state
    // table (records 2 and 1). TABDEV in capitals is read as well, so these tag names match
    // regardless of case.
    s.Load(PultDocument(QByteArray(kInHouse)
                        + "<LIFT Name=\"L\"><TabState><State Number=\"2\"/></TabState><tabstate><State Number=\"1\"/>"
                          "</tabstate><TabOut><Out Number=\"4\"/></TabOut><TABDEV><Dev Address=\"3\" Full=\"T\"/></TABDEV>"
                          "<TabKey><Key Number=\"1\"/></TabKey><GROUP Name=\"G\"/></LIFT>"
                        + kOutHouse));
    const CLiftB &lift = *s.root->m_Lifts.at(0);
    EXPECT_EQ(lift.m_TabState.GetRecords().size(), 2u);
    EXPECT_EQ(lift.m_TabState.GetRecords().count(1), 1u);
    EXPECT_EQ(lift.m_TabOut.GetRecords().count(4), 1u);
    ASSERT_EQ(lift.m_TabDev.GetRecords().count(3), 1u);
    // The Full attribute of Dev becomes the device record's m_Name.
    EXPECT_EQ(lift.m_TabDev.GetRecords().at(3)->m_Name, QStringLiteral("T"));
    // The lift's tables are its own, not the console's.
    EXPECT_TRUE(s.root->m_TabState.GetRecords().empty());
    // TabKey and GROUP inside a lift are read neither into the root's key table nor into the
    // point's groups.
    EXPECT_TRUE(s.root->m_TabKey.GetKeys().empty());
    EXPECT_TRUE(PointAt(s).m_RootGroup.m_SubGroups.empty());
}

} // namespace
