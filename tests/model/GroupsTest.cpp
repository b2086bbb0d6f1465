// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Lift groups: attributes, nesting, references resolved by GUID, the two
// messages, and the hashed lookups of a point's read against the plain rule.

#include "model/ErrorCodes.h"
#include "model/NodeKind.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/StructureText.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

KORVIX_CASES_PRINT_BY_NAME

const char kGuidA[] = "0123456789ABCDEF0123456789ABCDEF";
const char kGuidB[] = "FEDCBA9876543210FEDCBA9876543210";

// Returns the i-th child of the root as a point. The static_cast relies on that child being a
// CPunctB, and at() throws std::out_of_range when i is past the end.
CPunctB &PointAt(TestStructure &s, int i = 0)
{
    return *static_cast<CPunctB *>(s.root->m_Children.at(static_cast<std::size_t>(i)).get());
}

// Top-level groups are stored as sub-groups of the point's root group, so this gives the i-th
// GROUP written in that DISP. The point argument picks which child of the root to use.
const CGroupB &TopGroup(TestStructure &s, int i, int point = 0)
{
    return *PointAt(s, point).m_RootGroup.m_SubGroups.at(static_cast<std::size_t>(i));
}

// A point with one street and house holding lifts with these GUIDs, named L1, L2, ...
QByteArray Houses(std::initializer_list<const char *> guids)
{
    QByteArray xml = "<STREET Name=\"S\"><HOME Name=\"H\">";
    int n = 0;
    for (const char *guid : guids) {
        // Names count from 1 in the order given, so Houses({kGuidA, kGuidB}) gives L1 with kGuidA
        // and L2 with kGuidB. Numbering starts again on every call.
        xml += "<LIFT Name=\"L" + QByteArray::number(++n) + "\"";
        // A null entry writes a lift with no GUID attribute, which the reference tests read as the
        // all-zero GUID.
        if (guid)
            xml += QByteArray(" GUID=\"") + guid + "\"";
        xml += "/>";
    }
    return xml + "</HOME></STREET>";
}

QStringList RefLiftNames(const CGroupB &group)
{
    QStringList names;
    for (const auto &ref : group.m_LiftRefs)
        names.append(ref->m_pLift ? ref->m_pLift->m_Name : QStringLiteral("<none>"));
    return names;
}

// A bare GROUP takes every default: colour 0xF0FBFF, zero flags and number, an empty rectangle,
// map and name, the point's root group as parent and the point itself as m_pPunct.
TEST(GroupAttributes, DefaultsWithoutAttributes)
{
    TestStructure s;
    s.Load(PultDocument("<DISP Name=\"P\"><GROUP/></DISP>"));
    const CGroupB &g = TopGroup(s, 0);
    EXPECT_EQ(g.GetKind(), NodeKind::Group);
    EXPECT_EQ(g.Color, 0xF0FBFFu);
    EXPECT_EQ(g.Number, 0);
    EXPECT_EQ(g.NoNewError, 0);
    EXPECT_EQ(g.Trasparent, 0);
    EXPECT_EQ(g.NoBorder, 0);
    EXPECT_EQ(g.Rect, Rect{});
    EXPECT_TRUE(g.FileMap.isEmpty());
    EXPECT_TRUE(g.m_Name.isEmpty());
    EXPECT_EQ(g.m_IdDB, 0);
    EXPECT_EQ(g.m_pParent, &PointAt(s).m_RootGroup);
    EXPECT_EQ(g.m_pPunct, &PointAt(s));
    // GetConsoleState is reached through const_cast because TopGroup hands out a const reference;
    // a group just read reports 0.
    EXPECT_EQ(const_cast<CGroupB &>(g).GetConsoleState(), 0);
}

TEST(GroupAttributes, EveryAttribute)
{
    TestStructure s;
    // The spaces around the name and FileMap are trimmed by the read. Rect gives three numbers and
    // the fourth comes out 0. The blue part 300 comes back as 44 (300 − 256), so only the low byte
    // of each colour part is kept.
    s.Load(PultDocument("<DISP Name=\"P\">" + Houses({kGuidA}) +
                        "<GROUP Name=\" Высотки \" Number=\"12\" Rect=\"1,2,3\" Color=\"10,20,300\" NoNewError=\"1\" "
                        "Trasparent=\"2\" NoBorder=\"3\" FileMap=\" map.bmp \" IdDB=\"44\">"
                        "<LIFT GUID=\"" + kGuidA + "\" Point=\"5\" IdDB=\"9\"/></GROUP></DISP>"));
    const CGroupB &g = TopGroup(s, 0);
    EXPECT_EQ(g.m_Name, QStringLiteral("Высотки"));
    EXPECT_EQ(g.Number, 12);
    EXPECT_EQ(g.Rect, (Rect{1, 2, 3, 0}));
    EXPECT_EQ(g.Color, MakeColour(10, 20, 44));
    EXPECT_EQ(g.NoNewError, 1);
    EXPECT_EQ(g.Trasparent, 2);
    EXPECT_EQ(g.NoBorder, 3);
    EXPECT_EQ(g.FileMap, QStringLiteral("map.bmp"));
    EXPECT_EQ(g.m_IdDB, 44);
    ASSERT_EQ(g.m_LiftRefs.size(), 1u);
    const CLiftInGroup &ref = *g.m_LiftRefs[0];
    EXPECT_EQ(ref.GetKind(), NodeKind::LiftInGroup);
    // The reference's Point attribute gives one number, 5, and the second coordinate comes out 0.
    EXPECT_EQ(ref.Point, (Point{5, 0}));
    EXPECT_EQ(ref.m_IdDB, 9);
    EXPECT_EQ(ref.m_pParent, &g);
    // Compared as pointers: the reference links to the very lift object the root lists in m_Lifts.
    EXPECT_EQ(ref.m_pLift, s.root->m_Lifts.at(0));
    // The reference carries no name of its own, even though its lift is named L1.
    EXPECT_TRUE(ref.m_Name.isEmpty());
}

