// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The conventions every node follows when it reads its element: the two
// reading styles, the read-failure and element-interface messages, the string
// table with its fallbacks, names, ordering and the modified flag.

#include "model/AttributeReading.h"
#include "model/CGroupB.h"
#include "model/CHomeB.h"
#include "model/CLiftB.h"
#include "model/CPunctB.h"
#include "model/CStreetB.h"
#include "model/ErrorCodes.h"
#include "model/ErrorXML.h"
#include "model/items/KeyTable.h"
#include "model/items/OutTable.h"
#include "model/items/StateTable.h"
#include "model/items/TermDevTable.h"
#include "model/NodeKind.h"
#include "model/ResString.h"
#include "resources/strings/StringTable.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/StructureText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Expanded here so every case struct below with a name member prints as that name in gtest output
// and listings.
KORVIX_CASES_PRINT_BY_NAME

// --- reading styles --------------------------------------------------------------

const QByteArray kStyled = "<E Present=\"  text \" Empty=\"\" Num=\" 12 \" Neg=\"-3\" Bad=\"1x\" Blank=\"\"/>";

TEST(ReadingStyles, HelperGivesEmptyOrDefaultForAbsent)
{
    // kStyled holds padded, empty, negative and malformed values; the helper readers trim spaces,
    // so "  text " reads as text and " 12 " reads as 12.
    const XmlElement e = FirstElement(kStyled);
    EXPECT_EQ(GetAttrStr(e, u"E", "Present"), QStringLiteral("text"));
    EXPECT_EQ(GetAttrStr(e, u"E", "Empty"), QString());
    // The helper style cannot tell an empty attribute from an absent one: both give the empty
    // text.
    EXPECT_EQ(GetAttrStr(e, u"E", "Absent"), QString());
    EXPECT_EQ(GetAttrInt(e, u"E", "Num", 99), 12);
    EXPECT_EQ(GetAttrInt(e, u"E", "Neg", 99), -3);
    // An absent number gives the default passed in, here 99, while a present one is converted,
    // sign included.
    EXPECT_EQ(GetAttrInt(e, u"E", "Absent", 99), 99);
}

