#pragma once
// The ODBC drivers a test uses, registered in an odbcinst.ini of the test's own: "SQLite3" and
// "FreeTDS" (the driver files found when the build was configured), and no data sources.
//
// The driver manager reads ODBCSYSINI once per process and keeps that folder for the process's
// life, so the registration the process reads lives in one folder of its own (made on first use,
// removed when the process ends); each object points ODBCSYSINI and ODBCINI there for its life,
// so that neither the machine's nor the user's drivers and data sources are read, and writes the
// same two files into the folder it is given (where a program started with ODBCSYSINI naming that
// folder finds them). A test of a driver that is not registered names one that never is; no test
// sets ODBCSYSINI itself.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lxdtest {

inline constexpr const char* kSqliteDriverName = "SQLite3";
inline constexpr const char* kTdsDriverName = "FreeTDS";

class OdbcDrivers {
public:
    // Writes odbcinst.ini and an empty odbc.ini into `folder`, which must exist.
    explicit OdbcDrivers(const std::filesystem::path& folder);
    ~OdbcDrivers();
    OdbcDrivers(const OdbcDrivers&) = delete;
    OdbcDrivers& operator=(const OdbcDrivers&) = delete;

    // The folder the driver manager reads the registration from.
    static const std::filesystem::path& RegistrationFolder();

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> previous_;
};

} // namespace lxdtest
