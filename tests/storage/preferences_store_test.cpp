// The typed NAME/VALUE store: numbers, raw data, numbered lists, multi-values, pair lists, and
// the queue of pairs.
#include "LxdPreferences.h"
#include "lxu/process.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferencesStore : public ::testing::Test {
protected:
    PreferencesStore() {
        LxdPreferencesTable table;
        table.Init(Path(), LXD_DB_CODEBASE, nullptr);
        EXPECT_TRUE(table.CreateTable());
        EXPECT_TRUE(store.Init(Path()));
    }
    ~PreferencesStore() override { CloseAllTablesFromPath(dir.wstr()); }
    std::wstring Path() const { return (dir.path() / "prefs").wstring(); }
    void Store(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
        for (const auto& [name, value] : pairs)
            ASSERT_TRUE(store.SetString(name, value)) << name;
    }
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        EXPECT_TRUE(store.GetAllNames(L"ignored", names));
        return names;
    }

    lxdtest::TempDir dir;
    LxdPreferences store;
};

TEST_F(PreferencesStore, NumbersAndBoolsAreDecimalText) {
    ASSERT_TRUE(store.SetBool(L"On", true));
    ASSERT_TRUE(store.SetBool(L"Off", false));
    ASSERT_TRUE(store.SetWORD(L"Word", 65535));
    ASSERT_TRUE(store.SetBYTE(L"Byte", 255));
    ASSERT_TRUE(store.SetDWORD(L"Dword", 4294967295u));
    Store({{L"Two", L"2"}, {L"Empty", L""}});
    const std::pair<const wchar_t*, const wchar_t*> texts[] = {
        {L"On", L"1"},  {L"Off", L"0"}, {L"Word", L"65535"}, {L"Byte", L"255"}, {L"Dword", L"4294967295"},
        {L"Empty", L""}};
    for (const auto& [name, expected] : texts) {
        std::wstring text = L"unset";
        EXPECT_TRUE(store.GetString(name, text)) << name;
        EXPECT_EQ(text, expected) << name;
    }
    bool flag = false;
    EXPECT_TRUE(store.GetBool(L"two", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(store.GetBool(L"OFF", flag));
    EXPECT_FALSE(flag);

    // A missing name leaves numbers alone and empties strings.
    DWORD d = 9;
    WORD w = 9;
    BYTE b = 9;
    std::wstring s = L"unset";
    EXPECT_FALSE(store.GetDWORD(L"Nope", d));
    EXPECT_FALSE(store.GetWORD(L"Nope", w));
    EXPECT_FALSE(store.GetBYTE(L"Nope", b));
    EXPECT_FALSE(store.GetString(L"Nope", s));
    EXPECT_EQ(d + w + b, 27u);
    EXPECT_EQ(s, L"");
    EXPECT_EQ(store.GetValueLength(L"Nope"), -1);
}

TEST_F(PreferencesStore, RawDataKeepsEveryByte) {
    const BYTE data[] = {0, 1, 2, 0xFF, 0, 'x'};
    ASSERT_TRUE(store.SetData(L"Blob", data, sizeof data));
    EXPECT_EQ(store.GetValueLength(L"blob"), static_cast<std::int32_t>(sizeof data));
    BYTE buffer[16] = {};
    EXPECT_TRUE(store.GetData(L"BLOB", buffer, sizeof buffer));
    EXPECT_TRUE(std::equal(std::begin(data), std::end(data), buffer));
    EXPECT_FALSE(store.GetData(L"Nope", buffer, sizeof buffer));

    const fs::path file = dir.path() / "blob.bin";
    EXPECT_TRUE(store.DumpToFile(L"Blob", file.wstring()));
    EXPECT_EQ(ReadBytes(file), std::string(reinterpret_cast<const char*>(data), sizeof data));
    EXPECT_FALSE(store.DumpToFile(L"Nope", (dir.path() / "none.bin").wstring()));
    EXPECT_FALSE(fs::exists(dir.path() / "none.bin"));
}

TEST_F(PreferencesStore, NamesLongerThanTheFieldAreRefused) {
    const std::wstring forty(40, L'n');
    const std::wstring longA = forty + L"A", longB = forty + L"B";
    ASSERT_TRUE(store.SetString(forty, L"kept"));
    EXPECT_FALSE(store.SetString(longA, L"a"));
    EXPECT_FALSE(store.AppendString(longB, L"b"));
    std::vector<std::wstring> values{L"x"};
    EXPECT_FALSE(store.SetAllValues(longA, values));
    std::wstring value;
    EXPECT_FALSE(store.GetString(longA, value));
    EXPECT_FALSE(store.GetAllValues(longB, values));
    EXPECT_EQ(store.GetValueLength(longA), -1);
    EXPECT_TRUE(store.GetString(forty, value));
    EXPECT_EQ(value, L"kept");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{forty}));
}