TEST(ReadingStyles, InLineLeavesTheMemberForAbsentOnly)
{
    const XmlElement e = FirstElement(kStyled);
    // Each in-line reader returns whether the attribute was present; when it is absent it returns
    // false and leaves the variable at its earlier value, here the constructor text.
    QString text = QStringLiteral("constructor");
    EXPECT_FALSE(ReadAttr::Str(e, u"E", "Absent", text));
    EXPECT_EQ(text, QStringLiteral("constructor"));
    // A present but empty attribute overwrites the variable with the empty text and returns true.
    EXPECT_TRUE(ReadAttr::Str(e, u"E", "Empty", text));
    EXPECT_EQ(text, QString());
    // Trim::No keeps the surrounding spaces that the default trimming removes.
    EXPECT_TRUE(ReadAttr::Str(e, u"E", "Present", text, ReadAttr::Trim::No));
    EXPECT_EQ(text, QStringLiteral("  text "));

    std::int32_t number = 77;
    EXPECT_FALSE(ReadAttr::Int(e, u"E", "Absent", number));
    EXPECT_EQ(number, 77);
    EXPECT_TRUE(ReadAttr::Int(e, u"E", "Num", number));
    EXPECT_EQ(number, 12);

    // Flag converts a number to bool; an absent flag leaves true in place.
    bool flag = true;
    EXPECT_FALSE(ReadAttr::Flag(e, u"E", "Absent", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(ReadAttr::Flag(e, u"E", "Neg", flag)); // any non-zero number is true
    EXPECT_TRUE(flag);

    // The guid starts non-null so that reading the empty attribute can be seen to zero it.
    Guid guid = TextToGuid(u"0123456789ABCDEF0123456789ABCDEF");
    EXPECT_FALSE(ReadAttr::GuidValue(e, u"E", "Absent", guid));
    EXPECT_FALSE(guid.IsNull());
    EXPECT_TRUE(ReadAttr::GuidValue(e, u"E", "Empty", guid)); // present but no GUID: all zero
    EXPECT_TRUE(guid.IsNull());

    // ColourValue behaves like GuidValue: an empty attribute reads as 0 rather than failing,
    // unlike Flag, which refuses the empty text (see FlagEmpty below).
    Colour colour = 0x123456;
    EXPECT_FALSE(ReadAttr::ColourValue(e, u"E", "Absent", colour));
    EXPECT_EQ(colour, 0x123456u);
    EXPECT_TRUE(ReadAttr::ColourValue(e, u"E", "Empty", colour));
    EXPECT_EQ(colour, 0u);
}

struct ReadFailureCase
{
    const char *name;
    // read performs one attribute read on kStyled's element and is expected to throw ErrorXML.
    std::function<void(const XmlElement &)> read;
    QString message;
    // Compared with ErrorXML::Code; a ConversionCode value that tells why the conversion failed.
    std::int32_t code;
};

class ReadFailure : public ::testing::TestWithParam<ReadFailureCase>
{
};

TEST_P(ReadFailure, NamesTheAttributeAndTheElement)
{
    // Every case reads the same element E, yet the message names the element name passed to the
    // reader, such as State or LIFT, and never E.
    const XmlElement e = FirstElement(kStyled);
    const ErrorXML error = CaptureErrorXML([&] { GetParam().read(e); });
    EXPECT_EQ(error.Message(), GetParam().message);
    EXPECT_EQ(error.Code(), GetParam().code);
}

// HelperEmpty passes an empty element name, so the message ends after the word for element;
// UnsignedNegative shows that -3 read into an unsigned field counts as overflow, not a type
// mismatch.
INSTANTIATE_TEST_SUITE_P(
    Attributes, ReadFailure,
    ::testing::Values(
        ReadFailureCase{"HelperLetters", [](const XmlElement &e) { GetAttrInt(e, u"State", "Bad", 0); },
                        QStringLiteral("Ошибка при чтении параметра Bad элемента State"), ConversionCode::TypeMismatch},
        ReadFailureCase{"HelperEmpty", [](const XmlElement &e) { GetAttrInt(e, u"", "Blank", 0); },
                        QStringLiteral("Ошибка при чтении параметра Blank элемента "), ConversionCode::TypeMismatch},
        ReadFailureCase{"InLineLetters",
                        [](const XmlElement &e) {
                            std::int32_t v = 0;
                            // The return value is not used; the reader throws before it could
                            // return.
                            ReadAttr::Int(e, u"LIFT", "Bad", v);
                        },
                        QStringLiteral("Ошибка при чтении параметра Bad элемента LIFT"), ConversionCode::TypeMismatch},
        ReadFailureCase{"FlagEmpty",
                        [](const XmlElement &e) {
                            bool v = false;
                            // Empty text is no number, so Flag throws where GuidValue and
                            // ColourValue accept it.
                            ReadAttr::Flag(e, u"PULT", "Empty", v);
                        },
                        QStringLiteral("Ошибка при чтении параметра Empty элемента PULT"), ConversionCode::TypeMismatch},
        ReadFailureCase{"UnsignedNegative",
                        [](const XmlElement &e) {
                            std::uint32_t v = 0;
                            ReadAttr::UInt(e, u"PULT", "Neg", v);
                        },
                        QStringLiteral("Ошибка при чтении параметра Neg элемента PULT"), ConversionCode::Overflow}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(ReadFailure, IdDBOfAnyElementNamesNoElement)
{
    TestStructure s;
    // IdDB is empty on the STREET; the message leaves the element name blank, as for IdDB on any
    // element, instead of naming STREET.
    const ErrorXML error = CaptureErrorXML(
        [&] { s.Load(PultDocument("<DISP Name=\"A\"><STREET Name=\"S\" IdDB=\"\"/></DISP>")); });
    EXPECT_EQ(error.Message(), QStringLiteral("Ошибка при чтении параметра IdDB элемента "));
}

// --- the element interface ---------------------------------------------------------

struct InterfaceCase
{
    const char *name; // the element named in the message
    // make builds a fresh, unloaded node of the class under test with the given parent; a null
    // result makes the root itself the target.
    std::function<std::unique_ptr<CNodeTreeB>(CNodeTreeB *parent)> make;
};

class ElementInterface : public ::testing::TestWithParam<InterfaceCase>
{
};

// A node that is no element (here a comment), or none at all, stops the reader
// before any attribute, naming the class's element.
TEST_P(ElementInterface, NonElementNodeIsRefused)
{
    TestStructure s;
    // A comment inside X gives a real node that is not an element.
    const XmlElement holder = FirstElement("<X><!-- not an element --></X>");
    const XmlNode comment = holder.GetFirstChild();
    ASSERT_EQ(comment.GetNodeType(), XmlNodeType::Comment);

    const QString expected = QStringLiteral("Ошибка при запросе интерфейса элемента ") + QString::fromLatin1(GetParam().name);
    // The second node is a default XmlNode, the null node; both must be refused in the same way.
    for (const XmlNode &node : {comment, XmlNode()}) {
        // A fresh node for each iteration, so a failed first load cannot affect the second.
        std::unique_ptr<CNodeTreeB> made = GetParam().make(s.root.get());
        CNodeTreeB *target = made ? made.get() : s.root.get();
        const ErrorXML error = CaptureErrorXML([&] { target->XMLLoad(node); });
        EXPECT_EQ(error.Message(), expected);
        // The interface error carries code 0, unlike read failures, which carry a ConversionCode.
        EXPECT_EQ(error.Code(), 0);
    }
}

// GROUP is made with both pointers null; every other class gets the root as its parent.
INSTANTIATE_TEST_SUITE_P(
    Classes, ElementInterface,
    ::testing::Values(
        InterfaceCase{"PULT", [](CNodeTreeB *) { return std::unique_ptr<CNodeTreeB>(); }},
        InterfaceCase{"DISP", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CPunctB>(p)); }},
        InterfaceCase{"STREET", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CStreetB>(p)); }},
        InterfaceCase{"HOME", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CHomeB>(p)); }},
        InterfaceCase{"LIFT", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CLiftB>(p)); }},
        InterfaceCase{"GROUP",
                      [](CNodeTreeB *) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CGroupB>(nullptr, nullptr)); }},
        InterfaceCase{"TabOut", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CTabOutB>(p)); }},
        InterfaceCase{"TabState", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CTabStateB>(p)); }},
        InterfaceCase{"TabKey", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CTabKeyB>(p)); }},
        InterfaceCase{"TabDev", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CTabTermDevB>(p)); }},
        InterfaceCase{"Out", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<COutB>(0, p)); }},
        InterfaceCase{"State", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CStateB>(0, p)); }},
        InterfaceCase{"Key", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CKeyB>(p)); }},
        InterfaceCase{"Dev", [](CNodeTreeB *p) { return std::unique_ptr<CNodeTreeB>(std::make_unique<CTermDevB>(p)); }}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(ElementInterface, LiftReferenceInAGroupNamesLift)
{
    CGroupB group(nullptr, nullptr);
    CLiftInGroup ref(&group);
    // The first child of X is a text node, another kind of non-element.
    const XmlNode text = FirstElement("<X>text</X>").GetFirstChild();
    ASSERT_EQ(text.GetNodeType(), XmlNodeType::Text);
    // A lift reference inside a group names LIFT in its message.
    EXPECT_EQ(CaptureErrorXML([&] { ref.XMLLoad(text); }).Message(),
              QStringLiteral("Ошибка при запросе интерфейса элемента LIFT"));
}

