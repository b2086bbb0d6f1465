// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// korvix --schema against korvix --check: the schema an editor is given
// passes every file Korvix reads and fails every number Korvix refuses.
// The schema is run by xmllint, as an editor's XML tooling would run it.

#include "model/StructureFormat.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The two results one document gets. korvixReads means korvix --check ended with status 0.
// schemaPasses means xmllint ended with status 0 against the generated schema.
struct Verdicts
{
    bool korvixReads;
    bool schemaPasses;
};

// What a case is expected to give, both ways.
struct SchemaCase
{
    std::string name;
    QByteArray xml;
    Verdicts expected;
};

// gtest finds this through argument lookup when it prints a parameter, so a failure shows the case
// name and not the raw XML bytes.
void PrintTo(const SchemaCase &c, std::ostream *os)
{
    *os << c.name;
}

// Puts an XML declaration naming UTF-8 before the body and a newline after it. The body is not
// checked, so a case can be malformed on purpose.
QByteArray Doc(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body + "\n";
}

// Gives the element name written in a document for a key of the structure table. For a key the
// table does not know, the key itself is written.
QByteArray Name(std::string_view key)
{
    const ElementFormat *element = FindElementFormat(key);
    const std::string_view name = element ? element->name : key;
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

// A way from PULT to every element key, through the children the table names.
std::map<std::string_view, std::vector<std::string_view>> PathsFromPult()
{
    // Breadth-first walk from PULT. Each key is recorded only the first time it is reached, so it
    // keeps a shortest path. A child named by several parents, or by its own descendants, is
    // queued once, which lets the loop end.
    std::map<std::string_view, std::vector<std::string_view>> paths{{"PULT", {"PULT"}}};
    std::vector<std::string_view> queue{"PULT"};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // Every key taken from the queue is looked up again, so each child the table names must
        // have an entry of its own.
        for (const std::string_view child : FindElementFormat(queue[i])->children) {
            if (paths.count(child))
                continue;
            // Copies the parent's path and extends it. For example, if PULT lists A and A lists B,
            // A gets {PULT, A} and B then gets {PULT, A, B}.
            auto path = paths[queue[i]];
            path.push_back(child);
            paths[child] = path;
            queue.push_back(child);
        }
    }
    return paths;
}

// Nests the path's elements outermost first and puts the attributes only on the innermost one.
// Each closing tag goes in front of those already made. For {PULT, DISP} and X="1" this gives
// <PULT><DISP X="1"></DISP></PULT>.
QByteArray Nested(const std::vector<std::string_view> &path, const QByteArray &attributes)
{
    QByteArray open, close;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const QByteArray name = Name(path[i]);
        open += '<' + name + (i + 1 == path.size() ? ' ' + attributes : QByteArray()) + '>';
        close = "</" + name + '>' + close;
    }
    return Doc(open + close);
}

// Returns an empty array when the file cannot be opened. The test refuses empty documents, so a
// missing fixture fails its case instead of being tested as an empty one.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr Verdicts kBothAccept{true, true};
constexpr Verdicts kBothRefuse{false, false};

