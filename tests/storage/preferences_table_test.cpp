// Preference tables built from "name|kind|value" text and read back through the NAME/VALUE store.
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "lxu/process.h"
#include "lxu/product.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Message {
    int code;
    std::optional<std::wstring> first, second, third;
};
using Report = std::tuple<DWORD, DWORD, int>;

struct Recorder {
    std::vector<Message> messages;
    std::vector<Report> progress;
    DWORD cancelAt = 0;
};
Recorder* g_recorder = nullptr;

std::optional<std::wstring> Copy(const std::wstring* text) {
    return text ? std::optional<std::wstring>(*text) : std::nullopt;
}

void OnMessage(void*, eLQMessage code, std::wstring* a, std::wstring* b, std::wstring* c, bool) {
    g_recorder->messages.push_back({code, Copy(a), Copy(b), Copy(c)});
}

bool OnProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    g_recorder->progress.emplace_back(current, total, context);
    return !(g_recorder->cancelAt && context == 0 && current == g_recorder->cancelAt);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferencesTableTest : public ::testing::Test {
protected:
    PreferencesTableTest() { g_recorder = &recorder; }
    ~PreferencesTableTest() override {
        CloseAllTablesFromPath(dir.wstr());
        g_recorder = nullptr;
    }

    std::wstring TablePath() const { return (dir.path() / "preferences").wstring(); }
    // Creates the table and fills it from `text`, written as "prefs.txt" in `folder`.
    bool Build(LxdPreferencesTable& table, const std::string& text, const fs::path& folder) {
        fs::create_directories(folder);
        WriteBytes(folder / "prefs.txt", text);
        table.SetMsgCallback(OnMessage, nullptr);
        table.SetProgressCallback(OnProgress);
        table.Init(TablePath(), LXD_DB_CODEBASE, nullptr);
        EXPECT_TRUE(table.CreateTable());
        EXPECT_TRUE(table.SetInputFile((folder / "prefs.txt").wstring()));
        return table.FillTable();
    }
    // The values the table holds under the names, read through the store.
    void ExpectValues(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& cases) {
        LxdPreferences store;
        ASSERT_TRUE(store.Init(TablePath()));
        for (const auto& [name, expected] : cases) {
            std::wstring value = L"unset";
            EXPECT_TRUE(store.GetString(name, value)) << name;
            EXPECT_EQ(value, expected) << name;
        }
    }
    std::vector<std::wstring> Names() {
        LxdPreferences store;
        EXPECT_TRUE(store.Init(TablePath()));
        std::vector<std::wstring> names;
        EXPECT_TRUE(store.GetAllNames(L"", names));
        return names;
    }

    lxdtest::TempDir dir;
    Recorder recorder;
};

const std::string kGreeting = "Hello, reader.\r\nSecond line \xE9t\xE9.";
const std::wstring kGreetingWide = L"Hello, reader.\r\nSecond line \u00E9t\u00E9.";
const std::string kSource =
    "Width4|text|300\r\n\r\nGreeting|FILE|greet.txt\r\n\r\n|x|y\r\nTitle|v|Hello|extra\r\n\r\n";

