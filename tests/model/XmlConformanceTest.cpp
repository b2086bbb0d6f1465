// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader against the W3C XML conformance suite: the XML 1.0 tests that
// need no external entity, kept in xmlconf/ beside this file (its README says
// which and why). A document the suite calls not well-formed must be refused,
// any other one read.

#include "model/xml/XmlDocument.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

struct SuiteTest
{
    QString id;
    QString type; // not-wf, valid, invalid, error
    QString path;
};

QString SuiteDirectory()
{
    return QStringLiteral(KORVIX_XMLCONF_DIR);
}

// The tests of the index, each with its file: xml:base values nest.
std::vector<SuiteTest> SelectedTests()
{
    QFile index(SuiteDirectory() + QStringLiteral("/index.xml"));
    if (!index.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << index.fileName().toStdString();
        return {};
    }
    QXmlStreamReader reader(&index);
    std::vector<QString> bases{SuiteDirectory() + QStringLiteral("/tests/")};
    std::vector<SuiteTest> tests;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"TESTCASES") {
            bases.push_back(bases.back() + reader.attributes().value(QLatin1StringView("xml:base")).toString());
        } else if (reader.isEndElement() && reader.name() == u"TESTCASES") {
            bases.pop_back();
        } else if (reader.isStartElement() && reader.name() == u"TEST") {
            const QXmlStreamAttributes a = reader.attributes();
            tests.push_back({a.value(QLatin1StringView("ID")).toString(), a.value(QLatin1StringView("TYPE")).toString(),
                             bases.back() + a.value(QLatin1StringView("URI")).toString()});
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return tests;
}

class XmlConformance : public ::testing::Test
{
protected:
    // Reads every test of the given types; returns the ids whose verdict is wrong.
    static std::vector<QString> Misjudged(bool wellFormed, int &count)
    {
        std::vector<QString> wrong;
        count = 0;
        for (const SuiteTest &test : SelectedTests()) {
            if ((test.type == u"not-wf") == wellFormed || test.type == u"error")
                continue;
            ++count;
            QFile file(test.path);
            if (!file.open(QIODevice::ReadOnly)) {
                wrong.push_back(test.id + QStringLiteral(" (file missing)"));
                continue;
            }
            XmlDocument document = XmlDocument::Create();
            const XmlLoadResult result = document.LoadFromBytes(file.readAll());
            if (result.ok != wellFormed)
                wrong.push_back(test.id + QStringLiteral(": ") + (result.ok ? QStringLiteral("read") : result.detail));
        }
        return wrong;
    }
};

std::string Listed(const std::vector<QString> &ids)
{
    std::string text;
    for (const QString &id : ids)
        text += "\n  " + id.toStdString();
    return text;
}

TEST_F(XmlConformance, NotWellFormedDocumentsAreRefused)
{
    int count = 0;
    const std::vector<QString> wrong = Misjudged(false, count);
    std::printf("not well-formed: %d of %d refused\n", count - int(wrong.size()), count);
    EXPECT_GT(count, 900);
    EXPECT_TRUE(wrong.empty()) << "read although not well-formed:" << Listed(wrong);
}

TEST_F(XmlConformance, WellFormedDocumentsAreRead)
{
    int count = 0;
    const std::vector<QString> wrong = Misjudged(true, count);
    std::printf("well-formed: %d of %d read\n", count - int(wrong.size()), count);
    EXPECT_GT(count, 700);
    EXPECT_TRUE(wrong.empty()) << "refused although well-formed:" << Listed(wrong);
}

} // namespace