std::vector<SchemaCase> HandWrittenCases()
{
    const QByteArray lift = "<HOME Name=\"H\"><LIFT Name=\"L\" GUID=\"0123456789ABCDEF0123456789ABCDEF\"/></HOME>";
    // The bound cases use the 32-bit limits: 2147483647 and -2147483648 signed, 4294967295
    // unsigned. Signs, leading zeros and -0 are still accepted there. Each range case goes one
    // past a limit and must be refused by both. The spacing case uses character references, so
    // whitespace other than the plain space is covered too.
    return {
        {"BundledExample", FileBytes(ExampleFile()), kBothAccept},
        {"LayoutsFixture", FileBytes(LayoutsFixture()), kBothAccept},
        {"EveryKindOfElement", FileBytes(QStringLiteral(KORVIX_FIXTURES_DIR "/hostile/two-points.xml")), kBothAccept},
        {"UnknownElementsAndAttributes",
         Doc("<PULT Foo=\"1\"><Extra a=\"b\"/><DISP Name=\"A\" Bar=\"y\"><Unknown><Deeper/></Unknown>"
             "<STREET Name=\"S\"><HOME Name=\"H\"><LIFT Name=\"L\" Whatever=\"z\"><Note>text</Note></LIFT>"
             "</HOME></STREET></DISP></PULT>"),
         kBothAccept},
        {"TextCommentsAndInstructions",
         Doc("<PULT>text<!-- note --><?pi data?><DISP Name=\"A\">more <![CDATA[x]]></DISP></PULT>"), kBothAccept},
        {"SpacesAroundNumbers",
         Doc("<PULT TimeDriv=\" 5 \" TimeGGS=\"&#9;6&#10;\" OnLift=\"&#xA0;7&#x3000;\" CRC=\"&#x2009;8\"/>"), kBothAccept},
        {"NumbersAtTheirBounds",
         Doc("<PULT TimeDriv=\"2147483647\" TimeGGS=\"-2147483648\" OnLift=\"+00012\" LockOut=\"-0\" "
             "CRC=\"4294967295\" AdrLift=\"000000000000002147483647\"/>"),
         kBothAccept},
        {"SignedBeyondRange", Doc("<PULT TimeDriv=\"2147483648\"/>"), kBothRefuse},
        {"NegativeBeyondRange", Doc("<PULT TimeGGS=\"-2147483649\"/>"), kBothRefuse},
        {"UnsignedBeyondRange", Doc("<PULT CRC=\"4294967296\"/>"), kBothRefuse},
        {"UnsignedNegative", Doc("<PULT CRC=\"-1\"/>"), kBothRefuse},
        {"EmptyNumber", Doc("<PULT IdDB=\"\"/>"), kBothRefuse},
        {"DecimalPoint", Doc("<PULT><DISP SpeakGDP=\"1.5\"/></PULT>"), kBothRefuse},
        {"HexNumber", Doc("<PULT><TabState><State Pulsar=\"0x10\"/></TabState></PULT>"), kBothRefuse},
        {"NumberWithInnerSpace", Doc("<PULT><DISP><STREET><HOME><LIFT Addr=\"1 2\"/></HOME></STREET></DISP></PULT>"),
         kBothRefuse},
        {"ValuesThatNeverFail",
         Doc("<PULT GUID=\"{0123}\" Timer=\"25:99\"><DISP SizeLiftGrp=\"a,b\" FonGrp=\"300,0,0\"><GROUP Rect=\"1\" "
             "Color=\"\"><LIFT GUID=\"nonsense\" Point=\"x\"/></GROUP></DISP></PULT>"),
         kBothAccept},
        {"UntrimmedKeyTexts", Doc("<PULT><TabKey><Key Owner=\"  a  \" Comm=\" \"/></TabKey></PULT>"), kBothAccept},
        {"MessagesAreNoErrors",
         Doc("<PULT><DISP Name=\"A\"><STREET Name=\"S\">" + lift + lift
             + "</STREET><GROUP Name=\"G\"><LIFT GUID=\"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\"/></GROUP></DISP>"
               "<DISP Name=\"A\"/></PULT>"),
         kBothAccept},
        // The way docs/editors.md names the schema inside a file.
        {"SchemaNamedInTheFile",
         Doc("<PULT xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:noNamespaceSchemaLocation=\"file:///usr/share/korvix/schema/korvix.xsd\" Name=\"P\">"
             "<DISP Name=\"A\"/></PULT>"),
         kBothAccept},
        {"NotWellFormed", Doc("<PULT><DISP></PULT>"), kBothRefuse},
        // Where XSD cannot follow the reader, the schema lets pass what
        // Korvix refuses: element names in other letter case.
        {"OtherCaseIsNotChecked", Doc("<PULT><disp SpeakGDP=\"x\"/></PULT>"), {false, true}},
        // ...and, the one way round it is stricter, a known element where the
        // reader does not look, and a document element other than PULT
        // (Korvix warns that there is none).
        {"KnownElementWhereNotRead", Doc("<PULT><Extra><DISP SpeakGDP=\"x\"/></Extra></PULT>"), {true, false}},
        {"NoPult", Doc("<STRUCTURE/>"), {true, false}},
    };
}

// Every number the description names, not a number and a number, where the
// description says it is read.
std::vector<SchemaCase> EveryNumberCases()
{
    // Each attribute whose kind can fail to read gets two cases, placed where the element is read
    // under PULT. "x" must be refused by both, and " 12 " with spaces around it must be accepted
    // by both.
    std::vector<SchemaCase> cases;
    const auto paths = PathsFromPult();
    for (const ElementFormat &element : StructureFormat()) {
        for (const AttributeFormat &attribute : element.attributes) {
            if (!KindCanFail(attribute.kind))
                continue;
            std::string key(element.key);
            // Slashes are replaced because gtest names allow only letters, digits and underscores.
            // A key A/B with attribute C gives A_B_C_Letters and A_B_C_Number.
            std::replace(key.begin(), key.end(), '/', '_');
            const std::string name = key + '_' + std::string(attribute.name);
            const QByteArray attr(attribute.name.data(), static_cast<qsizetype>(attribute.name.size()));
            // paths.at throws for an element that cannot be reached from PULT, so every element
            // with such an attribute must be reachable through the table's children.
            cases.push_back({name + "_Letters", Nested(paths.at(element.key), attr + "=\"x\""), kBothRefuse});
            cases.push_back({name + "_Number", Nested(paths.at(element.key), attr + "=\" 12 \""), kBothAccept});
        }
    }
    return cases;
}

