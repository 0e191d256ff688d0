// Parser of tag expressions:
//   logical := ".NOT." logical | chars "=" chars | "DELETED()" | "(" logical ")"
//   chars   := term { "+" term }
//   term    := field | 'text' | "text" | "UPPER(" chars ")" | "(" chars ")"
#include "expr.h"
#include "expr_node.h"

#include <cctype>

namespace xbase_internal {
namespace {

enum class Tok { End, Ident, String, LParen, RParen, Plus, Equal, Dotted, Bad };

struct Token {
    Tok kind = Tok::End;
    std::string text; // identifier (upper case), string contents, or dotted word (upper case)
    std::size_t pos = 0;
};

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsMemoType(char type) { return type == 'M' || type == 'B' || type == 'G' || type == 'P'; }

class Parser {
public:
    Parser(std::string_view text, const std::vector<ExprField>& fields) : text_(text), fields_(fields) {
        Advance();
    }

    std::unique_ptr<ExprNode> ParseAll() {
        auto node = ParseValue();
        if (!node) return nullptr;
        if (tok_.kind == Tok::Dotted) return Fail("unsupported operator \"" + tok_.text + "\"");
        if (tok_.kind != Tok::End) return Fail("unexpected \"" + Spelling(tok_) + "\"");
        return node;
    }

    const std::string& Error() const { return error_; }

private:
    // Any value: a logical one or a character one, told apart by the node kind.
    std::unique_ptr<ExprNode> ParseValue() {
        if (tok_.kind == Tok::Dotted) {
            if (tok_.text != ".NOT.") return Fail("unsupported operator \"" + tok_.text + "\"");
            Advance();
            auto operand = ParseValue();
            if (!operand) return nullptr;
            if (!operand->IsLogical()) return Fail(".NOT. needs a logical operand");
            auto node = std::make_unique<ExprNode>();
            node->kind = ExprNode::Kind::Not;
            node->operand = std::move(operand);
            return node;
        }
        auto left = ParseConcat();
        if (!left) return nullptr;
        if (tok_.kind != Tok::Equal) return left;
        if (left->IsLogical()) return Fail("\"=\" compares character values only");
        Advance();
        auto right = ParseConcat();
        if (!right) return nullptr;
        if (right->IsLogical()) return Fail("\"=\" compares character values only");
        auto node = std::make_unique<ExprNode>();
        node->kind = ExprNode::Kind::Equal;
        node->chars = std::move(left->chars);
        node->right = std::move(right->chars);
        return node;
    }

    std::unique_ptr<ExprNode> ParseConcat() {
        auto first = ParseTerm();
        if (!first) return nullptr;
        while (tok_.kind == Tok::Plus) {
            if (first->IsLogical()) return Fail("\"+\" joins character values only");
            Advance();
            auto next = ParseTerm();
            if (!next) return nullptr;
            if (next->IsLogical()) return Fail("\"+\" joins character values only");
            for (auto& s : next->chars) first->chars.push_back(std::move(s));
        }
        return first;
    }

    std::unique_ptr<ExprNode> ParseTerm() {
        switch (tok_.kind) {
        case Tok::String: {
            auto node = std::make_unique<ExprNode>();
            ExprSegment s;
            s.literal = tok_.text;
            node->chars.push_back(std::move(s));
            Advance();
            return node;
        }
        case Tok::LParen: {
            Advance();
            auto inner = ParseValue();
            if (!inner) return nullptr;
            if (!Expect(Tok::RParen, "\")\"")) return nullptr;
            return inner;
        }
        case Tok::Ident:
            return ParseIdent();
        case Tok::End:
            return Fail("the expression ends too early");
        case Tok::Bad:
            return Fail(tok_.text == "'" || tok_.text == "\"" ? "text without its closing quote"
                                                               : "unexpected \"" + tok_.text + "\"");
        default:
            return Fail("unexpected \"" + Spelling(tok_) + "\"");
        }
    }

