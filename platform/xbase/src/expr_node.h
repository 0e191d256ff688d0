#pragma once
// Compiled form of an expression. Character values are flattened at parse time into a list of
// byte segments (field bytes or literal bytes, each optionally case-folded), so that building a
// key is a handful of copies.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace xbase_internal {

struct ExprSegment {
    bool isField = false;
    std::size_t offset = 0; // field bytes in the record image
    std::size_t length = 0;
    std::string literal;    // used when !isField
    bool fold = false;      // UPPER() applies
};

using ExprChars = std::vector<ExprSegment>;

std::size_t CharsWidth(const ExprChars& chars);
void EvalChars(const ExprChars& chars, const char* record, char* out);

class ExprNode {
public:
    enum class Kind { Chars, Deleted, Not, Equal };
    Kind kind = Kind::Chars;
    ExprChars chars;                 // Chars, and the left side of Equal
    ExprChars right;                 // right side of Equal
    std::unique_ptr<ExprNode> operand; // Not

    bool IsLogical() const { return kind != Kind::Chars; }
    bool Test(const char* record) const;
};

} // namespace xbase_internal
