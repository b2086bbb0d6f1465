// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/compare/StructureComparison.h"

#include "model/CGroupB.h"
#include "model/CLiftB.h"
#include "model/CPunctB.h"
#include "model/CRootB.h"
#include "model/compare/ComparedAttributes.h"
#include "model/items/KeyTable.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

// Gives the name of each step of the side's path, outermost first; an empty path gives an empty
// list.
QStringList ChangeSide::Names() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(path.size()));
    for (const ChangePathStep &step : path)
        names.append(step.name);
    return names;
}

namespace {

using Node = const CNodeB *;

// Lets QString be the key of a std::unordered_map by handing it to Qt's qHash.
struct StringHash
{
    std::size_t operator()(const QString &s) const noexcept { return qHash(s); }
};

// Ends a chain in PairByKey, and marks a key whose items in `a` have all been used.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Pairs items of `a` with items of `b` that have the same key, the k-th of a
// key in `a` with its k-th in `b`. keyOf gives false for an item without one.
template <class Key, class Hash, class Item, class KeyOf, class PairUp>
void PairByKey(const std::vector<Item> &a, const std::vector<Item> &b, KeyOf &&keyOf, PairUp &&pairUp)
{
    // A chain through `next` per key, in the order of `a`.
    std::unordered_map<Key, std::size_t, Hash> head;
    // Reserving for every item of `a` avoids rehashing even when no two keys repeat.
    head.reserve(a.size());
    std::vector<std::size_t> next(a.size(), kNone);
    // Reused for every item; keyOf must write the key whenever it returns true, so Key must be
    // default-constructible.
    Key key{};
    // Walking `a` backwards leaves each head at the key's first item, with `next` linking forward.
    // For keys x, y, x at 0, 1, 2: i=2 sets head[x]=2, i=1 sets head[y]=1, and i=0 sets next[0]=2
    // and head[x]=0, so the chain for x is 0 then 2.
    for (std::size_t i = a.size(); i-- > 0;) {
        if (!keyOf(a[i], key))
            continue;
        auto [it, inserted] = head.try_emplace(key, i);
        if (!inserted) {
            next[i] = it->second;
            it->second = i;
        }
    }
    // Each item of `b` takes the current head of its key's chain and moves the head on. Once a
    // chain runs out, its head is kNone and later items of that key in `b` stay unpaired. Leftover
    // items of `a` also stay unpaired.
    for (const Item &item : b) {
        if (!keyOf(item, key))
            continue;
        const auto it = head.find(key);
        if (it == head.end() || it->second == kNone)
            continue;
        pairUp(a[it->second], item);
        it->second = next[it->second];
    }
}

// Visits lifts depth-first, in the order of the children. Called on a lift, it visits only that
// lift. Every other node it reaches must be a CNodeTreeB.
template <class F>
void ForEachLiftBelow(const CNodeB &node, F &&f)
{
    if (node.GetKind() == NodeKind::Lift) {
        f(static_cast<const CLiftB &>(node));
        return;
    }
    for (const auto &child : static_cast<const CNodeTreeB &>(node).m_Children)
        ForEachLiftBelow(*child, f);
}

// The container `levels` steps above a lift (1: its house, 2: its street, 3: its point).
Node Above(Node lift, int levels)
{
    // Stops at a null parent, so a lift with fewer than `levels` ancestors gives null.
    for (int i = 0; i < levels && lift; ++i)
        lift = lift->m_pParent;
    return lift;
}

// Fixes the order of element kinds in the sorted result: the console and its rows first, then
// points down to lifts, then groups. A value the switch does not list ranks last, at 11.
int StepRank(ChangedElement element)
{
    switch (element) {
    case ChangedElement::Console: return 0;
    case ChangedElement::State: return 1;
    case ChangedElement::Out: return 2;
    case ChangedElement::Key: return 3;
    case ChangedElement::Device: return 4;
    case ChangedElement::Point: return 5;
    case ChangedElement::Street: return 6;
    case ChangedElement::House: return 7;
    case ChangedElement::Lift: return 8;
    case ChangedElement::Group: return 9;
    case ChangedElement::GroupLift: return 10;
    }
    return 11;
}

// Row elements are named by their number, so their names are compared as numbers.
bool IsRow(ChangedElement element)
{
    return element == ChangedElement::State || element == ChangedElement::Out || element == ChangedElement::Key
        || element == ChangedElement::Device;
}

// -1, 0, 1 as step a lies before, with or after step b.
int CompareSteps(const ChangePathStep &a, const ChangePathStep &b)
{
    const int ra = StepRank(a.element), rb = StepRank(b.element);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    // Compared as numbers, "9" comes before "10". toInt gives 0 for text that is not a number, and
    // equal numbers fall through to the text comparison below.
    if (IsRow(a.element)) {
        const int na = a.name.toInt(), nb = b.name.toInt();
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    if (a.name != b.name)
        return a.name < b.name ? -1 : 1;
    if (a.guid != b.guid)
        return a.guid < b.guid ? -1 : 1;
    if (a.id != b.id)
        return a.id < b.id ? -1 : 1;
    return 0;
}

// Orders changes by the paths of their Current() sides, one step at a time. When one path is a
// prefix of the other, the shorter comes first, so a container's change precedes its contents'
// changes; the console's empty path sorts first of all. Equal paths fall back to the order of the
// change types.
bool ChangeBefore(const StructureChange &a, const StructureChange &b)
{
    const auto &pa = a.Current().path, &pb = b.Current().path;
    const std::size_t common = std::min(pa.size(), pb.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int c = CompareSteps(pa[i], pb[i]))
            return c < 0;
    }
    if (pa.size() != pb.size())
        return pa.size() < pb.size();
    return a.change < b.change;
}

// Holds both roots by reference, so they must outlive the Comparison. Every stage records its
// pairings in one shared partner map, and later stages read the pairings of earlier ones.
class Comparison
{
public:
    Comparison(const CRootB &before, const CRootB &after, const QStringList &ignored)
        : m_A(before)
        , m_B(after)
        , m_Attributes(ignored)
    {
    }

