#pragma once
// The ODBC drivers a test uses, registered in an odbcinst.ini of the test's own: "SQLite3" and
// "FreeTDS" (the driver files found when the build was configured). For the object's life
// ODBCSYSINI names the folder and ODBCINI an empty file in it, so that neither the machine's nor
// the user's drivers and data sources are read. The driver manager reads the registration once
// per process and keeps it: every instance registers the same two drivers, so later ones agree
// with it, and a test of a driver that is not registered names one that is never registered.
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
    // Writes `folder`/odbcinst.ini (and an empty odbc.ini); the folder must exist.
    explicit OdbcDrivers(const std::filesystem::path& folder);
    ~OdbcDrivers();
    OdbcDrivers(const OdbcDrivers&) = delete;
    OdbcDrivers& operator=(const OdbcDrivers&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> previous_;
};

} // namespace lxdtest
