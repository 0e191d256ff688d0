// The compiler base as the host sees it: what reaches the callbacks, in which number forms, and
// which folders and callbacks a copy keeps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LxdCompiler.h"
#include "LxdLQTable.h"
#include "message_recorder.h"

namespace {

using lxdtest::MessageRecorder;
using lxdtest::RecordedMessage;
using Text = std::optional<std::wstring>;

// Reaches the folders a derived compiler works with.
class FolderView : public LxdCompiler {
public:
    std::wstring Template() const { return m_templateDir; }
    eDBType Kind() const { return m_dbType; }
};

// A table whose messages go through the compiler it was given.
class ReportingTable : public LxdLQTable {
public:
    // No test here creates the table; its messages are sent without one.
    bool CreateTable() override { return false; }
    using LxdLQTable::SendMsg;
};

// `text` holds the caller's pointer, not a copy, so a test can check that the same string object
// arrived. It may be followed only while that string lives.
struct ProgressCall {
    DWORD current, total;
    std::int32_t context, value;
    const std::wstring* text;
};
// The progress callbacks take no context argument, unlike the message callback, so their records
// have to be globals.
std::vector<ProgressCall> g_progress;
// The answer RecordProgress gives the compiler; false stands for a host that wants to stop.
bool g_answer = true;
std::vector<DWORD> g_totals;

bool RecordProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                    std::wstring* text) {
    g_progress.push_back({current, total, static_cast<std::int32_t>(context), value, text});
    return g_answer;
}

void RecordTotal(DWORD total) {
    g_totals.push_back(total);
}

class CompilerBaseTest : public testing::Test {
protected:
    // The globals outlive each test, so they are reset here; otherwise one test's calls or a false
    // answer would leak into the next.
    void SetUp() override {
        g_progress.clear();
        g_totals.clear();
        g_answer = true;
    }
};

TEST_F(CompilerBaseTest, WithoutCallbacksNothingIsSentAndProgressGoesOn) {
    LxdCompiler compiler;
    std::wstring text = L"x";
    // With no callback set, these calls pass simply by returning, and Progress has to answer true
    // so that work without a host goes on.
    compiler.SendMsg(eLQMessage{1}, &text, &text, &text);
    compiler.SendDBGMsg(eLQMessage{2}, nullptr, nullptr, nullptr);
    compiler.SendMsg(eLQMessage{3}, 7);
    compiler.SendMsg(eLQMessage{4}, 7, 12);
    compiler.SetProgressTotal(99);
    EXPECT_TRUE(compiler.Progress(1, 2, eContextProgressIndicator{6}, 0, nullptr));

    // A callback switched off again drops messages as well.
    MessageRecorder host;
    host.Attach(compiler);
    // The context is still given here, so it is the null function alone that switches the messages
    // off.
    compiler.SetMsgCallback(nullptr, &host);
    compiler.SetProgressCallback(nullptr);
    compiler.SendMsg(eLQMessage{5}, 1);
    EXPECT_TRUE(compiler.Progress(1, 2, eContextProgressIndicator{6}, 0, nullptr));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.progress.empty());
}

// The compilers' own number forms are the digits alone; a table reporting through a compiler keeps
// its argument form with the leading blank, as hosts already match it.
TEST_F(CompilerBaseTest, EachRoadSendsItsOwnNumberForm) {
    LxdCompiler compiler;
    MessageRecorder host;
    host.Attach(compiler);
    std::wstring a = L"a", c = L"c";
    compiler.SendMsg(eLQMessage{40}, 0);
    compiler.SendMsg(eLQMessage{41}, 7, 12);
    // The largest 32-bit value has to arrive as "4294967295"; a signed conversion on the way would
    // show as "-1".
    compiler.SendMsg(eLQMessage{42}, 4294967295u);
    // A null argument must reach the host as missing, not as an empty text, which is why the
    // expected entry holds nullopt between "a" and "c".
    compiler.SendMsg(eLQMessage{43}, &a, nullptr, &c);
    compiler.SendDBGMsg(eLQMessage{44}, nullptr, &a, nullptr);
    ReportingTable table;
    // The table is given the compiler here, so its message arrives with the same host context as
    // the compiler's own.
    table.Init(L"", LXD_DB_CODEBASE, &compiler);
    table.SendMsg(eLQMessage{45}, 7, 12, std::wstring(L"f"));

    void* ctx = &host;
    // Each row gives the context, the code, the three texts and the debug flag, which only the
    // SendDBGMsg row sets. The lists are compared whole, so order and number count too.
    const std::vector<RecordedMessage> expected = {
        {ctx, 40, L"0", std::nullopt, std::nullopt, false},
        {ctx, 41, L"7", L"12", std::nullopt, false},
        {ctx, 42, L"4294967295", std::nullopt, std::nullopt, false},
        {ctx, 43, L"a", std::nullopt, L"c", false},
        {ctx, 44, std::nullopt, L"a", std::nullopt, true},
        {ctx, 45, L" 7", L" 12", L"f", false},
    };
    EXPECT_EQ(expected, host.messages);
}

