#pragma once
// A media table in a temporary folder for the tests of the storage rule: the compiler INI names
// a media files folder and a default media folder beside it, the default files are there, the
// table's messages are recorded, and items go through the rule into records of the real table.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LxdMediaDBTable.h"
#include "mediadb_env.h"

class LxdTable;

namespace mdbtest {

struct Message {
    int code;
    std::wstring first, second, third;
    bool operator==(const Message&) const = default;
};
void PrintTo(const Message& message, std::ostream* out);
// A number as messages carry it: its decimal text after one blank.
std::wstring Num(DWORD value);

// The table class with the record handling its callers (the fill roads) own: a started and
// blanked record, the rule, the append.
class RuleTable : public LxdMediaDBTable {
public:
    LxdTable& Table() { return *m_pTable; }
    void SetLineCounter(DWORD line) { m_recordCounter = line; }
    // StartAppend, Blank, the rule, Append.
    void AddItem(DWORD id, const std::wstring& formatName, const std::wstring& folderName,
                 const std::wstring& fileName, eMediaFormat format = LXD_MF_UNDEF);
};

// One record as read back through the table layer.
struct StoredItem {
    bool found = false;
    DWORD id = 0;
    int location = 0;
    int format = 0;
    std::string viewdata; // the memo's bytes
    DWORD copyright = 0, photographer = 0;
};

class MediaTableFixture {
public:
    MediaTableFixture();

    fs::path MediaFolder() const { return env.Root() / "media files"; }
    fs::path DefaultFolder() const { return env.Root() / "default media"; }
    fs::path TableFolder() const { return env.Root() / "out"; }
    fs::path TablePath() const { return TableFolder() / "media"; }

    // A new table object over TablePath(), created (or opened when `create` is false).
    std::unique_ptr<RuleTable> NewTable(bool create = true);
    // Writes a media file of `size` bytes below the media files folder.
    void WriteItem(const std::string& relative, std::size_t size, unsigned seed = 1) const;
    std::string DefaultBytes(const std::wstring& name) const;
    // The record of `id` in the table object's table.
    static StoredItem Read(RuleTable& table, DWORD id);
    // Every record of the table at TablePath(), reopened through the table layer.
    std::vector<StoredItem> ReadAll() const;

    MediaDBEnv env;
    std::vector<Message> messages;
};

} // namespace mdbtest