// Each case holds one malformed attribute and the exact message the load raises for it. The Houses
// prefix gives the point a lift with kGuidA, so the ReferenceIdDB case names a known lift.
struct GroupErrorCase
{
    const char *name;
    QByteArray group;
    QString message;
};

class GroupReadError : public ::testing::TestWithParam<GroupErrorCase>
{
};

TEST_P(GroupReadError, StopsTheLoadNamingGroupOrLift)
{
    TestStructure s;
    // CaptureErrorXML runs the load and hands back the ErrorXML it raised; only the message is
    // compared here.
    const ErrorXML error =
        CaptureErrorXML([&] { s.Load(PultDocument("<DISP Name=\"P\">" + Houses({kGuidA}) + GetParam().group + "</DISP>")); });
    EXPECT_EQ(error.Message(), GetParam().message);
}

// Letters, an empty value, a lone sign and an exponent form all fail to read. A nested group
// reports under the same element name. Both IdDB cases, on a group and on a reference, end the
// message with no element name.
INSTANTIATE_TEST_SUITE_P(
    Attributes, GroupReadError,
    ::testing::Values(
        GroupErrorCase{"Number", "<GROUP Number=\"x\"/>", QStringLiteral("Ошибка при чтении параметра Number элемента GROUP")},
        GroupErrorCase{"NoBorder", "<GROUP NoBorder=\"\"/>", QStringLiteral("Ошибка при чтении параметра NoBorder элемента GROUP")},
        GroupErrorCase{"NestedTrasparent", "<GROUP><GROUP Trasparent=\"-\"/></GROUP>",
                       QStringLiteral("Ошибка при чтении параметра Trasparent элемента GROUP")},
        GroupErrorCase{"ReferenceIdDB", "<GROUP><LIFT GUID=\"0123456789ABCDEF0123456789ABCDEF\" IdDB=\"q\"/></GROUP>",
                       QStringLiteral("Ошибка при чтении параметра IdDB элемента ")},
        GroupErrorCase{"GroupIdDB", "<GROUP IdDB=\"1e3\"/>", QStringLiteral("Ошибка при чтении параметра IdDB элемента ")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(GroupReferences, TwoTopLevelGroupsNamingOneLift)
{
    TestStructure s;
    // A is attached first and holds kGuidA, so B's own kGuidA reference raises one message naming
    // A and is dropped. B's kGuidB reference still resolves to L2.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\">") + Houses({kGuidA, kGuidB}) + "<GROUP Name=\"A\"><LIFT GUID=\""
                        + kGuidA + "\"/></GROUP><GROUP Name=\"B\"><LIFT GUID=\"" + kGuidA + "\"/><LIFT GUID=\"" + kGuidB
                        + "\"/></GROUP></DISP>"));
    EXPECT_EQ(s.presenter.Information(),
              QStringList{QStringLiteral("Лифт 0123456789ABCDEF0123456789ABCDEF уже включен в группу A")});
    EXPECT_EQ(RefLiftNames(TopGroup(s, 0)), QStringList{QStringLiteral("L1")});
    EXPECT_EQ(RefLiftNames(TopGroup(s, 1)), QStringList{QStringLiteral("L2")});
}

TEST(GroupReferences, HolderNamedIsTheSubGroupThatHoldsIt)
{
    TestStructure s;
    // The message names Inner, the sub-group whose own list holds the reference, not its top-level
    // group Top. The repeated reference in Later's sub-group Deep is dropped, which leaves Deep
    // empty.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\">") + Houses({kGuidA}) + "<GROUP Name=\"Top\"><GROUP Name=\"Inner\"><LIFT GUID=\""
                        + kGuidA + "\"/></GROUP></GROUP><GROUP Name=\"Later\"><GROUP Name=\"Deep\"><LIFT GUID=\""
                        + kGuidA + "\"/></GROUP></GROUP></DISP>"));
    EXPECT_EQ(s.presenter.Information(),
              QStringList{QStringLiteral("Лифт 0123456789ABCDEF0123456789ABCDEF уже включен в группу Inner")});
    EXPECT_TRUE(TopGroup(s, 1).m_SubGroups.at(0)->m_LiftRefs.empty());
}

