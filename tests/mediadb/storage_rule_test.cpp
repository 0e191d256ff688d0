// The storage rule: where an item's file is found, which default stands in for a missing one,
// what a record holds for small and large files, check mode, and names that must not reach
// outside the media folders.
#include <gtest/gtest.h>

#include <fstream>

#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "media_table_fixture.h"
#include "storage/LxdFieldNames.h"

namespace mdbtest {
namespace {

class StorageRuleTest : public ::testing::Test, public MediaTableFixture {
protected:
    std::wstring Media(const std::wstring& rest) const { return MediaFolder().wstring() + L"/" + rest; }
    // Message 1 of an item found under neither path.
    Message NotFound(DWORD line, DWORD id, const std::wstring& first, const std::wstring& second) const {
        return {1, Num(line), Num(id), Media(first) + L"  " + Media(second)};
    }
};

// Items found under one of the two paths: small files kept in the record, large ones in the
// first data folder; unknown format names reported and taken as pictures.
TEST_F(StorageRuleTest, FoundItemsAreKeptInTheRecordOrInADataFolder) {
    struct Case {
        DWORD id;
        const wchar_t* formatName;
        const wchar_t* folderName;
        const wchar_t* fileName;
        const char* writtenAt; // below the media files folder
        std::size_t size;
        int location;
        int format;
        std::string dataFile; // LOCATION 2: the stored relative path
        bool unknownFormat;
    };
    const Case cases[] = {
        {7, L"jpg", L"", L"a.jpg", "a.jpg", 200000, 3, 2, "", false},
        {42, L"quick", L"", L"b.mov", "b.mov", 200001, 2, 4, "data0001/0000002A.mov", false},
        {8, L"thumbnail", L"PHOTO", L"t.jpg", "PHOTO/400x300/t.jpg", 5000, 3, 2, "", false},
        {9, L"swf sf", L"PHOTO", L"s.swf", "PHOTO/swf/s.swf", 5000, 3, 16, "", false},
        {10, L"WAV", L"SOUND", L"w.wav", "SOUND/WAV/w.wav", 5000, 3, 7, "", false},
        {13, L"jpg", L"PHOTO ", L"p.jpg", "PHOTO/jpg/p.jpg", 5000, 3, 2, "", false}, // a padded type text
        {11, L"xyz", L"", L"x.bin", "x.bin", 5000, 3, 2, "", true},
        {12, L"jpeg", L"", L"j.jpg", "j.jpg", 5000, 3, 2, "", true},
    };
    auto table = NewTable();
    ASSERT_TRUE(table);
    std::vector<Message> expected;
    DWORD line = 0;
    for (const Case& c : cases) {
        WriteItem(c.writtenAt, c.size, c.id);
        table->SetLineCounter(++line);
        table->AddItem(c.id, c.formatName, c.folderName, c.fileName);
        if (c.unknownFormat) expected.push_back({27, Num(line), Num(c.id), L"<null>"});
    }
    EXPECT_EQ(messages, expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const StoredItem item = Read(*table, c.id);
        ASSERT_TRUE(item.found);
        EXPECT_EQ(item.location, c.location);
        EXPECT_EQ(item.format, c.format);
        const std::string source = ReadBytes(MediaFolder() / c.writtenAt);
        if (c.location == 3) {
            EXPECT_TRUE(item.viewdata == source);
        } else {
            EXPECT_EQ(item.viewdata, c.dataFile);
            EXPECT_TRUE(ReadBytes(TableFolder() / c.dataFile) == source);
        }
        // Never written by the rule: the blank record's four blanks.
        EXPECT_EQ(item.copyright, 0x20202020u);
        EXPECT_EQ(item.photographer, 0x20202020u);
    }
}

// Items without a file, or whose file is under neither path: the default file of their kind
// from the default media folder. An empty folder name makes the format argument choose it.
TEST_F(StorageRuleTest, MissingItemsGetTheDefaultFileOfTheirKind) {
    struct Case {
        const wchar_t* formatName;
        const wchar_t* folderName;
        const wchar_t* fileName;
        eMediaFormat format;
        const wchar_t* defaultFile;
        int storedFormat;
        const wchar_t* firstPath; // message 1 when not null
        const wchar_t* secondPath;
    };
    const Case cases[] = {
        {L"jpg", L"PHOTO", L"gone.jpg", LXD_MF_UNDEF, L"default.jpg", 2, L"gone.jpg", L"PHOTO/jpg/gone.jpg"},
        {L"swf sf", L"PHOTO", L"gone.swf", LXD_MF_UNDEF, L"default.swf", 10, L"gone.swf",
         L"PHOTO/swf/gone.swf"},
        {L"avi", L"VIDEO", L"gone.avi", LXD_MF_UNDEF, L"default.avi", 3, L"gone.avi", L"VIDEO/avi/gone.avi"},
        {L"wav", L"", L"gone.wav", LXD_MF_WAV, L"default.wav", 7, L"gone.wav", L"/wav/gone.wav"},
        {L"wav", L"", L"gone.wav", LXD_MF_UNDEF, L"default.jpg", 2, L"gone.wav", L"/wav/gone.wav"},
        {L"", L"", L"", LXD_MF_WAV, L"default.wav", 7, nullptr, nullptr},
        {L"", L"", L"", LXD_MF_REALA, L"default.ra", 22, nullptr, nullptr},
        {L"", L"", L"", LXD_MF_DSHOCK, L"default.dcr", 23, nullptr, nullptr},
        {L"", L"", L"", LXD_MF_QUICKVR, L"default.mov", 4, nullptr, nullptr},
        {L"", L"", L"", LXD_MF_UNDEF, L"default.jpg", 2, nullptr, nullptr},
        {L"", L"", L"", LXD_MF_HTML, L"default.jpg", 2, nullptr, nullptr},
        {L"", L"", L"", eMediaFormat{40}, L"default.jpg", 2, nullptr, nullptr},
        // No file name but a folder name: the named format when it is known, else the argument;
        // nothing is looked up, so nothing is reported.
        {L"midi", L"SOUND", L"", LXD_MF_UNDEF, L"default.wav", 7, nullptr, nullptr},
        {L"nonsense", L"SOUND", L"", LXD_MF_REALA, L"default.ra", 22, nullptr, nullptr},
    };
    auto table = NewTable();
    ASSERT_TRUE(table);
    std::vector<Message> expected;
    DWORD id = 100;
    for (const Case& c : cases) {
        table->SetLineCounter(id);
        table->AddItem(++id, c.formatName, c.folderName, c.fileName, c.format);
        if (c.firstPath) expected.push_back(NotFound(id - 1, id, c.firstPath, c.secondPath));
    }
    EXPECT_EQ(messages, expected);
    id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << id + 1);
        const StoredItem item = Read(*table, ++id);
        ASSERT_TRUE(item.found);
        EXPECT_EQ(item.location, 3);
        EXPECT_EQ(item.format, c.storedFormat);
        EXPECT_TRUE(item.viewdata == DefaultBytes(c.defaultFile));
    }
    // The exported names are the files the rule reads.
    EXPECT_EQ(GetConstStrDefaultJpg(), L"default.jpg");
    EXPECT_EQ(GetConstStrDefaultAvi(), L"default.avi");
    EXPECT_EQ(GetConstStrDefaultWav(), L"default.wav");
    EXPECT_EQ(GetConstStrDefaultSwf(), L"default.swf");
    EXPECT_EQ(GetConstStrDefaultMov(), L"default.mov");
    EXPECT_EQ(GetConstStrDefaultRa(), L"default.ra");
    EXPECT_EQ(GetConstStrDefaultDcr(), L"default.dcr");
}

