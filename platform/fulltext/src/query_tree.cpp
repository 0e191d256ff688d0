// The query tree's zones, its Xapian query and its positive terms.
#include "query_tree.h"

#include <algorithm>
#include <set>

#include "document_format.h"
#include "terms.h"

namespace lxft {
namespace {

Xapian::Query Build(const QueryNode& node, bool excluded);

std::vector<Xapian::Query> KidQueries(const QueryNode& node, bool excluded, std::size_t from = 0) {
    std::vector<Xapian::Query> out;
    for (std::size_t i = from; i < node.kids.size(); ++i)
        out.push_back(Build(*node.kids[i], excluded));
    return out;
}

Xapian::Query Combine(Xapian::Query::op op, const std::vector<Xapian::Query>& parts) {
    if (parts.empty()) return Xapian::Query::MatchNothing;
    if (parts.size() == 1) return parts.front();
    return Xapian::Query(op, parts.begin(), parts.end());
}

// A leaf as a positional subquery (a phrase or a near window takes terms or an OR of terms).
Xapian::Query LeafQuery(const QueryNode& leaf, bool positional) {
    if (leaf.terms.empty()) return Xapian::Query::MatchNothing;
    if (leaf.terms.size() == 1) return Xapian::Query(leaf.terms.front());
    Xapian::Query::op op = leaf.synonyms && !positional ? Xapian::Query::OP_SYNONYM : Xapian::Query::OP_OR;
    return Xapian::Query(op, leaf.terms.begin(), leaf.terms.end());
}

void CollectPositive(const QueryNode& node, std::vector<std::string>& out, std::set<std::string>& seen) {
    if (node.kind == QueryNode::Leaf) {
        for (const std::string& term : node.terms)
            if (seen.insert(term).second) out.push_back(term);
        return;
    }
    std::size_t count =
        node.kind == QueryNode::AndNot ? std::min<std::size_t>(1, node.kids.size()) : node.kids.size();
    for (std::size_t i = 0; i < count; ++i)
        CollectPositive(*node.kids[i], out, seen);
}

// Xapian's query finds at least the documents the tree does (the decider then drops the rest):
// a group counts as the AND of its items, and where it is excluded (an odd number of AND_NOTs
// above it) as nothing.
Xapian::Query Build(const QueryNode& node, bool excluded) {
    switch (node.kind) {
    case QueryNode::Leaf:
        return LeafQuery(node, false);
    case QueryNode::Phrase: {
        std::vector<Xapian::Query> parts;
        for (const auto& kid : node.kids) {
            if (kid->terms.empty()) return Xapian::Query::MatchNothing;
            parts.push_back(LeafQuery(*kid, true));
        }
        if (parts.size() == 1) return parts.front();
        return Xapian::Query(Xapian::Query::OP_PHRASE, parts.begin(), parts.end(),
                             Xapian::termcount(parts.size()));
    }
    case QueryNode::Group:
        if (excluded) return Xapian::Query::MatchNothing;
        return Combine(Xapian::Query::OP_AND, KidQueries(node, excluded));
    case QueryNode::And:
        return Combine(Xapian::Query::OP_AND, KidQueries(node, excluded));
    case QueryNode::Or:
        return Combine(Xapian::Query::OP_OR, KidQueries(node, excluded));
    case QueryNode::AndNot: {
        if (node.kids.size() < 2) return Build(*node.kids.front(), excluded);
        return Xapian::Query(Xapian::Query::OP_AND_NOT, Build(*node.kids.front(), excluded),
                             Combine(Xapian::Query::OP_OR, KidQueries(node, !excluded, 1)));
    }
    case QueryNode::Near: {
        Xapian::Query all = Combine(Xapian::Query::OP_AND, KidQueries(node, excluded));
        // The windows rank: only leaves can stand in a window, so a near of other items is
        // their AND alone.
        std::vector<Xapian::Query> leaves;
        for (const auto& kid : node.kids) {
            if (kid->kind != QueryNode::Leaf || kid->terms.empty()) return all;
            leaves.push_back(LeafQuery(*kid, true));
        }
        if (leaves.size() < 2) return all;
        Xapian::termcount n = Xapian::termcount(leaves.size());
        Xapian::Query close(Xapian::Query::OP_NEAR, leaves.begin(), leaves.end(),
                            std::max<Xapian::termcount>(3, n));
        Xapian::Query wide(Xapian::Query::OP_NEAR, leaves.begin(), leaves.end(),
                           std::max<Xapian::termcount>(10, n));
        return Xapian::Query(Xapian::Query::OP_AND_MAYBE,
                             Xapian::Query(Xapian::Query::OP_AND_MAYBE, all, close), wide);
    }
    case QueryNode::TitleStarts:
        // No UTF-8 text holds the byte FF, so value + FF bounds every value that begins with it.
        return Xapian::Query(Xapian::Query::OP_VALUE_RANGE, kTitleSlot, node.value, node.value + "\xFF");
    case QueryNode::Scale:
        return Xapian::Query(Xapian::Query::OP_SCALE_WEIGHT, Build(*node.kids.front(), excluded),
                             node.factor);
    case QueryNode::All:
        return Xapian::Query::MatchAll;
    case QueryNode::Nothing:
        return Xapian::Query::MatchNothing;
    }
    return Xapian::Query::MatchNothing;
}

} // namespace

void ApplyZone(QueryNode& node, const std::string& zone) {
    if (node.kind == QueryNode::Leaf) {
        if (!node.zoneFixed && node.zone.empty()) node.zone = zone;
        return;
    }
    for (auto& kid : node.kids)
        ApplyZone(*kid, zone);
}

bool ResolveZones(QueryNode& node) {
    if (node.kind == QueryNode::Leaf) {
        if (!node.zone.empty()) {
            std::string prefix = TermMaker::ZonePrefix(node.zone);
            for (std::string& term : node.terms)
                term = prefix + term;
            node.zone.clear();
            node.zoneFixed = true;
        }
        return false;
    }
    bool group = node.kind == QueryNode::Group;
    for (auto& kid : node.kids)
        group = ResolveZones(*kid) || group;
    return group;
}

Xapian::Query BuildXapianQuery(const QueryNode& node) {
    return Build(node, false);
}

std::vector<std::string> PositiveTerms(const QueryNode& node) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    CollectPositive(node, out, seen);
    return out;
}

} // namespace lxft