// Groups not attached yet are not consulted: the group being read, its own
// sub-groups, and the groups enclosing a sub-group.
TEST(GroupReferences, SameTopLevelTreeKeepsEveryReference)
{
    TestStructure s;
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\">") + Houses({kGuidA}) + "<GROUP Name=\"A\"><LIFT GUID=\"" + kGuidA
                        + "\"/><LIFT GUID=\"" + kGuidA + "\"/><GROUP Name=\"A1\"><LIFT GUID=\"" + kGuidA
                        + "\"/></GROUP><GROUP Name=\"A2\"><LIFT GUID=\"" + kGuidA + "\"/></GROUP></GROUP></DISP>"));
    // No message is raised, since A is attached only after its whole tree has been read.
    EXPECT_TRUE(s.presenter.Information().isEmpty());
    const CGroupB &a = TopGroup(s, 0);
    EXPECT_EQ(RefLiftNames(a), (QStringList{QStringLiteral("L1"), QStringLiteral("L1")}));
    EXPECT_EQ(RefLiftNames(*a.m_SubGroups.at(0)), QStringList{QStringLiteral("L1")});
    EXPECT_EQ(RefLiftNames(*a.m_SubGroups.at(1)), QStringList{QStringLiteral("L1")});
    // The group's own references are searched before its sub-groups.
    const CLiftInGroup *found = a.FindLiftRef(TextToGuid(QString::fromLatin1(kGuidA)));
    // kGuidA appears twice in a's own list, so either of the two equal entries is a correct
    // answer.
    EXPECT_TRUE(found == a.m_LiftRefs[0].get() || found == a.m_LiftRefs[1].get());
}

TEST(GroupReferences, UnknownLiftAndLiftOfAnotherPoint)
{
    TestStructure s;
    // kGuidA is registered under P1 only, so in P2's group it counts as unknown, like the last
    // GUID. The messages keep reference order and name the group being read. The kGuidB lift is
    // called L1 because Houses restarts its numbering.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P1\">") + Houses({kGuidA}) + "</DISP><DISP Name=\"P2\">" + Houses({kGuidB})
                        + "<GROUP Name=\"Группа 1\"><LIFT GUID=\"" + kGuidA + "\"/><LIFT GUID=\"" + kGuidB
                        + "\"/><LIFT GUID=\"00000000000000000000000000000001\"/></GROUP></DISP>"));
    EXPECT_EQ(s.presenter.Information(),
              (QStringList{QStringLiteral("Лифт 0123456789ABCDEF0123456789ABCDEF указаный в группе Группа 1, не заведен в структуре"),
                           QStringLiteral("Лифт 00000000000000000000000000000001 указаный в группе Группа 1, не заведен в структуре")}));
    EXPECT_EQ(RefLiftNames(TopGroup(s, 0, 1)), QStringList{QStringLiteral("L1")});
    // P1 has no GROUP element, so its root group holds no sub-groups.
    EXPECT_TRUE(PointAt(s, 0).m_RootGroup.m_SubGroups.empty());
}

struct GuidFormCase
{
    const char *name;
    QByteArray attribute; // the GUID attribute of the reference, or empty for none
    const char *resolvedLift;  // the lift it resolves to, or null
    QString message;           // the message, when it does not resolve
};

class ReferenceGuidForms : public ::testing::TestWithParam<GuidFormCase>
{
};

// Lift L1 has no GUID, L2 has kGuidA.
TEST_P(ReferenceGuidForms, ResolveByTheParsedBytes)
{
    TestStructure s;
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\">") + Houses({nullptr, kGuidA}) + "<GROUP Name=\"G\"><LIFT "
                        + GetParam().attribute + "/></GROUP></DISP>"));
    const CGroupB &g = TopGroup(s, 0);
    // A case that resolves must raise no message. Otherwise exactly the expected message is raised
    // and the group keeps no reference at all.
    if (GetParam().resolvedLift) {
        EXPECT_TRUE(s.presenter.Information().isEmpty());
        EXPECT_EQ(RefLiftNames(g), QStringList{QString::fromLatin1(GetParam().resolvedLift)});
    } else {
        EXPECT_EQ(s.presenter.Information(), QStringList{GetParam().message});
        EXPECT_TRUE(g.m_LiftRefs.empty());
    }
}

// Upper- and lower-case hex read to the same bytes and reach L2. OtherLift differs from kGuidA
// only in its last digit, so it parses but names no lift.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReferenceGuidForms,
    ::testing::Values(
        GuidFormCase{"Upper", "GUID=\"0123456789ABCDEF0123456789ABCDEF\"", "L2", {}},
        GuidFormCase{"Lower", "GUID=\"0123456789abcdef0123456789abcdef\"", "L2", {}},
        // No GUID, or one that does not parse, is the all-zero GUID: the lift without one.
        GuidFormCase{"Missing", "", "L1", {}},
        GuidFormCase{"Braces", "GUID=\"{0123456789ABCDEF0123456789ABCDEF}\"", "L1", {}},
        GuidFormCase{"Hyphens", "GUID=\"01234567-89AB-CDEF-0123-456789ABCDEF\"", "L1", {}},
        GuidFormCase{"OtherLift", "GUID=\"0123456789ABCDEF0123456789ABCDE0\"", nullptr,
                     QStringLiteral("Лифт 0123456789ABCDEF0123456789ABCDE0 указаный в группе G, не заведен в структуре")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(GroupReferences, MissingGuidWithoutSuchLiftNamesAllZero)
{
    TestStructure s;
    // The bare reference reads as all zero. The only lift carries kGuidA, so nothing matches and
    // the message writes that GUID as 32 zero digits.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\">") + Houses({kGuidA}) + "<GROUP Name=\"G\"><LIFT/></GROUP></DISP>"));
    EXPECT_EQ(s.presenter.Information(),
              QStringList{QStringLiteral("Лифт 00000000000000000000000000000000 указаный в группе G, не заведен в структуре")});
}

TEST(GroupReferences, FirstLiftInChildOrderWinsForSharedGuid)
{
    TestStructure s;
    // Two lifts share kGuidA; the first in street, house, lift order is taken,
    // whatever their names say about the order after the read's sort.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\"><STREET Name=\"Z\"><HOME Name=\"H\"><LIFT Name=\"first\" GUID=\"")
                        + kGuidA + "\"/></HOME></STREET><STREET Name=\"A\"><HOME Name=\"H\"><LIFT Name=\"second\" GUID=\""
                        + kGuidA + "\"/></HOME></STREET><GROUP Name=\"G\"><LIFT GUID=\"" + kGuidA + "\"/></GROUP></DISP>"));
    EXPECT_EQ(RefLiftNames(TopGroup(s, 0)), QStringList{QStringLiteral("first")});
}

