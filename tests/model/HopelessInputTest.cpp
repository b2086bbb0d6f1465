// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A file whose first bytes cannot begin an XML document in any encoding is
// refused on those bytes: a gigabyte of zeros is not read for that.

#include "model/xml/EncodingPrescan.h"
#include "model/xml/FileReading.h"
#include "model/xml/XmlDocument.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/StructureText.h"
#include "tests/support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

struct FirstBytes
{
    const char *name;
    QByteArray bytes;
    bool canBegin;
    friend void PrintTo(const FirstBytes &c, std::ostream *os) { *os << c.name; }
};

class HopelessStart : public ::testing::TestWithParam<FirstBytes>
{
};

TEST_P(HopelessStart, JudgedByTheFirstBytes)
{
    EXPECT_EQ(CanBeginXmlDocument(GetParam().bytes), GetParam().canBegin);
}

QByteArray Bytes(std::initializer_list<unsigned char> list)
{
    QByteArray bytes;
    for (unsigned char b : list)
        bytes.append(static_cast<char>(b));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, HopelessStart,
    ::testing::Values(
        FirstBytes{"Declaration", "<?xml version", true}, FirstBytes{"Element", "<PULT>", true},
        FirstBytes{"WhiteSpaceFirst", " \r\n\t<PULT>", true},
        FirstBytes{"Utf8Mark", Bytes({0xEF, 0xBB, 0xBF, 0x00}), true},
        FirstBytes{"Utf16LeMark", Bytes({0xFF, 0xFE, 0x00, 0x00, 0x3C, 0x00}), true},
        FirstBytes{"Utf16BeMark", Bytes({0xFE, 0xFF, 0x00, 0x3C}), true},
        FirstBytes{"Utf16LeNoMark", Bytes({0x3C, 0x00, 0x3F, 0x00}), true},
        FirstBytes{"Utf16BeNoMark", Bytes({0x00, 0x3C, 0x00, 0x3F}), true},
        FirstBytes{"Utf16BeSpace", Bytes({0x00, 0x20, 0x00, 0x3C}), true},
        FirstBytes{"Utf32BeMark", Bytes({0x00, 0x00, 0xFE, 0xFF}), true},
        FirstBytes{"Utf32BeNoMark", Bytes({0x00, 0x00, 0x00, 0x3C}), true},
        FirstBytes{"Utf32Unusual2143", Bytes({0x00, 0x00, 0x3C, 0x00}), true},
        FirstBytes{"Utf32Unusual3412", Bytes({0x00, 0x3C, 0x00, 0x00}), true},
        FirstBytes{"Ebcdic", Bytes({0x4C, 0x6F, 0xA7, 0x94}), true},
        FirstBytes{"TooShortToJudge", Bytes({0x00, 0x00}), true},
        FirstBytes{"Zeros", Bytes({0x00, 0x00, 0x00, 0x00}), false},
        FirstBytes{"ZipArchive", Bytes({0x50, 0x4B, 0x03, 0x04}), false},
        FirstBytes{"Executable", Bytes({0x7F, 0x45, 0x4C, 0x46}), false},
        FirstBytes{"Text", "PULT", false}, FirstBytes{"Png", Bytes({0x89, 0x50, 0x4E, 0x47}), false}),
    [](const ::testing::TestParamInfo<FirstBytes> &p) { return std::string(p.param.name); });

// A large file of zeros (sparse: nothing is written to the disk) is read only
// as far as its first piece, and the error is the one its whole would give.
TEST(HopelessInput, LargeRunOfZerosIsRefusedOnItsFirstBytes)
{
    TempDir dir;
    const QString small = dir.Write(QStringLiteral("small.xml"), QByteArray(4096, '\0'));
    const QString large = dir.FilePath(QStringLiteral("large.xml"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(900) << 20));
    }
    const FileReadResult read = ReadRegularFile(large, XmlDocument::kMaxFileSize);
    EXPECT_EQ(read.code, 0);
    EXPECT_LE(read.bytes.size(), qsizetype(1) << 16);

    TestStructure s;
    const ErrorXML fromLarge = CaptureErrorXML([&] { s.LoadFile(large); });
    const ErrorXML fromSmall = CaptureErrorXML([&] { s.LoadFile(small); });
    EXPECT_EQ(fromLarge.Code(), XmlLoadCode::ParseFailed);
    EXPECT_FALSE(fromLarge.Detail().isEmpty());
    EXPECT_EQ(fromLarge.Detail(), fromSmall.Detail());
}

// A file that can begin a document is read whole, beyond the first piece.
TEST(HopelessInput, PlausibleStartIsReadWhole)
{
    TempDir dir;
    const QByteArray bytes = "<PULT>" + QByteArray(200000, ' ') + "</PULT>";
    const QString path = dir.Write(QStringLiteral("spaced.xml"), bytes);
    const FileReadResult read = ReadRegularFile(path, XmlDocument::kMaxFileSize);
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.bytes, bytes);
}

} // namespace
