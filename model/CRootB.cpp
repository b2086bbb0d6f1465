// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/CRootB.h"

#include "model/xml/SaxDomBuilder.h"

#include "model/AttributeReading.h"
#include "model/ErrorXML.h"
#include "model/NodeKind.h"
#include "model/ResString.h"
#include "model/StructureMessages.h"

// Loads the console structure from an XML document: LoadXML or LoadXMLFromBytes parses into
// m_XMLDOM, then ReadLoadedDocument calls XMLLoad on the first PULT element, which reads the
// settings, the dispatch points and three item tables; afterwards the children are sorted and the
// labels derived. A document must be made first with NewXMLDOM or CreateXMLDOM, or the loads do
// nothing. Read errors are given a position, a path of Name attributes and, when the source can be
// fetched again, the attribute's place. The item tables are members, not children, so the modified
// flags, clearing and element release handle them separately.
CRootB::CRootB()
    : CNodeTreeB(nullptr)
{
}

CRootB::~CRootB() = default;

NodeKind CRootB::GetKind() const
{
    return NodeKind::Root;
}

std::unique_ptr<CPunctB> CRootB::CreatePunct()
{
    return std::make_unique<CPunctB>(this);
}

std::unique_ptr<CStateB> CRootB::CreateState(std::int32_t number)
{
    return std::make_unique<CStateB>(number, &m_TabState);
}

std::unique_ptr<COutB> CRootB::CreateOut(std::int32_t number)
{
    return std::make_unique<COutB>(number, &m_TabOut);
}

std::unique_ptr<CKeyB> CRootB::CreateKey()
{
    return std::make_unique<CKeyB>(&m_TabKey);
}

bool CRootB::IsModified() const
{
    // The tables are not in m_Children, so the base check would miss them.
    return m_TabState.IsModified() || m_TabOut.IsModified() || m_TabKey.IsModified() || CNodeTreeB::IsModified();
}

void CRootB::ClearModified()
{
    m_TabState.ClearModified();
    m_TabOut.ClearModified();
    m_TabKey.ClearModified();
    CNodeTreeB::ClearModified();
}

void CRootB::ReleaseElements()
{
    // Children's elements are released first, then those of the three tables.
    CNodeTreeB::ReleaseElements();
    m_TabState.ReleaseElements();
    m_TabOut.ReleaseElements();
    m_TabKey.ReleaseElements();
}

void CRootB::ResetLayoutState()
{
}

void CRootB::DeriveLabels()
{
}

