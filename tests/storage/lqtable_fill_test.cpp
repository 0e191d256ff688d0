// The table base class: filling from a text file, dumping, and where messages and progress go.
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/process.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A table of one field, filled with the first field of each input line.
class LineTable : public LxdLQTable {
public:
    using LxdLQTable::SendDBGMsg;
    using LxdLQTable::SendMsg;

    bool CreateTable() override {
        m_pTable->AddField("NAME", 'C', 20, 0);
        CreateIndex();
        return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
    }
    void CreateIndex() override { m_pTable->AddIndex("NAME", "NAME", nullptr, false, false, false); }
    LxdTable* Table() { return m_pTable.get(); }

protected:
    bool AddRecord() override {
        std::wstring name;
        m_pInputFile->GetField(name);
        return m_pTable->SetField("NAME", name) == 0;
    }
    bool DumpFieldTitles(std::ofstream& out) override {
        out << "Name\n";
        return true;
    }
    bool DumpRecord(std::ofstream& out) override {
        std::wstring name;
        m_pTable->GetField("NAME", name);
        out << WstringToPChar(name) << "\n";
        return true;
    }
};

struct Message {
    int code;
    std::optional<std::wstring> first, second, third;
    bool debug;
    void* context;
};
using Report = std::tuple<DWORD, DWORD, int>;

// What the callbacks saw; progress callbacks carry no context, so one recorder serves all.
struct Recorder {
    std::vector<Message> messages;
    std::vector<Report> progress;
    std::vector<std::tuple<std::int32_t, bool>> progressExtras; // value, text given
    DWORD cancelAtLine = 0;
};
Recorder* g_recorder = nullptr;

std::optional<std::wstring> Copy(const std::wstring* text) {
    return text ? std::optional<std::wstring>(*text) : std::nullopt;
}

void OnMessage(void* context, eLQMessage code, std::wstring* a, std::wstring* b, std::wstring* c,
               bool debug) {
    g_recorder->messages.push_back({code, Copy(a), Copy(b), Copy(c), debug, context});
}

bool OnProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                std::wstring* text) {
    g_recorder->progress.emplace_back(current, total, context);
    g_recorder->progressExtras.emplace_back(value, text != nullptr);
    return !(g_recorder->cancelAtLine && context == 0 && current == g_recorder->cancelAtLine);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LQTableFill : public ::testing::Test {
protected:
    LQTableFill() { g_recorder = &recorder; }
    ~LQTableFill() override {
        CloseAllTablesFromPath(dir.wstr());
        g_recorder = nullptr;
    }

    std::wstring Path(const char* name) const { return (dir.path() / name).wstring(); }
    std::wstring WriteInput(const std::string& text) {
        std::ofstream(dir.path() / "input.txt", std::ios::binary) << text;
        return Path("input.txt");
    }
    // A created table with the host's callbacks; `compiler` becomes the receiver.
    void Make(LxdCompiler* compiler = nullptr) {
        table.Init(Path("lines"), LXD_DB_CODEBASE, compiler);
        table.SetMsgCallback(OnMessage, &recorder);
        table.SetProgressCallback(OnProgress);
        ASSERT_TRUE(table.CreateTable());
    }
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        for (short at = table.Table()->GotoFirstRec(nullptr); at == 0;
             at = table.Table()->SkipRecs(nullptr, 1)) {
            std::wstring name;
            table.Table()->GetField("NAME", name);
            names.push_back(name);
        }
        return names;
    }

    lxdtest::TempDir dir;
    Recorder recorder;
    LineTable table;
};

TEST_F(LQTableFill, AddsOneRecordPerLineAndReportsEachLine) {
    Make();
    ASSERT_TRUE(table.SetInputFile(WriteInput("alpha|1\n\nbeta\r\n\ngamma|x|y\n")));
    EXPECT_TRUE(table.FillTable());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"alpha", L"beta", L"gamma"}));
    EXPECT_EQ(recorder.progress,
              (std::vector<Report>{{0, 0, 7}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 4, 0}}));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(LQTableFill, EmptyInputReportsStartAndEndOnly) {
    Make();
    ASSERT_TRUE(table.SetInputFile(WriteInput("\n\r\n\n")));
    EXPECT_TRUE(table.FillTable());
    EXPECT_EQ(recorder.progress, (std::vector<Report>{{0, 0, 7}, {1, 1, 0}}));
    EXPECT_EQ(table.Table()->NumRecs(), 0);
}

