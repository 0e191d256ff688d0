// Registering the test's ODBC drivers.
#include "odbc_drivers.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace lxdtest {

namespace {

// The variables the driver manager finds its files by; ODBCINSTINI is unset (the file's
// usual name).
constexpr const char* kVariables[] = {"ODBCSYSINI", "ODBCINI", "ODBCINSTINI"};

void WriteRegistration(const std::filesystem::path& folder) {
    std::ofstream(folder / "odbcinst.ini") << "[" << kSqliteDriverName << "]\n"
                                           << "Driver = " << LXD_ODBC_SQLITE_DRIVER << "\n\n"
                                           << "[" << kTdsDriverName << "]\n"
                                           << "Driver = " << LXD_ODBC_TDS_DRIVER << "\n";
    std::ofstream(folder / "odbc.ini").flush();
}

// The process's registration folder, removed when the process that made it ends (a forked child
// that exits leaves it to its parent).
struct ProcessFolder {
    std::filesystem::path path;
    pid_t owner = getpid();
    ProcessFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lxd-odbc-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        if (!path.empty()) WriteRegistration(path);
    }
    ~ProcessFolder() {
        std::error_code ignored;
        if (!path.empty() && getpid() == owner) std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::filesystem::path& OdbcDrivers::RegistrationFolder() {
    static const ProcessFolder folder;
    return folder.path;
}

OdbcDrivers::OdbcDrivers(const std::filesystem::path& folder) {
    WriteRegistration(folder);
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        previous_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("ODBCSYSINI", RegistrationFolder().c_str(), 1);
    setenv("ODBCINI", (RegistrationFolder() / "odbc.ini").c_str(), 1);
    unsetenv("ODBCINSTINI");
}

OdbcDrivers::~OdbcDrivers() {
    for (const auto& [name, value] : previous_) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
}

} // namespace lxdtest
