#pragma once
// A book for the media table's roads: its outline (tree and viewdata tables written through the
// table layer), its media folder with the list file, default media files, an output folder, and
// a media-database compiler whose messages are logged. The standard outline has six records:
// 1 names item 1 in its first slot, 2 item 2 in its second slot, 3 no item, 4 item 99 (FORMAT 7),
// 5 item 1 again, 6 a file of the book itself.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LxdLQTable.h"
#include "LxdMediaDBCompiler.h"
#include "mediadb_env.h"
#include "sample_book.h"

namespace roadstest {

namespace fs = std::filesystem;

// One message as the host got it; numbers without the blank that leads them, null as "".
struct Message {
    int code;
    std::wstring first, second, third;
};

// One record of a media table, read through the table layer.
struct MediaItem {
    BYTE location = 0;
    BYTE format = 0;
    std::string data; // VIEWDATA's bytes
};

class RoadsFixture : public ::testing::Test {
protected:
    RoadsFixture();

    fs::path Book() const { return env_.Root() / "book"; }
    fs::path Out() const { return env_.Root() / "out"; }
    fs::path Defaults() const { return env_.Root() / "defaults"; }
    fs::path MediaFolder() const;
    fs::path MediaTable() const { return Out() / "media"; }

    // The outline of the book, replacing any.
    void WriteOutline(const std::vector<sample::TreeRecord>& tree,
                      const std::vector<sample::ViewRecord>& viewdata);
    void WriteStandardOutline();
    // The list file "mediadb.txt" of the media folder.
    void WriteList(const std::string& lines) const;
    // The standard list: item 1 "a.jpg" (300,000 bytes, so it goes to a data folder), item 2
    // "b.mov" (small).
    void WriteStandardMedia() const;

    // Every unmarked record by id; `records` gets the count of the file's records, marked ones
    // included.
    std::map<DWORD, MediaItem> ReadMedia(int* records = nullptr) const;
    // Appends items to the media table (created when missing) through the table layer.
    void AppendMedia(const std::map<DWORD, MediaItem>& items) const;

    // Messages of one code.
    std::vector<Message> Sent(int code) const;
    // Bytes of the media table's three files, to show that a run wrote none of them.
    std::string TableFiles() const;

    mdbtest::MediaDBEnv env_;
    LxdMediaDBCompiler compiler_;
    std::vector<Message> messages_;
};

// The item number of a second slot as the viewdata table keeps it: four big-endian bytes.
std::string ItemNumber(DWORD id);

} // namespace roadstest