TEST(GroupReferences, GroupBeforeStreetsStillResolves)
{
    TestStructure s;
    // The GROUP comes before any STREET, yet its reference resolves, so resolution does not depend
    // on the group following the streets in the document.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\"><GROUP Name=\"G\"><LIFT GUID=\"") + kGuidA + "\"/></GROUP>"
                        + Houses({kGuidA}) + "</DISP>"));
    EXPECT_TRUE(s.presenter.Information().isEmpty());
    EXPECT_EQ(RefLiftNames(TopGroup(s, 0)), QStringList{QStringLiteral("L1")});
}

TEST(GroupNesting, ThreeDeepAndStrangersIgnored)
{
    TestStructure s;
    // The lower- and mixed-case tags group, Group and lift are all read, so element names match
    // regardless of case. The STREET and HOME inside groups are skipped.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\">") + Houses({kGuidA}) + "<GROUP Name=\"1\"><STREET Name=\"X\"/>"
                        "<group Name=\"2\"><HOME Name=\"Y\"/><Group Name=\"3\"><lift GUID=\"" + kGuidA
                        + "\"/></Group></group></GROUP></DISP>"));
    const CGroupB &g1 = TopGroup(s, 0);
    ASSERT_EQ(g1.m_SubGroups.size(), 1u);
    const CGroupB &g2 = *g1.m_SubGroups[0];
    ASSERT_EQ(g2.m_SubGroups.size(), 1u);
    const CGroupB &g3 = *g2.m_SubGroups[0];
    EXPECT_EQ(g2.m_Name, QStringLiteral("2"));
    EXPECT_EQ(g3.m_Name, QStringLiteral("3"));
    EXPECT_EQ(g3.m_pParent, &g2);
    EXPECT_EQ(g3.m_pPunct, &PointAt(s));
    EXPECT_EQ(RefLiftNames(g3), QStringList{QStringLiteral("L1")});
    // FindLiftRef searches down through sub-groups, so g1 finds the reference held two levels
    // below it; g3 holds no kGuidB reference and yields nullptr.
    EXPECT_EQ(g1.FindLiftRef(TextToGuid(QString::fromLatin1(kGuidA))), g3.m_LiftRefs[0].get());
    EXPECT_EQ(g3.FindLiftRef(TextToGuid(QString::fromLatin1(kGuidB))), nullptr);
    // The stray STREET stays out of the point.
    EXPECT_EQ(ChildNames(PointAt(s)), QStringList{QStringLiteral("S")});
    // The stray elements add no children to the group either.
    EXPECT_TRUE(g1.m_Children.empty());
}

// Groups nest as deep as the parser lets elements nest (256 levels below the
// document element, two of them taken by PULT's children and DISP); one more
// level is the parser's load error, before the groups' own limit is reached.
TEST(GroupNesting, AsDeepAsTheParserAllows)
{
    constexpr int kDeepest = 255;
    static_assert(kDeepest < CGroupB::kMaxDepth);
    auto nested = [](int depth) {
        QByteArray xml;
        for (int i = 0; i < depth; ++i)
            xml += "<GROUP Name=\"g" + QByteArray::number(i) + "\">";
        for (int i = 0; i < depth; ++i)
            xml += "</GROUP>";
        return PultDocument("<DISP Name=\"P\">" + xml + "</DISP>");
    };
    TestStructure ok;
    ok.Load(nested(kDeepest));
    int depth = 0;
    // Follows the first sub-group from the root group; each step is one GROUP level, so 255 nested
    // elements give a depth of 255.
    for (const CGroupB *g = &PointAt(ok).m_RootGroup; !g->m_SubGroups.empty(); g = g->m_SubGroups[0].get())
        ++depth;
    EXPECT_EQ(depth, kDeepest);

    TestStructure deep;
    const ErrorXML error = CaptureErrorXML([&] { deep.Load(nested(kDeepest + 1)); });
    // The failure comes from the parser's load, and its Detail carries the nesting text, so the
    // groups' own kMaxDepth is never reached.
    EXPECT_EQ(error.Message(), QStringLiteral("Ошибка m_XMLDOM->load"));
    EXPECT_TRUE(error.Detail().endsWith(QStringLiteral("слишком глубокая вложенность элементов (больше 256 уровней)")))
        << error.Detail().toStdString();
}

