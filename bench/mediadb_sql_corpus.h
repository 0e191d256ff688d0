#pragma once
// The media-database benchmark's publisher database, made once per run by the program itself: a
// media files folder of 1,000 small pictures ("f0001.jpg" to "f1000.jpg", 512 to 2,048 bytes of
// random bytes, so every one is stored in the table), and the SQLite file "links.sqlite", written
// through ODBC in one transaction, whose table "MediaLinks" (MediaId, Format, Folder, FileName,
// PriorityId; indexed on PriorityId and MediaId) holds 100,000 links of priority 1, media id n
// naming picture (n - 1) % 1,000 + 1. The SQLite ODBC driver is registered as "SQLite3" in an
// odbcinst.ini of the corpus's own; the compiler INI chooses the database "Bench" and reads it in
// the table form, its password in the protected form under a key file of the corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/odbc_peer.h"
#include "lxu/product.h"
#include "odbc_drivers.h"

namespace bench {

class SqlMediaCorpus {
public:
    static constexpr std::uint32_t kRows = 100000, kFiles = 1000;
    static constexpr std::size_t kSmallest = 512, kLargest = 2048;
    static constexpr std::int32_t kPriority = 1;

    explicit SqlMediaCorpus(const std::filesystem::path& root) : m_root(root) {
        namespace fs = std::filesystem;
        fs::create_directories(Media());
        fs::create_directories(Defaults());
        m_drivers = std::make_unique<lxdtest::OdbcDrivers>(m_root);
        std::mt19937 random(20261229);
        std::uniform_int_distribution<std::size_t> size(kSmallest, kLargest);
        for (std::uint32_t n = 1; n <= kFiles; ++n) {
            std::string bytes(size(random), '\0');
            for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
            std::ofstream(Media() / FileName(n), std::ios::binary | std::ios::trunc) << bytes;
            m_files.push_back(std::move(bytes));
        }
        std::ofstream(Defaults() / "default.jpg", std::ios::binary | std::ios::trunc) << std::string(600, 'd');
        if (!MakeDatabase()) std::abort();

        setenv("LXD_SECRET_KEY", (m_root / "secret.key").c_str(), 1);
        std::string password;
        if (!lxu::ProtectSecret(L"bench-password", password)) std::abort();
        std::ofstream(Ini(), std::ios::binary | std::ios::trunc)
            << "[Directories]\r\nDefaultMedia=" << Defaults().string() << "\r\nBench MediaFiles=" << Media().string()
            << "\r\n[Choose Media Database]\r\nDatabase=Bench\r\n[Bench Media DB Connection]\r\nDriver="
            << lxdtest::kSqliteDriverName << "\r\nServer=local\r\nDatabase=" << Database().string()
            << "\r\nUserId=bench\r\nPassword=" << password << "\r\nSource=table\r\n";
    }

    std::filesystem::path Media() const { return m_root / "media files"; }
    std::filesystem::path Defaults() const { return m_root / "defaults"; }
    std::filesystem::path Database() const { return m_root / "links.sqlite"; }
    std::filesystem::path Ini() const { return m_root / "compiler.ini"; }
    // The peer's connection string: the same driver and file (SQLite's driver takes braces as part
    // of a value, and the path needs none).
    std::string ConnectionString() const {
        return std::string("DRIVER={") + lxdtest::kSqliteDriverName + "};Database=" + Database().string();
    }
    // The file that media id `id` names and its bytes.
    static std::string FileOf(std::uint32_t id) { return FileName((id - 1) % kFiles + 1); }
    const std::string& BytesOf(std::uint32_t id) const { return m_files[(id - 1) % kFiles]; }

    static std::string FileName(std::uint32_t n) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04u.jpg", static_cast<unsigned>(n));
        return name;
    }

private:
    bool MakeDatabase() const {
        std::error_code ec;
        std::filesystem::remove(Database(), ec);
        OdbcConnection connection(ConnectionString());
        if (!connection.ok() ||
            !connection.Run("CREATE TABLE MediaLinks (MediaId INTEGER NOT NULL, Format TEXT, Folder TEXT, "
                            "FileName TEXT, PriorityId INTEGER NOT NULL)") ||
            !connection.Run("CREATE INDEX MediaLinksByPriority ON MediaLinks (PriorityId, MediaId)") ||
            !connection.Begin())
            return Report(connection);
        {
            OdbcStatement insert(connection, "INSERT INTO MediaLinks (MediaId, Format, Folder, FileName, PriorityId) "
                                             "VALUES (?, ?, ?, ?, ?)");
            SQLINTEGER id = 0, priority = kPriority;
            char format[] = "jpg", folder[] = "PHOTO", file[16] = {};
            SQLLEN formatLength = 3, folderLength = 5, fileLength = 0;
            if (!insert.BindInteger(1, id) || !insert.BindText(2, format, sizeof format, formatLength) ||
                !insert.BindText(3, folder, sizeof folder, folderLength) ||
                !insert.BindText(4, file, sizeof file, fileLength) || !insert.BindInteger(5, priority))
                return Report(connection);
            for (std::uint32_t n = 1; n <= kRows; ++n) {
                id = static_cast<SQLINTEGER>(n);
                const std::string name = FileOf(n);
                name.copy(file, sizeof file - 1);
                fileLength = static_cast<SQLLEN>(name.size());
                if (!insert.Execute()) return Report(connection);
            }
        }
        return connection.Commit() || Report(connection);
    }
    static bool Report(const OdbcConnection& connection) {
        std::fprintf(stderr, "links database: %s\n", connection.error().c_str());
        return false;
    }

    std::filesystem::path m_root;
    std::unique_ptr<lxdtest::OdbcDrivers> m_drivers;
    std::vector<std::string> m_files;
};

} // namespace bench
