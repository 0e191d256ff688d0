// The viewdata records of a build: contents in the table, media files in numbered data
// folders, media-database contents over a reference table, and the update mode's names.
#include <map>

#include "tree_table_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace f = lxd::fld;
using treetest::Item;
using treetest::TreeBuild;

// Names of all entries, subfolders included. A folder that does not exist gives an empty list, and
// the names are sorted because directory iteration has no fixed order.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps only the subfolders, so the table files that lie beside them in the book folder do not
// count.
std::vector<std::string> DataFolders(const fs::path& book) {
    std::vector<std::string> names;
    for (const std::string& name : FilesIn(book))
        if (fs::is_directory(book / name)) names.push_back(name);
    return names;
}

TEST_F(TreeBuild, The257thMediaFileOpensTheSecondDataFolder) {
    std::vector<Item> items;
    // One more file than the 256 that go into a folder. Only item 1 is on level 0; the rest are
    // its children.
    for (DWORD id = 1; id <= 257; ++id)
        items.push_back({.level = static_cast<std::int16_t>(id == 1 ? 0 : 1),
                         .id = id,
                         .location = LXD_LOC_FILE,
                         .format = LXD_MF_GIF,
                         .viewData = L"picture " + std::to_wstring(id)});
    ASSERT_TRUE(Build(items));
    EXPECT_EQ((std::vector<std::string>{"data0001", "data0002"}), DataFolders(Out()));
    EXPECT_EQ(256u, FilesIn(Out() / "data0001").size());
    // File names are the ID as eight hexadecimal digits: 257 is 0x101, so 00000101.gif is alone in
    // the second folder, while 256 is 0x100 and still closes the first.
    EXPECT_EQ(std::vector<std::string>{"00000101.gif"}, FilesIn(Out() / "data0002"));
    const auto rows = ViewRows();
    ASSERT_EQ(257u, rows.size());
    EXPECT_EQ("data0001/00000001.gif", rows[0].viewdata);
    EXPECT_EQ("data0001/00000100.gif", rows[255].viewdata);
    EXPECT_EQ("data0002/00000101.gif", rows[256].viewdata);
    EXPECT_EQ(LXD_LOC_FILE, rows[256].location);
    EXPECT_EQ(LXD_MF_GIF, rows[256].format);
    // Without fromFile the text in viewData is itself what is written to the media file.
    EXPECT_EQ("picture 257", treetest::ReadFile(Out() / "data0002" / "00000101.gif"));
    EXPECT_TRUE(host_.Of(2).empty());
}

