// Index files made from existing records, opened with the data file, found by name, and
// refused when declared wrongly; the collation stays a property of each tag.
#include <gtest/gtest.h>

#include <filesystem>

#include "index_fixture.h"

using namespace ixtest;

namespace {

std::initializer_list<Field> PeopleFields() {
    static const std::initializer_list<Field> fields = {{"ID", 'C', 4}, {"NAME", 'C', 10}};
    return fields;
}

const std::vector<Tag>& PeopleTags() {
    static const std::vector<Tag> tags = {{"ID", "ID", nullptr, XB_UNIQUE}, {"NAME", "UPPER(NAME)"}};
    return tags;
}

void AddPeople(DATA4* d) {
    const char* names[] = {"carl", "Anna", "bob", "anna"};
    for (std::uint32_t i = 0; i < 4; ++i) Append(d, {{"ID", Be32(40 - i)}, {"NAME", names[i]}});
}

} // namespace

TEST(IndexCreateTest, BuiltFromTheRecordsAndOpenedWithTheDataFile) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/people";
    DATA4* d = Create(e, path, PeopleFields(), {});
    ASSERT_NE(d, nullptr);
    AddPeople(d);
    EXPECT_FALSE(std::filesystem::exists(path + ".cdx"));
    INDEX4* index = i4create(d, nullptr, TagInfoOf(PeopleTags()).data());
    ASSERT_NE(index, nullptr) << error4code(&e.c4);
    ExpectSound(path);
    EXPECT_EQ(Walk(d, d4tag(d, "ID")), (std::vector<std::int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(Walk(d, d4tag(d, "NAME")), (std::vector<std::int32_t>{2, 4, 3, 1}));
    ASSERT_EQ(d4close(d), 0);

    // The data file now names its production index, which opens with it...
    d = e.Open(path);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Walk(d, d4tag(d, "name")), (std::vector<std::int32_t>{2, 4, 3, 1}));
    EXPECT_EQ(d4tagDefault(d), d4tag(d, "NAME")); // the selected one
    d4tagSelect(d, nullptr);
    EXPECT_EQ(d4tagDefault(d), d4tag(d, "ID"));  // else the first
    EXPECT_EQ(d4tag(d, "NOSUCH"), nullptr);
    ASSERT_EQ(d4close(d), 0);

    // ...unless auto open is off; then the table works in record order alone.
    e.c4.autoOpen = 0;
    d = e.Open(path);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4tag(d, "ID"), nullptr);
    EXPECT_EQ(d4tagNext(d, nullptr), nullptr);
    EXPECT_EQ(Walk(d, nullptr), (std::vector<std::int32_t>{1, 2, 3, 4}));
    // A second index file of another name, beside the production one.
    const std::vector<Tag> byName = {{"BYNAME", "NAME", nullptr, 0, XB_DESCENDING}};
    INDEX4* other = i4create(d, (dir.str() + "/other").c_str(), TagInfoOf(byName).data());
    ASSERT_NE(other, nullptr);
    ASSERT_NE(i4open(d, nullptr), nullptr);
    std::vector<std::string> names;
    for (TAG4* t = d4tagNext(d, nullptr); t; t = d4tagNext(d, t)) names.push_back(t4alias(t));
    EXPECT_EQ(names, (std::vector<std::string>{"BYNAME", "ID", "NAME"}));
    EXPECT_EQ(Walk(d, d4tag(d, "BYNAME")), (std::vector<std::int32_t>{1, 3, 4, 2}));
    EXPECT_EQ(i4close(other), 0);
    EXPECT_EQ(d4tag(d, "BYNAME"), nullptr);
    ASSERT_EQ(d4close(d), 0);
}

TEST(IndexCreateTest, ARebuildKeepsEachTagsCollationWhateverTheContextSays) {
    lxdtest::TempDir dir;
    Engine e;
    // A machine-order table of one-byte binary ids, among them 0x41 and 0x61.
    const std::string ids = dir.str() + "/ids";
    const std::vector<Tag> idTag = {{"ID", "ID", nullptr, XB_UNIQUE}};
    e.c4.collatingSequence = XB_COLLATE_MACHINE;
    DATA4* d = Create(e, ids, {{"ID", 'C', 1}}, idTag);
    ASSERT_NE(d, nullptr);
    for (char id : {'\x41', '\x61', '\x42'}) Append(d, {{"ID", std::string(1, id)}});
    // A general-collation table made afterwards leaves the context's collation general.
    e.c4.collatingSequence = XB_COLLATE_GENERAL;
    DATA4* prefs = Create(e, dir.str() + "/prefs", {{"NAME", 'C', 40}}, {{"NAME", "UPPER(NAME)"}});
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(t4collation(d4tag(prefs, "NAME")), XB_COLLATE_GENERAL);
    d4close(prefs);

    // Rebuilt now, the id tag keeps machine order: both ids stay found, none is dropped.
    ASSERT_NE(i4create(d, nullptr, TagInfoOf(idTag).data()), nullptr);
    ASSERT_EQ(d4close(d), 0);
    d = e.Open(ids);
    ASSERT_NE(d, nullptr);
    TAG4* tag = d4tag(d, "ID");
    EXPECT_EQ(t4collation(tag), XB_COLLATE_MACHINE);
    EXPECT_EQ(Walk(d, tag).size(), 3u);
    d4tagSelect(d, tag);
    for (char id : {'\x41', '\x61', '\x42'}) {
        EXPECT_EQ(d4seekN(d, &id, 1), XB_OK) << id;
        EXPECT_EQ(Get(d, "ID"), std::string(1, id));
    }
    ASSERT_EQ(d4close(d), 0);
}

TEST(IndexCreateTest, WrongDeclarationsAreRefused) {
    lxdtest::TempDir dir;
    Engine e;
    DATA4* d = Create(e, dir.str() + "/t", {{"A", 'C', 200}, {"B", 'C', 100}, {"M", 'M', 10}}, {});
    ASSERT_NE(d, nullptr);
    struct Case {
        Tag tag;
        int code;
    } cases[] = {
        {{"T", "NOSUCH"}, XB_ERR_EXPR},
        {{"T", "A + M"}, XB_ERR_EXPR},          // memo fields have no key
        {{"T", "DELETED()"}, XB_ERR_EXPR},      // a key is character
        {{"T", "A", "B"}, XB_ERR_EXPR},         // a filter is logical
        {{"T", "A + B"}, XB_ERR_TAG},           // 300 bytes: wider than a key can be
        {{"TOOLONGNAME", "A"}, XB_ERR_TAG},
        {{"", "A"}, XB_ERR_TAG},
    };
    for (const auto& c : cases) {
        error4set(&e.c4, 0);
        EXPECT_EQ(i4create(d, nullptr, TagInfoOf({c.tag}).data()), nullptr) << c.tag.expression;
        EXPECT_EQ(error4code(&e.c4), c.code) << c.tag.expression;
    }
    error4set(&e.c4, 0);
    EXPECT_EQ(i4create(d, nullptr, TagInfoOf({{"T", "A"}, {"t", "B"}}).data()), nullptr);
    EXPECT_EQ(error4code(&e.c4), XB_ERR_TAG);
    EXPECT_EQ(d4tagNext(d, nullptr), nullptr);
    ASSERT_EQ(d4close(d), 0);
}
