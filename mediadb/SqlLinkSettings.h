#pragma once
// How the media table reaches the publisher's database: the chosen database's connection section
// of the compiler INI ("<name> Media DB Connection"), and the connection string made of it.
#include <cstdint>
#include <string>

namespace lxd::mediadb {

// The table form's names: the links table (optionally "schema.table") and its five columns.
struct LinkNames {
    std::string table = "MediaLinks";
    std::string id = "MediaId";
    std::string format = "Format";
    std::string folder = "Folder";
    std::string file = "FileName";
    std::string priority = "PriorityId";
};

// The values of the section, each as the INI holds it; an empty or missing key has its default.
struct SqlLinkSettings {
    std::string driver = "FreeTDS";
    std::string server, port, database, userId, password;
    std::string tdsVersion = "7.4";
    std::string encryption = "require"; // off, request or require
    std::uint32_t loginTimeoutSeconds = 15;
    bool tableForm = false; // "Source": procedures (false) or table (true)
    LinkNames names;

    SqlLinkSettings() = default;
    SqlLinkSettings(const SqlLinkSettings&) = delete;
    SqlLinkSettings& operator=(const SqlLinkSettings&) = delete;
    // The password is overwritten.
    ~SqlLinkSettings();
};

// Reads the section: Server, Database, UserId and Password through the compiler's INI values,
// then the other keys. False when one of the four cannot be had, or for a LoginTimeout that is
// not digits or a Source other than "procedures" or "table".
bool ReadSqlLinkSettings(SqlLinkSettings& settings);

// The ODBC connection string (DRIVER, SERVER, PORT when set, DATABASE, UID, PWD, TDS_Version,
// ClientCharset=UTF-8, Encryption), each value in UTF-8; one with a character that ODBC gives a
// meaning to (";", "{", "}", "=" ...) or a blank at an end goes in braces, a "}" doubled. False,
// `out` empty, for a value with a control character, a port that is not digits, a TDS version
// that is not digits.digits or another encryption word.
bool MakeConnectionString(const SqlLinkSettings& settings, std::string& out);

} // namespace lxd::mediadb