TEST_F(PreferencesTableTest, BuildsFromTextAndReadsBackThroughTheStore) {
    WriteBytes(dir.path() / "greet.txt", kGreeting);
    LxdPreferencesTable table;
    ASSERT_TRUE(Build(table, kSource, dir.path()));

    EXPECT_EQ(recorder.progress,
              (std::vector<Report>{{0, 0, 7}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 5, 0}}));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].code, 45);
    EXPECT_EQ(recorder.messages[0].first, std::optional<std::wstring>(L""));
    EXPECT_FALSE(recorder.messages[0].second || recorder.messages[0].third);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Width4", L"Greeting", L"", L"Title"}));

    LxdPreferences store;
    ASSERT_TRUE(store.Init(TablePath()));
    std::wstring value;
    const std::pair<const wchar_t*, std::wstring> reads[] = {
        {L"WIDTH4", L"300"}, {L"width4", L"300"}, {L"greeting", kGreetingWide}, {L"Title", L"Hello"}};
    for (const auto& [name, expected] : reads) {
        EXPECT_TRUE(store.GetString(name, value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    EXPECT_FALSE(store.GetString(L"Width", value)); // a shorter name is not a prefix match
    EXPECT_EQ(value, L"");

    const fs::path dump = dir.path() / "dump.txt";
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    EXPECT_EQ(ReadBytes(dump),
              "Name\tValue\n\nWidth4\t300\nGreeting\t" + kGreeting + "\n\ty\nTitle\tHello\n");
}

TEST_F(PreferencesTableTest, DumpsShowSecretsAsEmptyValues) {
    setenv("LXD_SECRET_KEY", (dir.str() + "/secret.key").c_str(), 1);
    std::string sealed;
    ASSERT_TRUE(lxu::ProtectSecret(L"hidden", sealed));
    unsetenv("LXD_SECRET_KEY");
    LxdPreferencesTable table;
    // A legacy clear password (by its name, any case) and a protected value of any name.
    ASSERT_TRUE(Build(table, "Site Password|text|in the clear\r\nSITE PASSWORD|text|again\r\nToken|text|" + sealed +
                                 "\r\nTitle|text|Hello\r\nUpdates Site Passwrd|text|book secret\r\n",
                      dir.path()));
    const fs::path dump = dir.path() / "dump.txt";
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    EXPECT_EQ(ReadBytes(dump), "Name\tValue\n\nSite Password\t\nSITE PASSWORD\t\nToken\t\nTitle\tHello\n"
                               "Updates Site Passwrd\t\n");
}

TEST_F(PreferencesTableTest, WritersChangeTheRecordOfTheNameWhateverItsCase) {
    LxdPreferencesTable table;
    ASSERT_TRUE(Build(table, kSource, dir.path()));
    table.CloseTable();

    LxdPreferences store;
    ASSERT_TRUE(store.Init(TablePath()));
    ASSERT_TRUE(store.SetDWORD(L"Count", 42));
    EXPECT_EQ(Names().size(), 5u);
    std::wstring text;
    EXPECT_TRUE(store.GetString(L"Count", text));
    EXPECT_EQ(text, L"42");

    ASSERT_TRUE(store.SetDWORD(L"count", 7));
    WORD number = 0;
    EXPECT_TRUE(store.GetWORD(L"COUNT", number));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(Names().size(), 5u);

    // Another store on the file sees the change at once, while the first one is still open.
    LxdPreferences other;
    ASSERT_TRUE(other.Init(TablePath()));
    DWORD seen = 0;
    EXPECT_TRUE(other.GetDWORD(L"Count", seen));
    EXPECT_EQ(seen, 7u);
    ASSERT_TRUE(other.SetString(L"Title", L"Changed"));
    EXPECT_TRUE(store.GetString(L"title", text));
    EXPECT_EQ(text, L"Changed");
}

TEST_F(PreferencesTableTest, FileValuesComeOnlyFromInsideTheInputFolder) {
    const fs::path input = dir.path() / "input";
    WriteBytes(dir.path() / "secret.txt", "not for shipping");
    fs::create_directories(input / "sub");
    WriteBytes(input / "sub" / "ok.txt", "inside");
    const std::string source = "Up|file|../secret.txt\n"
                               "Absolute|File|" +
                               (dir.path() / "secret.txt").string() +
                               "\n"
                               "Missing|file|nothing.txt\n"
                               "Nested|file|sub/ok.txt\n"
                               "Empty|file|\n"
                               "Plain|text|../secret.txt\n"
                               "Short|file\n";
    LxdPreferencesTable table;
    ASSERT_TRUE(Build(table, source, input));
    table.CloseTable();

    ExpectValues({
        {L"Up", L""},    {L"Absolute", L""},           {L"Missing", L""}, {L"Nested", L"inside"},
        {L"Empty", L""}, {L"Plain", L"../secret.txt"}, {L"Short", L""},
    });
    // The two refused names are reported; a missing file is not.
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].first, std::optional<std::wstring>(L"../secret.txt"));
    EXPECT_EQ(recorder.messages[1].first, std::optional<std::wstring>((dir.path() / "secret.txt").wstring()));
}

