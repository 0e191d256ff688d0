// Seeks on tags: key bytes of every overload, prefix matches, walking duplicates past marked
// records, the position after a miss, collations kept through an index rebuild, positions.
#include <filesystem>

#include "lxu/files.h"
#include "lxu/paths.h"
#include "table_fixture.h"

using namespace tabletest;

namespace {

const std::vector<FieldDecl> kFields = {{"ID", 'C', 4}, {"SUB", 'C', 4}, {"KIND", 'C', 1},
                                        {"WORD", 'C', 2}, {"NAME", 'C', 8}, {"MORE", 'C', 4}};
const std::vector<TagDecl> kTags = {
    {"ID", "ID"},           {"KIND", "KIND"},         {"WORD", "WORD"},       {"NAME", "NAME"},
    {"IDSUB", "ID+SUB"},    {"IDNAME", "ID + NAME"},  {"KINDNAME", "KIND+NAME"}, {"NAMEKIND", "NAME+KIND"},
    {"NAMEMORE", "NAME+MORE"}, {"UNAME", "NAME", nullptr, false, false, true},
};

struct Row {
    std::uint32_t id, sub;
    unsigned char kind;
    unsigned short word;
    const wchar_t* name;
    const wchar_t* more;
};

std::uint32_t IdOf(LxdTable& table) {
    std::uint32_t id = 0;
    EXPECT_EQ(0, table.GetField("ID", id));
    return id;
}

class TableFind : public ::testing::Test {
protected:
    void Fill(const std::vector<Row>& rows, bool general = false) {
        table = CreateTable(folder.Path(L"find"), kFields, kTags, general);
        for (const Row& r : rows)
            Append(*table, [&r](LxdTable& t) {
                t.SetField("ID", r.id);
                t.SetField("SUB", r.sub);
                t.SetField("KIND", r.kind);
                t.SetField("WORD", r.word);
                t.SetField("NAME", std::wstring(r.name));
                t.SetField("MORE", std::wstring(r.more));
            });
    }
    // The IDs met walking the tag from the first match of `key` on.
    std::vector<std::uint32_t> Matches(const std::wstring& key, const char* tag) {
        std::vector<std::uint32_t> ids;
        for (short r = table->Find(key, tag, true); r == 0; r = table->Find(key, tag, false)) ids.push_back(IdOf(*table));
        return ids;
    }

