// The masking of driver texts: no password, no connection string survives, whatever form the
// driver writes them in. (The drivers at hand never echo them, so the masking is driven here.)
#include <gtest/gtest.h>

#include "secret_mask.h"

namespace {

using lxsql::Masked;
using lxsql::PasswordsOf;

TEST(SecretMask, PasswordsOfAConnectionStringInEveryWrittenForm) {
    struct Case {
        const char* connectionString;
        std::vector<std::string> passwords; // longest first
    };
    const std::vector<Case> cases = {
        {"DRIVER={FreeTDS};UID=sa;PWD=hunter2", {"hunter2"}},
        {"pwd = {p;DRIVER={x}}};UID={u}", {"{p;DRIVER={x}}}", "p;DRIVER={x}"}},
        {"Password={a}}b};DATABASE={a}}b}", {"{a}}b}", "a}b"}},
        {"UID=sa;PWD=;DATABASE=x", {}},
        {"DATABASE={PWD=inside};UID=u", {}}, // a value that looks like an attribute is not one
    };
    for (const Case& c : cases) EXPECT_EQ(PasswordsOf(c.connectionString), c.passwords) << c.connectionString;
}

TEST(SecretMask, TextsLoseEveryPasswordAndTheConnectionString) {
    const std::string connection = "DRIVER={FreeTDS};UID=sa;PWD={p;w}}d}";
    const auto secrets = PasswordsOf(connection);
    struct Case {
        std::string text, masked;
    };
    const std::vector<Case> cases = {
        {"Login failed; PWD=hunter2;UID=sa", "Login failed; PWD=***;UID=sa"},
        {"attributes: pwd = {a;b}}c} rest", "attributes: pwd = *** rest"},
        {"Password=abc", "Password=***"},
        {"user sa, password p;w}d refused", "user sa, password *** refused"},
        {"bad string " + connection, "bad string ***"},
        {"UID=sa", "UID=sa"},
    };
    for (const Case& c : cases) EXPECT_EQ(Masked(c.text, secrets, connection), c.masked) << c.text;
}

} // namespace