    std::unique_ptr<ExprNode> ParseIdent() {
        const std::string name = tok_.text;
        Advance();
        if (tok_.kind != Tok::LParen) return FieldNode(name);
        Advance();
        if (name == "DELETED") {
            if (!Expect(Tok::RParen, "\")\" after DELETED(")) return nullptr;
            auto node = std::make_unique<ExprNode>();
            node->kind = ExprNode::Kind::Deleted;
            return node;
        }
        if (name == "UPPER") {
            auto inner = ParseConcat();
            if (!inner) return nullptr;
            if (inner->IsLogical()) return Fail("UPPER() needs a character value");
            if (!Expect(Tok::RParen, "\")\" after UPPER(")) return nullptr;
            for (auto& s : inner->chars) s.fold = true;
            return inner;
        }
        return Fail("unsupported function \"" + name + "()\"");
    }

    std::unique_ptr<ExprNode> FieldNode(const std::string& name) {
        for (const auto& f : fields_) {
            if (Upper(f.name) != name) continue;
            if (IsMemoType(f.type)) return Fail("memo field \"" + f.name + "\" cannot be used in an expression");
            auto node = std::make_unique<ExprNode>();
            ExprSegment s;
            s.isField = true;
            s.offset = f.offset;
            s.length = f.length;
            node->chars.push_back(std::move(s));
            return node;
        }
        return Fail("unknown field \"" + name + "\"");
    }

    bool Expect(Tok kind, const char* what) {
        if (tok_.kind != kind) {
            Fail(std::string("expected ") + what);
            return false;
        }
        Advance();
        return true;
    }

    std::unique_ptr<ExprNode> Fail(const std::string& message) {
        if (error_.empty())
            error_ = message + " at position " + std::to_string(tok_.pos + 1) + " of \"" + std::string(text_) + "\"";
        return nullptr;
    }

    static std::string Spelling(const Token& t) {
        switch (t.kind) {
        case Tok::LParen: return "(";
        case Tok::RParen: return ")";
        case Tok::Plus: return "+";
        case Tok::Equal: return "=";
        case Tok::String: return "'" + t.text + "'";
        default: return t.text;
        }
    }

    void Advance() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        tok_ = Token{};
        tok_.pos = pos_;
        if (pos_ >= text_.size()) return;
        const char c = text_[pos_];
        auto single = [&](Tok kind) {
            tok_.kind = kind;
            ++pos_;
        };
        switch (c) {
        case '(': return single(Tok::LParen);
        case ')': return single(Tok::RParen);
        case '+': return single(Tok::Plus);
        case '=': return single(Tok::Equal);
        case '\'':
        case '"': {
            const std::size_t end = text_.find(c, pos_ + 1);
            if (end == std::string_view::npos) {
                tok_.kind = Tok::Bad;
                tok_.text = std::string(1, c);
                pos_ = text_.size();
                return;
            }
            tok_.kind = Tok::String;
            tok_.text = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
            return;
        }
        case '.': {
            const std::size_t end = text_.find('.', pos_ + 1);
            if (end == std::string_view::npos) break;
            tok_.kind = Tok::Dotted;
            tok_.text = Upper(text_.substr(pos_, end - pos_ + 1));
            pos_ = end + 1;
            return;
        }
        default:
            break;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = pos_;
            while (end < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_'))
                ++end;
            tok_.kind = Tok::Ident;
            tok_.text = Upper(text_.substr(pos_, end - pos_));
            pos_ = end;
            return;
        }
        tok_.kind = Tok::Bad;
        tok_.text = std::string(1, c);
        ++pos_;
    }

    std::string_view text_;
    const std::vector<ExprField>& fields_;
    std::size_t pos_ = 0;
    Token tok_;
    std::string error_;
};

} // namespace

std::unique_ptr<Expression> Expression::Parse(std::string_view text, const std::vector<ExprField>& fields,
                                              std::string& error) {
    error.clear();
    Parser parser(text, fields);
    auto root = parser.ParseAll();
    if (!root) {
        error = parser.Error();
        return nullptr;
    }
    std::unique_ptr<Expression> expr(new Expression());
    expr->text_ = std::string(text);
    expr->root_ = std::move(root);
    return expr;
}

} // namespace xbase_internal
