// Declaring fields and tags, and reading them back from the file as layouts.
#include <filesystem>

#include "table_fixture.h"

using namespace tabletest;

namespace {

struct TagSeen {
    std::string name, expression, filter;
    short unique, descending;
    bool operator==(const TagSeen&) const = default;
};

std::vector<TagSeen> TagsOf(LxdTable& table) {
    std::vector<TagSeen> tags;
    for (std::unique_ptr<LxdIndexLayout> t(table.GetFirstIndex()); t; t.reset(table.GetNextIndex()))
        tags.push_back({t->name, t->expression, t->filter ? t->filter : "<none>", t->unique, t->descending});
    return tags;
}

std::vector<std::string> FieldsOf(LxdTable& table) {
    std::vector<std::string> fields;
    for (std::unique_ptr<LxdFieldLayout> f(table.GetFirstField()); f; f.reset(table.GetNextField()))
        fields.push_back(std::string(f->name) + ":" + f->type + std::to_string(f->length));
    return fields;
}

TEST(TableLayout, DeclarationsAreWhatTheFileHolds) {
    TableFolder folder;
    auto table = NewTable();
    ASSERT_EQ(0, table->AddField("ABCDEFGHIJKLM", 'C', 4, 0)); // cut to 10 characters
    LxdFieldLayout name("NAME", 'C', 20, 0);
    ASSERT_EQ(0, table->AddField(&name));
    ASSERT_EQ(0, table->AddField("BODY", 'M', 10, 0));
    EXPECT_EQ(-1, table->AddField(static_cast<LxdFieldLayout*>(nullptr)));
    EXPECT_EQ(nullptr, table->GetFirstField()); // no file yet

    ASSERT_EQ(0, table->AddIndex("ID", "ABCDEFGHIJ", nullptr, true, false, false));
    ASSERT_EQ(0, table->AddIndex("NAME", "NAME", ".NOT. DELETED()", false, true, true));
    LxdIndexLayout notUnique("PLAIN", "NAME", nullptr, 20, 0);
    ASSERT_EQ(0, table->AddIndex(&notUnique));
    LxdIndexLayout unique("UNIQ", "NAME", nullptr, 25, 10);
    ASSERT_EQ(0, table->AddIndex(&unique));
    EXPECT_EQ(-1, table->AddIndex("BAD", nullptr, nullptr, false, false, false));
    EXPECT_EQ(-1, table->AddIndex(static_cast<LxdIndexLayout*>(nullptr)));
    EXPECT_EQ(nullptr, table->GetFirstIndex());

    ASSERT_EQ(0, table->InitFile(folder.Path(L"decl"), true, false, false, true));
    EXPECT_EQ((std::vector<std::string>{"ABCDEFGHIJ:C4", "NAME:C20", "BODY:M10"}), FieldsOf(*table));
    const std::vector<TagSeen> expected = {
        {"ID", "ABCDEFGHIJ", "<none>", 25, 0},
        {"NAME", "UPPER(NAME)", ".NOT. DELETED()", 0, 10},
        {"PLAIN", "NAME", "<none>", 0, 0},
        {"UNIQ", "NAME", "<none>", 25, 10},
    };
    EXPECT_EQ(expected, TagsOf(*table));
    EXPECT_EQ(expected, TagsOf(*table)); // the cursor starts again
}

TEST(TableLayout, FieldsReadBackAreDeclaredForTheNextCreate) {
    TableFolder folder;
    CreateTable(folder.Path(L"src"), {{"ID", 'C', 4}, {"TEXT", 'M', 10}})->CloseFile();
    auto table = OpenTable(folder.Path(L"src"));
    ASSERT_EQ(2u, FieldsOf(*table).size());
    ASSERT_EQ(0, table->InitFile(folder.Path(L"copy"), true, false, false, true));
    EXPECT_EQ((std::vector<std::string>{"ID:C4", "TEXT:M10"}), FieldsOf(*table));
    EXPECT_TRUE(std::filesystem::exists(folder.Os("copy.fpt")));
}

TEST(TableLayout, LayoutsCopyTheirTexts) {
    LxdIndexLayout original("T", "A+B", nullptr, 25, 0);
    LxdIndexLayout copy(original);
    copy = original;
    EXPECT_NE(original.expression, copy.expression);
    EXPECT_STREQ("A+B", copy.expression);
    EXPECT_EQ(nullptr, copy.filter);
    LxdFieldLayout none(nullptr, 'C', 1, 0);
    LxdFieldLayout copied(none);
    EXPECT_EQ(nullptr, copied.name);
}

} // namespace