TEST_F(PreferencesTableTest, LinksInTheInputFolderCannotPullOutsideFilesIn) {
    const fs::path real = dir.path() / "real-input";
    WriteBytes(dir.path() / "secret.txt", "not for shipping");
    fs::create_directories(real / "sub");
    WriteBytes(real / "sub" / "ok.txt", "inside");
    fs::create_symlink(dir.path() / "secret.txt", real / "link.txt");
    fs::create_symlink("../secret.txt", real / "relative.txt");
    fs::create_directory_symlink(dir.path(), real / "out");
    fs::create_symlink(real / "sub" / "ok.txt", real / "alias.txt");
    // The input folder itself may be reached through a link.
    const fs::path input = dir.path() / "input";
    fs::create_directory_symlink(real, input);
    const std::string source = "Linked|file|link.txt\n"
                               "Relative|file|relative.txt\n"
                               "Deeper|file|out/secret.txt\n"
                               "Alias|file|alias.txt\n"
                               "Spelled|file|SUB/OK.TXT\n";
    LxdPreferencesTable table;
    ASSERT_TRUE(Build(table, source, input));
    table.CloseTable();

    ExpectValues(
        {{L"Linked", L""}, {L"Relative", L""}, {L"Deeper", L""}, {L"Alias", L"inside"}, {L"Spelled", L"inside"}});
    std::vector<std::optional<std::wstring>> refused;
    for (const Message& m : recorder.messages) refused.push_back(m.first);
    EXPECT_EQ(refused, (std::vector<std::optional<std::wstring>>{L"link.txt", L"relative.txt", L"out/secret.txt"}));
}

TEST_F(PreferencesTableTest, CancelledFillKeepsWrittenRecordsAndSends155) {
    LxdPreferencesTable table;
    recorder.cancelAt = 3;
    EXPECT_FALSE(Build(table, "a|t|1\nb|t|2\nc|t|3\nd|t|4\n", dir.path()));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].code, 155);
    EXPECT_FALSE(recorder.messages[0].first || recorder.messages[0].second || recorder.messages[0].third);
    table.CloseTable();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST_F(PreferencesTableTest, RepeatedNamesAddTheirOwnRecords) {
    LxdPreferencesTable table;
    ASSERT_TRUE(Build(table, "Tag|t|one\ntag|t|two\nTAG|t|three\n", dir.path()));
    ASSERT_TRUE(table.ReBuildIndexFile(false));
    table.CloseTable();

    LxdPreferences store;
    ASSERT_TRUE(store.Init(TablePath()));
    std::vector<std::wstring> values;
    EXPECT_TRUE(store.GetAllValues(L"tag", values));
    EXPECT_EQ(values, (std::vector<std::wstring>{L"one", L"two", L"three"}));
    std::wstring first;
    EXPECT_TRUE(store.GetString(L"Tag", first));
    EXPECT_EQ(first, L"one");
}

TEST_F(PreferencesTableTest, MissingInputAddsNothingAndSucceeds) {
    LxdPreferencesTable table;
    table.SetProgressCallback(OnProgress);
    table.Init(TablePath(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
    EXPECT_FALSE(table.SetInputFile((dir.path() / "absent.txt").wstring()));
    EXPECT_TRUE(table.FillTable());
    EXPECT_EQ(recorder.progress, (std::vector<Report>{{0, 0, 7}, {1, 1, 0}}));
    table.CloseTable();
    EXPECT_TRUE(Names().empty());

    LxdPreferencesTable closed;
    closed.Init(TablePath(), LXD_DB_CODEBASE, nullptr);
    EXPECT_FALSE(closed.FillTable());
}

} // namespace