// --- string table and message fallbacks -------------------------------------------------

TEST(StringTableTexts, MissingEntryGivesSAndTheId)
{
    // 41084 has an entry; 99999 has none and gives S followed by the id.
    EXPECT_EQ(LoadResString(41084), QStringLiteral("Ошибка get_firstChild"));
    EXPECT_EQ(LoadResString(99999), QStringLiteral("S99999"));
    // Hiding FirstChildFailed turns the same lookup of 41084 into its fallback for the rest of
    // this test.
    StringTable::HiddenEntries hidden{TextId::FirstChildFailed};
    EXPECT_EQ(LoadResString(41084), QStringLiteral("S41084"));
    // LoadMessageString and an ErrorXML built from the id fall back in the same way.
    EXPECT_EQ(LoadMessageString(41084), QStringLiteral("S41084"));
    EXPECT_EQ(ErrorXML(TextId::FirstChildFailed, 5).Message(), QStringLiteral("S41084"));
}

struct FallbackCase
{
    const char *name;
    // The ids to hide for this case, at most two.
    std::vector<TextId> hidden;
    QString attributeMessage; // ReadFailed for attribute Number of element State
    QString interfaceMessage; // element TabOut
};

class MessageFallbacks : public ::testing::TestWithParam<FallbackCase>
{
};

