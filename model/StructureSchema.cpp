// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/StructureSchema.h"

#include "model/ResString.h"
#include "model/StructureFormat.h"

#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

// Builds a pattern for the decimal numbers from 0 to `max`, where `max` must be a non-empty string
// of digits. For "255" it gives "([0-9]{1,2}|[0-1][0-9]{2}|2[0-4][0-9]{1}|25[0-4]|255)". That
// covers the shorter numbers, then each number that first drops below max at a given digit, then
// max itself.
QString DecimalUpToPattern(std::string_view max)
{
    const int n = static_cast<int>(max.size());
    QStringList alternatives;
    // A one-digit max has no shorter numbers, and "[0-9]{1,0}" would not be a valid quantifier.
    if (n > 1)
        alternatives << QStringLiteral("[0-9]{1,%1}").arg(n - 1);
    // Numbers of n digits: the same first i digits as max, a smaller one
    // at i, anything after it.
    for (int i = 0; i < n; ++i) {
        const char digit = max[static_cast<std::size_t>(i)];
        // No digit is smaller than 0, so no number drops below max at this place. Matches simply
        // go on to the next digit.
        if (digit == '0')
            continue;
        QString alternative = QString::fromLatin1(max.data(), i);
        // A 1 gives the single digit 0 instead of the range "[0-0]".
        alternative += digit == '1' ? QStringLiteral("0") : QStringLiteral("[0-%1]").arg(QChar(digit - 1));
        // The last digit of max leaves no free digits after it.
        if (n - i - 1 > 0)
            alternative += QStringLiteral("[0-9]{%1}").arg(n - i - 1);
        alternatives << alternative;
    }
    // max itself matches none of the "smaller" alternatives, so it is added on its own.
    alternatives << QString::fromLatin1(max.data(), n);
    // The parentheses keep the alternation inside when callers put a sign or zeros before it.
    return u'(' + alternatives.join(u'|') + u')';
}