// One table of FILE contents: the stored path, the file written and the messages.
TEST_F(TreeBuild, MediaFilesAreNamedByIdAndFormat) {
    const fs::path picture = dir_.path() / "big.gif";
    std::string bytes(200001, '\0');
    // Steps of 7 run through all 256 byte values, since 7 and 256 share no factor, so a zero byte
    // or line end changed on the way would show in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the build reads it.
    std::ofstream(picture, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The build succeeds although the last item's source does not exist.
    ASSERT_TRUE(Build({
        {.level = 0, .id = 1},
        {.level = 1, .id = 0x2A, .location = LXD_LOC_FILE, .format = LXD_MF_JPG, .viewData = picture.wstring(),
         .fromFile = true},
        {.level = 1, .id = 3, .location = LXD_LOC_FILE, .format = LXD_MF_NONE, .viewData = L"no extension"},
        {.level = 1, .id = 4, .location = LXD_LOC_FILE, .format = LXD_MF_GIF,
         .viewData = (dir_.path() / "missing.gif").wstring(), .fromFile = true},
    }));
    const auto rows = ViewRows();
    ASSERT_EQ(4u, rows.size());
    // 0x2A is written with upper-case digits and padded to eight places.
    EXPECT_EQ("data0001/0000002A.jpg", rows[1].viewdata);
    EXPECT_EQ(bytes, treetest::ReadFile(Out() / "data0001" / "0000002A.jpg"));
    EXPECT_EQ(bytes, treetest::ReadFile(picture)) << "the source stays";
    EXPECT_EQ("data0001/00000003", rows[2].viewdata) << "a format without extension has no dot";
    EXPECT_EQ("no extension", treetest::ReadFile(Out() / "data0001" / "00000003"));
    EXPECT_EQ("data0001/00000004.gif", rows[3].viewdata) << "a missing source keeps its name";
    // A FILE content whose source is missing is reported once with code 133, and the source path
    // comes as the third text.
    const auto missing = host_.Of(133);
    ASSERT_EQ(1u, missing.size());
    EXPECT_EQ(L" 4", missing[0].first);
    EXPECT_EQ(L" 4", missing[0].second);
    EXPECT_EQ((dir_.path() / "missing.gif").wstring(), missing[0].third);
    // Only items 0x2A and 3 leave a file: item 1 is stored in the table and item 4 had nothing to
    // copy.
    EXPECT_EQ(2u, FilesIn(Out() / "data0001").size());
}

TEST_F(TreeBuild, ABuildWithoutFileContentsMakesNoDataFolder) {
    ASSERT_TRUE(Build(treetest::ItemsOnLevels({0, 1, 1})));
    // The folder is not made ahead of need: three contents stored in the table leave none behind.
    EXPECT_TRUE(DataFolders(Out()).empty());
}

// TABLE contents: a text, or the bytes of a file however large; INTER the media id's digits;
// UNDEF nothing but its location.
TEST_F(TreeBuild, ContentsInsideTheTable) {
    const fs::path sound = dir_.path() / "large.wav";
    std::string bytes(200000, 'w');
    // A leading zero byte would make the content look empty to anything that measures it as a C
    // string.
    bytes[0] = '\0';
    std::ofstream(sound, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(Build({
        {.level = 0, .id = 1, .viewData = L"<P>Section</p>\r\n", .caption = L"the caption"},
        {.level = 1, .id = 2, .format = LXD_MF_WAV, .viewData = sound.wstring(), .fromFile = true},
        {.level = 1, .id = 3, .location = LXD_LOC_INTERNET, .format = LXD_MF_JPG},
        {.level = 1, .id = 4, .location = LXD_LOC_UNDEF},
        {.level = 1, .id = 5, .format = LXD_MF_GIF, .viewData = (dir_.path() / "gone.gif").wstring(),
         .fromFile = true},
    }));
    const auto rows = ViewRows();
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ("<P>Section</p>\r\n", rows[0].viewdata);
    EXPECT_EQ("the caption", rows[0].caption);
    EXPECT_EQ(LXD_MF_HTML, rows[0].format);
    EXPECT_EQ(LXD_LOC_TABLE, rows[0].location);
    // This is a real 0, unlike the space that an unwritten byte gives in item 4's format below.
    EXPECT_EQ(0, rows[0].location2) << "no second content";
    EXPECT_EQ(bytes, rows[1].viewdata);
    EXPECT_EQ(LXD_MF_WAV, rows[1].format);
    // ListContent supplies no media id, so the id is the "none" value 0xFFFFFFFF, stored as
    // decimal digits.
    EXPECT_EQ("4294967295", rows[2].viewdata);
    EXPECT_EQ(LXD_LOC_INTERNET, rows[2].location);
    EXPECT_EQ(LXD_MF_JPG, rows[2].format);
    EXPECT_EQ(LXD_LOC_UNDEF, rows[3].location);
    EXPECT_EQ(' ', rows[3].format) << "never written";
    EXPECT_EQ("", rows[3].viewdata);
    // An unreadable file for a TABLE content is reported with code 3, not with the 133 of a FILE
    // content. The record is still written and the build still succeeds.
    const auto unreadable = host_.Of(3);
    ASSERT_EQ(1u, unreadable.size());
    EXPECT_EQ(L" 5", unreadable[0].second);
    EXPECT_EQ(L"media", unreadable[0].third);
    EXPECT_TRUE(DataFolders(Out()).empty());
}

TEST_F(TreeBuild, UpdateModeNamesItsTablesAndFoldersWithTheSuffix) {
    std::vector<Item> items = treetest::ItemsOnLevels({0, 1, 1});
    items[1].location = LXD_LOC_FILE;
    items[1].format = LXD_MF_GIF;
    ASSERT_TRUE(Build(items, L"3", true));
    EXPECT_FALSE(fs::exists(Out() / "viewdata.dbf"));
    // The folder keeps its running number and gets the suffix behind "-U".
    EXPECT_EQ(std::vector<std::string>{"data0001-U3"}, DataFolders(Out()));
    EXPECT_EQ(std::vector<std::string>{"00000002.gif"}, FilesIn(Out() / "data0001-U3"));
    const auto views = ViewRows(L"viewdata3");
    ASSERT_EQ(3u, views.size());
    EXPECT_EQ("data0001-U3/00000002.gif", views[1].viewdata);
    // The tree is read under its plain name, because the suffix does not apply to it.
    const auto rows = TreeRows();
    ASSERT_EQ(3u, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // An ordinary build writes 4 here.
        EXPECT_EQ(11, rows[i].doType);
        // The sequence follows the order of the items and starts at 1.
        EXPECT_EQ(i + 1, rows[i].updateSeq);
        // This holds for the item on level 0 as well, so levels play no part in update mode.
        EXPECT_EQ(0xFFFFFFFFu, rows[i].parent) << "the update parent, no outline";
        EXPECT_EQ(0xFFFFFFFFu, rows[i].childNum);
        EXPECT_EQ(0u, rows[i].numChild);
    }
}

// Builds a second content for TwoSlotTree. For a media-database content the id matters and the
// text stays empty; for a FILE content the text is what gets written.
LxdContentSlot Slot(eLocation location, BYTE format, DWORD mediaId, std::wstring text = L"") {
    LxdContentSlot slot;
    slot.location = location;
    slot.format = format;
    slot.mediaId = mediaId;
    slot.text = std::move(text);
    return slot;
}

// A tree table whose items may carry a media id and a second content, as the native reader's.
class TwoSlotTree : public LxdTreeTable {
public:
    std::map<DWORD, DWORD> mediaIds;
    std::map<DWORD, LxdContentSlot> second;
    using LxdTreeTable::AddInternetMediaReferences;

protected:
    // Fills both slots anew for each item from the two maps, so a second content cannot carry over
    // to the next record. An ID without an entry gets the media id 0xFFFFFFFF and an empty second
    // slot. It relies on m_id already being that of the current item.
    void ReadHotSpot() override {
        m_slot1.mediaId = mediaIds.count(m_id) ? mediaIds[m_id] : 0xFFFFFFFF;
        m_slot2 = second.count(m_id) ? second[m_id] : LxdContentSlot{};
    }
};

class MediaDatabaseBuild : public TreeBuild {
protected:
    std::unique_ptr<LxdTreeTable> MakeTree() override { return std::make_unique<TwoSlotTree>(); }
    // The cast holds because MakeTree creates a TwoSlotTree. The maps and the reference table have
    // to be set before Build, which drops this object at its end.
    TwoSlotTree& Two() { return static_cast<TwoSlotTree&>(Tree()); }

    // The library's reference table: ID and FORMAT, tag "ID".
    std::wstring WriteReferences(const std::vector<std::pair<DWORD, std::wstring>>& rows) {
        const std::wstring path = (dir_.path() / "InternetMedia").wstring();
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        // Fields and tag are declared first, since InitFile creates the file from them; its second
        // argument is true here, where Open passes false for an existing table.
        table->AddField(f::ID, 'C', 4, 0);
        table->AddField(f::FORMAT, 'C', 10, 0);
        table->AddIndex(lxd::tag::ID, f::ID, nullptr, true, false, false);
        EXPECT_EQ(0, table->InitFile(path, true, false, false, true));
        for (const auto& [id, format] : rows) {
            table->StartAppend();
            // The record is blanked before its fields are set, so a format shorter than the ten
            // places, such as "jpg", is followed by blanks.
            table->Blank();
            table->SetField(f::ID, std::uint32_t{id});
            table->SetField(f::FORMAT, format);
            table->Append();
        }
        // Written out before the path is returned, because the tree opens the same table through
        // an object of its own.
        table->FlushFile();
        return path;
    }
};

TEST_F(MediaDatabaseBuild, MediaDatabaseContentsTakeTheirFormatFromTheReferenceTable) {
    const std::wstring references = WriteReferences({{500, L"jpg"}, {600, L"gif"}});
    ASSERT_TRUE(Two().AddInternetMediaReferences(references));
    // Item 2 has a known id in each slot, item 3 an id that the reference table lacks, and item 1
    // none.
    Two().mediaIds = {{2, 500}, {3, 777}};
    Two().second = {{2, Slot(LXD_LOC_MEDIADB, 0, 600)}};
    std::vector<Item> items = treetest::ItemsOnLevels({0, 1, 1});
    items[1].location = items[2].location = LXD_LOC_MEDIADB;
    // With the items' own format at 0, the formats checked below can come only from the reference
    // table.
    items[1].format = items[2].format = 0;
    ASSERT_TRUE(Build(items));
    const auto tree = TreeRows();
    const auto views = ViewRows();
    ASSERT_EQ(3u, views.size());
    EXPECT_EQ(500u, tree[1].mediaDbId);
    // The first slot's id goes to the tree record's MEDIADBID, so the viewdata field holds just
    // four zero bytes.
    EXPECT_EQ(std::string(4, '\0'), views[1].viewdata) << "the number 0";
    EXPECT_EQ(LXD_MF_JPG, views[1].format);
    EXPECT_EQ(LXD_LOC_MEDIADB, views[1].location);
    // 600 is 0x0258, hence the bytes 00 00 02 58. The explicit length is needed because the
    // literal begins with zero bytes.
    EXPECT_EQ(std::string("\0\0\x02\x58", 4), views[1].viewdata2) << "slot 2 keeps its own id, big-endian";
    EXPECT_EQ(LXD_MF_GIF, views[1].format2);
    EXPECT_EQ(LXD_LOC_MEDIADB, views[1].location2);
    // An item without a media id gets 0 in the tree, not 0xFFFFFFFF.
    EXPECT_EQ(0u, tree[0].mediaDbId);
    // An id that is not found is still stored; only the format stays unset.
    EXPECT_EQ(777u, tree[2].mediaDbId);
    const auto unknown = host_.Of(28);
    ASSERT_EQ(1u, unknown.size());
    EXPECT_EQ(L" 3", unknown[0].first);
    EXPECT_EQ(L" 777", unknown[0].second);
    EXPECT_EQ(' ', views[2].format) << "never written";
}

// A missing table, and a file that is no table at all (the table layer's "cannot be opened").
TEST_F(MediaDatabaseBuild, WithoutAReferenceTableTheOpenFailsQuietlyAndLookUpsFail) {
    const fs::path broken = dir_.path() / "Broken";
    // The tree gets the path without extension, so ".dbf" is added here to put the broken file
    // where the table would be.
    std::ofstream(broken.string() + ".dbf", std::ios::binary) << "not a table";
    for (const fs::path& path : {dir_.path() / "nowhere" / "InternetMedia", broken}) {
        bool opened = true;
        EXPECT_NO_THROW(opened = Two().AddInternetMediaReferences(path.wstring())) << path;
        EXPECT_FALSE(opened) << path;
    }
    Two().mediaIds = {{2, 500}};
    std::vector<Item> items = treetest::ItemsOnLevels({0, 1});
    items[1].location = LXD_LOC_MEDIADB;
    ASSERT_TRUE(Build(items));
    // With no table open, the look-up ends like one for an unknown id: one message 28, a
    // successful build and the id kept in the tree.
    EXPECT_EQ(1u, host_.Of(28).size());
    EXPECT_EQ(500u, TreeRows()[1].mediaDbId);
}

TEST_F(MediaDatabaseBuild, ASecondFileContentFollowsTheFirstInTheFolder) {
    // Both contents carry the same ID, so their file names differ only in the extension that comes
    // from the format.
    Two().second = {{2, Slot(LXD_LOC_FILE, LXD_MF_WAV, 0xFFFFFFFF, L"sound")}};
    std::vector<Item> items = treetest::ItemsOnLevels({0, 1});
    items[1].location = LXD_LOC_FILE;
    items[1].format = LXD_MF_GIF;
    ASSERT_TRUE(Build(items));
    const auto views = ViewRows();
    EXPECT_EQ("data0001/00000002.gif", views[1].viewdata);
    EXPECT_EQ("data0001/00000002.wav", views[1].viewdata2);
    EXPECT_EQ(LXD_MF_WAV, views[1].format2);
    // The slot's text becomes the content of the second file.
    EXPECT_EQ("sound", treetest::ReadFile(Out() / "data0001" / "00000002.wav"));
}

} // namespace