    // The order matters. Lifts are paired first because PairChildren matches renamed or twin
    // containers through lift partners. The houses paired in CompareChildren, and the lifts paired
    // there by name, must exist before CompareLifts tests for moves. The groups paired under the
    // points must exist before CompareGroupReferences does.
    std::vector<StructureChange> Run()
    {
        PairLifts();
        Pair(&m_A, &m_B);
        CompareConsole();
        CompareChildren(m_A, m_B, 0);
        CompareLifts();
        CompareGroupReferences();
        // A stable sort keeps changes that compare equal in the order they were produced.
        std::stable_sort(m_Changes.begin(), m_Changes.end(), ChangeBefore);
        return std::move(m_Changes);
    }

private:
    // emplace does not overwrite, so a node that is already paired keeps its first partner.
    // Storing both directions lets a lookup start from either version.
    void Pair(Node a, Node b)
    {
        m_Partner.emplace(a, b);
        m_Partner.emplace(b, a);
    }
    // Gives null for a node that has no partner.
    Node PartnerOf(Node n) const
    {
        const auto it = m_Partner.find(n);
        return it == m_Partner.end() ? nullptr : it->second;
    }

    // --- lifts, by GUID, else by ID ------------------------------------------------------------

    static void CollectLifts(const CRootB &root, std::vector<const CLiftB *> &lifts)
    {
        // m_Lifts.size() only sizes the reserve; the list itself comes from walking the tree.
        lifts.reserve(root.m_Lifts.size());
        ForEachLiftBelow(root, [&](const CLiftB &lift) { lifts.push_back(&lift); });
    }

    void PairLifts()
    {
        CollectLifts(m_A, m_LiftsA);
        CollectLifts(m_B, m_LiftsB);
        // Leaves room for both directions of every lift pair, plus headroom for containers, groups
        // and keys, to cut rehashing.
        m_Partner.reserve(2 * (m_LiftsA.size() + m_LiftsB.size()) + 64);
        const auto pairUp = [&](const CLiftB *a, const CLiftB *b) { Pair(a, b); };
        // GUID pairing comes first. The ID pass below takes only lifts with a null GUID, so no
        // lift can be paired twice. A lift that has a GUID in one version but not in the other is
        // rejected by the GUID pass on one side and by the ID pass on the other, so it stays
        // unpaired.
        PairByKey<Guid, std::hash<Guid>>(
            m_LiftsA, m_LiftsB,
            [](const CLiftB *lift, Guid &key) {
                key = lift->GUID;
                return !lift->GUID.IsNull();
            },
            pairUp);
        PairByKey<QString, StringHash>(
            m_LiftsA, m_LiftsB,
            [](const CLiftB *lift, QString &key) {
                // A lift with a null GUID and an empty ID is left to PairLiftsByName.
                if (!lift->GUID.IsNull() || lift->ID.isEmpty())
                    return false;
                key = lift->ID;
                return true;
            },
            pairUp);
    }