TEST(FindLiftRef, BinarySearchOverMemoryByteOrder)
{
    // GUIDs whose text order and byte order differ, in scrambled document order.
    const char *guids[] = {"FF000000000000000000000000000000", "00000001000000000000000000000000",
                           "00000000000000000000000000000001", "000000FF000000000000000000000000",
                           "00010000000000000000000000000000", "00000000FF0000000000000000000000",
                           "80000000000000000000000000000000", "00000000000000000000000000000100",
                           "0000000000000000FF00000000000000"};
    QByteArray lifts = "<STREET Name=\"S\"><HOME Name=\"H\">";
    QByteArray refs = "<GROUP Name=\"G\">";
    for (const char *g : guids) {
        lifts += QByteArray("<LIFT Name=\"") + g + "\" GUID=\"" + g + "\"/>";
        refs += QByteArray("<LIFT GUID=\"") + g + "\"/>";
    }
    TestStructure s;
    s.Load(PultDocument("<DISP Name=\"P\">" + lifts + "</HOME></STREET>" + refs + "</GROUP></DISP>"));
    const CGroupB &g = TopGroup(s, 0);
    // Every one of the nine references resolved and none was dropped.
    ASSERT_EQ(g.m_LiftRefs.size(), std::size(guids));
    // The stored references are strictly increasing under Guid's operator<, whatever the document
    // order, which is the order a binary search needs.
    for (std::size_t i = 1; i < g.m_LiftRefs.size(); ++i)
        EXPECT_LT(g.m_LiftRefs[i - 1]->GUID, g.m_LiftRefs[i]->GUID);
    for (const char *text : guids) {
        const CLiftInGroup *found = g.FindLiftRef(TextToGuid(QString::fromLatin1(text)));
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(found->m_pLift->m_Name, QString::fromLatin1(text));
    }
    // Guid{} is not among the nine GUIDs, so the search returns nullptr.
    EXPECT_EQ(g.FindLiftRef(Guid{}), nullptr);
}

TEST(FindLiftRef, OwnReferencesBeforeSubGroupsInListOrder)
{
    TestStructure s;
    // T lists S1 and S2 before its own kGuidA reference. All of them share one top-level tree, so
    // no reference is dropped.
    s.Load(PultDocument(QByteArray("<DISP Name=\"P\">") + Houses({kGuidA, kGuidB})
                        + "<GROUP Name=\"T\"><GROUP Name=\"S1\"><LIFT GUID=\"" + kGuidB + "\"/></GROUP><GROUP Name=\"S2\"><LIFT GUID=\""
                        + kGuidB + "\"/><LIFT GUID=\"" + kGuidA + "\"/></GROUP><LIFT GUID=\"" + kGuidA + "\"/></GROUP></DISP>"));
    const CGroupB &t = TopGroup(s, 0);
    // S2 also holds kGuidA and comes earlier in the document, yet T's own entry is returned.
    EXPECT_EQ(t.FindLiftRef(TextToGuid(QString::fromLatin1(kGuidA))), t.m_LiftRefs.at(0).get());
    // S1 and S2 both hold kGuidB, and S1, first in the sub-group list, supplies the answer.
    EXPECT_EQ(t.FindLiftRef(TextToGuid(QString::fromLatin1(kGuidB))), t.m_SubGroups.at(0)->m_LiftRefs.at(0).get());
}

// --- the hashed lookups against the plain rule ----------------------------------------------

// A randomly generated structure, described well enough to evaluate the
// group rule on it by hand.
struct GenLift
{
    QString name;
    Guid guid;
};

// Declared ahead so GenGroup can hold a vector of GenItem while GenItem owns a nested GenGroup.
struct GenItem; // a reference or a sub-group

struct GenGroup
{
    QString name;
    std::vector<GenItem> items;
};

struct GenItem
{
    bool isGroup = false;
    QByteArray guidAttribute; // how the reference writes its GUID ("" for none)
    Guid guid;                // what that reads as
    // Set only for sub-group items and null for references.
    std::unique_ptr<GenGroup> group;
};

struct GenPoint
{
    QString name;
    std::vector<std::vector<std::vector<GenLift>>> streets; // streets -> houses -> lifts
    std::vector<GenGroup> groups;
    std::vector<int> groupPositions; // where each group element goes among the streets
};

// Builds random points from a seeded std::mt19937, so a given seed yields the same structure on
// each run with the same standard library. GUIDs come mostly from a small shared pool, so shared,
// held and unknown GUIDs occur often.
class StructureGenerator
{
public:
    explicit StructureGenerator(unsigned seed) : m_Rng(seed)
    {
        // Fourteen random GUIDs plus the all-zero one make a pool of 15.
        for (int i = 0; i < 14; ++i) {
            Guid g;
            for (auto &b : g.bytes)
                b = static_cast<std::uint8_t>(Pick(0, 255));
            m_Pool.push_back(g);
        }
        m_Pool.push_back(Guid{}); // all zero: lifts and references without a GUID
    }