TEST_P(MessageFallbacks, FormatsSurviveMissingEntries)
{
    const auto &ids = GetParam().hidden;
    // HiddenEntries takes a braced list; hide one or two ids as the case asks.
    std::unique_ptr<StringTable::HiddenEntries> first, second;
    // Each HiddenEntries is kept on the heap so it lives to the end of the test body and both
    // expectations run with its entry hidden.
    if (!ids.empty())
        first = std::make_unique<StringTable::HiddenEntries>(std::initializer_list<TextId>{ids[0]});
    if (ids.size() > 1)
        second = std::make_unique<StringTable::HiddenEntries>(std::initializer_list<TextId>{ids[1]});

    // Number x fails to convert, so state.XMLLoad throws the read-failure message for attribute
    // Number of element State.
    const XmlElement row = FirstElement("<State Number=\"x\"/>");
    CTabStateB table(nullptr);
    CStateB state(0, &table);
    EXPECT_EQ(CaptureErrorXML([&] { state.XMLLoad(row); }).Message(), GetParam().attributeMessage);
    // An ErrorXML built from an element name gives the interface message for that element.
    EXPECT_EQ(ErrorXML(u"TabOut").Message(), GetParam().interfaceMessage);
}

// Each message is a lead text plus a format: hiding ReadFailed turns the lead into S41077 while
// the format still adds attribute and element, and hiding AttributeFormat swaps in an English
// parameters/elements format; each hidden id changes only its own message.
INSTANTIATE_TEST_SUITE_P(
    Entries, MessageFallbacks,
    ::testing::Values(
        FallbackCase{"Complete", {}, QStringLiteral("Ошибка при чтении параметра Number элемента State"),
                     QStringLiteral("Ошибка при запросе интерфейса элемента TabOut")},
        FallbackCase{"ReadText", {TextId::ReadFailed}, QStringLiteral("S41077 параметра Number элемента State"),
                     QStringLiteral("Ошибка при запросе интерфейса элемента TabOut")},
        FallbackCase{"ReadTextAndFormat", {TextId::ReadFailed, TextId::AttributeFormat}, QStringLiteral("S41077 parameters Number elements State"),
                     QStringLiteral("Ошибка при запросе интерфейса элемента TabOut")},
        FallbackCase{"AttributeFormat", {TextId::AttributeFormat}, QStringLiteral("Ошибка при чтении parameters Number elements State"),
                     QStringLiteral("Ошибка при запросе интерфейса элемента TabOut")},
        FallbackCase{"InterfaceText", {TextId::NoElementInterface}, QStringLiteral("Ошибка при чтении параметра Number элемента State"),
                     QStringLiteral("S41079 элемента TabOut")},
        FallbackCase{"ElementFormat", {TextId::ElementFormat}, QStringLiteral("Ошибка при чтении параметра Number элемента State"),
                     QStringLiteral("Ошибка при запросе интерфейса elements TabOut")},
        FallbackCase{"InterfaceTextAndFormat", {TextId::NoElementInterface, TextId::ElementFormat},
                     QStringLiteral("Ошибка при чтении параметра Number элемента State"),
                     QStringLiteral("S41079 elements TabOut")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(MessageFallbacks, StructureMessagesFallBackToTheirId)
{
    TestStructure s;
    // Both structure texts stay hidden while the document loads.
    StringTable::HiddenEntries hidden{TextId::RepeatedStreet, TextId::LiftNotInStructure};
    // The second STREET S repeats the first, and the group's LIFT carries a GUID that no lift in
    // the structure has; each adds one information line.
    s.Load(PultDocument("<DISP Name=\"P\"><STREET Name=\"S\"/><STREET Name=\"S\"/>"
                        "<GROUP Name=\"G\"><LIFT GUID=\"0123456789ABCDEF0123456789ABCDEF\"/></GROUP></DISP>"));
    // The lines come in that order; the repeated street's line ends in its fallback S42010, and
    // the missing lift's line is S42007 alone.
    EXPECT_EQ(s.presenter.Information(), (QStringList{QStringLiteral("SS42010"), QStringLiteral("S42007")}));
}

TEST(ErrorXMLValue, FixedTextAndDetailAreKept)
{
    // An ErrorXML with fixed text keeps that text as its message and the code as given, even when
    // negative, and has no detail.
    ErrorXML error(QStringLiteral("Error CGroupB::XMLLoadG get_firstChild"), -5);
    EXPECT_EQ(error.Message(), QStringLiteral("Error CGroupB::XMLLoadG get_firstChild"));
    EXPECT_EQ(error.Code(), -5);
    EXPECT_TRUE(error.Detail().isEmpty());
    // WithDetail gives a copy carrying the detail; the message and code come from LoadFailed and
    // 1.
    const ErrorXML copy = ErrorXML(TextId::LoadFailed, 1).WithDetail(QStringLiteral("строка 1"));
    EXPECT_EQ(copy.Message(), QStringLiteral("Ошибка m_XMLDOM->load"));
    EXPECT_EQ(copy.Code(), 1);
    EXPECT_EQ(copy.Detail(), QStringLiteral("строка 1"));
}

// --- element names ------------------------------------------------------------------

TEST(ElementNames, LatinLettersCompareWithoutCase)
{
    // tabout, TABOUT and TabOut differ only in case and match; a missing letter, an extra letter
    // or an underscore does not.
    const XmlElement holder = FirstElement("<X><tabout/><TABOUT/><TabOut/><TabOu/><TabOuts/><Tab_Out/></X>");
    std::vector<bool> matches;
    for (XmlNode n = holder.GetFirstChild(); !n.IsNull(); n = n.GetNextSibling())
        matches.push_back(n.HasName("TabOut"));
    EXPECT_EQ(matches, (std::vector<bool>{true, true, true, false, false, false}));
    // A null node matches no name.
    EXPECT_FALSE(XmlNode().HasName("TabOut"));
}

TEST(ElementNames, ChildWalkSkipsCommentsTextAndStrangers)
{
    TestStructure s;
    // Text, comments, a processing instruction and CDATA are skipped, so the Out inside CDATA is
    // never read; Outs is not Out; the lowercase and uppercase out rows count, and the two TabOut
    // spellings feed one table.
    s.Load(PultDocument("text<!-- c --><tabout><out Number=\"1\"/>more<!--x--><OUT Number=\"2\"/><Outs Number=\"3\"/>"
                        "<?pi x?><![CDATA[<Out Number=\"4\"/>]]></tabout><TABOUT><Out Number=\"5\"/></TABOUT>"));
    std::vector<int> keys;
    for (const auto &[key, record] : s.root->m_TabOut.GetRecords())
        keys.push_back(key);
    // Keys 1 and 2 come from the first element and 5 from the second; 3 and 4 never appear.
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 5}));
}

