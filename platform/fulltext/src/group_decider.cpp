// The groups' decider: the query tree evaluated over one document. Leaves look their terms up in
// the document's term list; phrases and groups read the terms' positions; a group's sentences
// and paragraphs are the runs of positions between the starts the document stores (a document
// without stored starts is one run).
#include <algorithm>
#include <map>

#include "document_format.h"
#include "query_tree.h"

namespace lxft {
namespace {

using Positions = std::vector<Xapian::termpos>;

// Answers questions about one document and remembers the answers, as the same term may occur at
// several places in the tree. References handed out stay valid while the cache grows, because a
// std::map does not move its entries. The document is held by reference and must outlive the view.
class DocumentView {
public:
    explicit DocumentView(const Xapian::Document& doc) : doc_(doc) {}

    bool Has(const std::string& term) { return Lookup(term).present; }
    const Positions& PositionsOf(const std::string& term) { return Lookup(term).positions; }

    const std::vector<std::uint32_t>& Starts(QueryNode::Unit unit) {
        auto& slot = unit == QueryNode::Sentence ? sentences_ : paragraphs_;
        // A separate flag is needed because an empty list is a valid result and would otherwise be
        // unpacked again at each call.
        if (!slot.loaded) {
            slot.starts =
                UnpackPositions(doc_.get_value(unit == QueryNode::Sentence ? kSentenceSlot : kParagraphSlot));
            slot.loaded = true;
        }
        return slot.starts;
    }

    std::string Title() { return doc_.get_value(kTitleSlot); }

private:
    struct Entry {
        bool present = false;
        Positions positions;
    };
    struct StartList {
        bool loaded = false;
        std::vector<std::uint32_t> starts;
    };

    const Entry& Lookup(const std::string& term) {
        auto found = cache_.find(term);
        if (found != cache_.end()) return found->second;
        Entry entry;
        Xapian::TermIterator it = doc_.termlist_begin();
        // skip_to stops at the first term at or after the one sought, hence the equality test
        // below. A term that is absent is cached too, as an entry with no positions.
        it.skip_to(term);
        if (it != doc_.termlist_end() && *it == term) {
            entry.present = true;
            for (Xapian::PositionIterator p = it.positionlist_begin(); p != it.positionlist_end(); ++p)
                entry.positions.push_back(*p);
        }
        return cache_.emplace(term, std::move(entry)).first->second;
    }

