#pragma once
// Key and filter expressions of index tags. The language is what the tables use: field names
// (any letter case), "+" concatenation, UPPER(), DELETED(), .NOT., and "=" between character
// values such as a field and a quoted literal. Anything else is refused with a clear message.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xbase_internal {

// One field of a record image as expressions see it. Offsets count from the start of the
// record image, whose byte 0 is the deletion mark.
struct ExprField {
    std::string name;
    char type = 'C';
    std::size_t offset = 0;
    std::size_t length = 0;
};

class ExprNode;

// A parsed expression bound to one record layout.
class Expression {
public:
    // Parses `text` over `fields`; null with a message in `error` when it is not understood.
    static std::unique_ptr<Expression> Parse(std::string_view text,
                                             const std::vector<ExprField>& fields,
                                             std::string& error);
    ~Expression();
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    // The source text as given.
    const std::string& Text() const { return text_; }
    // True for a logical expression (a filter), false for a character one (a key).
    bool IsLogical() const;
    // Width in bytes of a character expression's value (0 for a logical one).
    std::size_t Width() const;
    // Writes the Width() bytes of a character expression's value for `record` to `out`.
    void EvalKey(const char* record, char* out) const;
    std::string Key(const char* record) const;
    // The value of a logical expression for `record`.
    bool EvalBool(const char* record) const;

private:
    Expression() = default;
    std::string text_;
    std::unique_ptr<ExprNode> root_;
};

} // namespace xbase_internal
