// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ErrorCodes.h"

#include "model/ResString.h"
#include "model/xml/XmlDocument.h"

// Maps the three conversion codes to their resource texts and hands every other code to
// DescribeXmlLoadCode, so one call describes both model and DOM load codes.
QString DescribeModelCode(std::int32_t code)
{
    switch (code) {
    case ConversionCode::TypeMismatch:
        return LoadResString(TextId::ValueNotInteger);
    case ConversionCode::Overflow:
        return LoadResString(TextId::NumberOutOfRange);
    case ConversionCode::NestingTooDeep:
        return LoadResString(TextId::ElementsNestedTooDeep);
    default:
        return DescribeXmlLoadCode(code);
    }
}