// Names from a list, a database row or a merged table that would lead out of the media folder
// find nothing there: the item is not found and gets its default, and the file outside is read
// by no record.
TEST_F(StorageRuleTest, NamesLeadingOutOfTheMediaFolderFindNothing) {
    const std::string secret = "SECRET-MARKER-0123456789";
    std::ofstream(env.Root() / "secret.bin", std::ios::binary) << secret;
    fs::create_directories(MediaFolder() / "x");
    fs::create_directories(env.Root() / "PHOTO" / "jpg");
    std::ofstream(env.Root() / "PHOTO" / "jpg" / "leak.jpg", std::ios::binary) << secret;
    std::ofstream(env.Root() / "outside.jpg", std::ios::binary) << secret;
    struct Case {
        const wchar_t* formatName;
        const wchar_t* folderName;
        const wchar_t* fileName;
    };
    const Case cases[] = {
        {L"jpg", L"", L"../secret.bin"},      {L"jpg", L"PHOTO", L"/etc/hostname"},
        {L"jpg", L"", L"x/../../secret.bin"}, {L"jpg", L"../PHOTO", L"leak.jpg"},
        {L"..", L"", L"outside.jpg"},
    };
    auto table = NewTable();
    ASSERT_TRUE(table);
    DWORD id = 0;
    for (const Case& c : cases)
        table->AddItem(++id, c.formatName, c.folderName, c.fileName);

    int notFound = 0;
    for (const Message& m : messages)
        notFound += m.code == 1;
    EXPECT_EQ(notFound, int(std::size(cases)));
    for (const StoredItem& item : ReadAll()) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(item.location, 3);
        EXPECT_EQ(item.format, 2);
        EXPECT_TRUE(item.viewdata == DefaultBytes(L"default.jpg"));
        EXPECT_EQ(item.viewdata.find(secret), std::string::npos);
    }
}