// --- FindChild, SortChildren ------------------------------------------------------------

// A street with houses of the given names, in that order.
std::unique_ptr<CStreetB> StreetWithHouses(std::initializer_list<const char16_t *> names)
{
    // Homes are parented to the street and appended in the order given.
    auto street = std::make_unique<CStreetB>(nullptr);
    for (const char16_t *name : names) {
        auto home = std::make_unique<CHomeB>(street.get());
        home->m_Name = QString::fromUtf16(name);
        street->m_Children.push_back(std::move(home));
    }
    return street;
}

TEST(FindChild, FirstExactMatchOnly)
{
    // Two houses are named Мира exactly; one differs by case and one by a trailing space.
    auto street = StreetWithHouses({u"Мира", u"мира", u"Мира", u"Мира "});
    // The first of two exact matches wins.
    EXPECT_EQ(street->FindChild(u"Мира"), street->m_Children[0].get());
    EXPECT_EQ(street->FindChild(u"мира"), street->m_Children[1].get());
    EXPECT_EQ(street->FindChild(u"Мира "), street->m_Children[3].get());
    // Case counts, so no house matches МИРА.
    EXPECT_EQ(street->FindChild(u"МИРА"), nullptr);
    // No house has the empty name, so nothing is found.
    EXPECT_EQ(street->FindChild(u""), nullptr);
}