    TableFolder folder;
    std::unique_ptr<LxdTable> table;
};

TEST_F(TableFind, EveryOverloadSeeksItsOwnKeyBytes) {
    Fill({{1, 7, 'a', 258, L"pear", L"x"}, {256, 2, 'b', 513, L"apple", L"yy"}, {255, 9, 'c', 2, L"fig", L"zz"}});
    struct Case {
        const char* what;
        std::function<short(LxdTable&)> find;
        std::uint32_t id; // 0: not found
    } const cases[] = {
        {"long", [](LxdTable& t) { return t.Find(std::int32_t(256), "ID", true); }, 256},
        {"ulong", [](LxdTable& t) { return t.Find(std::uint32_t(255), "ID", true); }, 255},
        {"ulong missing", [](LxdTable& t) { return t.Find(std::uint32_t(257), "ID", true); }, 0},
        {"ushort", [](LxdTable& t) { return t.Find((unsigned short)513, "WORD", true); }, 256},
        {"byte", [](LxdTable& t) { return t.Find((unsigned char)'c', "KIND", true); }, 255},
        {"ulong+ulong", [](LxdTable& t) { return t.Find(std::uint32_t(1), std::uint32_t(7), "IDSUB", true); }, 1},
        {"ulong+ulong other", [](LxdTable& t) { return t.Find(std::uint32_t(1), std::uint32_t(2), "IDSUB", true); }, 0},
        {"ulong+text", [](LxdTable& t) { return t.Find(std::uint32_t(256), std::wstring(L"app"), "IDNAME", true); }, 256},
        {"byte+text", [](LxdTable& t) { return t.Find((unsigned char)'a', std::wstring(L"pear"), "KINDNAME", true); }, 1},
        {"text+byte", [](LxdTable& t) { return t.Find(std::wstring(L"fig     "), (unsigned char)'c', "NAMEKIND", true); }, 255},
        {"text+text", [](LxdTable& t) { return t.Find(std::wstring(L"apple   "), std::wstring(L"yy"), "NAMEMORE", true); }, 256},
        {"bytes", [](LxdTable& t) { return t.Find("\0\0\x01\0", 4, "ID", true); }, 256},
        {"text prefix", [](LxdTable& t) { return t.Find(std::wstring(L"ap"), "NAME", true); }, 256},
        {"no tag", [](LxdTable& t) { return t.Find(std::wstring(L"ap"), nullptr, true); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const short result = c.find(*table);
        if (c.id) {
            ASSERT_EQ(0, result);
            EXPECT_EQ(c.id, IdOf(*table));
        } else {
            EXPECT_EQ(-1, result);
        }
    }
}

TEST_F(TableFind, NumbersSortNumericallyInATag) {
    Fill({{256, 0, 'a', 0, L"", L""}, {65536, 0, 'a', 0, L"", L""}, {1, 0, 'a', 0, L"", L""}, {255, 0, 'a', 0, L"", L""}});
    std::vector<std::uint32_t> ids;
    for (short r = table->GotoFirstRec("ID"); r == 0; r = table->SkipRecs("ID", 1)) ids.push_back(IdOf(*table));
    EXPECT_EQ((std::vector<std::uint32_t>{1, 255, 256, 65536}), ids);
}

TEST_F(TableFind, WalkingMatchesInTagOrderPassesOverMarkedRecords) {
    Fill({{1, 0, 'a', 0, L"apple", L""}, {2, 0, 'a', 0, L"banana", L""}, {3, 0, 'a', 0, L"apricot", L""},
          {4, 0, 'a', 0, L"apple", L""}, {5, 0, 'a', 0, L"apple", L""}});
    EXPECT_EQ((std::vector<std::uint32_t>{1, 4, 5, 3}), Matches(L"ap", "NAME"));
    ASSERT_EQ(0, table->DeleteRec(1));
    ASSERT_EQ(0, table->DeleteRec(5));
    ASSERT_EQ(0, table->WriteRec());
    EXPECT_EQ((std::vector<std::uint32_t>{4, 3}), Matches(L"ap", "NAME"));
    EXPECT_EQ((std::vector<std::uint32_t>{4}), Matches(L"apple", "NAME"));
    // The same for the counted-bytes seeks.
    ASSERT_EQ(0, table->Find("apple", 5, "NAME", true));
    EXPECT_EQ(4u, IdOf(*table));
    EXPECT_EQ(-1, table->Find("apple", 5, "NAME", false));
}

TEST_F(TableFind, AFailedTextSeekStandsOnTheNextGreaterKey) {
    Fill({{1, 0, 'a', 0, L"cherry", L""}, {2, 0, 'a', 0, L"apple", L""}});
    EXPECT_EQ(-1, table->Find(std::wstring(L"b"), "NAME", true));
    EXPECT_FALSE(table->IsEndOfFile());
    EXPECT_EQ(1u, IdOf(*table));
    EXPECT_EQ(-1, table->Find(std::wstring(L"zz"), "NAME", true));
    EXPECT_TRUE(table->IsEndOfFile());
}

TEST_F(TableFind, GeneralCollationFindsTextInAnyLetterCase) {
    Fill({{1, 0, 'a', 0, L"Apple", L""}, {2, 0, 'a', 0, L"\u00c9t\u00e9", L""}}, true);
    EXPECT_EQ((std::vector<std::uint32_t>{1}), Matches(L"aPPLE   ", "UNAME"));
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Matches(L"\u00e9T\u00c9", "UNAME"));
}

// Reopens the table without its index, deletes the index file and builds it again, as a rebuild
// of a table class does.
void RebuildIndex(LxdTable& table, const std::wstring& path) {
    ASSERT_EQ(0, table.CloseFile());
    CloseAllTablesFromPath(path);
    table.AutoOpenProductionIndex(false);
    ASSERT_EQ(0, table.InitFile(path, false, false, false, false));
    table.AutoOpenProductionIndex(true);
    ASSERT_TRUE(DeleteOneFile(path + L".cdx"));
    ASSERT_EQ(0, table.CreateIndex(L""));
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(lxu::ToOsPath(path + L".cdx"))));
}

TEST_F(TableFind, EachTableKeepsItsCollationThroughARebuild) {
    // Whatever collation the latest create used, a rebuild keeps each index's own.
    const std::wstring ids = folder.Path(L"ids");
    auto binary = CreateTable(ids, {{"ID", 'C', 1}}, {{"ID", "ID", nullptr, true}});
    for (unsigned char id : {0x41, 0x61}) Append(*binary, [id](LxdTable& t) { t.SetField("ID", id); });
    Fill({{1, 0, 'a', 0, L"Apple", L""}}, true);
    auto checkBinary = [&] {
        for (unsigned char id : {0x41, 0x61}) {
            ASSERT_EQ(0, binary->Find(id, "ID", true));
            unsigned char got = 0;
            EXPECT_EQ(0, binary->GetField("ID", got));
            EXPECT_EQ(id, got);
        }
    };
    auto checkGeneral = [&] {
        EXPECT_EQ((std::vector<std::uint32_t>{1}), Matches(L"APPLE", "UNAME"));
        EXPECT_EQ((std::vector<std::uint32_t>{1}), Matches(L"apple", "NAME"));
    };
    checkBinary();
    checkGeneral();

    RebuildIndex(*binary, ids); // after a general create
    checkBinary();
    CreateTable(folder.Path(L"machine"), {{"ID", 'C', 1}}, {{"ID", "ID"}});
    RebuildIndex(*table, folder.Path(L"find")); // after a machine create
    checkGeneral();
}

TEST_F(TableFind, PositionsLandOnEveryEntryOfTheOrder) {
    std::vector<Row> rows;
    for (std::uint32_t i = 1; i <= 7; ++i) rows.push_back({8 - i, 0, 'a', 0, L"", L""});
    Fill(rows);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(0, table->SetPosition((n - 1) / 7.0, "ID"));
        EXPECT_EQ(std::uint32_t(n), IdOf(*table));
        EXPECT_NEAR((n - 1) / 6.0, table->GetPosition("ID"), 1e-9);
    }
    EXPECT_DOUBLE_EQ(0.0, NewTable()->GetPosition("ID"));
}

} // namespace