void CRootB::XMLLoad(const XmlNode &node)
{
    static constexpr QStringView kElement = u"PULT";
    const XmlElement e = BeginElementLoad(node, kElement);
    const XmlAttributes attrs(e);
    ReadAttr::Str(attrs, kElement, "Name", m_Name);
    ReadAttr::Int(attrs, kElement, "TimeAsk", TimeAsk);
    ReadAttr::Int(attrs, kElement, "TimeDriv", TimeDriv);
    ReadAttr::Int(attrs, kElement, "TimeGGS", TimeGGS);
    ReadAttr::Int(attrs, kElement, "OnLift", OnLift);
    ReadAttr::Int(attrs, kElement, "LockOut", LockOut);
    ReadAttr::Int(attrs, kElement, "OnTimer", OnTimer);
    ReadAttr::TimeValue(attrs, kElement, "Timer", Timer);
    ReadAttr::Int(attrs, kElement, "MaxVisibleRec", MaxVisibleRec);
    ReadAttr::GuidValue(attrs, kElement, "GUID", GUID);
    ReadAttr::Int(attrs, kElement, "IntervSTAT", IntervSTAT);
    ReadAttr::Int(attrs, kElement, "DivIntSTAT", DivIntSTAT);
    ReadAttr::Str(attrs, kElement, "NameLock", NameLock);
    ReadAttr::Int(attrs, kElement, "AvtoOpenNewErr", AvtoOpenNewErr);
    ReadAttr::Int(attrs, kElement, "AvtoCloseNewErr", AvtoCloseNewErr);
    ReadAttr::Int(attrs, kElement, "AdrLift", AdrLift);
    ReadAttr::Int(attrs, kElement, "DisGrad", DisGrad);
    ReadAttr::Int(attrs, kElement, "DisServKey", DisServKey);
    ReadAttr::Flag(attrs, kElement, "EnableGCM", EnableGCM);
    // Any nonzero number enables these, so 2 reads as true.
    EnablePushNotify = GetAttrInt(attrs, kElement, "EnablePushNotify", 0) != 0;
    EnableEmailNotify = GetAttrInt(attrs, kElement, "EnableEmailNotify", 0) != 0;
    ReadAttr::Str(attrs, kElement, "LogPos", LogPos);
    ReadAttr::Str(attrs, kElement, "TabPos", TabPos);
    ReadAttr::Str(attrs, kElement, "TreePos", TreePos);
    ReadAttr::Str(attrs, kElement, "ColLog", ColLog);
    ReadAttr::Str(attrs, kElement, "WindowPos", WindowPos);
    ReadAttr::Int(attrs, kElement, "AlarmAdmin", AlarmAdmin);
    ReadAttr::UInt(attrs, kElement, "CRC", CRC);
    ReadAttr::Int(attrs, kElement, "TypProfil", TypProfil);
    // Assigned from GetAttrInt's return, so an absent attribute yields the given fallback of 0.
    DaySavCheck = GetAttrInt(attrs, kElement, "DaySavCheck", 0);
    DaySavEvents = GetAttrInt(attrs, kElement, "DaySavEvents", 0);
    DaySavVoice = GetAttrInt(attrs, kElement, "DaySavVoice", 0);
    DaySavStat = GetAttrInt(attrs, kElement, "DaySavStat", 0);
    Providers = GetAttrInt(attrs, kElement, "Providers", 0);
    // The fallbacks 8 and 18 match the member initializers, so an absent attribute gives the value
    // of a fresh root.
    FirstTestMove = TimeSpanValue::HoursAndHalf(GetAttrInt(attrs, kElement, "FirstTestMove", 8));
    SecondTestMove = TimeSpanValue::HoursAndHalf(GetAttrInt(attrs, kElement, "SecondTestMove", 18));

    // The console always asks once; the attribute only has to be a number.
    TimeAsk = 1;

    // A repeated point name is reported, but the point is still kept; child elements with other
    // names are skipped.
    SiblingNames names(m_Children);
    ForEachChildElement(e, [&](const XmlNode &child) {
        if (child.HasName("DISP")) {
            std::unique_ptr<CPunctB> punct = CreatePunct();
            punct->XMLLoad(child);
            if (names.Add(punct->m_Name))
                ShowStructureMessage(*this, punct->m_Name + LoadMessageString(TextId::RepeatedPunct), punct.get());
            m_Children.push_back(std::move(punct));
        } else if (child.HasName("TabState")) {
            m_TabState.XMLLoad(child);
        } else if (child.HasName("TabOut")) {
            m_TabOut.XMLLoad(child);
        } else if (child.HasName("TabKey")) {
            m_TabKey.XMLLoad(child);
        }
    });
    // Sorting once at the end gives the order a sort after every child would:
    // nothing looks at the list while the children are read.
    SortLiftsByIdDB(m_Lifts);
    LoadIdDB(attrs);
}

void CRootB::ReleaseXML()
{
    // Nodes drop their elements before the document they belong to is replaced.
    ReleaseElements();
    m_XMLDOM = XmlDocument();
}

void CRootB::ResetStructure()
{
    m_HasPult = false;
    // Lift pointers are cleared before ClearChildren destroys the nodes they point into.
    m_Lifts.clear();
    ResetLayoutState();
    m_TabState.Clear();
    m_TabOut.Clear();
    m_TabKey.Clear();
    // ClearChildren also empties the name, the parent and IdDB.
    ClearChildren();
    // Releasing the DOM last ends in the same state as releasing it first,
    // without building the records of tables that are about to go.
    ReleaseXML();
}

