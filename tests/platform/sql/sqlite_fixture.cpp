/*
 * Opens a SQLite file in the fixture's own temporary folder and runs statements on it, turning
 * driver errors into test failures that carry the diagnostic. Open must succeed before Run is
 * used, since Run works on the connection it stores.
 */
#include "sqlite_fixture.h"

#include <gtest/gtest.h>

namespace sqltest {

using namespace lxd::sql;

// The folder's path is used here, so dir_ has to stay declared before drivers_.
SqliteFixture::SqliteFixture() : drivers_(dir_.path()) {}

std::string SqliteFixture::ConnectionString() const {
    return std::string("DRIVER={") + lxdtest::kSqliteDriverName + "};Database=" + (dir_.path() / "links.sqlite").string();
}

bool SqliteFixture::Open() {
    Diagnostic diagnostic;
    connection_ = Connect(ConnectionString(), 15, diagnostic);
    if (!connection_) ADD_FAILURE() << "connect: " << diagnostic.state << " " << diagnostic.text;
    return connection_ != nullptr;
}

bool SqliteFixture::Run(const std::string& text, const std::vector<std::int32_t>& parameters) {
    Diagnostic diagnostic;
    auto statement = Db().Prepare(text, {}, 0, diagnostic);
    const bool ran = statement && statement->Execute(parameters, diagnostic);
    if (!ran) ADD_FAILURE() << text << ": " << diagnostic.state << " " << diagnostic.text;
    return ran;
}

std::vector<Row> SqliteFixture::Rows(Statement& statement, const std::vector<std::int32_t>& parameters) {
    Diagnostic diagnostic;
    std::vector<Row> rows;
    if (!statement.Execute(parameters, diagnostic)) {
        ADD_FAILURE() << "execute: " << diagnostic.state << " " << diagnostic.text;
        return rows;
    }
    Row row;
    while (statement.Fetch(row, diagnostic)) rows.push_back(row);
    // Fetch returns false at the end of the rows and on an error alike; only an empty state tells
    // that the rows simply ran out.
    EXPECT_EQ(diagnostic.state, "") << diagnostic.text;
    statement.CloseCursor();
    return rows;
}

} // namespace sqltest
