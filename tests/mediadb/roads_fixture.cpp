/*
 * Prepares a book on disk, runs a media-database compiler over it and reads the resulting table.
 * The constructor makes the folders and default files, writes the INI and only then initializes
 * the compiler, whose messages collect in messages_. Tests write an outline and a media list,
 * start a run, and compare what ReadMedia, Sent and TableFiles return. AppendMedia fills the same
 * table without the compiler, for runs that need existing records.
 */
#include "roads_fixture.h"

#include <fstream>
#include <memory>

#include "LxdFactory.h"
#include "LxdLayoutConstants.h"
#include "LxdMediaDBTable.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "lxu/text.h"

namespace roadstest {

namespace {

// Cropping works on a copy, so the sender's string stays as it was. " 99" becomes "99", and null
// becomes an empty string.
std::wstring Text(const std::wstring* text) {
    std::wstring copy = text ? *text : L"";
    return Crop(copy);
}

// The last argument, the debug flag, is ignored, so debug messages are logged with the others.
void Receive(void* context, eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third,
             bool) {
    static_cast<std::vector<Message>*>(context)->push_back(
        {static_cast<int>(code), Text(first), Text(second), Text(third)});
}

std::unique_ptr<LxdTable> OpenMedia(const fs::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (table->InitFile(path.wstring(), false, false, false, true) != 0) return nullptr;
    return table;
}

} // namespace

// The highest byte comes first: 99 gives the bytes 0, 0, 0, 0x63. The braces build the string from
// a list of characters, so leading zero bytes count and the length is always four.
std::string ItemNumber(DWORD id) {
    return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
            static_cast<char>(id)};
}

RoadsFixture::RoadsFixture() {
    fs::create_directories(Out());
    fs::create_directories(MediaFolder());
    const char* names[] = {"default.jpg", "default.avi", "default.wav", "default.swf",
                           "default.mov", "default.ra",  "default.dcr"};
    unsigned seed = 100;
    for (const char* name : names)
        mdbtest::WriteMediaFile(Defaults() / name, 500, ++seed);
    // The empty first path leaves the media files key out of the INI; only the default folder is
    // named.
    env_.WriteCompilerIni({}, Defaults());
    compiler_.Init(L"", Out().wstring(), LXD_DB_CODEBASE);
    compiler_.SetBookDir(Book().wstring());
    compiler_.SetMsgCallback(&Receive, &messages_);
}

// The parts are joined as strings because the path operator / would discard the book's folder if
// the constant began with a separator.
fs::path RoadsFixture::MediaFolder() const {
    return Book().string() + WstringToPChar(GetConstStrMediaDbSrcDir());
}

void RoadsFixture::WriteOutline(const std::vector<sample::TreeRecord>& tree,
                                const std::vector<sample::ViewRecord>& viewdata) {
    const fs::path folder =
        Book().string() + WstringToPChar(GetConstStrOutlinePath() + GetConstStrYourBookDir());
    fs::create_directories(folder);
    // A failed ASSERT leaves only this function. The calling test carries on, with the failure
    // recorded.
    ASSERT_TRUE(sample::WriteTree((folder / "tree").wstring(), tree));
    ASSERT_TRUE(sample::WriteViewdata((folder / "viewdata").wstring(), viewdata));
}

