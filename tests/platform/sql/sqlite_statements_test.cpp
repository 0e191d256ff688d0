// Statements against the SQLite driver: prepared once, executed with 32-bit parameters, rows of
// integers and UTF-8 texts with their NULL and truncation indicators.
#include <gtest/gtest.h>

#include <climits>

#include "sqlite_fixture.h"

namespace {

using namespace lxd::sql;
using sqltest::Row;

// Kinds go by position in the result: the id first, then the name.
std::vector<ColumnKind> IntText() { return {ColumnKind::Integer, ColumnKind::Text}; }

// Every test gets a new database file, so each creates its own links table. The diagnostic is
// shared by all calls within a test, and has to be cleared where an old failure could be mistaken
// for a new one.
class SqliteStatements : public ::testing::Test {
protected:
    sqltest::SqliteFixture db;
    Diagnostic diagnostic;

    // A fatal failure here keeps the test body from running, so Db() is not used without a
    // connection.
    void SetUp() override { ASSERT_TRUE(db.Open()); }

    std::unique_ptr<Statement> Prepare(const std::string& text, const std::vector<ColumnKind>& columns,
                                       std::uint32_t textBytes = 64) {
        auto statement = db.Db().Prepare(text, columns, textBytes, diagnostic);
        // This check does not stop the test, because the method returns a value. Callers must
        // assert on the pointer before using it.
        EXPECT_TRUE(statement) << diagnostic.state << " " << diagnostic.text;
        return statement;
    }
};

TEST_F(SqliteStatements, OnePreparedStatementCarriesEachExecutionsSignedParameters) {
    ASSERT_TRUE(db.Run("CREATE TABLE links (id INTEGER, priority INTEGER)"));
    // The pattern 0x80000001 is 2147483649 unsigned and -2147483647 as a signed 32-bit number, one
    // above INT32_MIN. The rows thus cover both ends of the range, zero and an ordinary negative.
    const std::vector<std::pair<std::int32_t, std::int32_t>> rows = {
        {1, -5}, {2, 0}, {3, static_cast<std::int32_t>(0x80000001u)}, {4, INT32_MAX}, {5, INT32_MIN}};
    auto insert = Prepare("INSERT INTO links (id, priority) VALUES (?, ?)", {});
    ASSERT_TRUE(insert);
    for (const auto& [id, priority] : rows) {
        ASSERT_TRUE(insert->Execute({id, priority}, diagnostic)) << diagnostic.text;
        Row row;
        EXPECT_FALSE(insert->Fetch(row, diagnostic)) << "an insert has no rows";
        // An empty state shows that Fetch returned false for lack of rows and not because of an
        // error.
        EXPECT_EQ(diagnostic.state, "");
        insert->CloseCursor();
    }

    auto byId = Prepare("SELECT priority FROM links WHERE id = ?", {ColumnKind::Integer});
    ASSERT_TRUE(byId);
    for (const auto& [id, priority] : rows) {
        // The same prepared statement is executed for each id, so a parameter left over from the
        // previous round would bring back the wrong row.
        const auto found = sqltest::SqliteFixture::Rows(*byId, {id});
        ASSERT_EQ(found.size(), 1u) << id;
        EXPECT_EQ(found[0][0].integer, priority) << id;
    }
    // The unsigned pattern 0x80000001 is the database's -2147483647.
    auto literal = Prepare("SELECT id FROM links WHERE priority = -2147483647", {ColumnKind::Integer});
    ASSERT_TRUE(literal);
    const auto found = sqltest::SqliteFixture::Rows(*literal);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0].integer, 3);
}

TEST_F(SqliteStatements, TextsComeAsUtf8WithNullAndTruncationIndicators) {
    ASSERT_TRUE(db.Run("CREATE TABLE links (id INTEGER, name TEXT)"));
    // Buffers of 12 bytes: a text of 12 bytes fits, one of 13 does not.
    struct Case {
        const char* inserted; // SQL literal
        bool isNull;
        bool truncated;
        std::string text;
    };
    // Length is counted in bytes, not characters: "Grüße.jpg" takes 11 and fits, while seven "Å"
    // take 14 and do not. For that last one the empty text means that the kept part is not
    // checked.
    const std::vector<Case> cases = {
        {"'a.jpg'", false, false, "a.jpg"},
        {"NULL", true, false, ""}, // not the text of the row before
        {"'Grüße.jpg'", false, false, "Grüße.jpg"},
        {"'日本.png'", false, false, "日本.png"},
        {"'123456789012'", false, false, "123456789012"},
        {"'1234567890123'", false, true, "123456789012"},
        {"'ÅÅÅÅÅÅÅ'", false, true, ""},
        {"''", false, false, ""},
    };
    // The index is stored as the id, which lets the ordered result be matched with the cases by
    // position.
    for (std::size_t i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(db.Run("INSERT INTO links VALUES (?, " + std::string(cases[i].inserted) + ")",
                           {static_cast<std::int32_t>(i)}));
    ASSERT_TRUE(db.Run("INSERT INTO links VALUES (NULL, NULL)"));

    // "id IS NULL" is 0 for numbered rows and 1 for the NULL row, which puts that row last
    // whatever the database's own ordering of NULL.
    auto select = Prepare("SELECT id, name FROM links ORDER BY id IS NULL, id", IntText(), 12);
    ASSERT_TRUE(select);
    const auto rows = sqltest::SqliteFixture::Rows(*select);
    ASSERT_EQ(rows.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].inserted);
        EXPECT_FALSE(rows[i][0].isNull);
        EXPECT_EQ(rows[i][0].integer, static_cast<std::int32_t>(i));
        EXPECT_EQ(rows[i][1].isNull, cases[i].isNull);
        EXPECT_EQ(rows[i][1].truncated, cases[i].truncated);
        // Only a truncated case with no expected text is passed over; the empty string and the
        // NULL are still compared.
        if (!cases[i].truncated || !cases[i].text.empty()) {
            EXPECT_EQ(rows[i][1].text, cases[i].text);
        }
    }
    // A NULL integer after integers: flagged, never the previous row's number.
    const Row& last = rows.back();
    EXPECT_TRUE(last[0].isNull);
    EXPECT_EQ(last[0].integer, 0);
    EXPECT_TRUE(last[1].isNull);
    EXPECT_EQ(last[1].text, "");
}

