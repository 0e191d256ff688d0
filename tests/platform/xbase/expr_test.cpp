// Tag expressions: keys built from a record image, filters, and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xbase/src/expr.h"

using xbase_internal::ExprField;
using xbase_internal::Expression;

namespace {

// Record image: deletion byte, ID C4 (binary), NAME C6, DUPLICAT C1, MEMO M10, AnchorName C3.
const std::vector<ExprField>& Fields() {
    static const std::vector<ExprField> fields = {
        {"ID", 'C', 1, 4}, {"NAME", 'C', 5, 6}, {"DUPLICAT", 'C', 11, 1},
        {"MEMO", 'M', 12, 10}, {"AnchorName", 'C', 22, 3}};
    return fields;
}

std::string Record(char deleted, const std::string& id, const std::string& name, char dup,
                   const std::string& anchor = "a\xe9z") {
    std::string r(1, deleted);
    r += id;
    r += name;
    r += dup;
    r += std::string(10, ' ');
    r += anchor;
    return r;
}

std::unique_ptr<Expression> Parse(const std::string& text) {
    std::string error;
    auto e = Expression::Parse(text, Fields(), error);
    EXPECT_TRUE(e) << text << ": " << error;
    return e;
}

} // namespace

TEST(ExprTest, KeysAreTheFieldBytesJoinedAndFolded) {
    const std::string rec = Record(' ', std::string("\x00\x00\x01\x02", 4), "ab\xe7x  ", '\x01');
    struct Case {
        const char* text;
        std::string key;
    } cases[] = {
        {"ID", std::string("\x00\x00\x01\x02", 4)},
        {"name", "ab\xe7x  "},
        {"UPPER(NAME)", "AB\xc7X  "},
        {"ID+NAME", std::string("\x00\x00\x01\x02", 4) + "ab\xe7x  "},
        {"  ID +  DUPLICAT ", std::string("\x00\x00\x01\x02\x01", 5)},
        {"upper( NAME + anchorname )", "AB\xc7X  A\xc9Z"},
        {"(NAME)+'-'", "ab\xe7x  -"},
    };
    for (const auto& c : cases) {
        auto e = Parse(c.text);
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->IsLogical()) << c.text;
        EXPECT_EQ(e->Width(), c.key.size()) << c.text;
        EXPECT_EQ(e->Key(rec.data()), c.key) << c.text;
    }
}

TEST(ExprTest, FiltersTestDeletionAndFieldValues) {
    const std::string live0 = Record(' ', "AAAA", "x     ", '0');
    const std::string dead0 = Record('*', "AAAA", "x     ", '0');
    const std::string live1 = Record(' ', "AAAA", "x     ", '\x01');
    struct Case {
        const char* text;
        bool live0, dead0, live1;
    } cases[] = {
        {".NOT. DELETED()", true, false, true},
        {"DELETED()", false, true, false},
        {"DUPLICAT = '0'", true, true, false},
        {"DUPLICAT=\"0\"", true, true, false},
        {".not.(DUPLICAT = '0')", false, false, true},
        {"NAME = 'x'", true, true, true},  // the left value begins with the right one
        {"NAME = 'xy'", false, false, false},
        {"UPPER(NAME) = 'X'", true, true, true},
    };
    for (const auto& c : cases) {
        auto e = Parse(c.text);
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->IsLogical()) << c.text;
        EXPECT_EQ(e->EvalBool(live0.data()), c.live0) << c.text;
        EXPECT_EQ(e->EvalBool(dead0.data()), c.dead0) << c.text;
        EXPECT_EQ(e->EvalBool(live1.data()), c.live1) << c.text;
    }
}

TEST(ExprTest, AnythingElseIsRefusedWithAMessage) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "ends too early"},
        {"NOSUCH", "unknown field \"NOSUCH\""},
        {"MEMO", "memo field"},
        {"LOWER(NAME)", "unsupported function \"LOWER()\""},
        {"NAME +", "ends too early"},
        {"UPPER(NAME", "expected \")\""},
        {"NAME = 'x", "closing quote"},
        {".NOT. NAME", "logical operand"},
        {"DELETED() + NAME", "joins character values"},
        {"NAME .AND. ID", "unsupported operator \".AND.\""},
        {"NAME ID", "unexpected"},
        {"ID * 2", "unexpected \"*\""},
        {"UPPER(DELETED())", "needs a character value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Expression::Parse(c.text, Fields(), error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
        EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
    }
}
