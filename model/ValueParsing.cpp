// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ValueParsing.h"

#include "model/WideSpace.h"

#include <limits>

namespace {

// Presents a byte string through the size()/at() interface that ParseBounded reads. The unsigned
// char cast keeps bytes above 127 as code units from 128 to 255 rather than negative values.
struct AsciiText
{
    std::string_view s;
    qsizetype size() const { return static_cast<qsizetype>(s.size()); }
    char16_t at(qsizetype i) const { return static_cast<unsigned char>(s[static_cast<std::size_t>(i)]); }
};

// The same interface over UTF-16 text, one code unit per position.
struct WideText
{
    QStringView s;
    qsizetype size() const { return s.size(); }
    char16_t at(qsizetype i) const { return s[i].unicode(); }
};

// Shared parser for both text kinds. It checks the bounds itself so that one body can serve every
// 32-bit target.
template <typename Text>
std::optional<std::int64_t> ParseBounded(const Text &text, std::int64_t min, std::int64_t max, bool *overflow)
{
    if (overflow)
        *overflow = false;
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Blanks at both ends are skipped by IsWideSpace, and then only one sign and the digits may
    // remain. So " -12 " parses, while "1 2", "12a" and "--1" do not.
    while (begin < end && IsWideSpace(text.at(begin)))
        ++begin;
    while (end > begin && IsWideSpace(text.at(end - 1)))
        --end;
    bool negative = false;
    if (begin < end && (text.at(begin) == u'+' || text.at(begin) == u'-')) {
        negative = text.at(begin) == u'-';
        ++begin;
    }
    // Empty text, blank-only text and a lone sign all give nothing, with overflow left false.
    if (begin == end)
        return std::nullopt;
    std::int64_t value = 0;
    bool tooBig = false;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Accumulation stops once the value passes 2^40, far beyond any 32-bit bound, so the int64
        // never overflows. The remaining digits are still checked, so "99999999999999999999x"
        // counts as a non-number and not as an overflow.
        if (!tooBig) {
            value = value * 10 + (c - u'0');
            tooBig = value > (std::int64_t(1) << 40);
        }
    }
    if (negative)
        value = -value;
    // Overflow is reported only for well-formed numbers outside [min, max]. Examples are
    // "2147483648" for ParseInt32, and "-1" or "4294967296" for ParseUInt32.
    if (tooBig || value < min || value > max) {
        if (overflow)
            *overflow = true;
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ParseInt32(QStringView text, bool *overflow)
{
    const auto v = ParseBounded(WideText{text}, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max(), overflow);
    if (!v)
        return std::nullopt;
    // The range check has already confined the value to int32, so the cast keeps it unchanged.
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int32_t> ParseInt32(std::string_view ascii, bool *overflow)
{
    const auto v = ParseBounded(AsciiText{ascii}, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max(), overflow);
    if (!v)
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::uint32_t> ParseUInt32(QStringView text, bool *overflow)
{
    // The bounds are 0 and 4294967295, which both fit the int64 the parser works in.
    const auto v = ParseBounded(WideText{text}, 0, std::numeric_limits<std::uint32_t>::max(), overflow);
    if (!v)
        return std::nullopt;
    return static_cast<std::uint32_t>(*v);
}

int ScanIntegers(QStringView text, char16_t separator, std::int32_t *out, int count)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (int read = 0; read < count; ++read) {
        if (read > 0) {
            // The separator must directly follow the previous number's last digit. With ',' the
            // text "1, 2" reads two numbers, but "1 ,2" reads only 1.
            if (i >= n || text[i].unicode() != separator)
                return read;
            ++i;
        }
        // scanf's %d skips the C locale's white space.
        while (i < n && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
            ++i;
        bool negative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negative = text[i] == u'-';
            ++i;
        }
        // A sign with no digit after it ends the scan and stores nothing; "5,-x" returns 1.
        if (i >= n || text[i] < u'0' || text[i] > u'9')
            return read;
        // Digits beyond the range wrap around, as the C runtime's conversion did.
        std::uint32_t value = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value = value * 10u + static_cast<std::uint32_t>(text[i].unicode() - u'0');
            ++i;
        }
        // The negation is done in unsigned arithmetic and then converted, which wraps modulo 2^32.
        // So "4294967295" stores -1, and "-4294967295" stores 1.
        out[read] = static_cast<std::int32_t>(negative ? 0u - value : value);
    }
    return count;
}
