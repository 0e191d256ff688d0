#pragma once
// The query of the publisher's database that the media table's database road reads its items
// through: one connection, opened from the chosen database's settings and kept while the table
// lives, and the two statements (every link of the priority, the links of one item), each
// prepared on its first use. Every run closes its cursor.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "mediadb/SqlLinkStatements.h"
#include "mediadb/SqlSource.h"

// One row: the item's number and its three texts as the database sent them (UTF-8; NULL is "").
struct LxsMediaLink {
    std::int32_t id = 0;
    bool truncated = false; // a text did not fit its buffer: the row is not to be used
    std::string format, folder, file;
};

class LxsMediaBuildQuery {
public:
    // Bytes of each text column's buffer.
    static constexpr std::uint32_t kTextBytes = 1024;

    // Reads the settings and connects; null when the settings are refused or the connect fails,
    // `diagnostic` then the driver's account (empty when no connect was tried), the password
    // masked in it. The password and the connection string are wiped once the connect is over.
    static std::unique_ptr<LxsMediaBuildQuery> Open(std::uint32_t priorityId, lxd::sql::Diagnostic& diagnostic);

    LxsMediaBuildQuery(std::unique_ptr<lxd::sql::Connection> connection, lxd::mediadb::LinkStatements statements,
                       std::uint32_t priorityId);
    virtual ~LxsMediaBuildQuery();
    LxsMediaBuildQuery(const LxsMediaBuildQuery&) = delete;
    LxsMediaBuildQuery& operator=(const LxsMediaBuildQuery&) = delete;

    // Runs the general statement, or the single one for `id`, and hands each row to `sink` until
    // it returns false or the rows end. The priority id goes as its signed 32-bit pattern. False
    // with the driver's diagnostic when a prepare, the execute or a fetch fails.
    bool Run(bool general, std::uint32_t id, const std::function<bool(LxsMediaLink&)>& sink,
             lxd::sql::Diagnostic& diagnostic);

private:
    std::unique_ptr<lxd::sql::Connection> m_connection;
    lxd::mediadb::LinkStatements m_texts;
    std::unique_ptr<lxd::sql::Statement> m_general; // prepared on first use
    std::unique_ptr<lxd::sql::Statement> m_single;
    std::int32_t m_priorityId;
};
