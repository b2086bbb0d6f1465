// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// File names as bytes: whatever the bytes, the name decoded from them turns
// back into the same bytes (so the file opens), and is shown as UTF-8
// decoding shows it.

#include "model/xml/FileReading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase
{
    const char *name;
    QByteArray bytes;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FileNames, RoundTripAndShowAsTheLocale)
{
    const QByteArray &bytes = GetParam().bytes;
    const QString name = FileNameFromBytes(bytes);
    EXPECT_EQ(FileNameToBytes(name), bytes);
    EXPECT_EQ(ShownFileName(name), QString::fromLocal8Bit(bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, FileNames,
    ::testing::Values(NameCase{"Ascii", "/tmp/a.xml"},
                      NameCase{"Utf8Cyrillic", "/tmp/\xD0\xA1\xD1\x82\xD1\x80.xml"},
                      NameCase{"Windows1251", "/tmp/\xD1\xF2\xF0\xF3\xEA\xF2\xF3\xF0\xE0.xml"},
                      NameCase{"Mixed", "\xD0\xA1-\xD1\xF2-\xD0\xA1"},
                      NameCase{"Overlong", "a\xC0\xAF" "b"},
                      NameCase{"EncodedSurrogate", "a\xED\xA0\x80" "b"},
                      NameCase{"Supplementary", "a\xF0\x9F\x98\x80" "b"}, // a real pair stays a pair
                      NameCase{"CutShort", "a\xE2\x82"},
                      NameCase{"AboveUnicode", "\xF4\x90\x80\x80"}),
    [](const ::testing::TestParamInfo<NameCase> &p) { return std::string(p.param.name); });

// A decoded name that holds such a surrogate of its own (a low surrogate
// within a real pair) is not taken for a kept byte.
TEST(FileNames, PairsAreNotKeptBytes)
{
    const QString pair = QString::fromUtf8("\xF0\x90\x82\x80"); // U+10080: D800 DC80
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(FileNameToBytes(pair), QByteArray("\xF0\x90\x82\x80"));
    EXPECT_EQ(ShownFileName(pair), pair);
}

} // namespace
