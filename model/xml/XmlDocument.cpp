// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/xml/XmlDocument.h"

#include "model/ResString.h"
#include "model/xml/CompactDom.h"
#include "model/xml/FileReading.h"
#include "model/xml/SaxDomBuilder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <utility>

namespace {

// Compares byte by byte and folds only the Latin letters A to Z on both sides, so "Pult" matches
// "PULT". Any other byte, including every byte of a multi-byte UTF-8 character, must be equal
// exactly. Texts of different lengths never match.
bool AsciiEqualsIgnoringCase(std::string_view text, std::string_view ascii)
{
    // A length mismatch answers at once; it also keeps the loop's indexing of both views within
    // range.
    if (text.size() != ascii.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char expected = ascii[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (expected >= 'A' && expected <= 'Z')
            expected = static_cast<char>(expected - 'A' + 'a');
        if (c != expected)
            return false;
    }
    return true;
}

// Builds a failed result. When no detail is given, the text for the code is used, and it is empty
// for a code that DescribeXmlLoadCode does not know. The position stays zero.
XmlLoadResult Failure(std::int32_t code, QString detail = {})
{
    XmlLoadResult result;
    result.ok = false;
    result.code = code;
    result.detail = detail.isEmpty() ? DescribeXmlLoadCode(code) : std::move(detail);
    return result;
}

// QString::fromUtf8 drops a byte order mark at the start of its input; in a
// name or a value it is a character of the text.
QString Utf8ToString(std::string_view utf8)
{
    // The UTF-8 encoding of U+FEFF. It is kept as a character because QString::fromUtf8 would drop
    // it.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // substr clamps to the text's size, so an input shorter than three bytes compares unequal and
    // falls through to the plain conversion.
    if (utf8.substr(0, kMark.size()) == kMark) {
        // Example: the bytes EF BB BF 61 give the two characters U+FEFF and 'a'. fromUtf8 alone
        // would give just "a".
        QString text(QChar(0xFEFF));
        text += QString::fromUtf8(utf8.data() + kMark.size(), static_cast<qsizetype>(utf8.size() - kMark.size()));
        return text;
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Resolves a node index in the shared content. The caller must have checked that the reference is
// not null and the index is not kNoNode.
const compact_dom::Node &NodeOf(const XmlContentRef &document, std::uint32_t node)
{
    return document->dom.NodeAt(node);
}

// An element's attributes: they lie side by side in one block.
std::span<const compact_dom::Attribute> AttributesOf(const XmlContentRef &document, std::uint32_t node)
{
    // The node must be an element, or at least have no attributes; other node types are not
    // checked here.
    const compact_dom::Node &n = NodeOf(document, node);
    // With no attributes, firstAttribute is not read at all, so an element without attributes
    // never touches the attribute store.
    if (n.AttributeCount() == 0)
        return {};
    return {&document->dom.AttributeAt(n.firstAttribute), n.AttributeCount()};
}

// A view into the content's own storage. It stays valid only while some reference keeps that
// content alive.
std::string_view ValueOf(const compact_dom::Attribute &a)
{
    return {a.value, a.length};
}

} // namespace

// Maps only the load codes listed here to texts. Zero and any other value, such as a parser's own
// code, give an empty string.
QString DescribeXmlLoadCode(std::int32_t code)
{
    switch (code) {
    case XmlLoadCode::ParseFailed:
        return LoadResString(TextId::XmlLoadParseFailed);
    case XmlLoadCode::FileNotFound:
        return LoadResString(TextId::XmlLoadFileNotFound);
    case XmlLoadCode::PathNotFound:
        return LoadResString(TextId::XmlLoadPathNotFound);
    case XmlLoadCode::AccessDenied:
        return LoadResString(TextId::XmlLoadAccessDenied);
    case XmlLoadCode::OutOfMemory:
        return LoadResString(TextId::XmlLoadOutOfMemory);
    case XmlLoadCode::ReadFault:
        return LoadResString(TextId::XmlLoadReadFault);
    case XmlLoadCode::FileTooLarge:
        return LoadResString(TextId::XmlLoadFileTooLarge);
    case XmlLoadCode::NotRegularFile:
        return LoadResString(TextId::XmlLoadNotRegularFile);
    case XmlLoadCode::NameTooLong:
        return LoadResString(TextId::XmlLoadNameTooLong);
    case XmlLoadCode::SymlinkLoop:
        return LoadResString(TextId::XmlLoadSymlinkLoop);
    default:
        return {};
    }
}

// --- XmlContentRef -------------------------------------------------------------

XmlContentRef::XmlContentRef(XmlDocumentData *data)
    : m_Data(data)
{
    // A null pointer gives an empty reference that counts nothing.
    if (m_Data)
        ++m_Data->references;
}

// Delegates to the pointer constructor, so a copy adds one to the count exactly as a fresh
// reference does.
XmlContentRef::XmlContentRef(const XmlContentRef &other)
    : XmlContentRef(other.m_Data)
{
}

// The source is left null, so its destructor does not decrement the count that has just been taken
// over.
XmlContentRef::XmlContentRef(XmlContentRef &&other) noexcept
    : m_Data(std::exchange(other.m_Data, nullptr))
{
}

// The parameter is a copy or a moved value. After the swap, its destructor releases the old
// content. Self-assignment works, because the copy holds its own count.
XmlContentRef &XmlContentRef::operator=(XmlContentRef other) noexcept
{
    std::swap(m_Data, other.m_Data);
    return *this;
}

XmlContentRef::~XmlContentRef()
{
    // The content is deleted only when the last reference to it goes. Nodes taken from a document
    // therefore outlive reloads.
    if (m_Data && --m_Data->references == 0)
        delete m_Data;
}

// --- XmlNode -----------------------------------------------------------------

XmlNode::XmlNode(XmlContentRef document, std::uint32_t node)
    : m_Document(node != kNoNode ? std::move(document) : XmlContentRef())
    , m_Node(node)
{
}

XmlNodeType XmlNode::GetNodeType() const
{
    // A null node reports Other rather than reading the store.
    return IsNull() ? XmlNodeType::Other : NodeOf(m_Document, m_Node).Type();
}

QString XmlNode::GetNodeName() const
{
    // A null node has an empty name.
    if (IsNull())
        return {};
    const compact_dom::Node &node = NodeOf(m_Document, m_Node);
    switch (node.Type()) {
    // Only elements and processing instructions have a stored name. The other kinds get the fixed
    // DOM names, and a document type gets an empty string.
    case XmlNodeType::Element:
    case XmlNodeType::ProcessingInstruction: {
        const compact_dom::Name &name = m_Document->dom.NameAt(node.name);
        return Utf8ToString(std::string_view(name.text, name.length));
    }
    case XmlNodeType::Text:
        return QStringLiteral("#text");
    case XmlNodeType::CData:
        return QStringLiteral("#cdata-section");
    case XmlNodeType::Comment:
        return QStringLiteral("#comment");
    case XmlNodeType::Document:
        return QStringLiteral("#document");
    default:
        return {};
    }
}

bool XmlNode::HasName(std::string_view asciiName) const
{
    // A null node never matches.
    if (IsNull())
        return false;
    const compact_dom::Node &node = NodeOf(m_Document, m_Node);
    // Nodes without a stored name, such as text or comments, never match any name, not even an
    // empty one.
    if (node.name == compact_dom::kNone)
        return false;
    const compact_dom::Name &name = m_Document->dom.NameAt(node.name);
    // Comparing the raw UTF-8 bytes avoids converting to QString for each test.
    return AsciiEqualsIgnoringCase(std::string_view(name.text, name.length), asciiName);
}

// A node without children has firstChild equal to kNone. The private constructor then turns the
// result into a null node and drops the document reference.
XmlNode XmlNode::GetFirstChild() const
{
    if (IsNull())
        return {};
    // The child shares this node's document reference, so one count covers them both.
    return XmlNode(m_Document, NodeOf(m_Document, m_Node).firstChild);
}

XmlNode XmlNode::GetNextSibling() const
{
    if (IsNull())
        return {};
    return XmlNode(m_Document, NodeOf(m_Document, m_Node).nextSibling);
}

// Uses GetNodeType, so a null node gives a null element without any separate check.
XmlElement XmlNode::QueryElement() const
{
    if (GetNodeType() != XmlNodeType::Element)
        return {};
    // The same index and the same content, seen through the element interface.
    return XmlElement(m_Document, m_Node);
}

// Nodes that were built rather than parsed keep zero line and column. So do nodes that the parser
// did not place.
XmlPosition XmlNode::GetPosition() const
{
    if (IsNull())
        return {};
    const compact_dom::Node &node = NodeOf(m_Document, m_Node);
    // Returns the stored pair as it is; it is never computed on request.
    return {node.line, node.column};
}

// --- XmlElement, XmlAttributeText ----------------------------------------------

void XmlElement::VisitAttributes(AttributeVisitor visit, void *visitor) const
{
    // A null element visits nothing.
    if (IsNull())
        return;
    // The visitor is called in store order. The name is passed as a pointer to the start of the
    // stored name.
    for (const compact_dom::Attribute &a : AttributesOf(m_Document, m_Node))
        visit(visitor, m_Document->dom.NameAt(a.name).text, XmlAttributeText(ValueOf(a)));
}

bool XmlElement::SameAttributes(const XmlElement &other) const
{
    // Two null elements count as equal. A null element and a non-null one never do.
    if (IsNull() || other.IsNull())
        return IsNull() && other.IsNull();
    // The two elements may come from different documents, so each side reads its own content.
    const auto mine = AttributesOf(m_Document, m_Node);
    const auto theirs = AttributesOf(other.m_Document, other.m_Node);
    // Different counts can never match, so this is settled before any value is read.
    if (mine.size() != theirs.size())
        return false;
    // Pairs are compared by position, so the same attributes in another order compare unequal.
    // Values are checked before names.
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (ValueOf(mine[i]) != ValueOf(theirs[i]))
            return false;
        const compact_dom::Name &a = m_Document->dom.NameAt(mine[i].name);
        const compact_dom::Name &b = other.m_Document->dom.NameAt(theirs[i].name);
        // Names are compared as exact bytes, with case mattering.
        if (std::string_view(a.text, a.length) != std::string_view(b.text, b.length))
            return false;
    }
    return true;
}

// A linear scan with an exact, case-sensitive byte comparison. It returns the first attribute
// whose name matches.
std::optional<XmlAttributeText> XmlElement::GetAttribute(std::string_view name) const
{
    // A null element has no attributes.
    if (IsNull())
        return std::nullopt;
    for (const compact_dom::Attribute &a : AttributesOf(m_Document, m_Node)) {
        const compact_dom::Name &n = m_Document->dom.NameAt(a.name);
        if (std::string_view(n.text, n.length) == name)
            return XmlAttributeText(ValueOf(a));
    }
    return std::nullopt;
}

namespace {

// Packs up to the first eight bytes of the name into an integer, leaving the rest as zeros.
// Example: "id" fills two bytes and leaves six zero bytes. Equal names of equal length always give
// equal heads.
std::uint64_t NameHead(const char *name, std::size_t length)
{
    std::uint64_t head = 0;
    // Copies only min(length, 8) bytes, so a short name is never read past its end.
    std::memcpy(&head, name, std::min<std::size_t>(length, 8));
    return head;
}

// Mixes head and length, multiplies, and keeps the top six bits of the product. That gives a shift
// from 0 to 63, so each name sets exactly one bit of a 64-bit mask.
std::uint64_t PresenceBit(std::uint64_t head, std::size_t length)
{
    // Names that differ can share a bit. A set bit therefore only says "maybe", while a clear bit
    // says "absent" for certain.
    return std::uint64_t(1) << (((head ^ length) * 0x9E3779B97F4A7C15ull) >> 58);
}

} // namespace

// Keeps a reference to the element. The caller's element must outlive this object, because the
// overflow path reads it again.
XmlAttributes::XmlAttributes(const XmlElement &element)
    : m_Element(element)
{
    // A null element leaves the count at zero and the mask empty, so every Get answers nothing.
    if (element.IsNull())
        return;
    const std::span<const compact_dom::Attribute> attributes = AttributesOf(element.m_Document, element.m_Node);
    // With more than 48 attributes nothing is gathered. Every Get then falls back to the element's
    // linear scan, and the mask is never consulted.
    if (attributes.size() > kCapacity) {
        m_Overflow = true;
        return;
    }
    for (const compact_dom::Attribute &a : attributes) {
        const compact_dom::Name &name = element.m_Document->dom.NameAt(a.name);
        const std::uint64_t head = NameHead(name.text, name.length);
        // Each gathered name adds its bit. Get computes the same bit the same way, so a name that
        // is present is never rejected by the mask.
        m_Present |= PresenceBit(head, name.length);
        // The stored name pointer and value view point into the content. They stay valid as long
        // as the element holds its reference.
        m_Entries[m_Count++] = {head, name.length, name.text, ValueOf(a)};
    }
}

// The lookup is case-sensitive and byte-exact, the same as the element's GetAttribute.
std::optional<XmlAttributeText> XmlAttributes::Get(std::string_view name) const
{
    if (m_Overflow)
        return m_Element.GetAttribute(name);
    const std::uint64_t head = NameHead(name.data(), name.size());
    // A clear bit proves that no gathered name has this head and length, so the scan is skipped.
    if (!(m_Present & PresenceBit(head, name.size())))
        return std::nullopt;
    for (int i = 0; i < m_Count; ++i) {
        const Entry &e = m_Entries[i];
        // Equal heads and lengths settle names of up to eight bytes. Longer names also compare the
        // bytes from offset 8 onwards. Example: for a 13-byte name, bytes 8 to 12 are compared.
        if (e.head == head && e.length == name.size()
            && (e.length <= 8 || std::memcmp(e.name + 8, name.data() + 8, e.length - 8) == 0))
            return XmlAttributeText(e.value);
    }
    return std::nullopt;
}

QString XmlAttributeText::ToString() const
{
    // Decodes on request and keeps a leading byte order mark as a character.
    return Utf8ToString(m_Utf8);
}

std::optional<std::string_view> XmlAttributeText::PlainAscii() const
{
    // Any byte of 0x80 or above means a multi-byte UTF-8 character. The value is then not offered
    // as ASCII.
    for (const char c : m_Utf8) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    }
    // An empty value passes and yields an empty view, not nothing.
    return m_Utf8;
}

// --- XmlDocument ---------------------------------------------------------------

XmlDocument XmlDocument::Create()
{
    // Unlike a default-constructed document, this one has content, so IsNull is false and children
    // can be appended.
    XmlDocument document;
    document.m_Data = XmlContentRef(new XmlDocumentData);
    return document;
}

XmlNode XmlDocument::AppendProcessingInstruction(QStringView target, QStringView)
{
    // A null document has no store to append to.
    if (!m_Data)
        return {};
    compact_dom::Dom &dom = m_Data->dom;
    // Appended after the children there are; only a new document is given one.
    std::uint32_t last = compact_dom::kNone;
    // Walks the document's children to the last one, so each append costs time in proportion to
    // the number of children there are.
    for (std::uint32_t n = dom.NodeAt(compact_dom::Dom::kDocument).firstChild; n != compact_dom::kNone;
         n = dom.NodeAt(n).nextSibling)
        last = n;
    // The processing instruction has no line or column. Only its target is stored as a name.
    const std::uint32_t pi = dom.AddNode(XmlNodeType::ProcessingInstruction);
    const QByteArray name = target.toUtf8();
    dom.NodeAt(pi).name = dom.AddName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    // An empty document takes the new node as its first child. Otherwise it is linked after the
    // last child found.
    if (last == compact_dom::kNone)
        dom.NodeAt(compact_dom::Dom::kDocument).firstChild = pi;
    else
        dom.NodeAt(last).nextSibling = pi;
    // The returned node shares the document's content reference.
    return XmlNode(m_Data, pi);
}

// A failed read and a failed parse both leave the document non-null but empty.
XmlLoadResult XmlDocument::Load(const QString &path)
{
    FileReadResult file;
    try {
        // The size limit is passed to the read, so files over kMaxFileSize are refused with a code
        // instead of being read.
        file = ReadRegularFile(path, kMaxFileSize);
    } catch (const std::bad_alloc &) {
        // Reading a large file into memory can fail on its own.
        file.code = XmlLoadCode::OutOfMemory;
    }
    // On a read failure the content is replaced as well, so the document never keeps what it held
    // before a failed load.
    if (file.code != 0) {
        m_Data = XmlContentRef(new XmlDocumentData);
        return Failure(file.code);
    }
    // The bytes are moved on, so the file's buffer is not copied.
    return LoadFromBytes(std::move(file.bytes));
}

XmlLoadResult XmlDocument::LoadFromBytes(QByteArray bytes)
{
    // The content is built aside and only kept when it parsed: a failed load
    // leaves the document empty.
    try {
        // The old content is released before parsing, so a failure returns with empty content.
        // Nodes taken earlier still hold the old content through their own references.
        m_Data = XmlContentRef(new XmlDocumentData);
        // A separate content is filled, so a partly built tree never becomes the document's
        // content.
        XmlContentRef content(new XmlDocumentData);
        // The parse reads from the bytes, which stay alive in this frame until it returns.
        XmlLoadResult result = ParseIntoDom(bytes, content->dom);
        // On failure the partial content is dropped when its last reference goes at the end of
        // this scope.
        if (!result.ok)
            return result;
        // Only a complete parse replaces the empty content.
        m_Data = std::move(content);
        return result;
    } catch (const std::bad_alloc &) {
        // Any allocation failure during either step is reported as OutOfMemory with its default
        // description.
        return Failure(XmlLoadCode::OutOfMemory);
    }
}

// Returns the first top-level node, which may be a processing instruction rather than the root
// element.
XmlNode XmlDocument::GetFirstChild() const
{
    // A default-constructed or moved-from document has no content and gives a null node.
    if (!m_Data)
        return {};
    // An empty document gives kNone here, which the node constructor turns into a null node.
    return XmlNode(m_Data, m_Data->dom.NodeAt(compact_dom::Dom::kDocument).firstChild);
}

// A null document reports all zeros.
XmlDocument::Footprint XmlDocument::GetFootprint() const
{
    if (!m_Data)
        return {};
    // Copies the counts field by field from the store's own measure.
    const compact_dom::Dom::Footprint f = m_Data->dom.Measure();
    return {f.nodes, f.attributes, f.names, f.valueBytes, f.bytesReserved};
}
