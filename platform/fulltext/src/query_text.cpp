// The query language's translation. The grammar, over the scanner's tokens:
//
//   chain   := operand { connector operand }        left to right; brackets bind first
//   connector := <AND> | <OR> | <ACCRUE> | <NEAR> | <NOT> | nothing (AND)
//   operand := [<NOT>] unit                          a leading <NOT>: everything but the unit
//   unit    := {<MANY>} core { <IN> zone }
//   core    := "(" chain ")" | "[n]" "(" chain ")" | <PHRASE> "(" words ")"
//            | [<ORDER>] [<SENTENCE> | <PARAGRAPH>] "(" chain { "," chain } ")"
//            | zone ("<=" | ">=" | <SUBSTRING>) value | TITLE <STARTS> value
//            | words
//   words   := word { word }                         side by side: a phrase
//   word    := { <WORD> | <CASE> | <STEM> | <SOUNDEX> | <THESAURUS> | <MANY> } (bare | "quoted")
//
// A word's text is cut by the document scanner's rules; several words are a phrase. Anything
// else (an unknown operator, an unbalanced bracket, a zone missing, an operator with nothing to
// act on) makes the text malformed.
#include "query_text.h"

#include <algorithm>

#include "document_words.h"
#include "query_scanner.h"
#include "query_tree.h"

namespace lxft {
namespace {

using NodePtr = std::unique_ptr<QueryNode>;

// Bounds the recursion of Chain, Operand and Unit, so that a text of endless brackets or <NOT>s is
// refused instead of exhausting the stack.
constexpr std::size_t kMaxNesting = 200; // brackets inside brackets
// Needed besides the nesting limit: alternating connectors, as in "a <AND> b <OR> c <AND> d", add
// a level each without any bracket, and the later walks over the tree recurse once per level.
constexpr std::size_t kMaxHeight = 400;  // the tree's height, connectors included

// The first four in the order of Leaf's forms.
enum class WordKind { Plain, Cased, Stem, Soundex, Thesaurus };

// A title's words as typed: the handler turns a typed "and", "or" or "not" into its operator
// before it quotes the title, so inside the quotes the operators stand for the words.
std::string TypedTitle(std::string folded) {
    for (const char* word : {"and", "or", "not"}) {
        const std::string op = std::string("<") + word + ">";
        // The search resumes at the replaced word, which holds no "<" and so cannot match again:
        // "terms <and> conditions" becomes "terms and conditions".
        for (std::size_t at = folded.find(op); at != std::string::npos; at = folded.find(op, at))
            folded.replace(at, op.size(), word);
    }
    return folded;
}

// Recursive-descent parser that builds the QueryNode tree in one forward pass. Chain joins
// operands, Operand handles a leading <NOT>, Unit picks the form of the core and applies its
// zones, and brackets lead back to Chain. A null node means the text is refused, and each caller
// passes it up. The tokens, terms and database are held by reference and must outlive the parser;
// since pos_ is not rewound, one parser serves one parse.
class Parser {
public:
    Parser(const std::vector<QueryToken>& tokens, const TermMaker& terms, const Xapian::Database& db)
        : tokens_(tokens), terms_(terms), db_(db) {}

    NodePtr ParseAll() {
        NodePtr root = Chain(0);
        // Chain stops at a bracket or comma it does not own, so "a)" or "a, b" at the top level
        // leaves a token over and is refused here.
        if (!root || Peek().kind != QueryToken::End) return nullptr;
        return root;
    }

private:
    enum class Connector { And, Or, Near, Not };