    const Xapian::Document& doc_;
    std::map<std::string, Entry> cache_;
    StartList sentences_, paragraphs_;
};

bool Evaluate(const QueryNode& node, DocumentView& view);

// The positions of every positive leaf term of an item, ascending.
void ItemPositions(const QueryNode& node, DocumentView& view, Positions& out) {
    if (node.kind == QueryNode::Leaf) {
        for (const std::string& term : node.terms) {
            const Positions& p = view.PositionsOf(term);
            out.insert(out.end(), p.begin(), p.end());
        }
        return;
    }
    // Only the first child of an AndNot counts: the others are what the document must lack, so
    // they have no place to offer.
    std::size_t count =
        node.kind == QueryNode::AndNot ? std::min<std::size_t>(1, node.kids.size()) : node.kids.size();
    for (std::size_t i = 0; i < count; ++i)
        ItemPositions(*node.kids[i], view, out);
}

// The positions of each child, sorted; false when a child has none (or there is no child).
bool KidPositions(const QueryNode& node, DocumentView& view, std::vector<Positions>& lists) {
    for (const auto& kid : node.kids) {
        Positions p;
        ItemPositions(*kid, view, p);
        // The lists of several terms were laid end to end, for instance 3, 9 and then 5; the
        // binary searches in PhraseHolds and GroupHolds need them as 3, 5, 9.
        std::sort(p.begin(), p.end());
        if (p.empty()) return false;
        lists.push_back(std::move(p));
    }
    return !lists.empty();
}

// Child i must stand exactly i positions after the first child. With "red" at 4 and 20, "old" at 5
// and 21 and "car" at 22, the start at 4 fails for want of a "car" at 6, and the start at 20
// holds. Breaks between words also use up positions, so a phrase does not reach across them.
bool PhraseHolds(const QueryNode& node, DocumentView& view) {
    std::vector<Positions> lists;
    if (!KidPositions(node, view, lists)) return false;
    for (Xapian::termpos first : lists.front()) {
        bool all = true;
        for (std::size_t i = 1; i < lists.size() && all; ++i)
            all = std::binary_search(lists[i].begin(), lists[i].end(), first + Xapian::termpos(i));
        if (all) return true;
    }
    return false;
}

// Whether the items have positions in one run (in list order when ordered).
bool GroupHolds(const QueryNode& node, DocumentView& view) {
    std::vector<Positions> items;
    if (!KidPositions(node, view, items)) return false;
    // With no starts every position falls into run 0, which makes the whole document one run.
    static const std::vector<std::uint32_t> kWhole;
    const std::vector<std::uint32_t>& starts =
        node.unit == QueryNode::Document ? kWhole : view.Starts(node.unit);
    // The run of a position: the number of starts at or before it.
    auto runOf = [&](Xapian::termpos p) {
        // With starts 2, 10 and 25, position 9 is in run 1, position 10 in run 2 and position 30
        // in run 3.
        return std::upper_bound(starts.begin(), starts.end(), p) - starts.begin();
    };
    // Each position of the first item is tried as an anchor, and the other items must join it in
    // its run.
    for (Xapian::termpos candidate : items.front()) {
        auto run = runOf(candidate);
        Xapian::termpos last = candidate;
        bool all = true;
        for (std::size_t i = 1; i < items.size() && all; ++i) {
            const Positions& p = items[i];
            if (node.ordered) {
                // Taking the nearest position after the last one leaves the most room for the
                // items that follow. If that one already lies in a later run, so do those beyond
                // it, so no other choice needs trying. With starts 2 and 10 and items at 3, at 4
                // and 12, and at 8, the chain is 3, 4, 8, all in run 1.
                auto next = std::upper_bound(p.begin(), p.end(), last);
                all = next != p.end() && runOf(*next) == run;
                if (all) last = *next;
            } else {
                // Without an order, two items may be met by the same word.
                all = std::any_of(p.begin(), p.end(), [&](Xapian::termpos q) { return runOf(q) == run; });
            }
        }
        if (all) return true;
    }
    return false;
}

bool Evaluate(const QueryNode& node, DocumentView& view) {
    switch (node.kind) {
    case QueryNode::Leaf:
        // One form present is enough.
        return std::any_of(node.terms.begin(), node.terms.end(),
                           [&](const std::string& t) { return view.Has(t); });
    case QueryNode::Phrase:
        return PhraseHolds(node, view);
    // Near is answered as And is: all children must hold, and the distance between them plays no
    // part here.
    case QueryNode::And:
    case QueryNode::Near:
        return std::all_of(node.kids.begin(), node.kids.end(),
                           [&](const auto& kid) { return Evaluate(*kid, view); });
    case QueryNode::Or:
        return std::any_of(node.kids.begin(), node.kids.end(),
                           [&](const auto& kid) { return Evaluate(*kid, view); });
    case QueryNode::AndNot:
        // The first child is what must hold, so the node needs at least one child.
        if (!Evaluate(*node.kids.front(), view)) return false;
        return std::none_of(node.kids.begin() + 1, node.kids.end(),
                            [&](const auto& kid) { return Evaluate(*kid, view); });
    case QueryNode::Group:
        // The children are evaluated themselves because GroupHolds sees only their pooled leaf
        // positions: a phrase whose words are scattered over a sentence would pass there.
        return std::all_of(node.kids.begin(), node.kids.end(),
                           [&](const auto& kid) { return Evaluate(*kid, view); }) &&
               GroupHolds(node, view);
    case QueryNode::TitleStarts:
        // A prefix test: the value "war" accepts the title "war and peace". A title shorter than
        // the value compares unequal.
        return view.Title().compare(0, node.value.size(), node.value) == 0;
    case QueryNode::Scale:
        // Scaling does not change whether a document matches, so the child's answer is passed on.
        return Evaluate(*node.kids.front(), view);
    case QueryNode::All:
        return true;
    case QueryNode::Nothing:
        return false;
    }
    return false;
}

} // namespace

bool GroupDecider::operator()(const Xapian::Document& doc) const {
    // A fresh view for each document, since cached positions hold for that document alone.
    DocumentView view(doc);
    return Evaluate(*root_, view);
}

} // namespace lxft