    // Says whether PairLifts could key the lift; lifts without a GUID or an ID are paired by name
    // within their houses.
    static bool HasIdentity(const CLiftB &lift) { return !lift.GUID.IsNull() || !lift.ID.isEmpty(); }

    // --- points, streets, houses ---------------------------------------------------------------

    // How many lifts below `a` have their partner below each container of
    // the other version, `levels` above the lift.
    std::unordered_map<Node, int> SharedLifts(Node a, int levels) const
    {
        // A partner with fewer than `levels` ancestors is counted under the null key.
        std::unordered_map<Node, int> shared;
        ForEachLiftBelow(*a, [&](const CLiftB &lift) {
            if (const Node partner = PartnerOf(&lift))
                ++shared[Above(partner, levels)];
        });
        return shared;
    }

    // Memoised per node. Nodes of the two versions are distinct pointers, so the cache can hold
    // both.
    int LiftsBelow(Node n)
    {
        const auto found = m_LiftCounts.find(n);
        if (found != m_LiftCounts.end())
            return found->second;
        int count = 0;
        ForEachLiftBelow(*n, [&](const CLiftB &) { ++count; });
        m_LiftCounts.emplace(n, count);
        return count;
    }

    // `a` and `b` index into the child vectors built by PairChildren.
    struct Candidate
    {
        int shared;
        std::size_t a, b;
    };

