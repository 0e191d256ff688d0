// The "library" table's layout, tags and dump, and the rolling temporary-name counters.
#include "library_fixture.h"

#include "LxdFileCounter.h"
#include "LxdLibraryTable.h"
#include "LxdFactory.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

#include <fstream>
#include <sstream>

namespace libtest {
namespace {

using LibraryTable = LibraryTest;

// A file that cannot be opened reads as an empty string, so a missing dump shows up as a text
// mismatch in the caller.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the dump beside the table and returns its text. The check is an EXPECT because ASSERT_
// macros cannot be used in a function that returns a value.
std::string Dump(const fs::path& table) {
    LxdLibraryTable library;
    library.Init(table.wstring(), LXD_DB_CODEBASE, nullptr);
    const fs::path out = table.parent_path() / "dump.txt";
    EXPECT_TRUE(library.DumpTable(out.wstring(), false));
    return ReadText(out);
}

// A new, empty "library" table at `path`, made by its table class (asserted).
void CreateLibraryTable(const fs::path& path) {
    fs::create_directories(path.parent_path());
    LxdLibraryTable table;
    table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
}

// The columns stand in dump order, not in the order of the table's fields: NAME is the last one
// here. The title line ends in a tab and is followed by an empty line, while the rows have
// neither.
const char kTitles[] = "ID      \tBS\tNS\tBType\tBChange\tDO\tTB\tPATH    \tTEMPLATE\tISBN\tNAME\t\n\n";

TEST_F(LibraryTable, RowsDumpUnderTheTitleLine) {
    const fs::path path = DataFolder() / "library";
    ASSERT_NO_FATAL_FAILURE(CreateLibraryTable(path));
    {
        // The block destroys the table object before the folder's tables are closed and the dump
        // opens the table again.
        auto table = OpenTable(path);
        ASSERT_TRUE(table);
        AppendLibraryRow(*table, {1, L"Atlas of Rivers", L"B1", L"Classic", L"111", 0, 1});
        // After the ISBN come status and type, so 7 and 2 must show up under BS and BType in the
        // second row of the dump.
        AppendLibraryRow(*table, {12, L"Birds", L"<7>/B2", L"Modern", L"222", 7, 2});
        // The name tag ignores letter case.
        EXPECT_EQ(0, table->Find(std::wstring(L"ATLAS OF RIVERS"), lxd::tag::NAME, true));
        std::uint32_t id = 0;
        // GetField reads the record that Find moved to, which proves that the right row was hit
        // and not merely that some row was.
        table->GetField(lxd::fld::ID, id);
        EXPECT_EQ(1u, id);
        EXPECT_EQ(0, table->Find(std::wstring(L"birds"), lxd::tag::NAME, true));
        table->GetField(lxd::fld::ID, id);
        EXPECT_EQ(12u, id);
        EXPECT_EQ(0, table->Find(std::wstring(L"222"), lxd::tag::ISBN, true));
    }
    CloseAllTablesFromPath(DataFolder().wstring());
    EXPECT_EQ(std::string(kTitles) +
                  " 1\t0\t0\t1\t0\t1\t1\tB1\tClassic\t111\tAtlas of Rivers\n"
                  " 12\t7\t0\t2\t0\t1\t1\t<7>/B2\tModern\t222\tBirds\n",
              Dump(path));
}

// Book ids are binary keys: ids whose bytes differ only as letters of another case (65 'A' and
// 97 'a', 0x4142 and 0x6162) are different books, while names are still found whatever their case.
TEST_F(LibraryTable, IdsThatLookLikeLettersOfAnotherCaseAreDifferentKeys) {
    const fs::path path = DataFolder() / "library";
    ASSERT_NO_FATAL_FAILURE(CreateLibraryTable(path));
    auto table = OpenTable(path);
    ASSERT_TRUE(table);
    // The values form pairs whose bytes each differ by 0x20, the distance between an upper and a
    // lower case ASCII letter: 0x4142 + 0x2020 = 0x6162. The one, two and four byte pairs cover
    // keys of different filled length.
    const std::uint32_t ids[] = {65, 97, 0x4142, 0x6162, 0x41424344, 0x61626364};
    for (std::uint32_t id : ids)
        AppendLibraryRow(*table, {id, L"Book " + std::to_wstring(id), L"B", L"Classic", L"isbn-" + std::to_wstring(id), 0, 1});
    // The search starts only after all ids are in, so that both halves of a pair compete. The id
    // is read back because a key that ignored case could report success on the twin record, 65 for
    // 97.
    for (std::uint32_t id : ids) {
        ASSERT_EQ(0, table->Find(id, lxd::tag::ID, true)) << id;
        std::uint32_t found = 0;
        table->GetField(lxd::fld::ID, found);
        EXPECT_EQ(id, found);
    }
    EXPECT_EQ(0, table->Find(std::wstring(L"book 97"), lxd::tag::NAME, true));
    EXPECT_EQ(0, table->Find(std::wstring(L"ISBN-65"), lxd::tag::ISBN, true));
}

TEST_F(LibraryTable, AnOlderLayoutDumpsAbsentColumns) {
    const fs::path path = DataFolder() / "library";
    fs::create_directories(DataFolder());
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // BOOKTYPE and BOOKCHANGE are left out on purpose: these are the two columns that the dump
    // must report as "absent". ID is a 4-byte character field that holds the binary number.
    for (auto [name, width] : {std::pair{lxd::fld::ID, 4u}, {lxd::fld::NAME, 200u}, {lxd::fld::BOOKSTAT, 1u},
                               {lxd::fld::NEWSTAT, 1u}, {lxd::fld::BOOKPATH, 30u}, {lxd::fld::DOTYPE, 1u},
                               {lxd::fld::TEMPNAME, 20u}, {lxd::fld::TBLTYPE, 1u}, {lxd::fld::ISBN, 30u}})
        table->AddField(name, 'C', width, 0);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, true, false));
    ASSERT_EQ(0, table->StartAppend());
    table->Blank();
    table->SetField(lxd::fld::ID, std::uint32_t{3});
    table->SetField(lxd::fld::NAME, std::wstring(L"Old"));
    table->SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(1));
    ASSERT_EQ(0, table->Append());
    table.reset();
    CloseAllTablesFromPath(DataFolder().wstring());
    // Byte fields never set hold the blank that a new record starts with.
    EXPECT_EQ(std::string(kTitles) + " 3\t32\t32\tabsent\tabsent\t1\t32\t\t\t\tOld\n", Dump(path));
}