// The structure file cut at each tag: every cut is refused by both.
std::vector<SchemaCase> CutFileCases()
{
    std::vector<SchemaCase> cases;
    const QByteArray whole = FileBytes(QStringLiteral(KORVIX_FIXTURES_DIR "/hostile/two-points.xml"));
    // Cuts start after the opening of PULT, so the prolog is never what is cut away. Each later
    // '<' gives one prefix that ends just before it, and the last prefix ends just before the
    // root's closing tag. indexOf returns -1 once no '<' is left, which ends the loop.
    const qsizetype rootStart = whole.indexOf("<PULT");
    for (qsizetype at = whole.indexOf('<', rootStart + 1); at > 0; at = whole.indexOf('<', at + 1))
        cases.push_back({"CutAt" + std::to_string(at), whole.left(at), kBothRefuse});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<SchemaCase> &c)
{
    return c.param.name;
}

class SchemaVerdict : public ::testing::TestWithParam<SchemaCase>
{
protected:
    // Runs korvix --schema once for the whole suite and writes its output as korvix.xsd into the
    // directory that every case also writes its document into.
    static void SetUpTestSuite()
    {
        s_Dir = new TempDir;
        const KorvixRun run = RunKorvix({QStringLiteral("--schema")});
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        s_Schema = s_Dir->Write(QStringLiteral("korvix.xsd"), run.out);
    }
    static void TearDownTestSuite()
    {
        delete s_Dir;
        s_Dir = nullptr;
    }
    // A case is skipped, not failed, when xmllint is not on the search path. Its Korvix half is
    // then skipped as well.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            GTEST_SKIP() << "xmllint (Debian package libxml2-utils) is not installed";
    }

    static TempDir *s_Dir;
    static QString s_Schema;
};

TempDir *SchemaVerdict::s_Dir = nullptr;
QString SchemaVerdict::s_Schema;

TEST_P(SchemaVerdict, SchemaAndKorvixAgree)
{
    const SchemaCase &c = GetParam();
    ASSERT_FALSE(c.xml.isEmpty());
    const QString file = s_Dir->Write(QString::fromStdString(c.name) + QStringLiteral(".xml"), c.xml);

    // Status 0 counts as read and 1 as refused. Anything else, such as the 2 given for rejected
    // arguments, fails the case as a fault of the run itself.
    const KorvixRun korvix = RunKorvix({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("gnu"), file});
    ASSERT_TRUE(korvix.finished);
    ASSERT_TRUE(korvix.exitCode == 0 || korvix.exitCode == 1) << korvix.err.toStdString();
    EXPECT_EQ(korvix.exitCode == 0, c.expected.korvixReads) << korvix.out.toStdString();

    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), s_Schema, file});
    ASSERT_TRUE(xmllint.waitForFinished(60000));
    const QByteArray said = xmllint.readAllStandardError();
    // 0 valid, 1 not well-formed, 3 not valid; anything else (5: the schema
    // does not compile) is a fault of the schema.
    const int status = xmllint.exitCode();
    ASSERT_TRUE(status == 0 || status == 1 || status == 3) << status << ": " << said.toStdString();
    // Only status 0 counts as passing; statuses 1 and 3 both count as refused.
    EXPECT_EQ(status == 0, c.expected.schemaPasses) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(HandWritten, SchemaVerdict, ::testing::ValuesIn(HandWrittenCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(EveryNumber, SchemaVerdict, ::testing::ValuesIn(EveryNumberCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(CutFile, SchemaVerdict, ::testing::ValuesIn(CutFileCases()),
                         CaseName);

// --schema takes no file and no other option. Combined with a file, with --check or with --format,
// it must end with status 2 and print nothing, so no partial schema reaches standard output.
TEST(SchemaCommand, TakesNoFileAndCombinesWithNoMode)
{
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--schema"), ExampleFile()},
          QStringList{QStringLiteral("--schema"), QStringLiteral("--check"), ExampleFile()},
          QStringList{QStringLiteral("--schema"), QStringLiteral("--format"), QStringLiteral("gnu")}}) {
        const KorvixRun run = RunKorvix(arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
