// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/AttributeReading.h"
#include "model/xml/XmlDocument.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/StructureText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <chrono>

namespace {

KORVIX_CASES_PRINT_BY_NAME

struct EncodingCase
{
    const char *name;
    QByteArray bytes;
    QString expectedName;
};

class XmlDocumentEncoding : public ::testing::TestWithParam<EncodingCase>
{
};

// The element's Name attribute comes out the same whatever encoding the
// file declares or marks.
TEST_P(XmlDocumentEncoding, DecodesByDeclarationOrMark)
{
    // Each case gets its own document from Create, because a default-constructed XmlDocument is
    // null and loads nothing (see NullNodesAnswerNothing).
    XmlDocument document = XmlDocument::Create();
    const XmlLoadResult result = document.LoadFromBytes(GetParam().bytes);
    // ASSERT rather than EXPECT, so that a failed load ends the case before the walk below looks
    // for an element. The reader's detail is printed beside the failure.
    ASSERT_TRUE(result.ok) << result.detail.toStdString();
    // The top level can start with the XML declaration, which the reader keeps as a processing
    // instruction named "xml", or with comments. The walk therefore skips every non-element
    // sibling until it reaches the document element.
    XmlNode node = document.GetFirstChild();
    while (!node.IsNull() && node.GetNodeType() != XmlNodeType::Element)
        node = node.GetNextSibling();
    // The lookup is by exact, case-sensitive name. It returns an empty optional when the attribute
    // is absent, which the next assertion turns into a failure.
    const auto name = node.QueryElement().GetAttribute("Name");
    ASSERT_TRUE(name.has_value());
    // ToString gives the decoded text. It must match the expected QString code unit for code unit,
    // so a wrong code page shows up here even when the load itself succeeded.
    EXPECT_EQ(name->ToString(), GetParam().expectedName);
}

// Writes each QChar as its raw 16-bit unit instead of going through a QStringEncoder. Unpaired
// surrogates such as QChar(0xD800) therefore reach the bytes unchanged, which the lone-surrogate
// refused cases rely on.
QByteArray Utf16(const QString &text, bool bom, bool bigEndian = false)
{
    QByteArray bytes;
    // The mark is written with an explicit length of 2: FE FF for big-endian, FF FE for
    // little-endian.
    if (bom)
        bytes.append(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
    for (QChar c : text) {
        // Splits one code unit into its two bytes. For 'S' (U+0053), low is 0x53 and high is 0x00.
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        // The byte order follows bigEndian. 'S' becomes 53 00 little-endian and 00 53 big-endian;
        // U+0443 becomes 43 04 little-endian.
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// Shorthand for the little-endian form, the default of Utf16's third parameter.
QByteArray Utf16Le(const QString &text, bool bom)
{
    return Utf16(text, bom);
}

// A literal with its NUL bytes.
template <std::size_t N>
QByteArray Raw(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps every written byte, embedded NULs
    // included. Raw("<S>\nab\0c</S>") has N = 13 and yields 12 bytes. Building a QByteArray from
    // the bare pointer would stop at the first NUL.
    return QByteArray(text, N - 1);
}

// The text most encoding cases must decode to, whatever bytes carry it.
const QString kStreet = QStringLiteral("ул. Ленина");
// The windows-1251 bytes the cases pair with kStreet. The literal holds no NUL, so the const char*
// constructor keeps all of it.
const QByteArray kStreet1251 = "\xF3\xEB. \xCB\xE5\xED\xE8\xED\xE0";

// Only builds the text, with a declaration naming UTF-16 around the name. The caller encodes it,
// in either byte order, through Utf16.
QString Utf16Document(const QString &name)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><S Name=\"") + name + QStringLiteral("\"/>");
}

// The UTF-32 counterpart. Callers encode it with QStringEncoder and, for the marked case, prepend
// the four mark bytes themselves.
QString Utf32Document(const QString &name)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-32\"?><S Name=\"") + name + QStringLiteral("\"/>");
}