void CRootB::NewXMLDOM()
{
    m_XMLDOM = XmlDocument::Create();
    // A processing instruction that cannot be appended is reported with the out-of-memory load
    // code.
    const XmlNode pi = m_XMLDOM.AppendProcessingInstruction(u"xml", u"version=\"1.0\" encoding=\"windows-1251\"");
    if (pi.IsNull())
        throw ErrorXML(TextId::AppendChildFailed, XmlLoadCode::OutOfMemory);
}

bool CRootB::CreateXMLDOM()
{
    try {
        NewXMLDOM();
    } catch (const ErrorXML &error) {
        // On a root GetRoot yields this object, since its parent is null and its kind is Root.
        if (CRootB *top = GetRoot())
            top->ReportError(error.Message(), error.Code(), error.Detail());
        return false;
    }
    return true;
}

void CRootB::LoadXML(const QString &path)
{
    // Without a document (never made, or released) the call returns without reading and without
    // throwing.
    if (m_XMLDOM.IsNull())
        return;
    ReadLoadedDocument(m_XMLDOM.Load(path));
}

void CRootB::LoadXMLFromBytes(QByteArray bytes)
{
    if (m_XMLDOM.IsNull())
        return;
    ReadLoadedDocument(m_XMLDOM.LoadFromBytes(std::move(bytes)));
}

namespace {

// The Name attributes of the elements from below `parent` down to the one
// whose start tag is at `position`; false when there is none.
bool FindPathTo(const XmlNode &parent, const XmlPosition &position, QStringList &path)
{
    // Depth-first over the element children, backtracking on a miss: with PULT > DISP Name="North"
    // > STREET Name="Main" as the target, the path is North, Main; unnamed or blank names add
    // nothing.
    for (XmlNode node = parent.GetFirstChild(); !node.IsNull(); node = node.GetNextSibling()) {
        const XmlElement element = node.QueryElement();
        if (element.IsNull())
            continue;
        const auto name = element.GetAttribute("Name");
        const bool named = name && !name->ToString().trimmed().isEmpty();
        if (named)
            path.append(name->ToString().trimmed());
        // The name is appended before the match test, so the target's own Name ends the path.
        if (node.GetPosition() == position || FindPathTo(node, position, path))
            return true;
        if (named)
            path.removeLast();
    }
    return false;
}

} // namespace

void CRootB::ReadLoadedDocument(const XmlLoadResult &loaded)
{
    // A parse failure throws with the loader's code, detail and position.
    if (!loaded.ok)
        throw ErrorXML(TextId::LoadFailed, loaded.code).WithDetail(loaded.detail).AtPosition(loaded.position);

    // Only the first PULT element is read; without one nothing is loaded here and HasPult is not
    // set.
    for (XmlNode node = m_XMLDOM.GetFirstChild(); !node.IsNull(); node = node.GetNextSibling()) {
        if (node.GetNodeType() == XmlNodeType::Element && node.HasName("PULT")) {
            m_HasPult = true;
            try {
                XMLLoad(node);
            } catch (ErrorXML &error) {
                error.AtPosition(node.GetPosition());
                QStringList path;
                // A path is searched only when the error lies below the PULT element itself.
                if (error.Position() != node.GetPosition() && FindPathTo(node, error.Position(), path))
                    error.WithPath(std::move(path));
                // An attribute's error lies at the attribute, not at its element.
                if (!error.AttributeName().isEmpty() && m_SourceAgain && error.Position().line != 0) {
                    const QByteArray source = m_SourceAgain();
                    if (const auto at = FindAttributePosition(source, error.Position(), error.AttributeName().toStdString()))
                        error.MoveTo(*at);
                }
                throw;
            }
            break;
        }
    }
    // Runs after every read that reaches this point, with or without a PULT element.
    SortChildren();
    DeriveLabels();
}
