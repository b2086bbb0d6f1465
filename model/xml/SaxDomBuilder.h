// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/xml/XmlDocument.h"

#include <QByteArrayView>

#include <optional>
#include <string_view>

namespace compact_dom {
class Dom;
}

// Parses a whole document with libxml2's SAX2 interface, as a conforming
// non-validating processor, into `dom`: entities of the internal subset
// replaced, declared attribute defaults supplied, values normalised. Nothing
// outside the bytes is ever read; a document that needs an external entity
// fails. On failure `dom` holds a part of the document and is to be dropped.
XmlLoadResult ParseIntoDom(QByteArrayView bytes, compact_dom::Dom &dom);

// Where the attribute `name` of the element whose start tag begins at
// `element` is written: the first character of its name. Parses the bytes
// again up to that element (an error's path, never a read's). Nothing when
// the element or the attribute is not found there.
std::optional<XmlPosition> FindAttributePosition(QByteArrayView bytes, XmlPosition element, std::string_view name);