    // Gives 1 to 3 points, each with 0 to 3 streets of 1 to 3 houses of 0 to 4 lifts, and 0 to 4
    // top-level groups. Lift and group counters run on across points, so lift names never repeat
    // between points.
    std::vector<GenPoint> Points()
    {
        std::vector<GenPoint> points(static_cast<std::size_t>(Pick(1, 3)));
        int liftNo = 0;
        int groupNo = 0;
        for (std::size_t p = 0; p < points.size(); ++p) {
            GenPoint &point = points[p];
            point.name = QStringLiteral("P%1").arg(p);
            point.streets.resize(static_cast<std::size_t>(Pick(0, 3)));
            for (auto &houses : point.streets) {
                houses.resize(static_cast<std::size_t>(Pick(1, 3)));
                for (auto &lifts : houses) {
                    lifts.resize(static_cast<std::size_t>(Pick(0, 4)));
                    for (auto &lift : lifts)
                        lift = {QStringLiteral("L%1").arg(++liftNo), PoolGuid()};
                }
            }
            const int groups = Pick(0, 4);
            for (int g = 0; g < groups; ++g) {
                point.groups.push_back(Group(groupNo, 0));
                // A position runs from 0 to streets.size(); the value streets.size() places the
                // group after the last street.
                point.groupPositions.push_back(Pick(0, static_cast<int>(point.streets.size())));
            }
        }
        return points;
    }

private:
    // Both bounds are inclusive, as with std::uniform_int_distribution.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_Rng); }
    // Draws an index from 0 to 14 in the 15-entry pool.
    Guid PoolGuid() { return m_Pool[static_cast<std::size_t>(Pick(0, static_cast<int>(m_Pool.size()) - 1))]; }

    // Builds one group of 0 to 5 items. Below depth 3 an item is a sub-group one draw in three, so
    // a tree is at most four levels deep.
    GenGroup Group(int &groupNo, int depth)
    {
        GenGroup group;
        // Names repeat now and then: the rule has no check for that.
        group.name = QStringLiteral("G%1").arg(Pick(0, 3) == 0 ? 0 : ++groupNo);
        const int items = Pick(0, 5);
        for (int i = 0; i < items; ++i) {
            GenItem item;
            if (depth < 3 && Pick(0, 2) == 0) {
                item.isGroup = true;
                item.group = std::make_unique<GenGroup>(Group(groupNo, depth + 1));
            } else {
                // One reference in ten takes a fresh random GUID instead of a pool one.
                const Guid g = Pick(0, 9) == 0 ? RandomGuid() : PoolGuid();
                // Form 1 writes g in braces, yet it is expected to read as all zero. Forms 3 to 5
                // all write upper case, so upper case is the most common form.
                switch (Pick(0, 5)) {
                case 0: // no attribute: all zero
                    item.guid = Guid{};
                    break;
                case 1: // braces do not parse: all zero
                    item.guidAttribute = "{" + GuidToText(g).toLatin1() + "}";
                    item.guid = Guid{};
                    break;
                case 2:
                    item.guidAttribute = GuidToText(g).toLower().toLatin1();
                    item.guid = g;
                    break;
                default:
                    item.guidAttribute = GuidToText(g).toLatin1();
                    item.guid = g;
                    break;
                }
            }
            group.items.push_back(std::move(item));
        }
        return group;
    }

    Guid RandomGuid()
    {
        Guid g;
        for (auto &b : g.bytes)
            b = static_cast<std::uint8_t>(Pick(0, 255));
        return g;
    }

    std::mt19937 m_Rng;
    std::vector<Guid> m_Pool;
};

QByteArray GroupXml(const GenGroup &group)
{
    QByteArray xml = "<GROUP Name=\"" + group.name.toUtf8() + "\">";
    for (const GenItem &item : group.items) {
        // Only form 0 has an empty attribute, so it is written as a bare LIFT. A pool all-zero
        // GUID drawn in form 2 or the default is written out as text instead.
        if (item.isGroup)
            xml += GroupXml(*item.group);
        else if (item.guidAttribute.isEmpty() && item.guid.IsNull())
            xml += "<LIFT/>";
        else
            xml += "<LIFT GUID=\"" + item.guidAttribute + "\"/>";
    }
    return xml + "</GROUP>";
}

QByteArray StreetXml(const std::vector<std::vector<GenLift>> &houses, int streetNo)
{
    QByteArray xml = "<STREET Name=\"S" + QByteArray::number(streetNo) + "\">";
    int houseNo = 0;
    for (const auto &lifts : houses) {
        xml += "<HOME Name=\"H" + QByteArray::number(++houseNo) + "\">";
        for (const GenLift &lift : lifts) {
            xml += "<LIFT Name=\"" + lift.name.toUtf8() + "\"";
            // A lift with the all-zero GUID gets no attribute, so it is the lift that bare and
            // braced references match.
            if (!lift.guid.IsNull())
                xml += " GUID=\"" + GuidToText(lift.guid).toLatin1() + "\"";
            xml += "/>";
        }
        xml += "</HOME>";
    }
    return xml + "</STREET>";
}

QByteArray PointXml(const GenPoint &point, bool withGroups)
{
    QByteArray xml = "<DISP Name=\"" + point.name.toUtf8() + "\">";
    // s runs one past the last street, so groups placed at streets.size() are written after every
    // street. Groups sharing a position keep generator order, and with withGroups false only the
    // streets are written.
    for (std::size_t s = 0; s <= point.streets.size(); ++s) {
        for (std::size_t g = 0; withGroups && g < point.groups.size(); ++g)
            if (point.groupPositions[g] == static_cast<int>(s))
                xml += GroupXml(point.groups[g]);
        if (s < point.streets.size())
            xml += StreetXml(point.streets[s], static_cast<int>(s));
    }
    return xml + "</DISP>";
}

