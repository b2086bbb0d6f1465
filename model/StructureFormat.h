// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resources/strings/TextId.h"

#include <span>
#include <string_view>

// What each element of the structure file carries, as the readers read it:
// its attributes with their value kinds, and the child elements it reads.
// The schema writer is built from this table, and a test reads a file for
// every attribute described here to hold it to the readers.

enum class AttributeKind {
    Text,          // trimmed
    UntrimmedText, // exactly as written
    Integer,       // 32-bit signed, decimal
    Unsigned,      // 32-bit unsigned, decimal
    Flag,          // an integer; not 0 is true
    Guid,          // 32 hexadecimal digits; anything else reads as zero
    Point,         // "%d,%d"
    Rect,          // "%d,%d,%d,%d"
    Colour,        // "%d,%d,%d"
    Time,          // "%H:%M:%S"
};

// Whether a value of this kind that does not convert stops the read.
constexpr bool KindCanFail(AttributeKind kind)
{
    return kind == AttributeKind::Integer || kind == AttributeKind::Unsigned || kind == AttributeKind::Flag;
}

struct AttributeFormat
{
    std::string_view name;
    AttributeKind kind;
    TextId doc;
};

struct ElementFormat
{
    std::string_view key;  // unique: the element name, or "GROUP/LIFT" for the one read differently there
    std::string_view name; // as the file writes it (read without regard to Latin case)
    TextId doc;
    std::span<const AttributeFormat> attributes; // IdDB included where it is read
    std::span<const std::string_view> children; // keys of the child elements read
};

// Every element class, the document element first.
std::span<const ElementFormat> StructureFormat();
// The entry with this key; null when there is none.
const ElementFormat *FindElementFormat(std::string_view key);
