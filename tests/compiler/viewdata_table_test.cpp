// The viewdata table as the table layer and other xBase readers see it: a new table's fields in
// order with their types and widths and its one unique tag; a record's first content replaced
// from a file, by location and format; the dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdCompiler.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "message_recorder.h"
#include "test_support.h"

namespace {

namespace f = lxd::fld;

const std::vector<std::string> kLayout = {
    "ID:C4",   "VIEWDATA:M10",  "CAPTION:M10", "HOTSPOT:M10", "FORMAT:C1",
    "LOCATION:C1", "VIEWDATA2:M10", "FORMAT2:C1", "LOCATION2:C1",
};

std::vector<std::string> FieldsOf(LxdTable& table) {
    std::vector<std::string> fields;
    for (std::unique_ptr<LxdFieldLayout> l(table.GetFirstField()); l; l.reset(table.GetNextField()))
        fields.push_back(std::string(l->name) + ":" + l->type + std::to_string(l->length));
    return fields;
}

class ViewdataTableTest : public testing::Test {
protected:
    void TearDown() override { CloseAllTablesFromPath(dir_.wstr()); }
    std::wstring Path() const { return (dir_.path() / "viewdata").wstring(); }
    // Creates the table and closes it again.
    void Create() {
        LxdViewdataTable table;
        table.Init(Path(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    std::unique_ptr<LxdTable> Reopen() {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        EXPECT_EQ(0, table->InitFile(Path(), false, false, false, true));
        return table;
    }
    lxdtest::TempDir dir_;
};

TEST_F(ViewdataTableTest, ANewTableHasTheNineFieldsInOrderAndTheUniqueIdTag) {
    Create();
    auto table = Reopen();
    EXPECT_EQ(kLayout, FieldsOf(*table));
    std::vector<std::string> tags;
    for (std::unique_ptr<LxdIndexLayout> t(table->GetFirstIndex()); t; t.reset(table->GetNextIndex())) {
        tags.push_back(t->name);
        EXPECT_STREQ("ID", t->expression);
        EXPECT_EQ(nullptr, t->filter);
        EXPECT_EQ(25, t->unique);
        EXPECT_EQ(0, t->descending);
    }
    EXPECT_EQ(std::vector<std::string>{lxd::tag::ID}, tags);
    EXPECT_EQ(0, table->NumRecs());
}

// A second record of an id already there is not found by the tag: the first one keeps the key.
TEST_F(ViewdataTableTest, TheTagFindsEachIdOnce) {
    Create();
    auto table = Reopen();
    for (const auto& [id, text] : std::vector<std::pair<DWORD, std::wstring>>{{7, L"first"}, {3, L"other"}, {7, L"second"}}) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(f::ID, static_cast<std::uint32_t>(id));
        table->SetField(f::VIEWDATA, text);
        ASSERT_EQ(0, table->Append());
    }
    ASSERT_EQ(0, table->Find(std::uint32_t{7}, lxd::tag::ID, true));
    std::wstring text;
    table->GetField(f::VIEWDATA, text);
    EXPECT_EQ(L"first", text);
    ASSERT_EQ(0, table->Find(std::uint32_t{3}, lxd::tag::ID, true));
    EXPECT_NE(0, table->Find(std::uint32_t{5}, lxd::tag::ID, true));
}

// Debian's dbfread, run with the system interpreter that has it; skipped without it.
TEST_F(ViewdataTableTest, AnotherReaderSeesTheSameLayout) {
    constexpr const char* kPython = "/usr/bin/python3";
    if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "no " << kPython;
    Create();
    const std::string script = (dir_.path() / "layout.py").string();
    std::ofstream(script) << "import sys\n"
                             "try:\n    import dbfread\nexcept ImportError:\n    sys.exit(77)\n"
                             "for f in dbfread.DBF(sys.argv[1], load=True).fields:\n"
                             "    print('%s:%s%d' % (f.name, f.type, f.length))\n";
    const std::string command =
        std::string(kPython) + " '" + script + "' '" + (dir_.path() / "viewdata.dbf").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "python3-dbfread is not installed";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    std::string expected;
    for (const std::string& field : kLayout) expected += field + "\n";
    EXPECT_EQ(expected, out);
}

TEST_F(ViewdataTableTest, WithoutAPathNothingIsCreated) {
    LxdViewdataTable table;
    table.Init(L"", LXD_DB_CODEBASE, nullptr);
    EXPECT_FALSE(table.CreateTable());
}

// A book folder Books/b with a viewdata table of one record per case below and its data folder.
class ViewdataUpdateTest : public testing::Test {
protected:
    struct Record {
        DWORD id;
        unsigned char format, location;
        std::string viewdata;
    };
    static inline const Record kRecords[] = {
        {1, LXD_MF_HTML, LXD_LOC_TABLE, "<P>Old"},
        {2, LXD_MF_GIF, LXD_LOC_TABLE, "old bytes"},
        {42, LXD_MF_JPG, LXD_LOC_FILE, "data0001/0000002A.jpg"},
        {43, LXD_MF_JPG, LXD_LOC_FILE, "data0002/0000002B.jpg"}, // no such folder
        {5, LXD_MF_JPG, LXD_LOC_MEDIADB, std::string("\0\0\0\0", 4)},
        {6, LXD_MF_JPG, LXD_LOC_INTERNET, "123"},
        {7, LXD_MF_JPG, LXD_LOC_FILE, "../victim.jpg"},
        {8, LXD_MF_JPG, LXD_LOC_FILE, ""}, // the absolute name of a file outside, set in SetUp
        {9, LXD_MF_JPG, LXD_LOC_FILE, "data0001\\..\\..\\victim.jpg"},
    };

    void SetUp() override {
        std::filesystem::create_directories(Book() / "data0001");
        Write(Book() / "data0001" / "0000002A.jpg", "old picture");
        Write(Book().parent_path() / "victim.jpg", "keep");
        Write(Outside(), "keep");
        {
            LxdViewdataTable table;
            table.Init(Path(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        auto table = Open();
        for (Record r : kRecords) {
            if (r.id == 8) r.viewdata = Outside().string();
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(f::ID, static_cast<std::uint32_t>(r.id));
            table->SetField(f::VIEWDATA, r.viewdata.data(), static_cast<std::uint32_t>(r.viewdata.size()));
            table->SetField(f::CAPTION, std::wstring(L"caption"));
            table->SetField(f::HOTSPOT, std::wstring(L"hot spot"));
            table->SetField(f::FORMAT, r.format);
            table->SetField(f::LOCATION, r.location);
            table->SetField(f::VIEWDATA2, std::wstring(L"second"));
            table->SetField(f::FORMAT2, static_cast<unsigned char>(LXD_MF_WAV));
            table->SetField(f::LOCATION2, static_cast<unsigned char>(LXD_LOC_TABLE));
            ASSERT_EQ(0, table->Append());
        }
    }
    void TearDown() override { CloseAllTablesFromPath(dir_.wstr()); }

    std::filesystem::path Book() const { return dir_.path() / "Books" / "b"; }
    std::filesystem::path Outside() const { return dir_.path() / "outside.jpg"; }
    std::wstring Path() const { return (Book() / "viewdata").wstring(); }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<LxdTable> Open() {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        EXPECT_EQ(0, table->InitFile(Path(), false, false, false, true));
        return table;
    }
    // Every field of record `id` but VIEWDATA, and VIEWDATA as its bytes.
    struct Stored {
        std::string viewdata;
        std::wstring rest;
    };
    Stored Fields(DWORD id) {
        auto table = Open();
        Stored stored;
        if (table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return stored;
        const auto length = table->GetFieldLength(f::VIEWDATA);
        stored.viewdata.resize(length);
        if (length) table->GetField(f::VIEWDATA, stored.viewdata.data(), length);
        for (const char* field : {f::CAPTION, f::HOTSPOT, f::VIEWDATA2}) {
            std::wstring text;
            table->GetField(field, text);
            stored.rest += text + L"|";
        }
        for (const char* field : {f::FORMAT, f::LOCATION, f::FORMAT2, f::LOCATION2}) {
            unsigned char code = 0;
            table->GetField(field, code);
            stored.rest += std::to_wstring(code) + L"|";
        }
        return stored;
    }
    // One update through a table given a recording compiler; the table is closed afterwards.
    bool Update(DWORD id, const std::filesystem::path& file) {
        LxdViewdataTable table;
        table.Init(Path(), LXD_DB_CODEBASE, &compiler_);
        return table.UpdateViewdataField(id, file.wstring());
    }

    lxdtest::TempDir dir_;
    LxdCompiler compiler_;
    lxdtest::MessageRecorder host_;
};

TEST_F(ViewdataUpdateTest, TheFirstContentIsReplacedByLocationAndFormat) {
    host_.Attach(compiler_);
    const std::string html = "<P>New text</P>\r\n";
    const std::string bytes("GIF89a\0\x01\xff", 9);
    Write(dir_.path() / "new.htm", html);
    Write(dir_.path() / "new.gif", bytes);
    Write(dir_.path() / "new.jpg", "new picture");
    ASSERT_EQ(L"caption|hot spot|second|8|3|7|3|", Fields(1).rest);

    struct Case {
        DWORD id;
        const char* file;
        bool result;
        std::string viewdata; // VIEWDATA afterwards
    } cases[] = {
        {1, "new.htm", true, html},
        {2, "new.gif", true, bytes},
        {42, "new.jpg", true, "data0001/0000002A.jpg"},
        {5, "new.jpg", true, std::string("\0\0\0\0", 4)},
        {6, "new.jpg", true, "123"},
        {99, "new.jpg", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::wstring rest = Fields(c.id).rest;
        EXPECT_EQ(c.result, Update(c.id, dir_.path() / c.file));
        EXPECT_EQ(c.viewdata, Fields(c.id).viewdata);
        EXPECT_EQ(rest, Fields(c.id).rest) << "only the first content changes";
    }
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ("new picture", Read(Book() / "data0001" / "0000002A.jpg"));
}

// One table object serves several updates: it opens the table once and keeps it open.
TEST_F(ViewdataUpdateTest, OneTableTakesSeveralUpdates) {
    Write(dir_.path() / "a.htm", "<P>A");
    Write(dir_.path() / "b.htm", "<P>B");
    {
        LxdViewdataTable table;
        table.Init(Path(), LXD_DB_CODEBASE, nullptr);
        EXPECT_TRUE(table.UpdateViewdataField(1, (dir_.path() / "a.htm").wstring()));
        EXPECT_TRUE(table.UpdateViewdataField(2, (dir_.path() / "b.htm").wstring()));
        EXPECT_TRUE(table.UpdateViewdataField(1, (dir_.path() / "b.htm").wstring()));
    }
    EXPECT_EQ("<P>B", Fields(1).viewdata);
    EXPECT_EQ("<P>B", Fields(2).viewdata) << "a GIF in the table takes the file's bytes";
}

// A file that cannot be read, or a media file that cannot be copied, is reported with (id, id,
// file) and leaves the record as it was. A stored media path that would lead out of the book's
// folder is refused the same way, and nothing is written outside.
TEST_F(ViewdataUpdateTest, FailuresAreReportedAndWriteNothing) {
    host_.Attach(compiler_);
    Write(dir_.path() / "new.jpg", "new picture");
    const std::filesystem::path missing = dir_.path() / "missing.htm";
    struct Case {
        DWORD id;
        std::filesystem::path file;
        int code;
    } cases[] = {
        {1, missing, 3},
        {2, missing, 3},
        {42, missing, 2},
        {43, dir_.path() / "new.jpg", 2},
        {7, dir_.path() / "new.jpg", 2},
        {8, dir_.path() / "new.jpg", 2},
        {9, dir_.path() / "new.jpg", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Stored before = Fields(c.id);
        host_.messages.clear();
        EXPECT_FALSE(Update(c.id, c.file));
        const std::wstring id = L" " + std::to_wstring(c.id);
        const std::vector<lxdtest::RecordedMessage> expected = {
            {&host_, c.code, id, id, c.file.wstring(), false}};
        EXPECT_EQ(expected, host_.messages);
        EXPECT_EQ(before.viewdata, Fields(c.id).viewdata);
        EXPECT_EQ(before.rest, Fields(c.id).rest);
    }
    EXPECT_EQ("old picture", Read(Book() / "data0001" / "0000002A.jpg"));
    EXPECT_EQ("keep", Read(Book().parent_path() / "victim.jpg"));
    EXPECT_EQ("keep", Read(Outside()));
    EXPECT_FALSE(std::filesystem::exists(Book() / "data0002"));
}

// The table to update is optional: without it the update fails quietly instead of throwing.
TEST_F(ViewdataUpdateTest, WithoutATableTheUpdateFails) {
    host_.Attach(compiler_);
    LxdViewdataTable table;
    table.Init((dir_.path() / "none" / "viewdata").wstring(), LXD_DB_CODEBASE, &compiler_);
    Write(dir_.path() / "new.htm", "text");
    EXPECT_FALSE(table.UpdateViewdataField(1, (dir_.path() / "new.htm").wstring()));
    LxdViewdataTable noPath;
    noPath.Init(L"", LXD_DB_CODEBASE, &compiler_);
    EXPECT_FALSE(noPath.UpdateViewdataField(1, (dir_.path() / "new.htm").wstring()));
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(ViewdataUpdateTest, TheDumpListsIdsFormatsAndLocations) {
    LxdViewdataTable table;
    table.Init(Path(), LXD_DB_CODEBASE, nullptr);
    const std::filesystem::path dump = dir_.path() / "viewdata.txt";
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    table.CloseTable();
    const std::string expected = "ID       \tFormat \tLocation \tFormat2 \tLocation2 \n"
                                 " 1\tHTML \tTABLE\tWAV  \tTABLE\n"
                                 " 2\tGIF  \tTABLE\tWAV  \tTABLE\n"
                                 " 42\tJPG  \tFILE \tWAV  \tTABLE\n"
                                 " 43\tJPG  \tFILE \tWAV  \tTABLE\n"
                                 " 5\tJPG  \tMEDDB\tWAV  \tTABLE\n"
                                 " 6\tJPG  \tINTER\tWAV  \tTABLE\n"
                                 " 7\tJPG  \tFILE \tWAV  \tTABLE\n"
                                 " 8\tJPG  \tFILE \tWAV  \tTABLE\n"
                                 " 9\tJPG  \tFILE \tWAV  \tTABLE\n";
    EXPECT_EQ(expected, Read(dump));
}

} // namespace