// What a group tree holds, written out: name, then each reference as the
// GUID and the lift it resolved to, sorted by GUID bytes, then the sub-groups.
QStringList Describe(const CGroupB &group, const QString &indent = {})
{
    QStringList lines{indent + group.m_Name};
    for (const auto &ref : group.m_LiftRefs)
        lines.append(indent + QStringLiteral("  ") + GuidToText(ref->GUID) + QStringLiteral(" -> ")
                     + (ref->m_pLift ? ref->m_pLift->m_Name : QStringLiteral("<none>")));
    for (const auto &sub : group.m_SubGroups)
        lines += Describe(*sub, indent + QStringLiteral("  "));
    return lines;
}

// The rule evaluated by hand on the generated description.
struct RuleGroup
{
    QString name;
    // Each pair is a reference's GUID and the name of the lift it resolved to.
    std::vector<std::pair<Guid, QString>> refs;
    std::vector<RuleGroup> subs;
};

struct RuleEvaluation
{
    QStringList messages;
    // One list per point of its attached top-level groups, in document order.
    std::vector<std::vector<RuleGroup>> points;
    // How often the cases that an index could get wrong occurred.
    int heldInSubGroup = 0;     // the holder named is a sub-group of an attached group
    int sharedGuidResolved = 0; // the lift taken shares its GUID with a later one
    int resolved = 0;
    int earlyGroups = 0;        // group elements written before a street
};

// Depth-first: a group's own references come before its sub-groups, in list order. The result is
// the group whose own list holds the GUID, or nullptr.
const RuleGroup *RuleFind(const RuleGroup &g, const Guid &guid)
{
    for (const auto &[refGuid, lift] : g.refs)
        if (refGuid == guid)
            return &g;
    for (const RuleGroup &sub : g.subs)
        if (const RuleGroup *found = RuleFind(sub, guid))
            return found;
    return nullptr;
}

