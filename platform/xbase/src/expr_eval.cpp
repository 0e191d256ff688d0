// Evaluation of compiled expressions over a record image.
#include "expr.h"
#include "expr_node.h"

#include <cstring>

#include "lxu/codepage.h"

namespace xbase_internal {

std::size_t CharsWidth(const ExprChars& chars) {
    std::size_t width = 0;
    for (const auto& s : chars) width += s.isField ? s.length : s.literal.size();
    return width;
}

void EvalChars(const ExprChars& chars, const char* record, char* out) {
    const unsigned char* upper = lxu::Cp1252UpperTable();
    for (const auto& s : chars) {
        const char* from = s.isField ? record + s.offset : s.literal.data();
        const std::size_t n = s.isField ? s.length : s.literal.size();
        if (s.fold) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = static_cast<char>(upper[static_cast<unsigned char>(from[i])]);
        } else {
            std::memcpy(out, from, n);
        }
        out += n;
    }
}

bool ExprNode::Test(const char* record) const {
    switch (kind) {
    case Kind::Deleted:
        return record[0] == '*';
    case Kind::Not:
        return !operand->Test(record);
    case Kind::Equal: {
        // Character comparison as xBase does it without exactness: the left value, padded with
        // blanks when shorter, must begin with the right value.
        std::string left(CharsWidth(chars), ' ');
        std::string rightValue(CharsWidth(right), ' ');
        EvalChars(chars, record, left.data());
        EvalChars(right, record, rightValue.data());
        if (left.size() < rightValue.size()) left.resize(rightValue.size(), ' ');
        return left.compare(0, rightValue.size(), rightValue) == 0;
    }
    case Kind::Chars:
        break;
    }
    return false;
}

Expression::~Expression() = default;

bool Expression::IsLogical() const { return root_->IsLogical(); }

std::size_t Expression::Width() const { return root_->IsLogical() ? 0 : CharsWidth(root_->chars); }

void Expression::EvalKey(const char* record, char* out) const {
    if (!root_->IsLogical()) EvalChars(root_->chars, record, out);
}

std::string Expression::Key(const char* record) const {
    std::string key(Width(), ' ');
    EvalKey(record, key.data());
    return key;
}

bool Expression::EvalBool(const char* record) const { return root_->IsLogical() && root_->Test(record); }

} // namespace xbase_internal