TEST(SortChildren, CodeUnitOrderIgnoringTheLocale)
{
    // The Russian locale would collate а before Б and Ё next to Е; code units do not.
    auto street = StreetWithHouses({u"а", u"Б", u"ё", u"Я", u"А", u"Ё", u"Аб", u"A", u"z", u"10", u"9", u""});
    // SortChildren orders names by UTF-16 code units.
    street->SortChildren();
    // Worked order: the empty name first; 10 before 9 because 1 is below 9; Latin before Cyrillic;
    // Ё (U+0401) before А (U+0410); capitals up to Я (U+042F) before small а (U+0430); ё (U+0451)
    // last.
    EXPECT_EQ(ChildNames(*street), (QStringList{QString(), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A"),
                                                QStringLiteral("z"), QStringLiteral("Ё"), QStringLiteral("А"),
                                                QStringLiteral("Аб"), QStringLiteral("Б"), QStringLiteral("Я"),
                                                QStringLiteral("а"), QStringLiteral("ё")}));
}

TEST(SortChildren, ReachesEveryLevel)
{
    auto street = StreetWithHouses({u"2", u"1"});
    for (auto &home : street->m_Children) {
        for (const char16_t *name : {u"Б", u"А"}) {
            // Each home gets lifts named Б then А, out of order.
            auto lift = std::make_unique<CLiftB>(home.get());
            lift->m_Name = QString::fromUtf16(name);
            home->m_Children.push_back(std::move(lift));
        }
    }
    // One call on the street sorts its homes and, below them, each home's lifts.
    street->SortChildren();
    EXPECT_EQ(ChildNames(*street), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    for (auto &home : street->m_Children)
        EXPECT_EQ(ChildNames(*home), (QStringList{QStringLiteral("А"), QStringLiteral("Б")}));
}

TEST(ClearChildren, EmptiesNameParentAndIdButKeepsFlagAndElement)
{
    auto street = StreetWithHouses({u"1"});
    CPunctB parent(nullptr);
    street->m_pParent = &parent;
    street->m_Name = QStringLiteral("S");
    street->m_IdDB = 9;
    street->m_bModified = true;
    street->m_pElem = FirstElement("<STREET/>");
    // ClearChildren empties the children and also resets name, parent and IdDB, while the modified
    // flag and the element stay as they were set.
    street->ClearChildren();
    EXPECT_TRUE(street->m_Children.empty());
    EXPECT_TRUE(street->m_Name.isEmpty());
    EXPECT_EQ(street->m_pParent, nullptr);
    EXPECT_EQ(street->m_IdDB, 0);
    EXPECT_TRUE(street->m_bModified);
    EXPECT_FALSE(street->m_pElem.IsNull());
}

// --- GetTop, GetPunct, kinds ----------------------------------------------------------------

TEST(NodeChain, TopPunctAndKinds)
{
    TestStructure s;
    // One record of each kind under the root and under a lift, plus a group holding a lift
    // reference, so that every node kind appears.
    s.Load(PultDocument("<TabOut><Out/></TabOut><TabState><State/></TabState><TabKey><Key/></TabKey>"
                        "<DISP Name=\"P\"><STREET Name=\"S\"><HOME Name=\"H\"><LIFT Name=\"L\" GUID=\"0123456789ABCDEF0123456789ABCDEF\">"
                        "<TabDev><Dev/></TabDev><TabOut><Out/></TabOut><TabState><State/></TabState></LIFT></HOME></STREET>"
                        "<GROUP Name=\"G\"><LIFT GUID=\"0123456789ABCDEF0123456789ABCDEF\"/></GROUP></DISP>"));
    std::map<int, int> kinds;
    // ForEachStructureNode visits tables, records, group nodes and children; the map counts the
    // visits for each kind by its numeric value.
    ForEachStructureNode(*s.root, [&](CNodeTreeB &node) {
        ++kinds[static_cast<int>(node.GetKind())];
        // Groups hang from the point's root group, which has no parent; every
        // other node reaches the console root.
        if (node.GetKind() != NodeKind::Group && node.GetKind() != NodeKind::LiftInGroup) {
            EXPECT_EQ(node.GetTop(), s.root.get()) << node.GetKind();
        }
    });
    // The point's root group is counted as a group too.
    EXPECT_EQ(kinds, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 2},
                                         {10, 2}, {11, 1}, {12, 1}, {13, 1}, {24, 1}, {25, 1}}));

    // The DISP point is the root's first child.
    CPunctB *punct = static_cast<CPunctB *>(s.root->m_Children[0].get());
    CLiftB *lift = FindLiftNamed(*s.root, QStringLiteral("L"));
    ASSERT_NE(lift, nullptr);
    // GetPunct climbs from a lift to its point, gives a point itself, and gives null for the root
    // and its own tables, which lie above any point.
    EXPECT_EQ(lift->GetPunct(), punct);
    EXPECT_EQ(punct->GetPunct(), punct);
    EXPECT_EQ(s.root->GetPunct(), nullptr);
    EXPECT_EQ(s.root->m_TabOut.GetPunct(), nullptr);
    // G is the root group's first subgroup; it records its point in m_pPunct, while GetTop stops
    // at the root group, which has no parent.
    const CGroupB &group = *punct->m_RootGroup.m_SubGroups.at(0);
    EXPECT_EQ(group.m_pPunct, punct);
    EXPECT_EQ(const_cast<CGroupB &>(group).GetTop(), &punct->m_RootGroup);
}