TEST_F(SqliteStatements, ResultsWithoutColumnsHaveNoRows) {
    ASSERT_TRUE(db.Run("CREATE TABLE links (id INTEGER, name TEXT)"));
    ASSERT_TRUE(db.Run("INSERT INTO links VALUES (1, 'a')"));
    // Row counts only, of some rows and of none; each statement runs twice.
    for (const char* text : {"UPDATE links SET name = 'b' WHERE id = ?", "UPDATE links SET name = 'c' WHERE id = ? + 99",
                             "DELETE FROM links WHERE id = ? + 99"}) {
        SCOPED_TRACE(text);
        // Two columns are announced although these statements return none, and that mismatch must
        // not count as an error.
        auto statement = Prepare(text, IntText());
        ASSERT_TRUE(statement);
        for (int round = 0; round < 2; ++round) {
            // Cleared each round, so that the empty state checked below belongs to this execution.
            diagnostic = {};
            ASSERT_TRUE(statement->Execute({1}, diagnostic)) << diagnostic.state << " " << diagnostic.text;
            Row row;
            EXPECT_FALSE(statement->Fetch(row, diagnostic));
            EXPECT_EQ(diagnostic.state, "") << diagnostic.text;
        }
    }
    auto select = Prepare("SELECT id, name FROM links", IntText());
    ASSERT_TRUE(select);
    const auto rows = sqltest::SqliteFixture::Rows(*select);
    ASSERT_EQ(rows.size(), 1u);
    // Only the first UPDATE matched the row. The other two statements look for id 1 + 99 = 100, so
    // the name is neither "c" nor deleted.
    EXPECT_EQ(rows[0][1].text, "b");
}

TEST_F(SqliteStatements, ExecutingAgainStartsTheResultAfresh) {
    ASSERT_TRUE(db.Run("CREATE TABLE links (id INTEGER, name TEXT)"));
    for (std::int32_t id = 1; id <= 3; ++id) ASSERT_TRUE(db.Run("INSERT INTO links VALUES (?, 'f')", {id}));
    auto select = Prepare("SELECT id, name FROM links WHERE id >= ? ORDER BY id", IntText());
    ASSERT_TRUE(select);
    Row row;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Left after one row of three: the next execution closes the cursor itself.
        ASSERT_TRUE(select->Execute({1}, diagnostic)) << diagnostic.state << " " << diagnostic.text;
        ASSERT_TRUE(select->Fetch(row, diagnostic)) << diagnostic.text;
        // Each execution must begin at id 1 again; carrying on with the old result would give 2 in
        // the second round.
        EXPECT_EQ(row[0].integer, 1);
    }
    select->CloseCursor();
    select->CloseCursor(); // closing a closed cursor is harmless
    // A new parameter after the abandoned rounds selects ids 2 and 3, so the statement is still
    // usable once closed.
    EXPECT_EQ(sqltest::SqliteFixture::Rows(*select, {2}).size(), 2u);
}

TEST_F(SqliteStatements, FailuresCarryTheDriversDiagnostic) {
    ASSERT_TRUE(db.Run("CREATE TABLE links (id INTEGER, name TEXT)"));
    ASSERT_TRUE(db.Run("INSERT INTO links VALUES (1, 'a')"));
    Row row;

    // The driver may check the text only when it runs.
    auto broken = db.Db().Prepare("SELEC id FROM links", {ColumnKind::Integer}, 64, diagnostic);
    // The driver may refuse either at preparation, giving no statement, or at execution. The
    // diagnostic checks below hold for both ways. The fixture's Prepare is bypassed because it
    // would report the refusal as a test failure.
    if (broken) {
        EXPECT_FALSE(broken->Execute({}, diagnostic));
    }
    EXPECT_FALSE(diagnostic.state.empty());
    EXPECT_NE(diagnostic.text.find("syntax"), std::string::npos) << diagnostic.text;
    if (broken) {
        EXPECT_FALSE(broken->Fetch(row, diagnostic)) << "no rows after a failed execution";
    }

    // A result narrower than the columns read is refused rather than read past.
    auto narrow = Prepare("SELECT id FROM links", IntText());
    ASSERT_TRUE(narrow);
    // Without this the state left by the broken statement would satisfy the check after the next
    // failure.
    diagnostic = {};
    // The result has one column while two were announced, so the execution fails before a row can
    // be read.
    EXPECT_FALSE(narrow->Execute({}, diagnostic));
    EXPECT_FALSE(diagnostic.state.empty());
    EXPECT_FALSE(narrow->Fetch(row, diagnostic));

    // Fewer parameters than the statement's markers.
    auto unbound = Prepare("SELECT id, name FROM links WHERE id = ?", IntText());
    ASSERT_TRUE(unbound);
    diagnostic = {};
    // The statement has one marker and gets no value. This must fail with a diagnostic instead of
    // running with an unset parameter.
    EXPECT_FALSE(unbound->Execute({}, diagnostic));
    EXPECT_FALSE(diagnostic.state.empty());
}

} // namespace
