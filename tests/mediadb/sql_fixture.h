#pragma once
// The database road's surroundings: the roads fixture's book, output and default files, with the
// SQLite and FreeTDS drivers registered, a links database "links.sqlite" made through the
// database client in the test's folder, the media files the links name, and the connection
// section of the chosen database that reads them (table form).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LxdMediaDBTable.h"
#include "odbc_drivers.h"
#include "roads_fixture.h"

namespace sqltest {

namespace fs = std::filesystem;

// One row of the links table; a folder without a value is NULL.
struct LinkRow {
    std::int32_t id;
    std::string format;
    std::optional<std::string> folder;
    std::string file;
    std::int64_t priority;
};

// The password the fixture's connection section holds (protected unless told otherwise).
inline const std::string kPassword = "s3cret-Pw";

class SqlFixture : public roadstest::RoadsFixture {
protected:
    SqlFixture();

    fs::path Files() const { return env_.Root() / "files"; }
    fs::path Links() const { return env_.Root() / "links.sqlite"; }

    // links.sqlite made anew: the table MediaLinks (MediaId, Format, Folder, FileName,
    // PriorityId) with these rows.
    void MakeLinks(const std::vector<LinkRow>& rows) const;
    // Runs one statement on links.sqlite; false when it fails.
    bool Exec(const std::string& statement) const;
    void Insert(const LinkRow& row) const;
    // The rows of MediaLinks; -1 when the table cannot be read.
    int CountLinks() const;
    // The four rows of priorities 1 and 2 and their files: a.jpg (1,000 bytes), b.mov (300,000
    // bytes), c.jpg only below "jpg/" (with another c.jpg below "VIDEO/jpg/"), d.gif.
    void WriteStandardLinks() const;

    // The compiler INI: media files in Files(), the defaults, and the connection section
    // (Driver=SQLite3, Database=links.sqlite, Source=table) followed by `lines`; `password` is
    // the stored value (none when empty).
    void WriteConnection(const std::string& lines = "", const std::optional<std::string>& password = {}) const;
    // The connection section naming the FreeTDS driver on 127.0.0.1 at a port that refuses.
    void WriteRefusedConnection() const;
    // The protected form of kPassword.
    static std::string ProtectedPassword();

    // A media table object on the output folder's table (made when missing), priority id 1,
    // reporting to the compiler.
    std::unique_ptr<LxdMediaDBTable> Table();

    // Whether any message, debug message included, holds `text` in any of its three texts.
    bool AnyMessageHolds(const std::wstring& text) const;
    // Debug messages of one code.
    std::vector<roadstest::Message> Debug(int code) const;

    lxdtest::OdbcDrivers drivers_;
    std::vector<roadstest::Message> debug_; // the debug messages; messages_ has the others
    std::pair<std::vector<roadstest::Message>*, std::vector<roadstest::Message>*> lists_;
};

// A TCP port on 127.0.0.1 that refuses connections: bound, then closed.
int RefusedPort();

} // namespace sqltest