// attached does not grow while a tree is read. So neither this group nor any group enclosing it is
// consulted, and duplicates inside one top-level tree are kept. Sub-groups are read in item order,
// so the messages follow document order.
RuleGroup RuleRead(const GenGroup &gen, const GenPoint &point, const std::vector<RuleGroup> &attached,
                   RuleEvaluation &eval)
{
    RuleGroup group{gen.name, {}, {}};
    for (const GenItem &item : gen.items) {
        if (item.isGroup) {
            group.subs.push_back(RuleRead(*item.group, point, attached, eval));
            continue;
        }
        const RuleGroup *holder = nullptr;
        // The first attached tree holding the GUID names the holder. When the holder is not the
        // top group itself, it counts as held in a sub-group.
        for (const RuleGroup &top : attached) {
            if ((holder = RuleFind(top, item.guid))) {
                eval.heldInSubGroup += holder != &top;
                break;
            }
        }
        if (holder) {
            eval.messages.append(QStringLiteral("Лифт %1 уже включен в группу %2").arg(GuidToText(item.guid), holder->name));
            continue;
        }
        QString found;
        int sharing = 0;
        // Takes the first lift with that GUID in street, house, lift order, searching every street
        // of the point whatever the group's position. sharing counts all such lifts.
        for (const auto &houses : point.streets)
            for (const auto &lifts : houses)
                for (const GenLift &lift : lifts)
                    if (lift.guid == item.guid && ++sharing == 1)
                        found = lift.name;
        // found stays a null QString when nothing matched; generated lift names are never empty,
        // so isNull marks a miss.
        if (found.isNull()) {
            eval.messages.append(
                QStringLiteral("Лифт %1 указаный в группе %2, не заведен в структуре").arg(GuidToText(item.guid), group.name));
            continue;
        }
        ++eval.resolved;
        eval.sharedGuidResolved += sharing > 1;
        group.refs.emplace_back(item.guid, found);
    }
    // A stable sort by GUID, so references with equal GUIDs keep their read order, as in the
    // sorted lists the model's Describe writes out.
    std::stable_sort(group.refs.begin(), group.refs.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    return group;
}

QStringList Describe(const RuleGroup &group, const QString &indent = {})
{
    QStringList lines{indent + group.name};
    for (const auto &[guid, lift] : group.refs)
        lines.append(indent + QStringLiteral("  ") + GuidToText(guid) + QStringLiteral(" -> ") + lift);
    for (const RuleGroup &sub : group.subs)
        lines += Describe(sub, indent + QStringLiteral("  "));
    return lines;
}

RuleEvaluation EvaluateRule(const std::vector<GenPoint> &points)
{
    RuleEvaluation result;
    for (const GenPoint &point : points) {
        // Groups are read in document order: by their place among the
        // streets, in generator order within one place.
        std::vector<std::size_t> order(point.groups.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        // order starts as 0, 1, 2, ..., and the stable sort by position turns it into document
        // order.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return point.groupPositions[a] < point.groupPositions[b]; });
        std::vector<RuleGroup> attached;
        for (std::size_t g : order) {
            // Counts groups written before at least one street, whose lookups must still find
            // lifts that come later.
            result.earlyGroups += point.groupPositions[g] < static_cast<int>(point.streets.size());
            // Each group is read against the groups attached before it, and then attached itself.
            attached.push_back(RuleRead(point.groups[g], point, attached, result));
        }
        result.points.push_back(std::move(attached));
    }
    return result;
}

class GroupIndexAgainstRule : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(GroupIndexAgainstRule, SameMessagesAndReferences)
{
    // The structure for this seed is written once and read three ways. The normal load, the linear
    // rebuild and the hand rule must give the same messages and the same group trees.
    StructureGenerator generator(GetParam());
    const std::vector<GenPoint> points = generator.Points();
    QByteArray inner;
    for (const GenPoint &p : points)
        inner += PointXml(p, true);
    const QByteArray document = PultDocument(inner);

    // 1. The real read, which uses the point's hashed lookups.
    TestStructure indexed;
    indexed.Load(document);
    std::map<QString, QStringList> indexedGroups;
    // Groups are gathered by point name; points are named P0 to P2, so the keys never collide.
    for (CPunctB *punct : ChildrenAs<CPunctB>(*indexed.root))
        for (const auto &g : punct->m_RootGroup.m_SubGroups)
            indexedGroups[punct->m_Name] += Describe(*g);

    // 2. The model's linear searches: the point read without its groups, then
    // each group read and attached by hand, so no index exists.
    TestStructure linear;
    std::map<QString, QStringList> linearGroups;
    // The DISP elements of the full document supply each point's GROUP elements in document order,
    // matched to the generated points by index.
    const XmlElement full = FirstElement(document);
    std::vector<XmlNode> disps;
    for (XmlNode n = full.GetFirstChild(); !n.IsNull(); n = n.GetNextSibling())
        if (n.HasName("DISP"))
            disps.push_back(n);
    ASSERT_EQ(disps.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::unique_ptr<CPunctB> punct = linear.root->CreatePunct();
        // The point is loaded from a document holding only its streets, so all its lifts exist
        // before any group is read.
        punct->XMLLoad(FirstElement(PultDocument(PointXml(points[i], false))).GetFirstChild());
        for (XmlNode n = disps[i].GetFirstChild(); !n.IsNull(); n = n.GetNextSibling()) {
            if (!n.HasName("GROUP"))
                continue;
            std::unique_ptr<CGroupB> group = punct->CreateGroup();
            // Each group is read before it is attached, so it is checked only against the point's
            // earlier groups, just as in the rule.
            group->XMLLoad(n);
            punct->AttachTopLevelGroup(std::move(group));
        }
        for (const auto &g : punct->m_RootGroup.m_SubGroups)
            linearGroups[punct->m_Name] += Describe(*g);
        linear.root->m_Children.push_back(std::move(punct));
    }

    // 3. The rule by hand.
    const RuleEvaluation rule = EvaluateRule(points);
    std::map<QString, QStringList> ruleGroups;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (const RuleGroup &g : rule.points[i])
            ruleGroups[points[i].name] += Describe(g);

    // The messages are compared as one list over all points, in document order.
    EXPECT_EQ(indexed.presenter.Information(), rule.messages);
    EXPECT_EQ(linear.presenter.Information(), rule.messages);
    EXPECT_EQ(indexedGroups, ruleGroups);
    EXPECT_EQ(linearGroups, ruleGroups);
}

// Seeds chosen once; each structure has 1 to 3 points, shared and missing
// GUIDs, unparsable ones, and nested groups.
INSTANTIATE_TEST_SUITE_P(Seeds, GroupIndexAgainstRule, ::testing::Range(1u, 41u));

TEST(GroupIndexAgainstRule, GeneratedStructuresHoldTheCasesAnIndexCouldMiss)
{
    // Guards the generator: across the seeds every case where hashed lookups
    // could part from the plain searches occurs, so the comparison is not vacuous.
    int already = 0, missing = 0, heldInSubGroup = 0, shared = 0, resolved = 0, early = 0;
    for (unsigned seed = 1; seed < 41; ++seed) {
        StructureGenerator generator(seed);
        const RuleEvaluation rule = EvaluateRule(generator.Points());
        for (const QString &m : rule.messages)
            (m.contains(QStringLiteral("уже включен")) ? already : missing)++;
        heldInSubGroup += rule.heldInSubGroup;
        shared += rule.sharedGuidResolved;
        resolved += rule.resolved;
        early += rule.earlyGroups;
    }
    // RecordProperty adds each count to the test's XML output, showing how far the seeds clear the
    // thresholds below.
    RecordProperty("already", already);
    RecordProperty("missing", missing);
    RecordProperty("heldInSubGroup", heldInSubGroup);
    RecordProperty("shared", shared);
    RecordProperty("resolved", resolved);
    RecordProperty("early", early);
    // Each minimum must be met across all 40 seeds; a generator change that stops producing one of
    // these cases fails here.
    EXPECT_GE(already, 10);
    EXPECT_GE(missing, 10);
    EXPECT_GE(heldInSubGroup, 3);
    EXPECT_GE(shared, 3);
    EXPECT_GE(resolved, 30);
    EXPECT_GE(early, 10);
}

} // namespace