// Without a media files folder nothing is looked up (not in the working folder either); without
// a default media folder the record keeps no bytes and says which default was missing.
TEST_F(StorageRuleTest, UnsetFoldersAreNoPlaceToLookIn) {
    env.WriteCompilerIni({}, {});
    const fs::path working = env.Root() / "working";
    WriteMediaFile(working / "a.jpg", 3000, 5);
    WriteMediaFile(working / "PHOTO" / "jpg" / "a.jpg", 3000, 6);
    WriteMediaFile(working / "default.jpg", 3000, 7);
    const fs::path previous = fs::current_path();
    fs::current_path(working);
    auto table = NewTable();
    ASSERT_TRUE(table);
    table->SetLineCounter(4);
    table->AddItem(9, L"jpg", L"PHOTO", L"a.jpg");
    fs::current_path(previous);

    const std::vector<Message> expected = {{1, L" 4", L" 9", L"a.jpg  PHOTO/jpg/a.jpg"},
                                           {3, L" 4", L" 9", L"default.jpg"}};
    EXPECT_EQ(messages, expected);
    const StoredItem item = Read(*table, 9);
    EXPECT_EQ(item.location, 3);
    EXPECT_EQ(item.format, 2);
    EXPECT_EQ(item.viewdata, "");
}

// A data folder takes 256 files; each new table object starts again at the first folder and
// replaces the file of an id stored there before.
TEST_F(StorageRuleTest, DataFoldersTake256FilesAndEachObjectStartsAtTheFirst) {
    WriteItem("big.jpg", 200001, 1);
    WriteItem("newer.jpg", 250000, 2);
    {
        auto table = NewTable();
        ASSERT_TRUE(table);
        for (DWORD id = 1; id <= 257; ++id)
            table->AddItem(id, L"jpg", L"", L"big.jpg");
        EXPECT_EQ(Read(*table, 256).viewdata, "data0001/00000100.jpg");
        EXPECT_EQ(Read(*table, 257).viewdata, "data0002/00000101.jpg");
    }
    EXPECT_TRUE(ReadBytes(TableFolder() / "data0002" / "00000101.jpg") ==
                ReadBytes(MediaFolder() / "big.jpg"));
    EXPECT_FALSE(fs::exists(TableFolder() / "data0003"));

    auto second = NewTable(false);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->Table().Find(std::uint32_t{1}, lxd::tag::ID, true), 0);
    second->AddRecordToTable(1, L"jpg", L"", L"newer.jpg", LXD_MF_UNDEF);
    second->Table().WriteRec();
    EXPECT_EQ(Read(*second, 1).viewdata, "data0001/00000001.jpg");
    EXPECT_TRUE(ReadBytes(TableFolder() / "data0001" / "00000001.jpg") ==
                ReadBytes(MediaFolder() / "newer.jpg"));
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(TableFolder() / "data0001")) {
        EXPECT_EQ(entry.path().extension(), ".jpg") << entry.path(); // no temporary copy left
        ++files;
    }
    EXPECT_EQ(files, 256u);
    EXPECT_TRUE(messages.empty());
}