TEST_F(PreferencesStore, NumberedListsFillOrStopAtGaps) {
    Store({{L"Width0", L"10"}, {L"Width1", L"11"}, {L"Width3", L"13"}});

    std::vector<std::wstring> strings;
    EXPECT_TRUE(store.GetStringList(L"width", strings, 0));
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"10", L"11"}));
    EXPECT_TRUE(store.GetStringList(L"Width", strings, 3));
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"10", L"11", L"", L"13"}));

    std::vector<DWORD> dwords;
    EXPECT_TRUE(store.GetDWORDList(L"Width", dwords, 3));
    EXPECT_EQ(dwords, (std::vector<DWORD>{10, 11, 0, 13}));
    std::vector<WORD> words;
    EXPECT_TRUE(store.GetWORDList(L"Width", words, 4));
    EXPECT_EQ(words, (std::vector<WORD>{10, 11, 0, 13, 0}));
    std::vector<BYTE> bytes;
    EXPECT_TRUE(store.GetBYTEList(L"Width", bytes, 3, 9));
    EXPECT_EQ(bytes, (std::vector<BYTE>{10, 11, 9, 13}));
    EXPECT_TRUE(store.GetStringList(L"Height", strings, 0));
    EXPECT_TRUE(strings.empty());

    std::wstring item;
    EXPECT_TRUE(store.GetStringItem(L"Width", 3, item));
    EXPECT_EQ(item, L"13");
    BYTE byte = 5;
    EXPECT_FALSE(store.GetBYTEItem(L"Width", 2, byte));
    EXPECT_EQ(byte, 0);
    EXPECT_TRUE(store.FindItem(L"WIDTH", 0));
}

TEST_F(PreferencesStore, ItemsToFilesCountFromOne) {
    Store({{L"Pic0", L"zero"}, {L"Pic1", L"one"}, {L"Pic2", L"two"}, {L"Pic4", L"four"}});
    const std::wstring prefix = (dir.path() / "pic").wstring();

    EXPECT_TRUE(store.DumpItemsToFiles(L"Pic", prefix, 0));
    EXPECT_EQ(ReadBytes(dir.path() / "pic1"), "one");
    EXPECT_EQ(ReadBytes(dir.path() / "pic2"), "two");
    EXPECT_FALSE(fs::exists(dir.path() / "pic0"));
    EXPECT_FALSE(fs::exists(dir.path() / "pic4")); // stops at the gap

    EXPECT_TRUE(store.DumpItemsToFiles(L"Pic", prefix, 4));
    EXPECT_EQ(ReadBytes(dir.path() / "pic4"), "four");
    EXPECT_FALSE(fs::exists(dir.path() / "pic3"));

    EXPECT_FALSE(store.DumpItemsToFiles(L"Pic", (dir.path() / "no" / "such" / "pic").wstring(), 0));
}

TEST_F(PreferencesStore, AllValuesOfOneName) {
    Store({{L"Other", L"o"}});
    ASSERT_TRUE(store.AppendString(L"Book", L"first"));
    ASSERT_TRUE(store.AppendString(L"book", L"second"));
    std::vector<std::wstring> values;
    EXPECT_TRUE(store.GetAllValues(L"BOOK", values));
    EXPECT_EQ(values, (std::vector<std::wstring>{L"first", L"second"}));

    std::vector<std::wstring> replaced{L"x", L"y", L"z"};
    EXPECT_TRUE(store.SetAllValues(L"Book", replaced));
    EXPECT_TRUE(store.GetAllValues(L"Book", values));
    EXPECT_EQ(values, replaced);

    std::vector<std::wstring> none;
    EXPECT_TRUE(store.SetAllValues(L"Book", none));
    values = {L"stale"};
    EXPECT_TRUE(store.GetAllValues(L"Book", values));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Other"}));

    // The pack rewrote the files: a fresh store sees the same.
    LxdPreferences fresh;
    ASSERT_TRUE(fresh.Init(Path()));
    std::wstring other;
    EXPECT_TRUE(fresh.GetString(L"other", other));
    EXPECT_EQ(other, L"o");
}