namespace {

// The white space the readers trim around a number (IsWideSpace); the ones
// XML does not allow in a document are left out.
constexpr char16_t kWideSpaces[] = {0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

// In XML Schema patterns \s covers only space, tab, carriage return and line feed, so the other
// spaces are listed. The C++ escapes put the characters themselves into the string. The range from
// U+2000 to U+200A shows only its two ends, which is why kWideSpaces lists just those two from it.
QString SpacePattern()
{
    return QStringLiteral("[\\s\u0085\u00A0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000]*");
}

// Matches an optional plus and leading zeros with up to 2147483647, or a minus and leading zeros
// with up to 2147483648. So " +0042 " and "-2147483648" match, while "2147483648" does not.
QString IntegerPattern()
{
    return SpacePattern() + QStringLiteral("(\\+?0*") + DecimalUpToPattern("2147483647") + QStringLiteral("|-0*")
        + DecimalUpToPattern("2147483648") + u')' + SpacePattern();
}

// Matches up to 4294967295. A minus is accepted only before zeros, so "-00" matches and "-1" does
// not.
QString UnsignedPattern()
{
    return SpacePattern() + QStringLiteral("(\\+?0*") + DecimalUpToPattern("4294967295") + QStringLiteral("|-0+)")
        + SpacePattern();
}

struct KindType
{
    AttributeKind kind;
    const char *typeName;
    TextId doc;
};

// Each AttributeKind value has exactly one entry here, and the simple types are written in this
// order.
constexpr KindType kKindTypes[] = {
    {AttributeKind::Text, "text", TextId::SchemaKindTextDoc},
    {AttributeKind::UntrimmedText, "untrimmed-text", TextId::SchemaKindUntrimmedDoc},
    {AttributeKind::Integer, "integer", TextId::SchemaKindIntegerDoc},
    {AttributeKind::Unsigned, "unsigned", TextId::SchemaKindUnsignedDoc},
    {AttributeKind::Flag, "flag", TextId::SchemaKindFlagDoc},
    {AttributeKind::Guid, "guid", TextId::SchemaKindGuidDoc},
    {AttributeKind::Point, "point", TextId::SchemaKindPointDoc},
    {AttributeKind::Rect, "rectangle", TextId::SchemaKindRectDoc},
    {AttributeKind::Colour, "colour", TextId::SchemaKindColourDoc},
    {AttributeKind::Time, "time", TextId::SchemaKindTimeDoc},
};

// The fallback to the first entry, text, is reached only by a value outside the enum, since every
// enumerator is listed.
const KindType &TypeOf(AttributeKind kind)
{
    for (const KindType &t : kKindTypes) {
        if (t.kind == kind)
            return t;
    }
    return kKindTypes[0];
}

// The explicit length is needed because a string_view need not end in a null. The table's names
// are ASCII.
QString Latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Opens the annotation and the documentation inside it, then closes them in reverse order.
void Documentation(QXmlStreamWriter &xml, const QString &text)
{
    xml.writeStartElement(QStringLiteral("xs:annotation"));
    xml.writeStartElement(QStringLiteral("xs:documentation"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("ru"));
    xml.writeCharacters(text);
    xml.writeEndElement();
    xml.writeEndElement();
}

// Declares one named simple type, a restriction of xs:string, for the given kind.
void SimpleType(QXmlStreamWriter &xml, const KindType &type)
{
    xml.writeStartElement(QStringLiteral("xs:simpleType"));
    xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(type.typeName));
    Documentation(xml, LoadResString(type.doc));
    xml.writeStartElement(QStringLiteral("xs:restriction"));
    xml.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
    // Only numbers can stop a read; the other kinds read whatever is written.
    if (type.kind == AttributeKind::Integer || type.kind == AttributeKind::Flag) {
        // The attribute written right after writeEmptyElement belongs to that empty element.
        xml.writeEmptyElement(QStringLiteral("xs:pattern"));
        xml.writeAttribute(QStringLiteral("value"), IntegerPattern());
    } else if (type.kind == AttributeKind::Unsigned) {
        xml.writeEmptyElement(QStringLiteral("xs:pattern"));
        xml.writeAttribute(QStringLiteral("value"), UnsignedPattern());
    }
    // Closes the restriction, then the simple type.
    xml.writeEndElement();
    xml.writeEndElement();
}

// One declared element: every entry of the table with that name.
struct MergedAttribute
{
    std::string_view name;
    AttributeKind kind;
    // Starts as the first entry's text and grows with each differing text from later entries of
    // the same name.
    QString doc;
};

struct MergedElement
{
    std::string_view name;
    // Holds one text per table entry with this file name, joined with spaces when written.
    QStringList docs;
    std::vector<MergedAttribute> attributes;
};

// Groups the table's entries by file name in the order first seen. LIFT and GROUP/LIFT become one
// LIFT with two documentation texts. The reference's GUID adds its text to the lift's GUID text,
// while IdDB's identical text is not repeated.
std::vector<MergedElement> MergeByName()
{
    std::vector<MergedElement> merged;
    for (const ElementFormat &element : StructureFormat()) {
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const MergedElement &m) { return m.name == element.name; });
        if (it == merged.end()) {
            merged.push_back({element.name, {}, {}});
            // push_back may have moved the elements, so the iterator is taken afresh.
            it = merged.end() - 1;
        }
        QString doc = LoadResString(element.doc);
        if (!element.children.empty()) {
            QStringList names;
            for (const std::string_view key : element.children) {
                const ElementFormat *child = FindElementFormat(key);
                const QString name = Latin(child ? child->name : key);
                // Two child keys with one file name are listed only once.
                if (!names.contains(name))
                    names << name;
            }
            // The children text's placeholder receives the comma-separated names, so GROUP's list
            // reads "LIFT, GROUP".
            doc += u' ' + LoadResString(TextId::SchemaChildrenDoc).arg(names.join(QStringLiteral(", ")));
        }
        it->docs << doc;
        for (const AttributeFormat &attribute : element.attributes) {
            const QString attributeDoc = LoadResString(attribute.doc);
            auto a = std::find_if(it->attributes.begin(), it->attributes.end(),
                                  [&](const MergedAttribute &m) { return m.name == attribute.name; });
            // A repeated name keeps its first kind unless the later kind cannot fail. A failing
            // number kind therefore survives only when every entry has one, and Integer followed
            // by Text gives Text.
            if (a == it->attributes.end()) {
                it->attributes.push_back({attribute.name, attribute.kind, attributeDoc});
                continue;
            }
            // Read differently in two places: the schema takes what both accept.
            if (!KindCanFail(attribute.kind))
                a->kind = attribute.kind;
            // This is a substring test, so a text already contained in the documentation is not
            // appended again.
            if (!a->doc.contains(attributeDoc))
                a->doc += u' ' + attributeDoc;
        }
    }
    return merged;
}

} // namespace