// A format's extension from the media codes joins the data file's name only when it is a plain
// word.
TEST_F(StorageRuleTest, AnExtensionThatIsNoPlainWordIsLeftOff) {
    std::string codes = ReadBytes(env.MediaCodesIni());
    const std::size_t at = codes.find("1=gif");
    ASSERT_NE(at, std::string::npos);
    codes.replace(at, 5, "1=/../../gif");
    std::ofstream(env.MediaCodesIni(), std::ios::binary | std::ios::trunc) << codes;
    WriteItem("g.gif", 300000);
    auto table = NewTable();
    ASSERT_TRUE(table);
    table->AddItem(5, L"gif", L"", L"g.gif");
    EXPECT_EQ(Read(*table, 5).viewdata, "data0001/00000005");
    EXPECT_TRUE(ReadBytes(TableFolder() / "data0001" / "00000005") == ReadBytes(MediaFolder() / "g.gif"));
}

// Check mode looks and reports; the record it stands on and the data folders stay as they were.
TEST_F(StorageRuleTest, CheckModeReportsAndWritesNothing) {
    WriteItem("a.jpg", 1000, 1);
    WriteItem("big.mov", 300000, 2);
    {
        auto table = NewTable();
        ASSERT_TRUE(table);
        table->AddItem(7, L"jpg", L"", L"a.jpg");
    }
    const std::string dbf = ReadBytes(TablePath().string() + ".dbf");
    const std::string fpt = ReadBytes(TablePath().string() + ".fpt");
    {
        auto table = NewTable(false);
        ASSERT_TRUE(table);
        table->CheckMediaFiles(true);
        ASSERT_EQ(table->Table().Find(std::uint32_t{7}, lxd::tag::ID, true), 0);
        table->SetLineCounter(3);
        table->AddRecordToTable(8, L"jpg", L"PHOTO", L"gone.jpg", LXD_MF_UNDEF);
        table->AddRecordToTable(9, L"jpg", L"", L"", LXD_MF_WAV);
        table->AddRecordToTable(10, L"quick", L"", L"big.mov", LXD_MF_UNDEF);
        table->Table().CloseFile();
    }
    const std::vector<Message> expected = {NotFound(3, 8, L"gone.jpg", L"PHOTO/jpg/gone.jpg"),
                                           {1, L" 3", L" 9", L""}};
    EXPECT_EQ(messages, expected);
    EXPECT_TRUE(ReadBytes(TablePath().string() + ".dbf") == dbf);
    EXPECT_TRUE(ReadBytes(TablePath().string() + ".fpt") == fpt);
    EXPECT_FALSE(fs::exists(TableFolder() / "data0001"));
}

// Lines of the media-table input file go through the rule with their line number.
TEST_F(StorageRuleTest, FillTableReadsOneItemPerLine) {
    WriteItem("PHOTO/quick/b.mov", 200001, 3);
    WriteItem("c.jpg", 2000, 4);
    const fs::path list = env.Root() / "media.txt";
    std::ofstream(list, std::ios::binary) << "42|quick|PHOTO|b.mov|0|0\r\n43 | xyz | | c.jpg | 5 | 6\r\n";
    auto table = NewTable();
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->SetInputFile(list.wstring()));
    ASSERT_TRUE(table->FillTable());

    // b.mov lies only below its folder: the first path misses, the second finds it, unreported.
    const std::vector<Message> expected = {{27, L" 2", L" 43", L"<null>"}};
    EXPECT_EQ(messages, expected);
    const StoredItem big = Read(*table, 42);
    EXPECT_EQ(big.location, 2);
    EXPECT_EQ(big.format, 4);
    EXPECT_EQ(big.viewdata, "data0001/0000002A.mov");
    EXPECT_TRUE(ReadBytes(TableFolder() / big.viewdata) == ReadBytes(MediaFolder() / "PHOTO/quick/b.mov"));
    const StoredItem small = Read(*table, 43);
    EXPECT_EQ(small.location, 3);
    EXPECT_EQ(small.format, 2);
    EXPECT_TRUE(small.viewdata == ReadBytes(MediaFolder() / "c.jpg"));
}

} // namespace
} // namespace mdbtest
