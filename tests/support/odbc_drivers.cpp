// Registering the test's ODBC drivers.
#include "odbc_drivers.h"

#include <cstdlib>
#include <fstream>

namespace lxdtest {

namespace {

// The variables the driver manager finds its files by; the ones not set here are unset.
constexpr const char* kVariables[] = {"ODBCSYSINI", "ODBCINI", "ODBCINSTINI"};

} // namespace

OdbcDrivers::OdbcDrivers(const std::filesystem::path& folder) : folder_(folder) {
    std::ofstream(folder_ / "odbcinst.ini") << "[" << kSqliteDriverName << "]\n"
                                            << "Driver = " << LXD_ODBC_SQLITE_DRIVER << "\n\n"
                                            << "[" << kTdsDriverName << "]\n"
                                            << "Driver = " << LXD_ODBC_TDS_DRIVER << "\n";
    std::ofstream(folder_ / "odbc.ini").flush();
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        previous_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("ODBCSYSINI", folder_.c_str(), 1);
    setenv("ODBCINI", (folder_ / "odbc.ini").c_str(), 1);
    unsetenv("ODBCINSTINI");
}

OdbcDrivers::~OdbcDrivers() {
    for (const auto& [name, value] : previous_) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
}

} // namespace lxdtest
