// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/AttributeReading.h"

#include "model/ErrorCodes.h"
#include "model/ErrorXML.h"
#include "model/ValueParsing.h"
#include "model/WideSpace.h"

namespace {

[[noreturn]] void ThrowReadError(std::int32_t code, QStringView elementName, const char *attributeName)
{
    // The element and attribute names are passed only so that the message can name where the read
    // failed.
    throw ErrorXML(TextId::ReadFailed, code, elementName, QString::fromLatin1(attributeName));
}

// The value as a 32-bit integer, read without building a string when it is
// plain ASCII.
std::optional<std::int32_t> ParseIntValue(const XmlAttributeText &value, bool *overflow)
{
    // PlainAscii gives a value only for plain ASCII text. The parse then works on it directly;
    // other text is first turned into a QString.
    if (const auto ascii = value.PlainAscii())
        return ParseInt32(*ascii, overflow);
    return ParseInt32(value.ToString(), overflow);
}

std::int32_t ConvertInt(const XmlAttributeText &value, QStringView elementName, const char *attributeName)
{
    bool overflow = false;
    const std::optional<std::int32_t> number = ParseIntValue(value, &overflow);
    // ParseIntValue sets overflow when the text is a number out of range. ThrowIntReadError does
    // not return, so the dereference below is reached only with a value.
    if (!number)
        ThrowIntReadError(overflow, elementName, attributeName);
    return *number;
}

} // namespace

bool CanConvertToInt(const XmlAttributeText &value, bool *overflow)
{
    // The overflow flag is written exactly as ConvertInt would see it. Callers can therefore check
    // a value first and raise the same error later through ThrowIntReadError.
    return ParseIntValue(value, overflow).has_value();
}

void ThrowIntReadError(bool overflow, QStringView elementName, const char *attributeName)
{
    // Overflow and non-numbers get different conversion codes but the same ReadFailed message.
    ThrowReadError(overflow ? ConversionCode::Overflow : ConversionCode::TypeMismatch, elementName, attributeName);
}

AttributeSource::AttributeSource(const XmlElement &element)
    : m_Object(&element)
    , m_Get([](const void *object, const char *name) {
        return static_cast<const XmlElement *>(object)->GetAttribute(name);
    })
{
}

AttributeSource::AttributeSource(const XmlAttributes &attributes)
    : m_Object(&attributes)
    , m_Get([](const void *object, const char *name) { return static_cast<const XmlAttributes *>(object)->Get(name); })
{
}

QString GetAttrStr(const AttributeSource &element, QStringView elementName, const char *attributeName)
{
    QString value;
    ReadAttr::Str(element, elementName, attributeName, value);
    return value;
}

std::int32_t GetAttrInt(const AttributeSource &element, QStringView elementName, const char *attributeName,
                        std::int32_t defaultValue)
{
    const auto value = element.Get(attributeName);
    // Only a missing attribute gives the default. An attribute that is present but does not
    // convert throws; it does not fall back to the default.
    if (!value)
        return defaultValue;
    return ConvertInt(*value, elementName, attributeName);
}

Point ScanPoint(QStringView text)
{
    std::int32_t v[2] = {0, 0};
    // The array starts at zero, so entries that ScanIntegers does not write stay 0. The same holds
    // for ScanRect, ScanColour and ScanTime.
    ScanIntegers(text, u',', v, 2);
    return {v[0], v[1]};
}

Rect ScanRect(QStringView text)
{
    std::int32_t v[4] = {0, 0, 0, 0};
    ScanIntegers(text, u',', v, 4);
    return {v[0], v[1], v[2], v[3]};
}

Colour ScanColour(QStringView text)
{
    std::int32_t v[3] = {0, 0, 0};
    ScanIntegers(text, u',', v, 3);
    // The casts keep the low 8 bits: 300 gives 44 and -1 gives 255.
    return MakeColour(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                      static_cast<std::uint8_t>(v[2]));
}

DateTimeValue ScanTime(QStringView text)
{
    std::int32_t v[3] = {0, 0, 0};
    // The text is trimmed before scanning, and the parts are split at ':' instead of ','.
    ScanIntegers(TrimWide(text), u':', v, 3);
    return DateTimeValue::TimeOn1990(v[0], v[1], v[2]);
}

namespace ReadAttr {

bool Str(const AttributeSource &element, QStringView, const char *attributeName, QString &member, Trim trim)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    // Trimming happens unless the caller passes Trim::No. The element name is unused because a
    // string read cannot fail.
    member = trim == Trim::Yes ? TrimWide(value->ToString()) : value->ToString();
    return true;
}

bool Int(const AttributeSource &element, QStringView elementName, const char *attributeName, std::int32_t &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    member = ConvertInt(*value, elementName, attributeName);
    return true;
}

bool UInt(const AttributeSource &element, QStringView elementName, const char *attributeName, std::uint32_t &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    bool overflow = false;
    // Unlike Int, this always builds a QString and uses the unsigned parser, so a value such as
    // 4000000000 fits here but would overflow in Int.
    const auto number = ParseUInt32(value->ToString(), &overflow);
    if (!number)
        ThrowIntReadError(overflow, elementName, attributeName);
    member = *number;
    return true;
}

bool Flag(const AttributeSource &element, QStringView elementName, const char *attributeName, bool &member)
{
    std::int32_t number = 0;
    if (!Int(element, elementName, attributeName, number))
        return false;
    // Any nonzero number, including a negative one, reads as true. A non-number throws through
    // Int.
    member = number != 0;
    return true;
}

bool GuidValue(const AttributeSource &element, QStringView, const char *attributeName, Guid &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    // No read error is raised here: the member takes whatever TextToGuid returns for the text.
    // ASCII text skips building a QString.
    if (const auto ascii = value->PlainAscii())
        member = TextToGuid(*ascii);
    else
        member = TextToGuid(value->ToString());
    return true;
}

bool PointValue(const AttributeSource &element, QStringView, const char *attributeName, Point &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    member = ScanPoint(value->ToString());
    return true;
}

bool SizeValue(const AttributeSource &element, QStringView, const char *attributeName, Size &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    const Point p = ScanPoint(value->ToString());
    // A size is written like a point, and its two parts are the point's x and y.
    member = {p.x, p.y};
    return true;
}

bool RectValue(const AttributeSource &element, QStringView, const char *attributeName, Rect &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    member = ScanRect(value->ToString());
    return true;
}

bool ColourValue(const AttributeSource &element, QStringView, const char *attributeName, Colour &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    member = ScanColour(value->ToString());
    return true;
}

bool TimeValue(const AttributeSource &element, QStringView, const char *attributeName, DateTimeValue &member)
{
    const auto value = element.Get(attributeName);
    if (!value)
        return false;
    member = ScanTime(value->ToString());
    return true;
}

} // namespace ReadAttr