// --- modified flag --------------------------------------------------------------------

struct ModifiedCase
{
    const char *name;
    std::function<CNodeTreeB &(CRootB &)> pick;
};

class ModifiedFlag : public ::testing::TestWithParam<ModifiedCase>
{
};

// One structure holding every node the cases below pick: root tables and records, a point, a
// nested subgroup with a lift reference, a street, a house, and a lift with its tables.
const QByteArray kModifiedStructure = PultDocument(
    "<TabOut><Out Number=\"1\"/></TabOut><TabState><State Number=\"1\"/></TabState><TabKey><Key/></TabKey>"
    "<DISP Name=\"P\"><STREET Name=\"S\"><HOME Name=\"H\"><LIFT Name=\"L\" GUID=\"0123456789ABCDEF0123456789ABCDEF\">"
    "<TabDev><Dev Address=\"1\"/></TabDev><TabOut><Out Number=\"2\"/></TabOut><TabState><State Number=\"3\"/></TabState>"
    "</LIFT></HOME></STREET>"
    "<GROUP Name=\"G\"><GROUP Name=\"Sub\"><LIFT GUID=\"0123456789ABCDEF0123456789ABCDEF\"/></GROUP></GROUP></DISP>");

// The structure's one DISP point.
CPunctB &Point0(CRootB &root)
{
    return *static_cast<CPunctB *>(root.m_Children.at(0).get());
}