    // Pairs the candidates that `accept` takes, the best first.
    template <class Accept>
    static void PairCandidates(std::vector<Candidate> &candidates, std::vector<bool> &takenA,
                               std::vector<bool> &takenB, Accept &&accept)
    {
        // Most shared first; equal counts in the order of the children.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate &x, const Candidate &y) {
            // Swapping x and y on `shared` sorts it descending, while `a` and `b` stay ascending.
            // So shared 5 sorts before shared 3, and ties go to the lower `a`, then the lower `b`.
            return std::tie(y.shared, x.a, x.b) < std::tie(x.shared, y.a, y.b);
        });
        for (const Candidate &c : candidates) {
            // A greedy pass: a candidate is skipped if either side is already taken, so each child
            // gets at most one partner. When accept refuses, both children stay free for later
            // candidates.
            if (takenA[c.a] || takenB[c.b] || !accept(c))
                continue;
            takenA[c.a] = takenB[c.b] = true;
        }
    }

    // Pairs the children of two paired containers: by name; twins by the
    // lifts they share, then in order; the rest renamed when they share most
    // of their lifts. Returns the renamed pairs.
    std::vector<std::pair<Node, Node>> PairChildren(const CNodeTreeB &pa, const CNodeTreeB &pb, int levels)
    {
        // Indexes into `a` and `b` stand for children throughout; nodes are paired only at the
        // end.
        std::vector<Node> a, b;
        for (const auto &child : pa.m_Children)
            a.push_back(child.get());
        for (const auto &child : pb.m_Children)
            b.push_back(child.get());
        std::vector<bool> takenA(a.size()), takenB(b.size());
        std::vector<std::pair<std::size_t, std::size_t>> pairs;

        std::unordered_map<QString, std::vector<std::size_t>, StringHash> byNameB;
        for (std::size_t j = 0; j < b.size(); ++j)
            byNameB[b[j]->m_Name].push_back(j);
        std::unordered_map<QString, std::vector<std::size_t>, StringHash> byNameA;
        // Keeping the names in their first order in `a` makes the pairing follow the children
        // rather than hash order.
        std::vector<QString> names; // in the order of `a`
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto &list = byNameA[a[i]->m_Name];
            if (list.empty())
                names.push_back(a[i]->m_Name);
            list.push_back(i);
        }
        for (const QString &name : names) {
            const auto found = byNameB.find(name);
            if (found == byNameB.end())
                continue;
            const std::vector<std::size_t> &as = byNameA[name], &bs = found->second;
            // Twins are a name that occurs more than once on either side. A name that is unique on
            // both sides goes straight to the pairing in order below.
            if (as.size() > 1 || bs.size() > 1) {
                // Through the lifts, not pairwise: a thousand twins stay cheap.
                std::unordered_map<Node, std::size_t> twinsB;
                for (const std::size_t j : bs)
                    twinsB.emplace(b[j], j);
                std::vector<Candidate> candidates;
                for (const std::size_t i : as) {
                    // Only containers in `b` that are twins of the same name can become
                    // candidates.
                    for (const auto &[container, shared] : SharedLifts(a[i], levels)) {
                        const auto it = twinsB.find(container);
                        if (it != twinsB.end())
                            candidates.push_back({shared, i, it->second});
                    }
                }
                PairCandidates(candidates, takenA, takenB, [&](const Candidate &c) {
                    pairs.emplace_back(c.a, c.b);
                    return true;
                });
            }
            // Twins left unpaired by their lifts, and unique names, pair in order, with `j`
            // skipping taken children in `b`. With twins [0, 2] in `a` and [1, 4] in `b`, where
            // the lifts pair 2 with 4, child 0 then pairs with 1.
            auto j = bs.begin();
            for (const std::size_t i : as) {
                if (takenA[i])
                    continue;
                while (j != bs.end() && takenB[*j])
                    ++j;
                if (j == bs.end())
                    break;
                takenA[i] = takenB[*j] = true;
                pairs.emplace_back(i, *j);
            }
        }

        std::vector<std::pair<Node, Node>> renamed;
        std::unordered_map<Node, std::size_t> indexB;
        for (std::size_t j = 0; j < b.size(); ++j)
            if (!takenB[j])
                indexB.emplace(b[j], j);
        // Renames are sought only among children not paired by name, on both sides.
        if (!indexB.empty()) {
            std::vector<Candidate> candidates;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (takenA[i])
                    continue;
                for (const auto &[container, shared] : SharedLifts(a[i], levels)) {
                    const auto it = indexB.find(container);
                    if (it != indexB.end())
                        candidates.push_back({shared, i, it->second});
                }
            }
            PairCandidates(candidates, takenA, takenB, [&](const Candidate &c) {
                // The same lifts, give or take a few that moved.
                if (2 * c.shared < std::max(LiftsBelow(a[c.a]), LiftsBelow(b[c.b])))
                    return false;
                pairs.emplace_back(c.a, c.b);
                renamed.emplace_back(a[c.a], b[c.b]);
                return true;
            });
        }
        // All pairs, whether by name, by lifts, in order or renamed, enter the partner map at
        // once.
        for (const auto &[i, j] : pairs)
            Pair(a[i], b[j]);
        return renamed;
    }

    // `level`: 0 the points under the roots, 1 streets, 2 houses.
    void CompareChildren(const CNodeTreeB &pa, const CNodeTreeB &pb, int level)
    {
        // `level` must be 0, 1 or 2, since it indexes this array and picks the casts below.
        static constexpr ChangedElement kElement[] = {ChangedElement::Point, ChangedElement::Street,
                                                      ChangedElement::House};
        const ChangedElement element = kElement[level];
        // Points lie 3 levels above a lift, streets 2 and houses 1, which is what SharedLifts
        // needs.
        const std::vector<std::pair<Node, Node>> renamed = PairChildren(pa, pb, 3 - level);
        for (const auto &[a, b] : renamed) {
            StructureChange change = Make(ChangeType::Renamed, element, a, b);
            change.attributes.push_back({QStringLiteral("Name"), a->m_Name, b->m_Name});
            m_Changes.push_back(std::move(change));
        }
        for (const auto &childA : pa.m_Children) {
            const Node a = childA.get();
            const Node b = PartnerOf(a);
            // Only the removed container is reported here. Its lifts are reported, or paired
            // elsewhere by GUID or ID, in CompareLifts.
            if (!b) {
                m_Changes.push_back(Make(ChangeType::Removed, element, a, nullptr));
                continue;
            }
            std::vector<AttributeChange> attributes;
            switch (level) {
            // The casts rely on `level` matching the kind of the children.
            case 0: m_Attributes.Compare(static_cast<const CPunctB &>(*a), static_cast<const CPunctB &>(*b), attributes); break;
            case 1: m_Attributes.Compare(static_cast<const CStreetB &>(*a), static_cast<const CStreetB &>(*b), attributes); break;
            default: m_Attributes.Compare(static_cast<const CHomeB &>(*a), static_cast<const CHomeB &>(*b), attributes); break;
            }
            AddChanged(element, a, b, std::move(attributes));
            const auto &ta = static_cast<const CNodeTreeB &>(*a);
            const auto &tb = static_cast<const CNodeTreeB &>(*b);
            if (level < 2)
                CompareChildren(ta, tb, level + 1);
            else
                PairLiftsByName(ta, tb);
            // Groups are compared only under paired points. The root groups are paired inside
            // CompareGroups.
            if (level == 0)
                CompareGroups(static_cast<const CPunctB &>(*a).m_RootGroup, static_cast<const CPunctB &>(*b).m_RootGroup);
        }
        // Added children are reported after all of `a`'s children and their descendants.
        for (const auto &childB : pb.m_Children)
            if (!PartnerOf(childB.get()))
                m_Changes.push_back(Make(ChangeType::Added, element, nullptr, childB.get()));
    }

    // Lifts with neither GUID nor ID: by name within their paired houses.
    void PairLiftsByName(const CNodeTreeB &houseA, const CNodeTreeB &houseB)
    {
        // A house's children are all treated as lifts.
        std::vector<Node> a, b;
        for (const auto &lift : houseA.m_Children)
            if (!HasIdentity(static_cast<const CLiftB &>(*lift)))
                a.push_back(lift.get());
        // With no unkeyed lifts in `a`, nothing can pair, so `b` is not scanned.
        if (a.empty())
            return;
        for (const auto &lift : houseB.m_Children)
            if (!HasIdentity(static_cast<const CLiftB &>(*lift)))
                b.push_back(lift.get());
        // Same-named lifts pair the k-th with the k-th.
        PairByKey<QString, StringHash>(
            a, b,
            [](Node lift, QString &key) {
                key = lift->m_Name;
                return true;
            },
            [&](Node x, Node y) { Pair(x, y); });
    }

    // --- lifts and their tables ----------------------------------------------------------------

    void CompareLifts()
    {
        for (const CLiftB *a : m_LiftsA)
            if (!PartnerOf(a))
                m_Changes.push_back(Make(ChangeType::Removed, ChangedElement::Lift, a, nullptr));
        for (const CLiftB *b : m_LiftsB) {
            const auto *a = static_cast<const CLiftB *>(PartnerOf(b));
            if (!a) {
                m_Changes.push_back(Make(ChangeType::Added, ChangedElement::Lift, nullptr, b));
                continue;
            }
            // Moved when the partner of a's house is not b's house. This includes a's house having
            // no partner, since null never equals b's parent. A lift can be Moved, Renamed and
            // Changed at once.
            if (PartnerOf(a->m_pParent) != b->m_pParent)
                m_Changes.push_back(Make(ChangeType::Moved, ChangedElement::Lift, a, b));
            // The name is tested here because the lift's attribute comparison leaves it out.
            if (a->m_Name != b->m_Name && !m_Attributes.Ignores("Name")) {
                StructureChange change = Make(ChangeType::Renamed, ChangedElement::Lift, a, b);
                change.attributes.push_back({QStringLiteral("Name"), a->m_Name, b->m_Name});
                m_Changes.push_back(std::move(change));
            }
            std::vector<AttributeChange> attributes;
            m_Attributes.Compare(*a, *b, attributes);
            AddChanged(ChangedElement::Lift, a, b, std::move(attributes));
            CompareTables(a->m_TabState, b->m_TabState, ChangedElement::State);
            CompareTables(a->m_TabOut, b->m_TabOut, ChangedElement::Out);
            CompareTables(a->m_TabDev, b->m_TabDev, ChangedElement::Device);
        }
    }

    // Tables whose rows are written alike are alike; only the others are
    // built into records and compared row by row.
    template <class Table>
    void CompareTables(const Table &a, const Table &b, ChangedElement element)
    {
        // Records are built only for tables whose rows are written differently.
        if (!a.RowsWrittenAlike(b))
            CompareRows(a.GetRecords(), b.GetRecords(), element);
    }

    // Rows of two keyed tables, by key.
    template <class Record>
    void CompareRows(const std::map<std::int32_t, std::unique_ptr<Record>> &a,
                     const std::map<std::int32_t, std::unique_ptr<Record>> &b, ChangedElement element)
    {
        // A merge walk over two maps sorted by key. For keys {1, 3} in `a` and {2, 3} in `b`: 1 is
        // Removed, 2 is Added and 3 is compared.
        auto ia = a.begin();
        auto ib = b.begin();
        while (ia != a.end() || ib != b.end()) {
            if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
                m_Changes.push_back(Make(ChangeType::Removed, element, ia->second.get(), nullptr));
                ++ia;
            } else if (ia == a.end() || ib->first < ia->first) {
                m_Changes.push_back(Make(ChangeType::Added, element, nullptr, ib->second.get()));
                ++ib;
            } else {
                std::vector<AttributeChange> attributes;
                m_Attributes.Compare(*ia->second, *ib->second, attributes);
                AddChanged(element, ia->second.get(), ib->second.get(), std::move(attributes));
                ++ia;
                ++ib;
            }
        }
    }

    // --- the console -----------------------------------------------------------------------------

    void CompareConsole()
    {
        // The console's changes have an empty path, so they sort before everything else.
        std::vector<AttributeChange> attributes;
        m_Attributes.Compare(m_A, m_B, attributes);
        AddChanged(ChangedElement::Console, &m_A, &m_B, std::move(attributes));
        CompareTables(m_A.m_TabState, m_B.m_TabState, ChangedElement::State);
        CompareTables(m_A.m_TabOut, m_B.m_TabOut, ChangedElement::Out);
        // Keys have no unique number: the k-th of a number with its k-th.
        std::vector<Node> a, b;
        for (const auto &key : m_A.m_TabKey.GetKeys())
            a.push_back(key.get());
        for (const auto &key : m_B.m_TabKey.GetKeys())
            b.push_back(key.get());
        // Every key has a number, so every key takes part in the pairing.
        const auto number = [](Node key, std::int32_t &n) {
            n = static_cast<const CKeyB *>(key)->m_Number;
            return true;
        };
        PairByKey<std::int32_t, std::hash<std::int32_t>>(a, b, number, [&](Node x, Node y) { Pair(x, y); });
        for (const Node key : a)
            if (!PartnerOf(key))
                m_Changes.push_back(Make(ChangeType::Removed, ChangedElement::Key, key, nullptr));
        for (const Node key : b) {
            const Node partner = PartnerOf(key);
            if (!partner) {
                m_Changes.push_back(Make(ChangeType::Added, ChangedElement::Key, nullptr, key));
                continue;
            }
            std::vector<AttributeChange> differ;
            // `partner` is the key in `a`, so the before side goes first, as in the other
            // comparisons.
            m_Attributes.Compare(static_cast<const CKeyB &>(*partner), static_cast<const CKeyB &>(*key), differ);
            AddChanged(ChangedElement::Key, partner, key, std::move(differ));
        }
    }

    // --- groups ----------------------------------------------------------------------------------

    // Sub-groups of two paired groups, by name (twins in order).
    void CompareGroups(const CGroupB &ga, const CGroupB &gb)
    {
        // Pairing the groups here makes the root groups of two paired points partners, which
        // CompareGroupReferences needs for its move test.
        Pair(&ga, &gb);
        std::vector<Node> a, b;
        for (const auto &sub : ga.m_SubGroups)
            a.push_back(sub.get());
        for (const auto &sub : gb.m_SubGroups)
            b.push_back(sub.get());
        // Same-named subgroups pair the k-th with the k-th.
        PairByKey<QString, StringHash>(
            a, b,
            [](Node group, QString &key) {
                key = group->m_Name;
                return true;
            },
            [&](Node x, Node y) { Pair(x, y); });
        for (const Node sub : a) {
            const Node partner = PartnerOf(sub);
            if (!partner) {
                m_Changes.push_back(Make(ChangeType::Removed, ChangedElement::Group, sub, nullptr));
                continue;
            }
            const auto &x = static_cast<const CGroupB &>(*sub);
            const auto &y = static_cast<const CGroupB &>(*partner);
            std::vector<AttributeChange> attributes;
            m_Attributes.Compare(x, y, attributes);
            AddChanged(ChangedElement::Group, &x, &y, std::move(attributes));
            // Only paired subgroups are descended into. An unpaired subgroup is reported once and
            // its contents are not.
            CompareGroups(x, y);
        }
        for (const Node sub : b)
            if (!PartnerOf(sub))
                m_Changes.push_back(Make(ChangeType::Added, ChangedElement::Group, nullptr, sub));
    }

    // Collects depth-first: a group's own references, then those of its subgroups.
    static void CollectReferences(const CGroupB &group, std::vector<const CLiftInGroup *> &refs)
    {
        for (const auto &ref : group.m_LiftRefs)
            refs.push_back(ref.get());
        for (const auto &sub : group.m_SubGroups)
            CollectReferences(*sub, refs);
    }

    // Group references by GUID, wherever their groups are.
    void CompareGroupReferences()
    {
        // Collecting across all points lets a reference pair even when it moves to another point.
        std::vector<const CLiftInGroup *> a, b;
        for (const auto &point : m_A.m_Children)
            CollectReferences(static_cast<const CPunctB &>(*point).m_RootGroup, a);
        for (const auto &point : m_B.m_Children)
            CollectReferences(static_cast<const CPunctB &>(*point).m_RootGroup, b);
        PairByKey<Guid, std::hash<Guid>>(
            a, b,
            [](const CLiftInGroup *ref, Guid &key) {
                // Every reference takes part. References with equal GUIDs, null ones included,
                // pair the k-th with the k-th.
                key = ref->GUID;
                return true;
            },
            [&](const CLiftInGroup *x, const CLiftInGroup *y) { Pair(x, y); });
        for (const CLiftInGroup *ref : a)
            if (!PartnerOf(ref))
                m_Changes.push_back(Make(ChangeType::Removed, ChangedElement::GroupLift, ref, nullptr));
        for (const CLiftInGroup *ref : b) {
            const auto *partner = static_cast<const CLiftInGroup *>(PartnerOf(ref));
            if (!partner) {
                m_Changes.push_back(Make(ChangeType::Added, ChangedElement::GroupLift, nullptr, ref));
                continue;
            }
            // Moved when the partner of the old containing group is not the new one. This includes
            // an old group that has no partner.
            if (PartnerOf(partner->m_pParent) != ref->m_pParent)
                m_Changes.push_back(Make(ChangeType::Moved, ChangedElement::GroupLift, partner, ref));
            std::vector<AttributeChange> attributes;
            m_Attributes.Compare(*partner, *ref, attributes);
            AddChanged(ChangedElement::GroupLift, partner, ref, std::move(attributes));
        }
    }

    // --- the changes -----------------------------------------------------------------------------

    void AddChanged(ChangedElement element, Node a, Node b, std::vector<AttributeChange> attributes)
    {
        // Nothing is recorded when no attribute differs.
        if (attributes.empty())
            return;
        StructureChange change = Make(ChangeType::Changed, element, a, b);
        change.attributes = std::move(attributes);
        m_Changes.push_back(std::move(change));
    }

    // Either side may be null, but not both. The GUID for lifts and group references comes from
    // the after side when there is one.
    static StructureChange Make(ChangeType type, ChangedElement element, Node a, Node b)
    {
        StructureChange change;
        change.change = type;
        change.element = element;
        if (a)
            change.before = SideOf(a);
        if (b)
            change.after = SideOf(b);
        const Node n = b ? b : a;
        if (element == ChangedElement::Lift)
            change.guid = static_cast<const CLiftB *>(n)->GUID;
        else if (element == ChangedElement::GroupLift)
            change.guid = static_cast<const CLiftInGroup *>(n)->GUID;
        return change;
    }

    // The position comes from the node's element, and the path from AppendPath.
    static ChangeSide SideOf(Node n)
    {
        ChangeSide side;
        side.node = n;
        side.position = n->m_pElem.GetPosition();
        AppendPath(n, side.path);
        return side;
    }

    // Builds the path from the point downward by recursing to the parent first. The root adds no
    // step, and null ends the walk.
    static void AppendPath(Node n, std::vector<ChangePathStep> &path)
    {
        if (!n)
            return;
        switch (n->GetKind()) {
        case NodeKind::Root:
            return;
        case NodeKind::Punct:
            path.push_back({ChangedElement::Point, n->m_Name, {}, {}});
            return;
        case NodeKind::Street:
            AppendPath(n->m_pParent, path);
            path.push_back({ChangedElement::Street, n->m_Name, {}, {}});
            return;
        case NodeKind::Home:
            AppendPath(n->m_pParent, path);
            path.push_back({ChangedElement::House, n->m_Name, {}, {}});
            return;
        case NodeKind::Lift: {
            AppendPath(n->m_pParent, path);
            const auto &lift = static_cast<const CLiftB &>(*n);
            const bool guid = !lift.GUID.IsNull();
            // A lift's step carries its GUID as text, or its ID when it has no GUID, so same-named
            // lifts still sort apart in CompareSteps.
            path.push_back({ChangedElement::Lift, lift.m_Name, guid ? GuidToText(lift.GUID) : QString(),
                            guid ? QString() : lift.ID});
            return;
        }
        case NodeKind::Group: {
            const auto &group = static_cast<const CGroupB &>(*n);
            const auto *parent = static_cast<const CGroupB *>(group.m_pParent);
            // A point's root group adds no step of its own; the group's path continues from its
            // point.
            if (!parent) // a point's root group stands for the point
                return AppendPath(group.m_pPunct, path);
            AppendPath(parent, path);
            path.push_back({ChangedElement::Group, group.m_Name, {}, {}});
            return;
        }
        case NodeKind::LiftInGroup: {
            const auto &ref = static_cast<const CLiftInGroup &>(*n);
            AppendPath(ref.m_pParent, path);
            // The referenced lift's name when it is known, else an empty name.
            path.push_back({ChangedElement::GroupLift, ref.m_pLift ? ref.m_pLift->m_Name : QString(),
                            GuidToText(ref.GUID), {}});
            return;
        }
        case NodeKind::State:
            // Rows go two levels up to the element that holds their table. For console rows that
            // is the root, which adds no step.
            AppendPath(n->m_pParent ? n->m_pParent->m_pParent : nullptr, path);
            path.push_back({ChangedElement::State, QString::number(static_cast<const CStateB &>(*n).m_Number), {}, {}});
            return;
        case NodeKind::Out:
            AppendPath(n->m_pParent ? n->m_pParent->m_pParent : nullptr, path);
            path.push_back({ChangedElement::Out, QString::number(static_cast<const COutB &>(*n).m_Number), {}, {}});
            return;
        case NodeKind::Key:
            AppendPath(n->m_pParent ? n->m_pParent->m_pParent : nullptr, path);
            path.push_back({ChangedElement::Key, QString::number(static_cast<const CKeyB &>(*n).m_Number), {}, {}});
            return;
        case NodeKind::TermDev:
            AppendPath(n->m_pParent ? n->m_pParent->m_pParent : nullptr, path);
            path.push_back(
                {ChangedElement::Device, QString::number(static_cast<const CTermDevB &>(*n).m_Address), {}, {}});
            return;
        // Other kinds contribute no step.
        default:
            return;
        }
    }

    const CRootB &m_A;
    const CRootB &m_B;
    AttributeComparer m_Attributes;
    std::vector<const CLiftB *> m_LiftsA, m_LiftsB;
    // Each paired node to its partner, both ways.
    std::unordered_map<Node, Node> m_Partner;
    // Filled lazily by LiftsBelow for the containers that renaming asks about.
    std::unordered_map<Node, int> m_LiftCounts; // lifts below a container, as they are asked for
    std::vector<StructureChange> m_Changes;
};

} // namespace

// Each call builds a fresh Comparison, so no state carries over between calls.
std::vector<StructureChange> CompareStructures(const CRootB &before, const CRootB &after, const QStringList &ignored)
{
    return Comparison(before, after, ignored).Run();
}