TEST_F(LQTableFill, CancelAtThirdLineKeepsTwoRecordsAndClosesInput) {
    Make();
    recorder.cancelAtLine = 3;
    ASSERT_TRUE(table.SetInputFile(WriteInput("a\nb\nc\nd\n")));
    EXPECT_FALSE(table.FillTable());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a", L"b"}));
    ASSERT_EQ(recorder.messages.size(), 1u);
    const Message& cancelled = recorder.messages[0];
    EXPECT_EQ(cancelled.code, 155);
    EXPECT_FALSE(cancelled.first || cancelled.second || cancelled.third);
    EXPECT_FALSE(cancelled.debug);
    EXPECT_EQ(cancelled.context, &recorder);

    // The reader was closed: a second fill reads no line.
    recorder.progress.clear();
    EXPECT_TRUE(table.FillTable());
    EXPECT_EQ(recorder.progress, (std::vector<Report>{{0, 0, 7}, {1, 1, 0}}));
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(LQTableFill, RefusesWithoutInputOrOpenTable) {
    Make();
    EXPECT_FALSE(table.FillTable()); // no input file yet
    ASSERT_TRUE(table.SetInputFile(WriteInput("a\n")));
    table.CloseTable();
    EXPECT_FALSE(table.FillTable());
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_FALSE(table.SetInputFile(Path("missing.txt")));
}

TEST_F(LQTableFill, ReceiverTakesEverythingEvenWithoutCallbacksOfItsOwn) {
    LxdCompiler silent;
    Make(&silent);
    recorder.cancelAtLine = 2; // would cancel if the table's own callback were asked
    ASSERT_TRUE(table.SetInputFile(WriteInput("a\nb\nc\n")));
    EXPECT_TRUE(table.FillTable());
    table.SendDBGMsg(eLQMessage{30}, nullptr, nullptr, nullptr);
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(LQTableFill, ReceiverCallbacksGetTheReportsWithTheirContext) {
    Recorder forCompiler;
    LxdCompiler compiler;
    compiler.SetMsgCallback(OnMessage, &forCompiler);
    compiler.SetProgressCallback(OnProgress);
    Make(&compiler);
    g_recorder = &forCompiler;
    forCompiler.cancelAtLine = 2;
    ASSERT_TRUE(table.SetInputFile(WriteInput("a\nb\n")));
    EXPECT_FALSE(table.FillTable());
    table.SendDBGMsg(eLQMessage{30}, nullptr, nullptr, nullptr);

    EXPECT_EQ(forCompiler.progress, (std::vector<Report>{{0, 0, 7}, {1, 0, 0}, {2, 0, 0}}));
    for (const auto& [value, hasText] : forCompiler.progressExtras) {
        EXPECT_EQ(value, 0);
        EXPECT_FALSE(hasText);
    }
    ASSERT_EQ(forCompiler.messages.size(), 2u);
    EXPECT_EQ(forCompiler.messages[0].code, 155);
    EXPECT_FALSE(forCompiler.messages[0].debug);
    EXPECT_EQ(forCompiler.messages[1].code, 30);
    EXPECT_TRUE(forCompiler.messages[1].debug);
    for (const Message& m : forCompiler.messages)
        EXPECT_EQ(m.context, &forCompiler);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(recorder.progress.empty());
}

TEST_F(LQTableFill, NumberOverloadsSendDecimalTexts) {
    Make();
    auto decimal = [](DWORD value) {
        std::wstring text;
        DWordToWstrDec(text, value, true);
        return text;
    };
    table.SendMsg(eLQMessage{1}, 7, 12, std::wstring(L"file"));
    table.SendMsg(eLQMessage{2}, 7, 12);
    table.SendMsg(eLQMessage{3}, 4294967295u, std::wstring(L"a"), std::wstring(L"b"));
    table.SendMsg(eLQMessage{4}, 0, std::wstring(L"text"));
    ASSERT_EQ(recorder.messages.size(), 4u);
    const auto& m = recorder.messages;
    EXPECT_EQ(std::tie(m[0].first, m[0].second, m[0].third),
              std::make_tuple(std::optional(decimal(7)), std::optional(decimal(12)),
                              std::optional<std::wstring>(L"file")));
    EXPECT_EQ(std::tie(m[1].first, m[1].second, m[1].third),
              std::make_tuple(std::optional(decimal(7)), std::optional(decimal(12)),
                              std::optional<std::wstring>()));
    EXPECT_EQ(std::tie(m[2].first, m[2].second, m[2].third),
              std::make_tuple(std::optional(decimal(4294967295u)), std::optional<std::wstring>(L"a"),
                              std::optional<std::wstring>(L"b")));
    EXPECT_EQ(std::tie(m[3].first, m[3].second, m[3].third),
              std::make_tuple(std::optional(decimal(0)), std::optional<std::wstring>(L"text"),
                              std::optional<std::wstring>()));
    EXPECT_NE(m[2].first->find(L"4294967295"), std::wstring::npos);
}

TEST_F(LQTableFill, WithoutReceiverOrCallbacksProgressGoesOn) {
    LineTable bare;
    bare.Init(Path("bare"), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(bare.CreateTable());
    ASSERT_TRUE(bare.SetInputFile(WriteInput("a\nb\n")));
    EXPECT_TRUE(bare.FillTable());
    EXPECT_EQ(bare.Table()->NumRecs(), 2);
}

TEST_F(LQTableFill, DumpWritesOnlyUnmarkedRecords) {
    Make();
    ASSERT_TRUE(table.SetInputFile(WriteInput("a\nb\nc\n")));
    ASSERT_TRUE(table.FillTable());
    const std::wstring dump = Path("dump.txt");

    ASSERT_TRUE(table.DumpTable(dump, false));
    EXPECT_EQ(ReadBytes(dump), "Name\na\nb\nc\n");

    ASSERT_EQ(table.Table()->DeleteRec(2), 0);
    ASSERT_TRUE(table.DumpTable(dump, false));
    EXPECT_EQ(ReadBytes(dump), "Name\na\nc\n");

    ASSERT_EQ(table.Table()->DeleteRec(1), 0);
    ASSERT_EQ(table.Table()->DeleteRec(3), 0);
    ASSERT_TRUE(table.DumpTable(dump, false));
    EXPECT_EQ(ReadBytes(dump), "Name\n");
    EXPECT_TRUE(table.Table()->IsTableOpen());
}

TEST_F(LQTableFill, DumpOpensAClosedTableAndFailsForAnUncreatableFile) {
    Make();
    ASSERT_TRUE(table.SetInputFile(WriteInput("a\n")));
    ASSERT_TRUE(table.FillTable());
    table.CloseTable();
    ASSERT_TRUE(table.DumpTable(Path("dump.txt"), false));
    EXPECT_EQ(ReadBytes(dir.path() / "dump.txt"), "Name\na\n");
    EXPECT_TRUE(table.Table()->IsTableOpen());
    EXPECT_FALSE(table.DumpTable(Path("no/such/folder/dump.txt"), false));
}

TEST_F(LQTableFill, InitWithEmptyPathMakesNoTableUntilOpened) {
    LineTable empty;
    empty.Init(L"", LXD_DB_CODEBASE, nullptr);
    EXPECT_EQ(empty.Table(), nullptr);
    EXPECT_FALSE(empty.FillTable());
    EXPECT_FALSE(empty.DumpTable(Path("dump.txt"), false));
    EXPECT_FALSE(empty.ReBuildIndexFile(false));

    Make();
    table.CloseTable();
    LineTable later;
    later.Init(Path("lines"), LXD_DB_CODEBASE, nullptr);
    EXPECT_TRUE(later.OpenTable(false));
    EXPECT_TRUE(later.Table()->IsTableOpen());
}

} // namespace