TEST_F(CompilerBaseTest, ProgressAndItsTotalReachTheHostUnchanged) {
    LxdCompiler compiler;
    compiler.SetProgressCallback(RecordProgress);
    compiler.SetProgressTotalCallback(RecordTotal);
    std::wstring text = L"stage";
    EXPECT_TRUE(compiler.Progress(3, 10, eContextProgressIndicator{9}, -5, &text));
    // Progress passes the host's answer back, so a false from the callback must come out of the
    // second call.
    g_answer = false;
    EXPECT_FALSE(compiler.Progress(4, 10, eContextProgressIndicator{0}, 0, nullptr));
    compiler.SetProgressTotal(10);
    compiler.SetProgressTotalCallback(nullptr);
    // Sent after the callback was removed, so 11 must not appear and the totals hold 10 alone.
    compiler.SetProgressTotal(11);

    ASSERT_EQ(2u, g_progress.size());
    EXPECT_EQ(3u, g_progress[0].current);
    EXPECT_EQ(10u, g_progress[0].total);
    EXPECT_EQ(9, g_progress[0].context);
    EXPECT_EQ(-5, g_progress[0].value);
    // Compares addresses: the host gets the caller's own string object.
    EXPECT_EQ(&text, g_progress[0].text);
    EXPECT_EQ(nullptr, g_progress[1].text);
    EXPECT_EQ(std::vector<DWORD>{10}, g_totals);
}

TEST_F(CompilerBaseTest, TheTwoFolderInitKeepsTheTemplateFolder) {
    FolderView compiler;
    EXPECT_EQ(L"", compiler.GetInDir());
    EXPECT_EQ(0, compiler.Kind());
    // The four-argument form takes input, output and template folder, then the engine kind; an
    // empty input folder is accepted.
    compiler.Init(L"", L"/lib/Books/b", L"/lib/Books/b/template", LXD_DB_CODEBASE);
    EXPECT_EQ(L"", compiler.GetInDir());
    EXPECT_EQ(L"/lib/Books/b", compiler.GetOutDir());
    EXPECT_EQ(L"/lib/Books/b/template", compiler.Template());
    // The shorter form replaces both folders and sets the kind back to 0, but leaves the template
    // folder of the earlier call.
    compiler.Init(L"/in", L"/out", eDBType{0});
    EXPECT_EQ(L"/in", compiler.GetInDir());
    EXPECT_EQ(L"/out", compiler.GetOutDir());
    EXPECT_EQ(L"/lib/Books/b/template", compiler.Template());
    EXPECT_EQ(0, compiler.Kind());

    // On a new compiler the same form leaves the template empty, so the folder kept above came
    // from the first Init.
    FolderView fresh;
    fresh.Init(L"/in", L"/out", LXD_DB_CODEBASE);
    EXPECT_EQ(L"", fresh.Template());
    EXPECT_EQ(LXD_DB_CODEBASE, fresh.Kind());
}

// Copy construction and copy assignment alike: folders, engine kind, all three callbacks and the
// message context.
TEST_F(CompilerBaseTest, ACopyWorksOnTheSameFoldersAndReportsToTheSameHost) {
    FolderView original;
    MessageRecorder host;
    original.Init(L"/in", L"/out", L"/tmpl", LXD_DB_CODEBASE);
    host.Attach(original);
    // Set after Attach, so that progress goes to RecordProgress whatever the recorder installed.
    original.SetProgressCallback(RecordProgress);
    original.SetProgressTotalCallback(RecordTotal);

    FolderView constructed(original);
    FolderView assigned;
    assigned = original;
    // Each copy sends one message, one progress call and one total of 2, hence two messages, two
    // calls and the totals {2, 2}. The original sends nothing itself.
    for (FolderView* copy : {&constructed, &assigned}) {
        EXPECT_EQ(L"/in", copy->GetInDir());
        EXPECT_EQ(L"/out", copy->GetOutDir());
        EXPECT_EQ(L"/tmpl", copy->Template());
        EXPECT_EQ(LXD_DB_CODEBASE, copy->Kind());
        copy->SendMsg(eLQMessage{7}, 1);
        copy->Progress(1, 2, eContextProgressIndicator{0}, 0, nullptr);
        copy->SetProgressTotal(2);
    }
    ASSERT_EQ(2u, host.messages.size());
    for (const RecordedMessage& m : host.messages) EXPECT_EQ(&host, m.context);
    EXPECT_EQ(2u, g_progress.size());
    EXPECT_EQ((std::vector<DWORD>{2, 2}), g_totals);
}

} // namespace