// The first lift in the root's list, here L, whose TabDev holds the device with Address 1.
CLiftB &Lift0(CRootB &root)
{
    return *root.m_Lifts.at(0);
}

// A flag set anywhere is seen from the root, and ClearModified clears it everywhere.
TEST_P(ModifiedFlag, SeenFromTheRootAndClearedEverywhere)
{
    TestStructure s;
    s.Load(kModifiedStructure);
    // Loading leaves every flag clear.
    ASSERT_FALSE(s.root->IsModified());
    CNodeTreeB &node = GetParam().pick(*s.root);
    // Setting the picked node's flag alone is enough for IsModified on the root to see it,
    // wherever that node hangs.
    node.m_bModified = true;
    EXPECT_TRUE(s.root->IsModified());
    s.root->ClearModified();
    EXPECT_FALSE(node.m_bModified);
    EXPECT_FALSE(s.root->IsModified());
    // After ClearModified no visited node keeps its flag, tables and records included.
    int flagged = 0;
    ForEachStructureNode(*s.root, [&](CNodeTreeB &n) { flagged += n.m_bModified; });
    EXPECT_EQ(flagged, 0);
}

// The cases cover root records and tables, the key list, point, root group, nested subgroup, lift
// reference, street, house, lift, and the lift's records and tables.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ModifiedFlag,
    ::testing::Values(
        ModifiedCase{"Root", [](CRootB &r) -> CNodeTreeB & { return r; }},
        ModifiedCase{"RootOutRecord", [](CRootB &r) -> CNodeTreeB & { return *r.m_TabOut.GetRecords().at(1); }},
        ModifiedCase{"RootStateTable", [](CRootB &r) -> CNodeTreeB & { return r.m_TabState; }},
        ModifiedCase{"RootKey", [](CRootB &r) -> CNodeTreeB & { return *r.m_TabKey.GetKeys().front(); }},
        ModifiedCase{"RootKeyTable", [](CRootB &r) -> CNodeTreeB & { return r.m_TabKey; }},
        ModifiedCase{"Point", [](CRootB &r) -> CNodeTreeB & { return Point0(r); }},
        ModifiedCase{"RootGroup", [](CRootB &r) -> CNodeTreeB & { return Point0(r).m_RootGroup; }},
        ModifiedCase{"SubGroup",
                     [](CRootB &r) -> CNodeTreeB & { return *Point0(r).m_RootGroup.m_SubGroups.at(0)->m_SubGroups.at(0); }},
        ModifiedCase{"LiftReference",
                     [](CRootB &r) -> CNodeTreeB & {
                         // The lift reference sits in the Sub group, one level below G.
                         return *Point0(r).m_RootGroup.m_SubGroups.at(0)->m_SubGroups.at(0)->m_LiftRefs.at(0);
                     }},
        ModifiedCase{"Street", [](CRootB &r) -> CNodeTreeB & { return *Point0(r).m_Children.at(0); }},
        ModifiedCase{"House", [](CRootB &r) -> CNodeTreeB & { return *Point0(r).m_Children.at(0)->m_Children.at(0); }},
        ModifiedCase{"Lift", [](CRootB &r) -> CNodeTreeB & { return Lift0(r); }},
        ModifiedCase{"LiftDevice", [](CRootB &r) -> CNodeTreeB & { return *Lift0(r).m_TabDev.GetRecords().at(1); }},
        ModifiedCase{"LiftOutTable", [](CRootB &r) -> CNodeTreeB & { return Lift0(r).m_TabOut; }},
        ModifiedCase{"LiftState", [](CRootB &r) -> CNodeTreeB & { return *Lift0(r).m_TabState.GetRecords().at(3); }}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