    const QueryToken& Peek(std::size_t ahead = 0) const {
        // Looking past the end yields the last token, which is End, so lookahead needs no bounds
        // checks. The list must not be empty, or size() - 1 would wrap.
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    bool IsOperator(const QueryToken& t, std::string_view name) const {
        return t.kind == QueryToken::Operator && t.text == name;
    }
    bool Take(QueryToken::Kind kind) {
        if (Peek().kind != kind) return false;
        ++pos_;
        return true;
    }
    bool IsWordOperator(const QueryToken& t) const {
        return IsOperator(t, "WORD") || IsOperator(t, "CASE") || IsOperator(t, "STEM") ||
               IsOperator(t, "SOUNDEX") || IsOperator(t, "THESAURUS") || IsOperator(t, "MANY");
    }
    bool IsComparison(const QueryToken& t) const {
        return t.kind == QueryToken::AtMost || t.kind == QueryToken::AtLeast || IsOperator(t, "SUBSTRING") ||
               IsOperator(t, "STARTS");
    }
    // Decides whether two operands side by side are an implied AND. <NOT> is left out because
    // Chain reads it as a connector.
    bool StartsOperand(const QueryToken& t) const {
        return t.kind == QueryToken::Open || t.kind == QueryToken::Weight || t.kind == QueryToken::Word ||
               t.kind == QueryToken::Quoted || IsWordOperator(t) || IsOperator(t, "PHRASE") ||
               IsOperator(t, "SENTENCE") || IsOperator(t, "PARAGRAPH") || IsOperator(t, "ORDER");
    }
    bool StartsWord(std::size_t at) const {
        const QueryToken& t = Peek(at);
        if (t.kind == QueryToken::Quoted) return true;
        // A word before a comparison is a zone name. In "a b <= 5" the run of words ends after
        // "a", and "b <= 5" becomes an operand of its own, joined by AND.
        if (t.kind == QueryToken::Word) return !IsComparison(Peek(at + 1));
        return IsWordOperator(t);
    }

    // A parent of the given children; null when the tree would grow too tall.
    NodePtr Parent(QueryNode::Kind kind, std::vector<NodePtr> kids) {
        auto node = std::make_unique<QueryNode>(kind);
        // Heights are read before the children are moved into the node, since the move leaves kids
        // empty.
        for (auto& kid : kids)
            node->height = std::max(node->height, kid->height + 1);
        node->kids = std::move(kids);
        if (node->height > kMaxHeight) return nullptr;
        return node;
    }
    NodePtr Everything() { return std::make_unique<QueryNode>(QueryNode::All); }
    // The order of the children matters: the first is what stays, and any after it are excluded.
    // Build and CollectPositive both depend on this.
    NodePtr Without(NodePtr keep, NodePtr drop) {
        std::vector<NodePtr> kids;
        kids.push_back(std::move(keep));
        kids.push_back(std::move(drop));
        return Parent(QueryNode::AndNot, std::move(kids));
    }
    // left op right; a left side of the same kind takes the right side as one more child.
    NodePtr Join(QueryNode::Kind kind, NodePtr left, NodePtr right) {
        // The right side may be null when a Without built for it grew too tall.
        if (!right) return nullptr;
        // Merging keeps long chains flat: "a b c" is one And with three children, so its height
        // does not grow with its length. It also puts "a <NEAR> b <NEAR> c" into one window of
        // three, and makes "a <NOT> b <NOT> c" mean a without b or c.
        if (left->kind == kind) {
            left->height = std::max(left->height, right->height + 1);
            left->kids.push_back(std::move(right));
            if (left->height > kMaxHeight) return nullptr;
            return left;
        }
        std::vector<NodePtr> kids;
        kids.push_back(std::move(left));
        kids.push_back(std::move(right));
        return Parent(kind, std::move(kids));
    }

    // There is no precedence among connectors: "a <OR> b <AND> c" means (a or b) and c. The
    // closing bracket, comma or End that stops the chain is left for the caller to check.
    NodePtr Chain(std::size_t nesting) {
        if (nesting > kMaxNesting) return nullptr;
        bool negated = false;
        NodePtr left = Operand(nesting, negated);
        if (!left) return nullptr;
        if (negated) left = Without(Everything(), std::move(left));
        while (left) {
            const QueryToken& t = Peek();
            if (t.kind == QueryToken::Close || t.kind == QueryToken::Comma || t.kind == QueryToken::End)
                break;
            Connector connector = Connector::And;
            if (IsOperator(t, "AND")) {
                ++pos_;
            } else if (IsOperator(t, "OR") || IsOperator(t, "ACCRUE")) {
                connector = Connector::Or;
                ++pos_;
            } else if (IsOperator(t, "NEAR")) {
                connector = Connector::Near;
                ++pos_;
            } else if (IsOperator(t, "NOT")) {
                connector = Connector::Not;
                ++pos_;
            } else if (!StartsOperand(t)) {
                return nullptr;
            }
            // Operand sets the flag but does not clear it, so it must be reset for each right
            // side.
            negated = false;
            NodePtr right = Operand(nesting, negated);
            if (!right) return nullptr;
            // An excluded right side cannot simply be subtracted under OR: "a <OR> <NOT> b" has to
            // add all documents without b, so it gets a node of its own.
            if (negated && connector == Connector::Or) {
                left = Join(QueryNode::Or, std::move(left), Without(Everything(), std::move(right)));
            } else if (negated && connector == Connector::Not) {
                // Two negations cancel: "a <NOT> <NOT> b" takes away everything but b, which
                // leaves a and b together.
                left = Join(QueryNode::AndNot, std::move(left), Without(Everything(), std::move(right)));
            } else if (negated || connector == Connector::Not) {
                // "a <AND> <NOT> b", "a <NEAR> <NOT> b" and "a <NOT> b" all come to a without b.
                left = Join(QueryNode::AndNot, std::move(left), std::move(right));
            } else {
                QueryNode::Kind kind = connector == Connector::Or     ? QueryNode::Or
                                       : connector == Connector::Near ? QueryNode::Near
                                                                      : QueryNode::And;
                left = Join(kind, std::move(left), std::move(right));
            }
        }
        return left;
    }

    // The outermost <NOT> is reported through negated instead of being built in, so that Chain can
    // fold it into an AndNot with its left side. Deeper ones are built here: for "<NOT> <NOT> a"
    // the result is everything but a, with negated set. Each <NOT> counts as one nesting level.
    NodePtr Operand(std::size_t nesting, bool& negated) {
        if (nesting > kMaxNesting) return nullptr;
        if (!IsOperator(Peek(), "NOT")) return Unit(nesting);
        ++pos_;
        negated = true;
        bool inner = false;
        NodePtr operand = Operand(nesting + 1, inner);
        if (operand && inner) operand = Without(Everything(), std::move(operand));
        return operand;
    }

    NodePtr Unit(std::size_t nesting) {
        if (nesting > kMaxNesting) return nullptr;
        // <MANY> changes nothing: before a word the word takes it, before anything else it is
        // passed over.
        std::size_t many = 0;
        while (IsOperator(Peek(many), "MANY"))
            ++many;
        // The lookahead begins after the run of <MANY>s. If a zone comparison or bracket follows,
        // they are skipped here; if a word follows, Words consumes them.
        if (many > 0 && !StartsWord(many)) pos_ += many;
        const QueryToken& t = Peek();
        NodePtr node;
        if (t.kind == QueryToken::Open) {
            ++pos_;
            node = Chain(nesting + 1);
            if (!node || !Take(QueryToken::Close)) return nullptr;
        } else if (t.kind == QueryToken::Weight) {
            // The weight is a percentage: "[50]" scales the bracket's weight by 0.5.
            double factor = t.weight / 100.0;
            ++pos_;
            if (!Take(QueryToken::Open)) return nullptr;
            NodePtr inner = Chain(nesting + 1);
            if (!inner || !Take(QueryToken::Close)) return nullptr;
            std::vector<NodePtr> kids;
            kids.push_back(std::move(inner));
            node = Parent(QueryNode::Scale, std::move(kids));
            if (node) node->factor = factor;
        } else if (IsOperator(t, "PHRASE")) {
            ++pos_;
            if (!Take(QueryToken::Open)) return nullptr;
            node = Words();
            if (!node || !Take(QueryToken::Close)) return nullptr;
        } else if (IsOperator(t, "ORDER") || IsOperator(t, "SENTENCE") || IsOperator(t, "PARAGRAPH")) {
            node = Group(nesting);
        } else if (t.kind == QueryToken::Word && IsComparison(Peek(1))) {
            node = Comparison();
        } else if (StartsWord(0)) {
            node = Words();
        }
        // Covers both a token that starts no unit and a core that failed or grew too tall.
        if (!node) return nullptr;
        // A zone binds to the unit just read: in "a <AND> b <IN> t" it reaches b alone, while in
        // "a b <IN> t" it covers the whole phrase. ApplyZone leaves a leaf that already has a zone
        // unchanged, so the innermost or first zone wins.
        while (IsOperator(Peek(), "IN")) {
            ++pos_;
            if (Peek().kind != QueryToken::Word) return nullptr;
            ApplyZone(*node, Peek().text);
            ++pos_;
        }
        return node;
    }

    NodePtr Group(std::size_t nesting) {
        bool ordered = false;
        QueryNode::Unit unit = QueryNode::Document;
        // <ORDER> must come first; "<SENTENCE> <ORDER> (" fails at the check for the opening
        // bracket.
        if (IsOperator(Peek(), "ORDER")) {
            ordered = true;
            ++pos_;
        }
        if (IsOperator(Peek(), "SENTENCE")) {
            unit = QueryNode::Sentence;
            ++pos_;
        } else if (IsOperator(Peek(), "PARAGRAPH")) {
            unit = QueryNode::Paragraph;
            ++pos_;
        }
        if (!Take(QueryToken::Open)) return nullptr;
        std::vector<NodePtr> items;
        while (true) {
            // Each item is a full chain, so an empty group or a trailing comma is refused when
            // Chain finds no operand.
            NodePtr item = Chain(nesting + 1);
            if (!item) return nullptr;
            items.push_back(std::move(item));
            if (Take(QueryToken::Comma)) continue;
            if (Take(QueryToken::Close)) break;
            return nullptr;
        }
        NodePtr node = Parent(QueryNode::Group, std::move(items));
        if (node) {
            node->unit = unit;
            node->ordered = ordered;
        }
        return node;
    }

    NodePtr Comparison() {
        std::string zone = Peek().text;
        const QueryToken& op = Peek(1);
        const QueryToken& value = Peek(2);
        if (value.kind != QueryToken::Word && value.kind != QueryToken::Quoted) return nullptr;
        // op and value refer into the token list, not to the position, so they stay valid after
        // this step.
        pos_ += 3;
        std::string folded = terms_.Plain(value.text);
        if (IsOperator(op, "STARTS")) {
            std::string upper = zone;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
            if (upper != "TITLE") return nullptr;
            auto node = std::make_unique<QueryNode>(QueryNode::TitleStarts);
            node->value = TypedTitle(folded);
            return node;
        }
        // The zone's plain terms: the other forms follow the prefix with their upper-case letter.
        auto node = std::make_unique<QueryNode>(QueryNode::Leaf);
        // These terms are read from the database with their prefix already on. The flag keeps a
        // later <IN> from setting a zone, which would make ResolveZones prefix them twice.
        node->zoneFixed = true;
        // A leaf without terms matches nothing. Going on would let an empty value pass every ">="
        // and <SUBSTRING> test.
        if (folded.empty()) return node;
        std::string prefix = TermMaker::ZonePrefix(zone);
        for (Xapian::TermIterator it = db_.allterms_begin(prefix); it != db_.allterms_end(prefix); ++it) {
            std::string term = *it;
            std::string_view rest = std::string_view(term).substr(prefix.size());
            if (rest.empty() || (rest.front() >= 'A' && rest.front() <= 'Z')) continue;
            // The comparison goes byte by byte, not by number: "10" sorts before "9". The last
            // case is <SUBSTRING>, as <STARTS> has already returned.
            bool keep = op.kind == QueryToken::AtMost    ? rest <= folded
                        : op.kind == QueryToken::AtLeast ? rest >= folded
                                                         : rest.find(folded) != std::string_view::npos;
            // rest looks into term, so term may be moved only once keep is known.
            if (keep) node->terms.push_back(std::move(term));
        }
        return node;
    }

    // Words side by side: one word is a leaf, several a phrase.
    NodePtr Words() {
        std::vector<NodePtr> leaves;
        while (StartsWord(0)) {
            // The kind applies to one word and starts again as Plain for the next. Of several
            // operators before a word the last one counts, so "<STEM> <CASE> x" is cased; <MANY>
            // leaves the kind as it is.
            WordKind kind = WordKind::Plain;
            while (IsWordOperator(Peek())) {
                const std::string& name = Peek().text;
                if (name == "WORD")
                    kind = WordKind::Plain;
                else if (name == "CASE")
                    kind = WordKind::Cased;
                else if (name == "STEM")
                    kind = WordKind::Stem;
                else if (name == "SOUNDEX")
                    kind = WordKind::Soundex;
                else if (name == "THESAURUS")
                    kind = WordKind::Thesaurus;
                ++pos_;
            }
            const QueryToken& t = Peek();
            if (t.kind != QueryToken::Word && t.kind != QueryToken::Quoted)
                return nullptr; // an operator dangling
            ++pos_;
            // One token can give several leaves of the same kind: the quoted text "annual report"
            // becomes a phrase of two.
            for (const std::string& word : SplitWords(t.text))
                leaves.push_back(Leaf(kind, word));
        }
        // An empty quoted text is not malformed; it is a query that finds nothing.
        if (leaves.empty()) return std::make_unique<QueryNode>(QueryNode::Nothing);
        // The explicit move is required: an element of a vector is not moved implicitly on return,
        // and a unique_ptr cannot be copied.
        if (leaves.size() == 1) return std::move(leaves.front());
        return Parent(QueryNode::Phrase, std::move(leaves));
    }

    std::string Term(WordKind kind, const std::string& word) const {
        switch (kind) {
        case WordKind::Cased: return terms_.Cased(word);
        case WordKind::Stem: return terms_.Stem(word);
        case WordKind::Soundex: return terms_.Soundex(word);
        default: return terms_.Plain(word);
        }
    }

    NodePtr Leaf(WordKind kind, const std::string& word) {
        auto leaf = std::make_unique<QueryNode>(QueryNode::Leaf);
        if (kind == WordKind::Thesaurus) {
            leaf->terms = terms_.Synonyms(word);
            // Lets LeafQuery combine the terms with OP_SYNONYM; inside a phrase or near window it
            // uses OP_OR instead.
            leaf->synonyms = true;
        } else {
            leaf->terms.push_back(Term(kind, word));
        }
        // Xapian takes an empty term as a match for all documents, so one left in would turn a
        // word without a form into a match for everything. With no terms left, the leaf matches
        // nothing, and so does a phrase that contains it.
        std::erase(leaf->terms, std::string());
        return leaf;
    }

    const std::vector<QueryToken>& tokens_;
    const TermMaker& terms_;
    const Xapian::Database& db_;
    std::size_t pos_ = 0;
};

// Natural language: every word the scanner finds, as its plain or its stemmed term, ranked.
void TranslateNatural(std::string_view text, const TermMaker& terms, TranslatedQuery& out) {
    std::vector<Xapian::Query> words;
    for (const std::string& word : SplitWords(text)) {
        std::string plain = terms.Plain(word);
        if (plain.empty()) continue;
        std::string stem = terms.Stem(word);
        // The term list keeps the order of first appearance without duplicates. The query itself
        // is not reduced: a repeated word adds its pair of terms again.
        for (const std::string* term : {&plain, &stem})
            if (std::find(out.positiveTerms.begin(), out.positiveTerms.end(), *term) ==
                out.positiveTerms.end())
                out.positiveTerms.push_back(*term);
        words.emplace_back(Xapian::Query::OP_OR, Xapian::Query(plain), Xapian::Query(stem));
    }
    out.query = words.empty() ? Xapian::Query::MatchNothing
                              : Xapian::Query(Xapian::Query::OP_OR, words.begin(), words.end());
}

} // namespace

bool TranslateQuery(std::string_view text, std::int32_t mode, const TermMaker& terms,
                    const Xapian::Database& db, TranslatedQuery& out) {
    out = TranslatedQuery{};
    try {
        if (mode == -3) {
            TranslateNatural(text, terms, out);
            return true;
        }
        if (mode != -1) return false;
        std::vector<QueryToken> tokens;
        if (!ScanQuery(text, tokens)) return false;
        // The scanner ends its list with End, so a single token means that nothing else was found.
        if (tokens.size() == 1) { // nothing but blanks: a query that finds nothing
            out.query = Xapian::Query::MatchNothing;
            return true;
        }
        // Ownership becomes shared because the GroupDecider keeps the tree after this function
        // returns.
        std::shared_ptr<QueryNode> root = Parser(tokens, terms, db).ParseAll();
        if (!root) return false;
        // Must run before the two calls below, as it writes the zone prefixes into the leaves'
        // terms that both of them read.
        bool hasGroup = ResolveZones(*root);
        out.query = BuildXapianQuery(*root);
        out.positiveTerms = PositiveTerms(*root);
        if (hasGroup) out.decider = std::make_unique<GroupDecider>(root);
        return true;
    } catch (const Xapian::Error&) {
        // Reading the term list or building the query can throw after out has been partly filled;
        // the reset gives the caller an empty result along with false.
        out = TranslatedQuery{};
        return false;
    }
}

} // namespace lxft
