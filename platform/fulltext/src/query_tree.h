#pragma once
// The translated query as a tree, before it becomes a Xapian query. The same tree decides the
// groups (<SENTENCE>, <PARAGRAPH>, <ORDER>) document by document: Xapian matches a group as the
// AND of its items, and the decider then evaluates the whole tree over the document's terms,
// positions and stored starts, so a group under <OR> or <NOT> counts only where it matters.
#include <xapian.h>

#include <memory>
#include <string>
#include <vector>

namespace lxft {

struct QueryNode {
    enum Kind {
        Leaf,   // any of `terms` (OP_SYNONYM when `synonyms`, else OP_OR)
        Phrase, // the leaf children side by side, in order
        And,
        Or,
        AndNot, // the first child without any of the others
        Near,   // AND, ranked higher the closer its leaves stand
        Group,  // AND of the items, all in one sentence / paragraph (/ the document), in order when `ordered`
        TitleStarts, // the TITLE value begins with `value`
        Scale,       // the one child's weight times `factor`
        All,
        Nothing,
    } kind;
    std::vector<std::unique_ptr<QueryNode>> kids;
    std::vector<std::string> terms; // Leaf: without the zone prefix until ApplyZone/Resolve
    bool synonyms = false;
    bool zoneFixed = false; // a leaf whose terms already name their zone
    std::string zone;       // Leaf: the innermost <IN> zone
    enum Unit { Document, Sentence, Paragraph } unit = Document;
    bool ordered = false;
    std::string value;      // TitleStarts
    double factor = 1.0;    // Scale
    std::size_t height = 1; // 1 for a node without children

    explicit QueryNode(Kind k) : kind(k) {}
};

// Puts every leaf below `node` that has no zone yet into `zone`.
void ApplyZone(QueryNode& node, const std::string& zone);
// Prefixes the leaf terms with their zones; true when the tree holds a group.
bool ResolveZones(QueryNode& node);

Xapian::Query BuildXapianQuery(const QueryNode& node);
// Every term of a leaf not under the excluded side of an AND_NOT, unique, in tree order.
std::vector<std::string> PositiveTerms(const QueryNode& node);

// Evaluates the tree over one document (a document of the database searched).
class GroupDecider : public Xapian::MatchDecider {
public:
    explicit GroupDecider(std::shared_ptr<const QueryNode> root) : root_(std::move(root)) {}
    bool operator()(const Xapian::Document& doc) const override;

private:
    std::shared_ptr<const QueryNode> root_;
};

} // namespace lxft