TEST_F(LibraryTable, CountersKeepTenGenerationsOfFiles) {
    const fs::path folder = UserFolder();
    // Only the first file is due for deletion. The others resemble it: a number that ends in the
    // same digit, a name with the "L" infix, and the same name one folder down.
    for (const char* name : {"p_1_.htm", "p_11_.htm", "q_L1_.htm", "sub/p_1_.htm"})
        WriteFile(folder / name, "x");
    std::wstring where = folder.wstring(), none, link = L"L";
    LxdFileCounter pages(where, none);
    for (int call = 1; call <= 11; ++call)
        EXPECT_EQ(L"_" + std::to_wstring(call) + L"_", pages.GetNextName());
    EXPECT_TRUE(fs::exists(folder / "p_1_.htm")) << "nothing deleted before the twelfth";
    // The twelfth name removes generation 12 - 11 = 1, which leaves the ten generations 2 to 11
    // beside the new one.
    EXPECT_EQ(L"_12_", pages.GetNextName());
    EXPECT_FALSE(fs::exists(folder / "p_1_.htm"));
    for (const char* kept : {"p_11_.htm", "q_L1_.htm", "sub/p_1_.htm"})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    // With deletion off the number stands still.
    pages.SetDeletionMode(false);
    EXPECT_EQ(L"_12_", pages.GetNextName());
    pages.SetDeletionMode(true);
    EXPECT_EQ(L"_13_", pages.GetNextName());

    // A counter with another infix has its own numbering and starts at 1, although q_L1_.htm is
    // already in the folder.
    LxdFileCounter links(where, link);
    EXPECT_EQ(L"_L1_", links.GetNextName());
    // The number lives in the object: a new counter on the same folder does not go on from 13.
    // With deletion off from the start it never leaves 0.
    LxdFileCounter still(where, none);
    still.SetDeletionMode(false);
    EXPECT_EQ(L"_0_", still.GetNextName());
    EXPECT_EQ(L"_0_", still.GetNextName());
}

} // namespace
} // namespace libtest
