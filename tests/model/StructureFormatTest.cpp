// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The description of the file the schema is written from, held to the
// readers themselves: every integer it names is refused by the reader when
// it is not a number, every other attribute is not, and every child it
// names is read where it says.

#include "model/StructureFormat.h"
#include "model/StructureSchema.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/StructureText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Path = std::vector<std::string_view>;

// A way from PULT to every element key, through the children the table names.
std::map<std::string_view, Path> PathsFromPult()
{
    std::map<std::string_view, Path> paths{{"PULT", Path{"PULT"}}};
    std::vector<std::string_view> queue{"PULT"};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const ElementFormat *element = FindElementFormat(queue[i]);
        if (!element)
            continue;
        for (const std::string_view child : element->children) {
            if (paths.count(child))
                continue;
            Path path = paths[queue[i]];
            path.push_back(child);
            paths[child] = path;
            queue.push_back(child);
        }
    }
    return paths;
}

QByteArray Name(std::string_view key)
{
    const ElementFormat *element = FindElementFormat(key);
    const std::string_view name = element ? element->name : key;
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

// The elements of the path nested, the last one carrying `attributes`.
QByteArray NestedDocument(const Path &path, const QByteArray &attributes)
{
    QByteArray open, close;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const QByteArray name = Name(path[i]);
        open += '<' + name + (i + 1 == path.size() ? ' ' + attributes : QByteArray()) + '>';
        close = "</" + name + '>' + close;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + open + close;
}

QString ReadError(const QByteArray &xml)
{
    TestStructure s;
    try {
        s.Load(xml);
    } catch (const ErrorXML &error) {
        return error.Message();
    }
    return {};
}

QString IntError(std::string_view attribute, std::string_view element)
{
    return QStringLiteral("Ошибка при чтении параметра %1 элемента %2")
        .arg(QString::fromLatin1(attribute.data(), static_cast<qsizetype>(attribute.size())),
             attribute == "IdDB" ? QString() : QString::fromLatin1(element.data(), static_cast<qsizetype>(element.size())));
}

TEST(StructureFormat, EveryElementIsReachedFromPult)
{
    const auto paths = PathsFromPult();
    for (const ElementFormat &element : StructureFormat())
        EXPECT_TRUE(paths.count(element.key)) << element.key;
    for (const ElementFormat &element : StructureFormat()) {
        for (const std::string_view child : element.children)
            EXPECT_NE(FindElementFormat(child), nullptr) << element.key << " names " << child;
    }
}

// Each described attribute, given a value that is no number, where the
// table says the element is read.
TEST(StructureFormat, TheReaderRefusesExactlyTheDescribedNumbers)
{
    const auto paths = PathsFromPult();
    for (const ElementFormat &element : StructureFormat()) {
        const Path &path = paths.at(element.key);
        for (const AttributeFormat &attribute : element.attributes) {
            const QByteArray attr = QByteArray(attribute.name.data(), static_cast<qsizetype>(attribute.name.size()));
            SCOPED_TRACE(std::string(element.key) + " " + std::string(attribute.name));
            const QString error = ReadError(NestedDocument(path, attr + "=\"x\""));
            if (KindCanFail(attribute.kind))
                EXPECT_EQ(error, IntError(attribute.name, element.name));
            else
                EXPECT_EQ(error, QString());
            // A negative number: only the unsigned kind refuses it.
            const QString negative = ReadError(NestedDocument(path, attr + "=\"-1\""));
            EXPECT_EQ(negative, attribute.kind == AttributeKind::Unsigned ? IntError(attribute.name, element.name)
                                                                          : QString());
        }
    }
}

// The other way round: a name the table gives some element, put on an element
// where the table does not describe it as a number, is not read as one.
TEST(StructureFormat, NoUndescribedNumberIsRead)
{
    std::set<std::string_view> everyName;
    for (const ElementFormat &element : StructureFormat())
        for (const AttributeFormat &attribute : element.attributes)
            everyName.insert(attribute.name);
    const auto paths = PathsFromPult();
    for (const ElementFormat &element : StructureFormat()) {
        std::set<std::string_view> numbers;
        for (const AttributeFormat &attribute : element.attributes)
            if (KindCanFail(attribute.kind))
                numbers.insert(attribute.name);
        QByteArray attributes;
        for (const std::string_view name : everyName)
            if (!numbers.count(name))
                attributes += QByteArray(name.data(), static_cast<qsizetype>(name.size())) + "=\"x\" ";
        EXPECT_EQ(ReadError(NestedDocument(paths.at(element.key), attributes)), QString()) << element.key;
    }
}

// Every child the table names is read under that parent: a child with a
// bad number there stops the read (for a table, through its row).
TEST(StructureFormat, EveryDescribedChildIsRead)
{
    const auto paths = PathsFromPult();
    for (const ElementFormat &parent : StructureFormat()) {
        for (const std::string_view childKey : parent.children) {
            Path path = paths.at(parent.key);
            path.push_back(childKey);
            const ElementFormat *target = FindElementFormat(childKey);
            if (target->attributes.empty()) {
                path.push_back(target->children.front());
                target = FindElementFormat(target->children.front());
            }
            const AttributeFormat &first = target->attributes.front();
            ASSERT_TRUE(KindCanFail(first.kind) || KindCanFail(target->attributes.back().kind));
            const AttributeFormat &number = KindCanFail(first.kind) ? first : target->attributes.back();
            const QByteArray attr = QByteArray(number.name.data(), static_cast<qsizetype>(number.name.size()));
            EXPECT_EQ(ReadError(NestedDocument(path, attr + "=\"x\"")), IntError(number.name, target->name))
                << parent.key << " > " << childKey;
        }
    }
}

// What an editor shows on completion: every declared element and attribute
// carries a Russian description from the string table (a missing entry would
// read "S<id>"), and every attribute a type.
TEST(StructureSchema, EveryDeclarationIsDescribed)
{
    QXmlStreamReader xml(StructureSchema());
    struct Declaration
    {
        QString what;
        QString documentation;
    };
    std::vector<Declaration> open;
    std::vector<Declaration> done;
    while (!xml.atEnd()) {
        xml.readNext();
        const bool declaration = xml.name() == QLatin1String("element") || xml.name() == QLatin1String("attribute");
        if (xml.isStartElement() && declaration) {
            const QString what = xml.name().toString() + u' ' + xml.attributes().value(QLatin1String("name")).toString();
            if (xml.name() == QLatin1String("attribute")) {
                EXPECT_FALSE(xml.attributes().value(QLatin1String("type")).isEmpty()) << what.toStdString();
            }
            open.push_back({what, {}});
        } else if (xml.isStartElement() && xml.name() == QLatin1String("documentation") && !open.empty()) {
            open.back().documentation = xml.readElementText();
        } else if (xml.isEndElement() && declaration) {
            done.push_back(open.back());
            open.pop_back();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // One declaration per element name and per attribute name of it.
    std::set<std::string> expected;
    for (const ElementFormat &element : StructureFormat()) {
        expected.insert("element " + std::string(element.name));
        for (const AttributeFormat &attribute : element.attributes)
            expected.insert(std::string(element.name) + " attribute " + std::string(attribute.name));
    }
    EXPECT_EQ(done.size(), expected.size());
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    static const QRegularExpression missingEntry(QStringLiteral("\\bS\\d+\\b"));
    for (const Declaration &d : done) {
        EXPECT_TRUE(d.documentation.contains(cyrillic)) << d.what.toStdString();
        EXPECT_FALSE(d.documentation.contains(missingEntry)) << d.what.toStdString() << ": " << d.documentation.toStdString();
    }
}

// The schema's number patterns are built digit by digit; the bounds are
// where a digit too many would slip through.
TEST(StructureSchema, DecimalPatternMatchesUpToItsBound)
{
    const QRegularExpression upTo(QRegularExpression::anchoredPattern(DecimalUpToPattern("2147483647")));
    for (const char *yes : {"0", "9", "999999999", "1000000000", "2099999999", "2147483599", "2147483646", "2147483647"})
        EXPECT_TRUE(upTo.match(QLatin1String(yes)).hasMatch()) << yes;
    for (const char *no : {"2147483648", "2147483650", "2150000000", "3000000000", "10000000000", "", "-1"})
        EXPECT_FALSE(upTo.match(QLatin1String(no)).hasMatch()) << no;
    const QRegularExpression small(QRegularExpression::anchoredPattern(DecimalUpToPattern("205")));
    for (int n = 0; n < 1000; ++n)
        EXPECT_EQ(small.match(QString::number(n)).hasMatch(), n <= 205) << n;
}

} // namespace
