#pragma once
// The publisher's database of media links that the sample host makes for its second book: a
// SQLite file written through ODBC (the host's own use of ODBC; the library reaches databases
// through its client module only), holding the table "MediaLinks" with the default column names
// of the compiler INI's table form.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host {

// One line of a links list: "media id|format name|folder name|file name|priority id"; an empty
// folder name is stored as NULL.
struct MediaLink {
    std::int32_t id = 0;
    std::string format, folder, file;
    std::int32_t priority = 0;
};

// The name the sample registers the SQLite ODBC driver under.
inline constexpr const char* kSqliteDriverName = "SQLite3";

// Registers the SQLite ODBC driver (the driver file found when the build was configured) as
// kSqliteDriverName in `folder`/odbcinst.ini, beside an empty odbc.ini; the driver manager reads
// them where ODBCSYSINI and ODBCINI point.
bool RegisterSqliteDriver(const std::filesystem::path& folder);
// The lines of a links list; false when it cannot be read or a line is short.
bool ReadMediaLinks(const std::filesystem::path& list, std::vector<MediaLink>& links);
// Makes `database` anew with these links through the ODBC driver registered as `driver`; false
// (the driver's account printed) on failure.
bool MakeLinksDatabase(const std::filesystem::path& database, const std::string& driver,
                       const std::vector<MediaLink>& links);

} // namespace host