void RoadsFixture::WriteStandardOutline() {
    constexpr BYTE kPhoto = 6;
    std::vector<sample::TreeRecord> tree;
    // Entry i belongs to record i + 1, and 0 means that the tree names no item. Record 2 therefore
    // has 0 here although it uses item 2, which stands in its viewdata below.
    const DWORD items[] = {1, 0, 0, 99, 1, 0};
    const wchar_t* names[] = {L"One", L"Two", L"Three", L"Four", L"Five", L"Six"};
    for (DWORD i = 0; i < 6; ++i) {
        sample::TreeRecord record{i + 1, 0, names[i]};
        record.mediaType = kPhoto;
        record.mediaDB = items[i];
        tree.push_back(record);
    }
    // Records 2 and 3 both hold four bytes in the second slot, ItemNumber(2) and "more". The
    // length cannot tell them apart; the numbers after them differ, 4 and 1 against 9 and 3.
    std::vector<sample::ViewRecord> viewdata = {
        {1, "", 2, 1},
        {2, "text", 9, 3, "", ItemNumber(2), 4, 1},
        {3, "text", 9, 3, "", "more", 9, 3},
        {4, "", 7, 1},
        {5, "", 2, 1},
        {6, "data0001/00000006.jpg", 2, 2},
    };
    WriteOutline(tree, viewdata);
}

void RoadsFixture::WriteList(const std::string& lines) const {
    std::ofstream(MediaFolder() / "mediadb.txt", std::ios::binary | std::ios::trunc) << lines;
}

void RoadsFixture::WriteStandardMedia() const {
    mdbtest::WriteMediaFile(MediaFolder() / "a.jpg", 300000, 1);
    mdbtest::WriteMediaFile(MediaFolder() / "b.mov", 3000, 2);
    WriteList("1|jpg|a.jpg\r\n2|quick|b.mov\r\n");
}

// A table that cannot be opened gives an empty map and leaves the caller's count untouched.
// Records sharing an id collapse into the last one read, so a count above the map's size can
// reveal duplicates as well as marked records.
std::map<DWORD, MediaItem> RoadsFixture::ReadMedia(int* records) const {
    std::map<DWORD, MediaItem> items;
    std::unique_ptr<LxdTable> table = OpenMedia(MediaTable());
    if (!table) return items;
    if (records) *records = table->NumRecs();
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile();
         at = table->SkipRecs(nullptr, 1)) {
        std::uint32_t id = 0;
        MediaItem item;
        table->GetField("ID", id);
        table->GetField("LOCATION", item.location);
        table->GetField("FORMAT", item.format);
        item.data.resize(table->GetFieldLength("VIEWDATA"));
        if (!item.data.empty())
            table->GetField("VIEWDATA", item.data.data(), static_cast<std::uint32_t>(item.data.size()));
        items[id] = item;
    }
    table->CloseFile();
    return items;
}

void RoadsFixture::AppendMedia(const std::map<DWORD, MediaItem>& items) const {
    // The maker lives only in this block, so it is destroyed before the table is opened again for
    // appending.
    if (!fs::exists(MediaTable().string() + ".dbf")) {
        LxdMediaDBTable maker;
        maker.Init(MediaTable().wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(maker.CreateTable());
    }
    std::unique_ptr<LxdTable> table = OpenMedia(MediaTable());
    ASSERT_TRUE(table);
    // The map yields ids in rising order, so records are appended in that order whatever order the
    // test listed them in.
    for (const auto& [id, item] : items) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField("ID", static_cast<std::uint32_t>(id));
        table->SetField("LOCATION", item.location);
        table->SetField("FORMAT", item.format);
        // Data goes in by pointer and length, so zero bytes inside it do not end it.
        table->SetField("VIEWDATA", item.data.data(), static_cast<std::uint32_t>(item.data.size()));
        ASSERT_EQ(0, table->Append());
    }
    table->CloseFile();
}

std::vector<Message> RoadsFixture::Sent(int code) const {
    std::vector<Message> found;
    for (const Message& m : messages_)
        if (m.code == code) found.push_back(m);
    return found;
}

// The bar keeps the three contents apart. A missing file adds only its bar, so without a table the
// result is "|||".
std::string RoadsFixture::TableFiles() const {
    std::string bytes;
    for (const char* extension : {".dbf", ".cdx", ".fpt"})
        bytes += mdbtest::ReadBytes(MediaTable().string() + extension) + "|";
    return bytes;
}

} // namespace roadstest
