#pragma once
// A SQLite database file made through the client in a temporary folder, with the test's ODBC
// drivers registered.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mediadb/SqlSource.h"
#include "odbc_drivers.h"
#include "test_support.h"

namespace sqltest {

using Row = std::vector<lxd::sql::Value>;

class SqliteFixture {
public:
    SqliteFixture();

    std::string ConnectionString() const;
    // Connects to the database file (made by the driver when missing); false with the test failed.
    bool Open();
    // The connection Open made.
    lxd::sql::Connection& Db() { return *connection_; }

    // Prepares and executes `text` once (a statement without results) on the open connection;
    // false with the test failed when the driver refuses.
    bool Run(const std::string& text, const std::vector<std::int32_t>& parameters = {});

    // Every row the executed statement gives.
    static std::vector<Row> Rows(lxd::sql::Statement& statement, const std::vector<std::int32_t>& parameters = {});

private:
    lxdtest::TempDir dir_;
    lxdtest::OdbcDrivers drivers_;
    std::unique_ptr<lxd::sql::Connection> connection_;
};

} // namespace sqltest