// The cases cover encodings found from a mark, from a declaration, and from the byte pattern alone
// (the no-mark UTF-16 and UTF-32 cases). They also cover encoding names in other cases and
// aliases, and references mixed into single-byte text. The lambda names each generated test after
// the case's name field, so every name must be a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Encodings, XmlDocumentEncoding,
    ::testing::Values(
        EncodingCase{"Utf8NoDeclaration", QByteArray("<S Name=\"") + kStreet.toUtf8() + "\"/>", kStreet},
        EncodingCase{"Utf8Bom", QByteArray("\xEF\xBB\xBF<S Name=\"") + kStreet.toUtf8() + "\"/>", kStreet},
        EncodingCase{"Windows1251",
                     QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?><S Name=\"\xF3\xEB. \xCB\xE5\xED\xE8\xED\xE0\"/>"),
                     kStreet},
        EncodingCase{"Utf16LeBom",
                     Utf16Le(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><S Name=\"") + kStreet + QStringLiteral("\"/>"), true),
                     kStreet},
        EncodingCase{"Utf16LeNoBom",
                     Utf16Le(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><S Name=\"") + kStreet + QStringLiteral("\"/>"), false),
                     kStreet},
        EncodingCase{"Koi8r",
                     QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><S Name=\"\xD5\xCC. \xEC\xC5\xCE\xC9\xCE\xC1\"/>"),
                     kStreet},
        EncodingCase{"References", QByteArray("<S Name=\"&#1091;&#x43B;. &lt;&amp;&gt;\"/>"), QStringLiteral("ул. <&>")},
        EncodingCase{"Utf16BeBom", Utf16(Utf16Document(kStreet), true, true), kStreet},
        EncodingCase{"Utf16BeNoBom", Utf16(Utf16Document(kStreet), false, true), kStreet},
        // A mark and a declaration that name the same encoding agree.
        EncodingCase{"Utf8BomAndDeclaration",
                     QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><S Name=\"") + kStreet.toUtf8() + "\"/>",
                     kStreet},
        EncodingCase{"Utf16LeBomDeclaresUtf16Le",
                     Utf16Le(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><S Name=\"") + kStreet + QStringLiteral("\"/>"), true),
                     kStreet},
        // The mark settles the encoding: a declaration of another name for it changes nothing.
        EncodingCase{"Utf16BeBomDeclaresUcs2",
                     Utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UCS-2\"?><S Name=\"") + kStreet + QStringLiteral("\"/>"), true, true),
                     kStreet},
        // A byte order mark in a value is a character like any other.
        EncodingCase{"LeadingByteOrderMarkInAValueUtf8", QByteArray("<S Name=\"\xEF\xBB\xBF" "A\"/>"),
                     QChar(0xFEFF) + QStringLiteral("A")},
        EncodingCase{"LeadingByteOrderMarkInAValueUtf16", Utf16Le(QStringLiteral("<S Name=\"") + QChar(0xFEFF) + QStringLiteral("A\"/>"), true),
                     QChar(0xFEFF) + QStringLiteral("A")},
        EncodingCase{"Windows1251UpperCaseSingleQuotes",
                     QByteArray("<?xml version='1.0' encoding = 'WINDOWS-1251'?><S Name=\"") + kStreet1251 + "\"/>", kStreet},
        EncodingCase{"Cp1251Alias", QByteArray("<?xml version=\"1.0\" encoding=\"cp1251\"?><S Name=\"") + kStreet1251 + "\"/>",
                     kStreet},
        EncodingCase{"Windows1251HighHalf",
                     QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?><S Name=\"\xA8\xB8\xB9\x80\x88\xA0x\"/>"),
                     QStringLiteral("Ёё№Ђ€") + QChar(0xA0) + QStringLiteral("x")},
        EncodingCase{"Latin1", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><S Name=\"caf\xE9\"/>"),
                     QStringLiteral("café")},
        EncodingCase{"Ibm866", QByteArray("<?xml version=\"1.0\" encoding=\"IBM866\"?><S Name=\"\xE3\xAB. \x8B\xA5\xAD\xA8\xAD\xA0\"/>"),
                     kStreet},
        EncodingCase{"Windows1251References",
                     QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?><S Name=\"\xF3\xEB. &#1051;&#x435;\xED\xE8\xED\xE0\"/>"),
                     kStreet},
        EncodingCase{"Utf32LeBom",
                     QByteArray("\xFF\xFE\0\0", 4) + QByteArray(QStringEncoder(QStringConverter::Utf32LE).encode(Utf32Document(kStreet))),
                     kStreet},
        EncodingCase{"Utf32BeNoBom", QByteArray(QStringEncoder(QStringConverter::Utf32BE).encode(Utf32Document(kStreet))), kStreet},
        // Characters beyond the basic plane, in UTF-8 and through a reference.
        EncodingCase{"Utf8Astral", QByteArray("<S Name=\"\xF0\x9F\x9A\x80&#x1F680;\"/>"),
                     QString::fromUtf8("\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// GB18030 is a multi-byte code page that depends on the platform's converters. The case is
// skipped, not failed, when either direction is unavailable.
TEST(XmlDocumentEncoding, MultiByteEncodingOfThePlatform)
{
    QStringEncoder encoder("GB18030");
    // Both the encoder and a decoder are checked, since the reader decodes while the test encodes.
    if (!encoder.isValid() || !QStringDecoder("GB18030").isValid())
        GTEST_SKIP() << "the platform has no GB18030 converter";
    // Appending CJK characters to the Cyrillic street puts characters of different byte lengths in
    // the same value.
    const QString name = kStreet + QStringLiteral(" 北京");
    const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"GB18030\"?>\n<S Name=\"") + QByteArray(encoder.encode(name))
        + "\"/>";
    XmlDocument document = XmlDocument::Create();
    const XmlLoadResult result = document.LoadFromBytes(bytes);
    ASSERT_TRUE(result.ok) << result.detail.toStdString();
    XmlNode node = document.GetFirstChild();
    // The same walk as the parameterised case. Unlike it, the next line dereferences the optional
    // without checking it first.
    while (!node.IsNull() && node.GetNodeType() != XmlNodeType::Element)
        node = node.GetNextSibling();
    EXPECT_EQ(node.QueryElement().GetAttribute("Name")->ToString(), name);
}

struct RefusedCase
{
    // Used by the naming lambda of the instantiation, so it must be a valid test name.
    const char *name;
    // Handed to LoadFromBytes unchanged. Cases built from a plain literal stop at its first NUL.
    QByteArray bytes;
    // The whole expected detail, compared exactly. Where the reader knows a place, it begins with
    // the line and column in Russian ("строка N, столбец M:"); encoding-level failures carry no
    // place.
    QString detail;
};

class XmlDocumentRefused : public ::testing::TestWithParam<RefusedCase>
{
};

// Bytes that cannot be decoded, or hold no document, are a load failure with
// the reason and, where there is one, the place.
TEST_P(XmlDocumentRefused, FailsWithTheReason)
{
    // A document that loaded nothing before is used, so the final check sees only what the failed
    // load left.
    XmlDocument document = XmlDocument::Create();
    const XmlLoadResult result = document.LoadFromBytes(GetParam().bytes);
    EXPECT_FALSE(result.ok);
    // Every refusal in the list, from undecodable bytes to an empty input, reports the same
    // ParseFailed code. Only the detail tells them apart.
    EXPECT_EQ(result.code, XmlLoadCode::ParseFailed);
    EXPECT_EQ(result.detail, GetParam().detail);
    // A refused load leaves the document with no children at all, not a partial tree.
    EXPECT_TRUE(document.GetFirstChild().IsNull());
}

// Shared by the marked little-endian lone-surrogate case, whose detail has no place. The
// big-endian lone low surrogate below is reported with line and column instead.
const QString kUtf16Invalid = QStringLiteral("текст содержит байты, недопустимые в кодировке UTF-16LE");

// Columns count characters from 1. In NoDeclarationHoldsWindows1251, `<S Name="` is 9 characters,
// so the first undecodable byte sits at column 10; in Utf8EncodedSurrogate the surrogate follows
// "ab" and sits at column 12. Utf32Truncated is 23 bytes (4 mark, 16 for "<S/>", 3 more), one unit
// short. Utf32BeyondUnicode ends with the little-endian unit 0x00110000, one past U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Bytes, XmlDocumentRefused,
    ::testing::Values(
        RefusedCase{"UnknownEncoding", "<?xml version=\"1.0\" encoding=\"x-no-such-charset\"?><S/>",
                    QStringLiteral("строка 1, столбец 49: кодировка «x-no-such-charset» не поддерживается")},
        RefusedCase{"DeclaresUtf16InSingleBytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><S/>",
                    QStringLiteral("в объявлении указана кодировка UTF-16, но текст записан однобайтовыми символами")},
        RefusedCase{"DeclaresUtf32InSingleBytes", "<?xml version=\"1.0\" encoding=\"UTF-32\"?><S/>",
                    QStringLiteral("в объявлении указана кодировка UTF-32, но текст записан однобайтовыми символами")},
        // The mark decides the encoding; a declaration naming another one contradicts it.
        RefusedCase{"Utf8BomDeclaresWindows1251",
                    QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?><S Name=\"") + kStreet.toUtf8() + "\"/>",
                    QStringLiteral("метка порядка байтов задаёт кодировку UTF-8, а объявление XML — «windows-1251»")},
        RefusedCase{"Utf16BomDeclaresWindows1251",
                    Utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><S/>"), true),
                    QStringLiteral("метка порядка байтов задаёт кодировку UTF-16LE, а объявление XML — «windows-1251»")},
        RefusedCase{"Utf16BeBomDeclaresUtf16Le", Utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><S/>"), true, true),
                    QStringLiteral("метка порядка байтов задаёт кодировку UTF-16BE, а объявление XML — «UTF-16LE»")},
        RefusedCase{"Utf16WithoutBomOrDeclaration", Utf16(QStringLiteral("<?pi x?><S/>"), false),
                    QStringLiteral("текст записан в кодировке UTF-16 без метки порядка байтов и без объявления кодировки")},
        RefusedCase{"Utf16WithoutBomDeclaresUtf8", Utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><S/>"), false),
                    QStringLiteral("текст записан в кодировке UTF-16, а объявление XML указывает «UTF-8»")},
        RefusedCase{"DeclaresUtf8HoldsWindows1251",
                    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<S Name=\"") + kStreet1251 + "\"/>",
                    QStringLiteral("строка 2, столбец 10: недопустимая последовательность байтов UTF-8 (0xf3)")},
        RefusedCase{"NoDeclarationHoldsWindows1251", QByteArray("<S Name=\"") + kStreet1251 + "\"/>",
                    QStringLiteral("строка 1, столбец 10: недопустимая последовательность байтов UTF-8 (0xf3)")},
        RefusedCase{"Utf8Overlong", "<S Name=\"\xC0\xAF\"/>",
                    QStringLiteral("строка 1, столбец 10: недопустимая последовательность байтов UTF-8 (0xc0)")},
        RefusedCase{"Utf8EncodedSurrogate", "<S Name=\"ab\xED\xA0\x80\"/>",
                    QStringLiteral("строка 1, столбец 12: недопустимый символ U+D800")},
        RefusedCase{"Utf8Truncated", "<S Name=\"\xD0\"/>",
                    QStringLiteral("строка 1, столбец 10: недопустимая последовательность байтов UTF-8 (0xd0)")},
        RefusedCase{"Utf8BeyondUnicode", "<S Name=\"\xF4\x90\x80\x80\"/>",
                    QStringLiteral("строка 1, столбец 10: недопустимый символ U+110000")},
        RefusedCase{"NulInUtf8", Raw("<S>\nab\0c</S>"), QStringLiteral("строка 2, столбец 3: недопустимый символ NUL")},
        RefusedCase{"RawControlCharacter", "<S Name=\"a\x01\"/>", QStringLiteral("строка 1, столбец 11: недопустимый символ в значении атрибута")},
        RefusedCase{"LoneHighSurrogateUtf16",
                    Utf16(QStringLiteral("<S Name=\"a") + QChar(0xD800) + QStringLiteral("b\"/>"), true), kUtf16Invalid},
        RefusedCase{"LoneLowSurrogateUtf16",
                    Utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><S Name=\"") + QChar(0xDC00)
                              + QStringLiteral("\"/>"),
                          false, true),
                    QStringLiteral("строка 1, столбец 49: недопустимый символ U+DC00")},
        RefusedCase{"HighSurrogateAtTheEndUtf16", Utf16(QStringLiteral("<S/>") + QChar(0xD83D), true),
                    QStringLiteral("текст обрывается посреди символа кодировки UTF-16LE")},
        RefusedCase{"OddByteCountUtf16", Utf16(QStringLiteral("<S/>"), true) + "<",
                    QStringLiteral("текст обрывается посреди символа кодировки UTF-16LE")},
        RefusedCase{"Empty", "", QStringLiteral("в документе нет ни одного элемента")},
        RefusedCase{"BomOnly", "\xEF\xBB\xBF", QStringLiteral("в документе нет ни одного элемента")},
        RefusedCase{"DeclarationOnly", "<?xml version=\"1.0\"?>\n",
                    QStringLiteral("строка 2, столбец 1: в документе нет корневого элемента (ожидался открывающий тег «<...>»)")},
        RefusedCase{"CommentOnly", "<!-- nothing -->", QStringLiteral("строка 1, столбец 17: в документе нет корневого элемента (ожидался открывающий тег «<...>»)")},
        RefusedCase{"Unclosed", "<PULT>\n<DISP>\n",
                    QStringLiteral("строка 3, столбец 1: элемент <DISP> не закрыт (открыт в строке 2)")},
        RefusedCase{"MismatchedEndTag", "<PULT>\n  <DISP></STREET>\n</PULT>",
                    QStringLiteral("строка 2, столбец 18: закрывающий тег </STREET> не соответствует открывающему <DISP> (строка 2)")},
        RefusedCase{"TwoRoots", "<A/>\n  <B/>",
                    QStringLiteral("строка 2, столбец 3: после корневого элемента есть ещё содержимое (у документа один корневой элемент)")},
        RefusedCase{"TextAfterTheRoot", "<A/>\ntail",
                    QStringLiteral("строка 2, столбец 1: после корневого элемента есть ещё содержимое (у документа один корневой элемент)")},
        RefusedCase{"SecondPult", "<?xml version=\"1.0\"?><PULT Name=\"a\"/><!-- x --><PULT Name=\"b\"><DISP/></PULT>",
                    QStringLiteral("строка 1, столбец 48: после корневого элемента есть ещё содержимое (у документа один корневой элемент)")},
        RefusedCase{"DuplicateAttribute", "<DISP Name=\"A\" Name=\"B\"/>",
                    QStringLiteral("строка 1, столбец 24: атрибут Name указан у элемента повторно")},
        RefusedCase{"UnescapedAmpersand", "<DISP Name=\"A & B\"/>",
                    QStringLiteral("строка 1, столбец 16: знак «&» не начинает ссылку (сам знак записывается как &amp;)")},
        RefusedCase{"ReferenceWithoutSemicolon", "<DISP Name=\"A &amp B\"/>",
                    QStringLiteral("строка 1, столбец 19: ссылка на сущность не завершена знаком «;» (сам знак «&» записывается как &amp;)")},
        RefusedCase{"LessThanInAValue", "<DISP Name=\"a<b\"/>",
                    QStringLiteral("строка 1, столбец 14: знак «<» в значении атрибута (записывается как &lt;)")},
        RefusedCase{"UndeclaredEntity", "<DISP Name=\"&foo;\"/>", QStringLiteral("строка 1, столбец 18: сущность «foo» не объявлена в документе")},
        RefusedCase{"NulCharacterReference", "<DISP Name=\"&#0;\"/>",
                    QStringLiteral("строка 1, столбец 17: ссылка на символ «&#...;» записана с ошибкой или указывает на символ NUL")},
        RefusedCase{"SurrogateCharacterReference", "<DISP Name=\"&#xD800;\"/>",
                    QStringLiteral("строка 1, столбец 21: ссылка на символ U+D800, недопустимый в XML")},
        RefusedCase{"UnquotedValue", "<DISP Name=A/>", QStringLiteral("строка 1, столбец 12: значение атрибута должно быть в кавычках")},
        RefusedCase{"DoubleHyphenInAComment", "<PULT><!-- a -- b --></PULT>",
                    QStringLiteral("строка 1, столбец 14: два дефиса «--» внутри комментария")},
        RefusedCase{"UnclosedComment", "<PULT><!-- a </PULT>", QStringLiteral("строка 1, столбец 21: комментарий не закрыт")},
        RefusedCase{"SecondXmlDeclaration", "<?xml version=\"1.0\"?>\n<?xml version=\"1.0\"?><PULT/>",
                    QStringLiteral("строка 2, столбец 6: объявление XML «<?xml ...?>» допустимо только в самом начале файла")},
        RefusedCase{"DocumentTypeAfterTheRoot", "<PULT/><!DOCTYPE PULT>",
                    QStringLiteral("строка 1, столбец 8: после корневого элемента есть ещё содержимое (у документа один корневой элемент)")},
        RefusedCase{"UnterminatedDocumentType", "<!DOCTYPE PULT [<!ENTITY a \"x\">\n<PULT/>",
                    QStringLiteral("строка 2, столбец 1: ошибка в объявлении типа документа (DOCTYPE)")},
        RefusedCase{"Utf32Truncated", QByteArray("\xFF\xFE\0\0<\0\0\0S\0\0\0/\0\0\0>\0\0\0/\0\0", 23),
                    QStringLiteral("текст обрывается посреди символа кодировки UTF-32LE")},
        RefusedCase{"Utf32BeyondUnicode", QByteArray("\xFF\xFE\0\0<\0\0\0S\0\0\0/\0\0\0>\0\0\0\0\0\x11\0", 24),
                    QStringLiteral("текст содержит байты, недопустимые в кодировке UTF-32LE")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// --- references and entities -----------------------------------------------------------------

struct ReferenceCase
{
    // Also the generated test's name.
    const char *name;
    // Spliced raw between the quotes of V="...", so it must not itself hold a double quote.
    QByteArray written;
    // The value expected after references are replaced and white space is normalised.
    QString read;
};

class AttributeReferences : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P(AttributeReferences, ResolvedOrKeptAsWritten)
{
    // `<S V="` puts the written text straight into the attribute value, with no document type, so
    // only predefined entities and character references can resolve.
    const XmlElement e = FirstElement("<S V=\"" + GetParam().written + "\"/>");
    // The attribute is always present here, so the optional is dereferenced directly.
    EXPECT_EQ(e.GetAttribute("V")->ToString(), GetParam().read);
}

// In WhiteSpace, the literal tab and newline each become one blank, while &#10; and &#9; survive
// as a newline and a tab, giving "a b c\nd\t". In CarriageReturnLineFeed, CR LF first becomes one
// line end and then one blank, so the result is "a b", not "a  b".
INSTANTIATE_TEST_SUITE_P(
    Texts, AttributeReferences,
    ::testing::Values(ReferenceCase{"Predefined", "&lt;&gt;&amp;&apos;&quot;", QStringLiteral("<>&'\"")},
                      ReferenceCase{"Decimal", "&#1040;", QStringLiteral("А")},
                      ReferenceCase{"Hex", "&#x410;&#x0430;", QStringLiteral("Аа")},
                      ReferenceCase{"AmpersandOfAReference", "&amp;lt;", QStringLiteral("&lt;")},
                      ReferenceCase{"LargestCharacter", "&#x10FFFF;", QString::fromUcs4(U"\U0010FFFF")},
                      // Literal white space is normalised to blanks; referenced white space is not.
                      ReferenceCase{"WhiteSpace", "a\tb\nc&#10;d&#9;", QStringLiteral("a b c\nd\t")},
                      ReferenceCase{"CarriageReturnLineFeed", "a\r\nb", QStringLiteral("a b")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// A reference that is malformed or names nothing is no text to keep: the
// document is not well-formed.
struct MalformedReferenceCase
{
    const char *name;
    QByteArray written;
    // Matched with endsWith, because the detail starts with a line and column that differ per
    // case.
    QString reason; // the end of the detail
};

// Parameterised by MalformedReferenceCase; all checks are in IsALoadError.
class MalformedReference : public ::testing::TestWithParam<MalformedReferenceCase>
{
};

TEST_P(MalformedReference, IsALoadError)
{
    XmlDocument document = XmlDocument::Create();
    // A const char* plus a QByteArray concatenates into one QByteArray, so the written text lands
    // inside V="...".
    const XmlLoadResult result = document.LoadFromBytes("<S V=\"" + GetParam().written + "\"/>");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, XmlLoadCode::ParseFailed);
    EXPECT_TRUE(result.detail.endsWith(GetParam().reason)) << result.detail.toStdString();
    // Every case is a one-line document.
    EXPECT_EQ(result.position.line, 1u);
    // `<S V="` takes columns 1 to 6, so a column above 6 places the error inside the value rather
    // than at the tag.
    EXPECT_GT(result.position.column, 6u);
}

// Expected for NoSemicolon, UpperX and NotDigits. An uppercase X after &# is not taken as the
// start of a hex reference.
const QString kBadCharacterReference = QStringLiteral("ссылка на символ, недопустимый в XML, или ошибка в записи ссылки «&#...;»");
// Expected for the empty reference and &#0;. XmlDocumentRefused's NulCharacterReference expects
// the same text.
const QString kBadReferenceOrNul = QStringLiteral("ссылка на символ «&#...;» записана с ошибкой или указывает на символ NUL");

// Surrogate writes 56320, which is 0xDC00, so the detail names U+DC00. BeyondUnicode is one past
// the largest character U+10FFFF that AttributeReferences accepts.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedReference,
    ::testing::Values(
        MalformedReferenceCase{"UnknownName", "&nbsp;x", QStringLiteral("сущность «nbsp» не объявлена в документе")},
        MalformedReferenceCase{"NoSemicolon", "&#1040 and &amp", kBadCharacterReference},
        MalformedReferenceCase{"LoneAmpersand", "a & b", QStringLiteral("знак «&» не начинает ссылку (сам знак записывается как &amp;)")},
        MalformedReferenceCase{"EmptyNumber", "&#;", kBadReferenceOrNul},
        MalformedReferenceCase{"UpperX", "&#X410;", kBadCharacterReference},
        MalformedReferenceCase{"NotDigits", "&#12a;", kBadCharacterReference},
        MalformedReferenceCase{"Nul", "&#0;", kBadReferenceOrNul},
        MalformedReferenceCase{"Surrogate", "&#56320;", QStringLiteral("ссылка на символ U+DC00, недопустимый в XML")},
        MalformedReferenceCase{"BeyondUnicode", "&#x110000;", QStringLiteral("ссылка на символ U+110000, недопустимый в XML")},
        MalformedReferenceCase{"ControlCharacter", "&#1;", QStringLiteral("ссылка на символ U+0001, недопустимый в XML")}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// GetAttrInt sees the value only after references are resolved.
TEST(AttributeReferences, NumbersMayBeWrittenAsReferences)
{
    // &#49;&#x32; resolves to "12". Bad resolves to a '1' followed by U+FF10, a full-width digit
    // zero.
    const XmlElement e = FirstElement("<S IdDB=\"&#49;&#x32;\" Bad=\"&#49;&#xFF10;\"/>");
    // 12 from "12"; the third and fourth arguments are passed as in every other call of this file.
    EXPECT_EQ(GetAttrInt(e, u"", "IdDB", 0), 12);
    // A full-width digit is no digit.
    EXPECT_THROW(GetAttrInt(e, u"", "Bad", 0), ErrorXML);
}

// --- the document type: entities, defaults, normalisation --------------------------------------

struct DocumentTypeCase
{
    // Also the generated test's name.
    const char *name;
    // The whole document, including its internal subset.
    QByteArray document;
    // Each listed attribute must be present with exactly this value. Attributes not listed are not
    // checked.
    std::vector<std::pair<const char *, QString>> attributes; // of the document element
    // Compared in order. Text, comments and other non-element children are left out before the
    // comparison.
    std::vector<QString> children;                            // the names of its child elements
};

// Parameterised by DocumentTypeCase; all checks are in ReadAsANonValidatingProcessorMust.
class DocumentType : public ::testing::TestWithParam<DocumentTypeCase>
{
};

TEST_P(DocumentType, ReadAsANonValidatingProcessorMust)
{
    const XmlElement e = FirstElement(GetParam().document);
    for (const auto &[name, value] : GetParam().attributes) {
        const auto read = e.GetAttribute(name);
        // ASSERT ends the case on a missing attribute, so the next line never dereferences an
        // empty optional. The attribute's name is printed with the failure.
        ASSERT_TRUE(read.has_value()) << name;
        EXPECT_EQ(read->ToString(), value) << name;
    }
    std::vector<QString> children;
    // Only direct children are visited. Elements an entity brings into the content count as
    // children of the element holding the reference.
    for (XmlNode n = e.GetFirstChild(); !n.IsNull(); n = n.GetNextSibling()) {
        if (n.GetNodeType() == XmlNodeType::Element)
            children.push_back(n.GetNodeName());
    }
    // An empty expected list demands that the element has no element children at all.
    EXPECT_EQ(children, GetParam().children);
}

// In TokenValueIsNormalised, the NMTOKENS attribute "  a   b " becomes "a b", while the undeclared
// Name keeps its blanks. ExternalSubsetIsNotRead names a file that does not exist, yet the
// document loads.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentType,
    ::testing::Values(
        DocumentTypeCase{"EntityInAValue", "<!DOCTYPE S [<!ENTITY s \"Street\">]><S Name=\"&s; 1\"/>",
                         {{"Name", QStringLiteral("Street 1")}}, {}},
        DocumentTypeCase{"EntityInsideAnEntity",
                         "<!DOCTYPE S [<!ENTITY a \"ул. \"><!ENTITY b \"&a;Ленина\">]><S Name=\"&b;\"/>",
                         {{"Name", QStringLiteral("ул. Ленина")}}, {}},
        DocumentTypeCase{"EntityHoldingACharacterReference", "<!DOCTYPE S [<!ENTITY n \"&#53;\">]><S SubNet=\"&n;\"/>",
                         {{"SubNet", QStringLiteral("5")}}, {}},
        DocumentTypeCase{"EntityInContentHoldsElements",
                         "<!DOCTYPE S [<!ENTITY d \"<DISP Name='A'/><DISP Name='B'/>\">]><S>&d;<STREET/></S>",
                         {}, {QStringLiteral("DISP"), QStringLiteral("DISP"), QStringLiteral("STREET")}},
        DocumentTypeCase{"DeclaredDefaultIsSupplied",
                         "<!DOCTYPE S [<!ATTLIST S Name CDATA \"Dflt\" Kind CDATA #FIXED \"k\">]><S/>",
                         {{"Name", QStringLiteral("Dflt")}, {"Kind", QStringLiteral("k")}}, {}},
        DocumentTypeCase{"WrittenValueBeatsTheDefault", "<!DOCTYPE S [<!ATTLIST S Name CDATA \"Dflt\">]><S Name=\"own\"/>",
                         {{"Name", QStringLiteral("own")}}, {}},
        // Values of attributes declared as tokens lose their outer blanks and runs of blanks.
        DocumentTypeCase{"TokenValueIsNormalised", "<!DOCTYPE S [<!ATTLIST S Id NMTOKENS #IMPLIED>]><S Id=\"  a   b \" Name=\"  a   b \"/>",
                         {{"Id", QStringLiteral("a b")}, {"Name", QStringLiteral("  a   b ")}}, {}},
        DocumentTypeCase{"ExternalSubsetIsNotRead", "<!DOCTYPE S SYSTEM \"does-not-exist.dtd\"><S Name=\"n\"/>",
                         {{"Name", QStringLiteral("n")}}, {}}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// Entity amplification ends as a load error, quickly and in bounded memory.
struct AmplificationCase
{
    // Also the generated test's name.
    const char *name;
    QByteArray document;
    // The default reason for nesting and cycles. QuadraticBlowUp overrides it, since there a
    // value's length limit is what stops the load.
    QString reason = QStringLiteral("сущности ссылаются друг на друга по кругу или разрастаются сверх допустимого");
};

// Parameterised by AmplificationCase; all checks are in IsRefusedQuickly.
class EntityAmplification : public ::testing::TestWithParam<AmplificationCase>
{
};

TEST_P(EntityAmplification, IsRefusedQuickly)
{
    // steady_clock is monotonic, so a clock change during the load cannot skew the measurement.
    const auto start = std::chrono::steady_clock::now();
    XmlDocument document = XmlDocument::Create();
    const XmlLoadResult result = document.LoadFromBytes(GetParam().document);
    EXPECT_FALSE(result.ok);
    // endsWith, because the detail may begin with a place.
    EXPECT_TRUE(result.detail.endsWith(GetParam().reason)) << result.detail.toStdString();
    // Generous for a loaded machine: without the parser's limits this takes minutes or exhausts memory.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// a0 holds 10 characters, and each a_i (1 to 9) holds ten references to a_{i-1}. a_i therefore
// expands to 10^(i+1) characters, and a9 to 10^10, from a declaration of under a kilobyte.
QByteArray BillionLaughs(const QByteArray &use)
{
    QByteArray doctype = "<!DOCTYPE S [<!ENTITY a0 \"xxxxxxxxxx\">";
    // Nine further levels, a1 through a9; the count is what makes a9 reach ten billion characters.
    for (int i = 1; i < 10; ++i) {
        doctype += "<!ENTITY a" + QByteArray::number(i) + " \"";
        // Each reference names the previous level, so no entity refers to itself or to a later
        // one.
        for (int k = 0; k < 10; ++k)
            doctype += "&a" + QByteArray::number(i - 1) + ";";
        doctype += "\">";
    }
    // "]>" closes the internal subset. The caller's element then uses a9, in a value or in
    // content.
    return doctype + "]>" + use;
}

// With no nesting, a limit on depth or cycles does not apply. A 50000-character entity used 50000
// times would give a single value of 2.5 billion characters.
QByteArray QuadraticBlowUp()
{
    // Written into the document once, so the input itself stays around 200 KB.
    const QByteArray entity = QByteArray(50000, 'x');
    // The repeated references take 150000 bytes and all sit inside one attribute value.
    return "<!DOCTYPE S [<!ENTITY a \"" + entity + "\">]><S V=\"" + QByteArray("&a;").repeated(50000) + "\"/>";
}

INSTANTIATE_TEST_SUITE_P(Documents, EntityAmplification,
                         ::testing::Values(AmplificationCase{"BillionLaughsInAValue", BillionLaughs("<S V=\"&a9;\"/>")},
                                           AmplificationCase{"BillionLaughsInContent", BillionLaughs("<S>&a9;</S>")},
                                           AmplificationCase{"QuadraticBlowUp", QuadraticBlowUp(),
                                                             QStringLiteral("значение атрибута длиннее допустимого")},
                                           AmplificationCase{"EntitiesInACircle",
                                                             "<!DOCTYPE S [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><S V=\"&a;\"/>"}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// --- nodes and the document -----------------------------------------------------------------

TEST(XmlNodes, TopLevelWalkTypesAndNamesAsWritten)
{
    // The element name is windows-1251 bytes; the children list below expects it as Cyrillic text.
    // The document holds a declaration, a comment, a processing instruction, a DOCTYPE and then
    // content mixing text, CDATA, a comment and a processing instruction.
    XmlDocument document = XmlDocument::Create();
    ASSERT_TRUE(document
                    .LoadFromBytes("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!-- c --><?app x?><!DOCTYPE PuLt>"
                                   "<PuLt a=\"1\">text<\xD3\xEB\xE8\xF6\xE0/><![CDATA[<x>]]><!--in--><?pi d?></PuLt>")
                    .ok);
    std::vector<std::pair<XmlNodeType, QString>> top;
    // Starts null and ends as the last element at the top level, the document element.
    XmlNode pult;
    for (XmlNode n = document.GetFirstChild(); !n.IsNull(); n = n.GetNextSibling()) {
        top.emplace_back(n.GetNodeType(), n.GetNodeName());
        if (n.GetNodeType() == XmlNodeType::Element)
            pult = n;
    }
    // The declaration comes back as a processing instruction named "xml". The document type's node
    // name is empty although it names PuLt. The element keeps the case it was written in.
    EXPECT_EQ(top, (std::vector<std::pair<XmlNodeType, QString>>{{XmlNodeType::ProcessingInstruction, QStringLiteral("xml")},
                                                                 {XmlNodeType::Comment, QStringLiteral("#comment")},
                                                                 {XmlNodeType::ProcessingInstruction, QStringLiteral("app")},
                                                                 {XmlNodeType::DocumentType, QString()},
                                                                 {XmlNodeType::Element, QStringLiteral("PuLt")}}));
    std::vector<std::pair<XmlNodeType, QString>> children;
    for (XmlNode n = pult.GetFirstChild(); !n.IsNull(); n = n.GetNextSibling())
        children.emplace_back(n.GetNodeType(), n.GetNodeName());
    // The CDATA section stays its own node instead of being merged into the text before it.
    EXPECT_EQ(children, (std::vector<std::pair<XmlNodeType, QString>>{{XmlNodeType::Text, QStringLiteral("#text")},
                                                                      {XmlNodeType::Element, QStringLiteral("Улица")},
                                                                      {XmlNodeType::CData, QStringLiteral("#cdata-section")},
                                                                      {XmlNodeType::Comment, QStringLiteral("#comment")},
                                                                      {XmlNodeType::ProcessingInstruction, QStringLiteral("pi")}}));
    // HasName matches "PULT" against the written "PuLt", so it ignores case here, unlike
    // GetAttribute below.
    EXPECT_TRUE(pult.HasName("PULT"));
    // The first child is the text node, and asking a non-element for its element gives a null
    // element.
    EXPECT_TRUE(pult.GetFirstChild().QueryElement().IsNull()); // text is no element
    // On an element node, QueryElement gives a usable element.
    EXPECT_FALSE(pult.QueryElement().IsNull());
}

// Each element knows the line and column of its start tag's "<", counted in
// characters whatever the encoding; an element from an entity's text stands
// where the reference does.
TEST(XmlNodes, ElementsKnowWhereTheyStart)
{
    XmlDocument document = XmlDocument::Create();
    // Expected: PULT at (3, 1); the first DISP at (4, 3) after two blanks; the second DISP at (4,
    // 23). That is 2 blanks, 12 for `<DISP Name="`, 5 for the name and 3 for `"/>` before it. The
    // entity's DISP is at (7, 2), where &d; follows the tab, and X at (7, 5).
    ASSERT_TRUE(document
                    .LoadFromBytes("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                   "<!DOCTYPE PULT [<!ENTITY d \"<DISP Name='E'/>\">]>\n"
                                   "<PULT>\n"
                                   "  <DISP Name=\"\xD3\xEB\xE8\xF6\xE0\"/><DISP\n"
                                   "     Name=\"two lines\"\n"
                                   "  />\n"
                                   "\t&d;<X/>\n"
                                   "</PULT>")
                    .ok);
    XmlNode pult = document.GetFirstChild();
    // No null check. The ASSERT above guarantees a successful load, and a loaded document has an
    // element.
    while (pult.GetNodeType() != XmlNodeType::Element)
        pult = pult.GetNextSibling();
    // The document element's own position comes first, then those of its element children in
    // order.
    std::vector<XmlPosition> positions{pult.GetPosition()};
    for (XmlNode n = pult.GetFirstChild(); !n.IsNull(); n = n.GetNextSibling()) {
        if (n.GetNodeType() == XmlNodeType::Element)
            positions.push_back(n.GetPosition());
        else
            EXPECT_EQ(n.GetPosition(), XmlPosition{}) << n.GetNodeName().toStdString();
    }
    EXPECT_EQ(positions, (std::vector<XmlPosition>{{3, 1}, {4, 3}, {4, 23}, {7, 2}, {7, 5}}));
}

TEST(XmlNodes, AttributeAbsentEmptyAndExactName)
{
    // The same name in two cases gives two distinct attributes, so this is no duplicate.
    const XmlElement e = FirstElement("<S Name=\"\" name=\"lower\"/>");
    const auto empty = e.GetAttribute("Name");
    ASSERT_TRUE(empty.has_value());
    // An attribute written as "" is present with empty text, which differs from an absent one.
    EXPECT_TRUE(empty->ToString().isEmpty());
    EXPECT_EQ(e.GetAttribute("name")->ToString(), QStringLiteral("lower"));
    // GetAttribute matches case exactly: "NAME" finds neither "Name" nor "name".
    EXPECT_FALSE(e.GetAttribute("NAME").has_value());
    EXPECT_FALSE(e.GetAttribute("Other").has_value());
}

TEST(XmlNodes, NodesKeepTheDocumentAlive)
{
    // Declared outside the block so that they outlive the document they come from.
    XmlElement element;
    XmlNode comment;
    {
        XmlDocument document = XmlDocument::Create();
        ASSERT_TRUE(document.LoadFromBytes("<S Name=\"kept\"><!--c--><C V=\"child\"/></S>").ok);
        // An element and a comment are taken from the first load; they are checked again after the
        // document is gone.
        element = document.GetFirstChild().QueryElement();
        comment = element.GetFirstChild();
        // Loading other content into the same document leaves the old nodes intact.
        ASSERT_TRUE(document.LoadFromBytes("<T Name=\"new\"/>").ok);
        EXPECT_EQ(document.GetFirstChild().QueryElement().GetAttribute("Name")->ToString(), QStringLiteral("new"));
        // Assigning a null document drops this handle to the loaded content.
        document = XmlDocument(); // the document is gone
    }
    // The element, its comment child and the comment's sibling still answer from the first tree.
    EXPECT_EQ(element.GetAttribute("Name")->ToString(), QStringLiteral("kept"));
    EXPECT_EQ(comment.GetNodeType(), XmlNodeType::Comment);
    EXPECT_EQ(comment.GetNextSibling().QueryElement().GetAttribute("V")->ToString(), QStringLiteral("child"));
    // The comment's sibling is the last child of S.
    EXPECT_TRUE(comment.GetNextSibling().GetNextSibling().IsNull());
}

TEST(XmlNodes, NullNodesAnswerNothing)
{
    // A default-constructed node. Every query below returns another null object rather than
    // failing.
    const XmlNode none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(none.GetFirstChild().IsNull());
    EXPECT_TRUE(none.GetNextSibling().IsNull());
    EXPECT_TRUE(none.QueryElement().IsNull());
    EXPECT_TRUE(XmlDocument().GetFirstChild().IsNull());
    // Appending to a null document adds nothing and returns a null node.
    EXPECT_TRUE(XmlDocument().AppendProcessingInstruction(u"xml", u"x").IsNull());
    EXPECT_TRUE(XmlDocument().IsNull());
}

TEST(XmlNodes, FailedLoadEmptiesTheDocument)
{
    XmlDocument document = XmlDocument::Create();
    // A document that has content before the failing load.
    ASSERT_TRUE(document.LoadFromBytes("<S/>").ok);
    // "<S>" is never closed, so this load fails.
    EXPECT_FALSE(document.LoadFromBytes("<S>").ok);
    // The earlier tree is gone after the failed load, not kept.
    EXPECT_TRUE(document.GetFirstChild().IsNull());
    // The document itself stays usable; only its content is emptied.
    EXPECT_FALSE(document.IsNull());
}

// The attributes gathered once per element answer exactly as the element does.
struct GatheredCase
{
    // Also the generated test's name.
    const char *name;
    // Spliced into `<E .../>`, so it must be a valid attribute list.
    QByteArray attributes;
    // Names to look up. Some are absent on purpose, or differ from a present name only in case,
    // length or tail.
    std::vector<const char *> asked;
};

class GatheredAttributes : public ::testing::TestWithParam<GatheredCase>
{
};

TEST_P(GatheredAttributes, SameAnswersAsTheElement)
{
    const XmlElement e = FirstElement("<E " + GetParam().attributes + "/>");
    // Built once from the element, and then asked every name in turn.
    const XmlAttributes gathered(e);
    for (const char *name : GetParam().asked) {
        const auto direct = e.GetAttribute(name);
        const auto fast = gathered.Get(name);
        // ASSERT, so that a presence mismatch stops before the dereference below. The asked name
        // is printed with the failure.
        ASSERT_EQ(fast.has_value(), direct.has_value()) << name;
        // Values are compared only when the element has the attribute; otherwise both answers
        // being empty is enough.
        if (direct) {
            EXPECT_EQ(fast->ToString(), direct->ToString()) << name;
        }
    }
}

// ManyAttributes(60) writes A0="0" to A59="59", each followed by a blank, and then DaySavEvents
// last, for 61 attributes.
QByteArray ManyAttributes(int count)
{
    QByteArray xml;
    for (int i = 0; i < count; ++i)
        xml += "A" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\" ";
    // The name from the SharedHead case comes after all the numbered ones.
    return xml + "DaySavEvents=\"late\"";
}

// SharedHead's DaySavEventZ and DaySavEvents are both 12 characters and share the first eight,
// "DaySavEv". EightBytesExactly pairs an 8-character name with its 7-character prefix.
// MoreThanTheTableHolds asks the first, middle and last numbered names, the trailing DaySavEvents
// and the absent A60.
INSTANTIATE_TEST_SUITE_P(
    Elements, GatheredAttributes,
    ::testing::Values(
        GatheredCase{"ShortNames", "ID=\"1\" UM=\"2\" Name=\"n\"", {"ID", "UM", "Name", "name", "I", "IDs", "Slot"}},
        // Same first eight bytes and length, different tails.
        GatheredCase{"SharedHead", "DaySavEventZ=\"z\" DaySavEvents=\"e\" DaySavCheck=\"c\"",
                     {"DaySavEvents", "DaySavEventZ", "DaySavEventY", "DaySavCheck", "DaySavChecks", "DaySav"}},
        GatheredCase{"EightBytesExactly", "SubNetNo=\"8\" SubNetN=\"7\"", {"SubNetNo", "SubNetN", "SubNetNa", "SubNet"}},
        GatheredCase{"MoreThanTheTableHolds", ManyAttributes(60), {"A0", "A47", "A48", "A59", "DaySavEvents", "A60"}}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(GatheredAttributes, ALiftWithManyOtherAttributesStillReadsItsOwn)
{
    TestStructure s;
    // The lift's own three attributes come after 61 others, so they are found only past all of
    // those.
    s.Load(PultDocument("<DISP Name=\"P\"><STREET Name=\"S\"><HOME Name=\"H\"><LIFT " + ManyAttributes(60)
                        + " Name=\"L\" Access=\"4\" VideoCmd=\" v \"/></HOME></STREET></DISP>"));
    // at(0) throws if the load produced no lift, which also fails the test.
    const CLiftB &lift = *s.root->m_Lifts.at(0);
    EXPECT_EQ(lift.m_Name, QStringLiteral("L"));
    EXPECT_EQ(lift.Access, 4);
    // The value is written " v " and read back without its outer blanks.
    EXPECT_EQ(lift.VideoCmd, QStringLiteral("v"));
}

// Each load code has its own Russian description.
TEST(XmlLoadCodes, DescribedInRussian)
{
    EXPECT_EQ(DescribeXmlLoadCode(XmlLoadCode::FileNotFound), QStringLiteral("файл не найден"));
    EXPECT_EQ(DescribeXmlLoadCode(XmlLoadCode::AccessDenied), QStringLiteral("доступ запрещён"));
    EXPECT_EQ(DescribeXmlLoadCode(XmlLoadCode::NotRegularFile), QStringLiteral("это не обычный файл"));
    EXPECT_EQ(DescribeXmlLoadCode(XmlLoadCode::ParseFailed), QStringLiteral("документ не удалось разобрать"));
    // The function also accepts an integer that matches no code, and answers with an empty string.
    EXPECT_TRUE(DescribeXmlLoadCode(12345).isEmpty());
}

} // namespace
