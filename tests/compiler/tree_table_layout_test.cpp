// A new tree table as the table layer sees it: its fields in order, its tags with their keys and
// filters, the update mode's additions and the tag that only a rebuilt index has.
#include "tree_table_fixture.h"

namespace {

using treetest::TreeBuild;

// Each entry is the name, the type letter and the length in the form FieldsOf produces. The
// vectors are compared whole, so the order counts too.
const std::vector<std::string> kFields = {
    "ID:C4",        "NAMESORT:C80",  "NAME:M10",    "PARENTID:C4", "CHILDNUM:C4",   "NUMCHILD:C4",
    "MOTYPE:C1",    "MEDIATYP:C1",   "DOTYPE:C1",   "USERNOTE:M10", "PARAGRPHNO:C1", "HTMLLEVEL:C1",
    "LANG:C1",      "VERSION:C2",    "EMBEDLIST:M10", "REFLIST:M10", "MEDIADBID:C4",  "DUPLICAT:C1",
};

std::vector<std::string> FieldsOf(LxdTable& table) {
    std::vector<std::string> fields;
    // The table keeps the position of the walk and a null ends it; l owns each layout and frees it
    // when the next one is fetched.
    for (std::unique_ptr<LxdFieldLayout> l(table.GetFirstField()); l; l.reset(table.GetNextField()))
        fields.push_back(std::string(l->name) + ":" + l->type + std::to_string(l->length));
    return fields;
}

// "name|expression|filter|unique" per tag.
std::vector<std::string> TagsOf(LxdTable& table) {
    std::vector<std::string> tags;
    // A null filter becomes an empty part, as in "MEDIADBID|MEDIADBID||0".
    for (std::unique_ptr<LxdIndexLayout> t(table.GetFirstIndex()); t; t.reset(table.GetNextIndex()))
        tags.push_back(std::string(t->name) + "|" + t->expression + "|" + (t->filter ? t->filter : "") + "|" +
                       std::to_string(t->unique));
    return tags;
}

class TreeLayoutTest : public TreeBuild {
protected:
    // Comparing the name together with its bar keeps "MEDIA" from matching "MEDIADBID|...". The
    // empty result for no match lets a test check that a tag is absent, and looking up by name
    // makes the order of tags irrelevant.
    std::string Tag(const std::vector<std::string>& tags, const std::string& name) {
        for (const std::string& t : tags)
            if (t.rfind(name + "|", 0) == 0) return t;
        return "";
    }
};

TEST_F(TreeLayoutTest, ANewTableHasItsFieldsAndTagsButNoMediaDatabaseTag) {
    CreateTables();
    EXPECT_EQ(14, host_.messages.at(0).code);
    // Closes the table so that the same file can be opened again through the table layer.
    tree_.reset();
    auto table = Open(L"tree");
    EXPECT_EQ(kFields, FieldsOf(*table));
    const auto tags = TagsOf(*table);
    ASSERT_EQ(5u, tags.size());
    EXPECT_EQ("ID|ID|.NOT. DELETED()|25", Tag(tags, "ID"));
    EXPECT_EQ("TREE|PARENTID + CHILDNUM|.NOT. DELETED()|0", Tag(tags, "TREE"));
    EXPECT_NE("", Tag(tags, "NAME"));
    EXPECT_EQ("UMDBID|MEDIADBID|DUPLICAT = '0'|0", Tag(tags, "UMDBID"));
    EXPECT_EQ("MEDIA|MEDIATYP + NAMESORT|DUPLICAT = '0'|0", Tag(tags, "MEDIA"));
    EXPECT_EQ("", Tag(tags, "MEDIADBID"));
    EXPECT_EQ(0, table->NumRecs());
}

TEST_F(TreeLayoutTest, ARebuiltIndexAddsTheMediaDatabaseTag) {
    CreateTables();
    // The rebuild works on a closed table; afterwards the five tags of a new table have become
    // six.
    Tree().CloseTable();
    ASSERT_TRUE(Tree().ReBuildIndexFile(false));
    tree_.reset();
    auto table = Open(L"tree");
    const auto tags = TagsOf(*table);
    EXPECT_EQ(6u, tags.size());
    EXPECT_EQ("MEDIADBID|MEDIADBID||0", Tag(tags, "MEDIADBID"));
}

TEST_F(TreeLayoutTest, UpdateModeAddsTheSequenceAndActionAndTheirTag) {
    // The suffix changes the viewdata table's name but not the tree's, which is opened below as
    // plain "tree".
    CreateTables(L"3", true);
    tree_.reset();
    auto table = Open(L"tree");
    std::vector<std::string> expected = kFields;
    expected.push_back("UPDTSEQ:C4");
    expected.push_back("UPDTACTION:C1");
    EXPECT_EQ(expected, FieldsOf(*table));
    const auto tags = TagsOf(*table);
    // The five tags of a new table and UPDTSEQ.
    EXPECT_EQ(6u, tags.size());
    EXPECT_EQ("UPDTSEQ|UPDTSEQ||0", Tag(tags, "UPDTSEQ"));
    EXPECT_TRUE(std::filesystem::exists(Out() / "viewdata3.dbf"));
}

TEST_F(TreeLayoutTest, WithoutAPathNothingIsCreated) {
    LxdTreeTable table;
    table.Init(L"", LXD_DB_CODEBASE, nullptr);
    EXPECT_FALSE(table.CreateTable());
}

// The dump: titles, then one line per record with the codes as words.
TEST_F(TreeLayoutTest, TheDumpListsEveryRecord) {
    std::vector<treetest::Item> items = treetest::ItemsOnLevels({0, 1});
    // The bar and the spaces have to come through to the dump unchanged.
    items[1].name = L"Chapter 2 | part";
    ASSERT_TRUE(Build(items));
    // Build has dropped the fixture's tree, so the dump needs a new object on the same path; it
    // works without a compiler to report to.
    LxdTreeTable tree;
    tree.Init(TreePath(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(tree.OpenTable(false));
    const std::wstring dump = (dir_.path() / "tree.txt").wstring();
    ASSERT_TRUE(tree.DumpTable(dump, false));
    const std::string text = treetest::ReadFile(dump);
    const std::string titles = "ID       \tParent   \tChildNum \tNum Child\tMO\tMedia\tMediaDBID\tDU\tLan\tVrsn\tName\n";
    ASSERT_EQ(0u, text.rfind(titles, 0)) << text;
    const std::string body = text.substr(titles.size());
    EXPECT_EQ(2, std::count(body.begin(), body.end(), '\n')) << body;
    EXPECT_NE(std::string::npos, body.find("\tChapter 2 | part\n")) << body;
    // Record 1 has ID 1, parent 0, child number 1 and one child; these numbers are printed with a
    // leading space.
    EXPECT_EQ(0u, body.rfind(" 1\t 0\t 1\t 1\t", 0)) << body;
}

TEST_F(TreeLayoutTest, AnUpdateTreesDumpShowsSequenceAndAction) {
    ASSERT_TRUE(Build(treetest::ItemsOnLevels({0, 1}), L"3", true));
    LxdTreeTable tree;
    tree.Init(TreePath(), LXD_DB_CODEBASE, nullptr);
    // Set before the table is opened, so that the object treats it as an update tree and the dump
    // gets its two extra columns.
    tree.InitUpdate(true, L"3");
    ASSERT_TRUE(tree.OpenTable(false));
    const std::wstring dump = (dir_.path() / "tree.txt").wstring();
    ASSERT_TRUE(tree.DumpTable(dump, false));
    const std::string text = treetest::ReadFile(dump);
    const std::string titles =
        "ID       \tParent   \tChildNum \tUpdateSeq\tUpdateAct\tNum Child\tMO\tMedia\tMediaDBID\tDU\tLan\tVrsn\tName\n";
    ASSERT_EQ(0u, text.rfind(titles, 0)) << text;
    // Record 2 read by column: ID 2, parent and child number 0xFFFFFFFF printed unsigned, sequence
    // 2, action 0 without a leading space, and no children.
    EXPECT_NE(std::string::npos, text.find("\n 2\t 4294967295\t 4294967295\t 2\t0\t 0\t")) << text;
}

} // namespace