// Writes the whole schema as UTF-8 bytes. It writes a comment and the overview, then the ten
// simple types, then one global element declaration per file name.
QByteArray StructureSchema()
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeComment(QStringLiteral(" Written by korvix (its schema option) from the tables the reader is "
                                    "described by: write it again rather than edit it. "));
    xml.writeStartElement(QStringLiteral("xs:schema"));
    // Binds the xs prefix so that every xs: name used below refers to the XML Schema namespace.
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xs"));
    Documentation(xml, LoadResString(TextId::SchemaOverviewDoc));

    for (const KindType &type : kKindTypes)
        SimpleType(xml, type);

    for (const MergedElement &element : MergeByName()) {
        xml.writeStartElement(QStringLiteral("xs:element"));
        xml.writeAttribute(QStringLiteral("name"), Latin(element.name));
        Documentation(xml, element.docs.join(u' '));
        xml.writeStartElement(QStringLiteral("xs:complexType"));
        // Text between elements is skipped by the reader.
        xml.writeAttribute(QStringLiteral("mixed"), QStringLiteral("true"));
        xml.writeStartElement(QStringLiteral("xs:sequence"));
        // The lax wildcard allows children of any name in any number and order. Each child is
        // checked against a global declaration when one exists.
        xml.writeEmptyElement(QStringLiteral("xs:any"));
        xml.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
        xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        xml.writeEndElement();
        for (const MergedAttribute &attribute : element.attributes) {
            const KindType &type = TypeOf(attribute.kind);
            xml.writeStartElement(QStringLiteral("xs:attribute"));
            xml.writeAttribute(QStringLiteral("name"), Latin(attribute.name));
            // The type names are the simple types declared earlier in the same document.
            xml.writeAttribute(QStringLiteral("type"), QString::fromLatin1(type.typeName));
            // Writes the attribute's own documentation followed by its kind's text.
            Documentation(xml, attribute.doc + u' ' + LoadResString(type.doc));
            xml.writeEndElement();
        }
        // Attributes the reader does not know are skipped, as real files carry them.
        xml.writeEmptyElement(QStringLiteral("xs:anyAttribute"));
        xml.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
        // Closes the complex type, then the element declaration.
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // Closes the schema element.
    xml.writeEndElement();
    xml.writeEndDocument();
    // The spaces in the number patterns are invisible as characters: written
    // as references, the pattern can be read.
    for (const char16_t space : kWideSpaces) {
        const QString c(QChar{space});
        // Every occurrence in the output is replaced, documentation included. U+00A0, whose UTF-8
        // bytes are C2 A0, becomes "&#xA0;". This runs after the writer is done, because the
        // writer would have escaped the ampersand.
        out.replace(c.toUtf8(), QStringLiteral("&#x%1;").arg(QString::number(int(space), 16).toUpper()).toUtf8());
    }
    return out;
}