TEST_F(PreferencesStore, PairListTakesLinesWithAFirstField) {
    Store({{L"Pairs", L"alpha|one\r\n\r\n|orphan\r\nsolo\r\nbeta | two | extra"}});
    std::vector<std::wstring> first{L"stale"}, second{L"stale"};
    EXPECT_TRUE(store.GetPairList(L"pairs", first, second));
    EXPECT_EQ(first, (std::vector<std::wstring>{L"alpha", L"solo", L"beta"}));
    EXPECT_EQ(second, (std::vector<std::wstring>{L"one", L"", L"two"}));
    EXPECT_FALSE(store.GetPairList(L"Nope", first, second));
    EXPECT_TRUE(first.empty() && second.empty());
}

TEST_F(PreferencesStore, CopyOpensTheSameFile) {
    Store({{L"Shared", L"yes"}});
    LxdPreferences copy(store);
    std::wstring value;
    EXPECT_TRUE(copy.GetString(L"shared", value));
    EXPECT_EQ(value, L"yes");
    ASSERT_TRUE(copy.SetString(L"Shared", L"changed"));
    EXPECT_TRUE(store.GetString(L"Shared", value));
    EXPECT_EQ(value, L"changed");
}

TEST(PreferencesStoreWithoutTable, ReadsFailListsAreEmptyWritersFail) {
    LxdPreferences none;
    LxdPreferences copy(none);
    for (LxdPreferences* s : {&none, &copy}) {
        std::wstring text;
        DWORD number = 3;
        EXPECT_FALSE(s->GetString(L"a", text));
        EXPECT_FALSE(s->GetDWORD(L"a", number));
        EXPECT_EQ(number, 3u);
        EXPECT_FALSE(s->SetString(L"a", L"b"));
        EXPECT_FALSE(s->AppendString(L"a", L"b"));
        EXPECT_FALSE(s->FindItem(L"a", 1));
        std::vector<std::wstring> list{L"stale"}, second;
        EXPECT_FALSE(s->GetPairList(L"a", list, second));
        EXPECT_TRUE(s->GetStringList(L"a", list, 0));
        EXPECT_TRUE(list.empty());
        std::vector<BYTE> bytes;
        EXPECT_TRUE(s->GetBYTEList(L"a", bytes, 2, 7));
        EXPECT_EQ(bytes, (std::vector<BYTE>{7, 7, 7}));
        EXPECT_TRUE(s->GetAllValues(L"a", list));
        EXPECT_TRUE(s->GetAllNames(L"", list));
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(s->DumpItemsToFiles(L"a", L"/nonexistent/p", 0));
        std::vector<std::wstring> empty, one{L"x"};
        EXPECT_TRUE(s->SetAllValues(L"a", empty));
        EXPECT_FALSE(s->SetAllValues(L"a", one));
    }
}

TEST(PreferencesList, FirstInFirstOut) {
    LxdPreferencesList list;
    std::wstring name = L"keep", value = L"keep";
    EXPECT_FALSE(list.PopPreference(name, value));
    EXPECT_EQ(name + value, L"keepkeep");
    EXPECT_TRUE(list.AddPreference(L"a", L"1"));
    EXPECT_TRUE(list.AddPreference(L"", L""));
    EXPECT_TRUE(list.AddPreference(L"c", L"3"));
    std::vector<std::wstring> popped;
    while (list.PopPreference(name, value))
        popped.push_back(name + L"=" + value);
    EXPECT_EQ(popped, (std::vector<std::wstring>{L"a=1", L"=", L"c=3"}));
    list.AddPreference(L"left", L"queued"); // deleted with the list
}

} // namespace
