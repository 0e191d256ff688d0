// The book compiler before any stage ran: its relay of indexing progress, the objects it makes
// for its stages, and what its destruction leaves on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "LxdBookCompiler.h"
#include "LxdFactory.h"
#include "LxdLqTreeTable.h"
#include "LxdMetaData.h"
#include "LxdViewdataTable.h"
#include "message_recorder.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Checked at compile time: a change that makes the compiler copyable stops this file from building
// instead of failing a run.
static_assert(!std::is_copy_constructible_v<LxdBookCompiler>);
static_assert(!std::is_copy_assignable_v<LxdBookCompiler>);

// Reaches the factories that the stages use.
class FrameProbe : public LxdBookCompiler {
public:
    using LxdBookCompiler::LxdBookCompiler;
    using LxdBookCompiler::CreateMetaDataInput;
    using LxdBookCompiler::GetTreeTable;
    using LxdBookCompiler::GetViewdataTable;
    using LxdBookCompiler::MetaDataOfInput;
};

// The defaulted comparison lets a whole vector of reports be checked by one EXPECT_EQ. Of the text
// pointer just its presence is kept, since what it points to may not outlive the call.
struct Report {
    DWORD current, total;
    std::int32_t context, value;
    bool withText;
    bool operator==(const Report&) const = default;
};
// Record has no parameter for a test's own state, so reports and answers live at namespace scope
// and must be reset before each case.
std::vector<Report> g_reports;
std::vector<bool> g_answers; // answer n to report n; true past the end

// The report is stored before the answer is looked up, so n counts from 1 and its answer is at n -
// 1. With answers {true, false}, report 2 gets g_answers[1], false; report 3 is past the end and
// gets true.
bool Record(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
            std::wstring* text) {
    g_reports.push_back({current, total, static_cast<std::int32_t>(context), value, text != nullptr});
    const std::size_t n = g_reports.size();
    return n > g_answers.size() || g_answers[n - 1];
}

// The fields stand in the order in which SetUpQueryProgress takes them.
struct QuerySetUp {
    DWORD submitted, visited, total;
    std::int32_t value;
};

TEST(BookCompilerProgress, IndexedDocumentsBecomeProgressOfTheFullTextStage) {
    // The expected current value is visited * processed / submitted, rounded down: for 3 submitted
    // and 10 visited it is 3, 6, 10. With 1 submitted and two documents the share would be 2, and
    // the value stays at 0xFFFFFFFF. A row without a set-up expects its calls not to be counted at
    // all. After answers {false, true, true} the compiler goes on: the latest answer counts, and a
    // false one does not hold back later reports.
    struct Case {
        const char* what;
        std::optional<QuerySetUp> setup;
        int calls;
        std::vector<bool> answers;
        std::vector<Report> expected;
        DWORD processed;
        bool goOn;
    } cases[] = {
        {"nothing submitted", std::nullopt, 3, {}, {}, 0, true},
        {"three of three",
         QuerySetUp{3, 10, 10, 77},
         3,
         {},
         {{3, 10, 1, 77, false}, {6, 10, 1, 77, false}, {10, 10, 1, 77, false}},
         3,
         true},
        {"total 0: counted, not reported", QuerySetUp{3, 10, 0, 77}, 3, {}, {}, 3, true},
        {"the host stops", QuerySetUp{3, 10, 10, 77}, 2, {true, false}, {{3, 10, 1, 77, false}, {6, 10, 1, 77, false}},
         2, false},
        {"the host goes on again", QuerySetUp{3, 10, 10, -5}, 3, {false, true, true},
         {{3, 10, 1, -5, false}, {6, 10, 1, -5, false}, {10, 10, 1, -5, false}}, 3, true},
        // More reports than documents: the share passes 1 and must stay inside the count's range.
        {"more reports than submitted", QuerySetUp{1, 0xFFFFFFFFu, 5, 0}, 2, {},
         {{0xFFFFFFFFu, 5, 1, 0, false}, {0xFFFFFFFFu, 5, 1, 0, false}}, 2, true},
    };
    for (const Case& c : cases) {
        g_reports.clear();
        g_answers = c.answers;
        LxdBookCompiler compiler;
        compiler.SetProgressCallback(&Record);
        // Rows without a set-up skip this call, so DocumentProcessed then meets a compiler that
        // was never told of a query.
        if (c.setup) compiler.SetUpQueryProgress(c.setup->submitted, c.setup->visited, c.setup->total, c.setup->value);
        for (int i = 0; i < c.calls; ++i) compiler.DocumentProcessed();
        EXPECT_EQ(c.expected, g_reports) << c.what;
        EXPECT_EQ(c.processed, compiler.GetDocumentsProcessed()) << c.what;
        EXPECT_EQ(c.goOn, compiler.GetGoOn()) << c.what;
    }
}

TEST(BookCompilerProgress, WithoutAHostTheStageGoesOn) {
    LxdBookCompiler compiler;
    // The total is not 0 here, so the missing callback is the one reason why nothing is reported;
    // the documents are counted all the same.
    compiler.SetUpQueryProgress(2, 4, 4, 1);
    compiler.DocumentProcessed();
    compiler.DocumentProcessed();
    EXPECT_EQ(2u, compiler.GetDocumentsProcessed());
    EXPECT_TRUE(compiler.GetGoOn());
}

TEST(BookCompilerFrame, FreshCompilerHasNoBookAndNoName) {
    LxdBookCompiler native;
    LxdBookCompiler oeb(LXD_BC_INPUT_OEB);
    // Both constructors must give the same starting state; the input form makes no difference yet.
    for (LxdBookCompiler* compiler : {&native, &oeb}) {
        EXPECT_EQ(nullptr, compiler->GetBook());
        EXPECT_EQ(L"", compiler->GetBookName());
        EXPECT_TRUE(compiler->GetGoOn());
        EXPECT_EQ(0u, compiler->GetDocumentsProcessed());
    }
}

TEST(BookCompilerFrame, TreeTableFollowsTheInputForm) {
    struct Case {
        std::optional<eBCInputType> form; // nullopt: the default constructor
        bool native;
    } cases[] = {
        {std::nullopt, true},
        {LXD_BC_INPUT_NATIVE, true},
        {LXD_BC_INPUT_OEB, false},
        {eBCInputType{7}, false},
    };
    for (const Case& c : cases) {
        // The two constructors are called separately, so the row without a form tests the default
        // itself and not a value passed in for it.
        auto compiler = c.form ? std::make_unique<FrameProbe>(*c.form) : std::make_unique<FrameProbe>();
        // The caller owns the table it gets, hence the unique_ptr. A form such as 7 must also
        // yield a table, just not an LxdLqTreeTable.
        std::unique_ptr<LxdTreeTable> table(compiler->GetTreeTable());
        ASSERT_NE(nullptr, table);
        EXPECT_EQ(c.native, dynamic_cast<LxdLqTreeTable*>(table.get()) != nullptr)
            << (c.form ? static_cast<int>(*c.form) : -1);
    }
}

// The reader is the factory's for the input form: none where the factory has none, and the
// stages that ask for it then get null, however often they ask.
TEST(BookCompilerFrame, MetadataReaderIsTheFactorysOrNone) {
    lxdtest::TempDir dir;
    for (int form : {0, 1, 7}) {
        FrameProbe compiler{eBCInputType{form}};
        compiler.Init(dir.wstr(), dir.wstr() + L"/out", LXD_DB_CODEBASE);
        // The expectation is taken from the factory itself, so the test still holds if the factory
        // gains a reader for another form. This trial object belongs to the test and is deleted at
        // once.
        const bool factoryHasOne = std::unique_ptr<LxdMetaData>(LxdFactory().CreateMetaData(eBCInputType{form})) != nullptr;
        // This pointer is not deleted here, unlike the factory's above: the compiler holds on to
        // the reader, as MetaDataOfInput returning the same one shows.
        LxdMetaData* first = compiler.CreateMetaDataInput();
        EXPECT_EQ(factoryHasOne, first != nullptr) << form;
        LxdMetaData* bound = compiler.MetaDataOfInput();
        EXPECT_EQ(first, bound) << "an existing reader is kept, " << form;
        // The pointers from before this call are not used after it, because making a reader again
        // may replace the earlier one.
        EXPECT_EQ(factoryHasOne, compiler.CreateMetaDataInput() != nullptr) << "made again, " << form;
        if (!factoryHasOne) {
            EXPECT_EQ(nullptr, compiler.MetaDataOfInput()) << form;
        }
    }
}

// The viewdata table object lies on the output folder's table (named for the update packet in
// update mode) and reports to the compiler.
TEST(BookCompilerFrame, ViewdataTableIsTheBooksAndReportsToTheCompiler) {
    // The first row gives a packet number with update mode off, which shows that the number alone
    // does not change the table's name.
    struct Case {
        bool update;
        std::wstring packet;
        const char* file;
    } cases[] = {
        {false, L"3", "viewdata.dbf"},
        {true, L"3", "viewdata3.dbf"},
        {true, L"12", "viewdata12.dbf"},
    };
    for (const Case& c : cases) {
        lxdtest::TempDir dir;
        const std::wstring out = dir.wstr() + L"/Book";
        fs::create_directories(dir.path() / "Book");
        lxdtest::MessageRecorder host;
        FrameProbe compiler;
        // The host is attached before the table exists, so it hears the messages sent while the
        // table is made.
        host.Attach(compiler);
        compiler.Init(dir.wstr(), out, LXD_DB_CODEBASE);
        std::wstring packet = c.packet, installed = dir.wstr() + L"/Installed";
        compiler.InitUpdate(c.update, packet, installed);
        std::unique_ptr<LxdViewdataTable> table(compiler.GetViewdataTable());
        ASSERT_NE(nullptr, table);
        ASSERT_TRUE(table->CreateTable()) << c.file;
        // The table object is destroyed before the disk is looked at, and while the compiler it
        // reports to is still alive.
        table.reset();
        EXPECT_TRUE(fs::is_regular_file(dir.path() / "Book" / c.file)) << c.file;
        EXPECT_FALSE(fs::exists(dir.path() / "Installed")) << c.file;
        bool heardPath = false;
        // Message 21 carries the table's path without an extension, so its last part is compared
        // with the stem: "viewdata3" for viewdata3.dbf. Other messages may come before or after
        // it.
        for (const auto& m : host.messages)
            if (m.code == 21 && m.first && fs::path(*m.first).filename() == fs::path(c.file).stem()) heardPath = true;
        EXPECT_TRUE(heardPath) << c.file;
    }
}

// Directory iteration has no fixed order, so the names are sorted to make two listings comparable.
// Paths are relative to the root, and folders are listed as well as files, so a removed empty
// folder would show too.
std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Without CreateBook the compiler has no library of its own: its destruction deletes nothing,
// not even a work folder of the name it would have made.
TEST(BookCompilerFrame, DestroyedWithoutABookItLeavesTheDiskAsItWas) {
    lxdtest::TempDir dir;
    fs::create_directories(dir.path() / "in");
    // The folder and its file are made by the test, so a destructor that cleared "Temp" without
    // having made it would be caught.
    fs::create_directories(dir.path() / "out" / "Temp");
    std::ofstream(dir.path() / "out" / "Temp" / "work.txt") << "kept";
    std::ofstream(dir.path() / "in" / "Tree.txt") << "1|0|Root";
    // One listing serves both rounds: each must leave the disk as it was, so the second starts
    // from the same state as the first.
    const auto before = Listing(dir.path());
    for (bool update : {false, true}) {
        auto compiler = std::make_unique<FrameProbe>();
        compiler->Init(dir.wstr() + L"/in", dir.wstr() + L"/out", dir.wstr() + L"/templates", LXD_DB_CODEBASE);
        // The installed folder is the output folder itself, so a deletion in either place would
        // show in the listing.
        std::wstring name = L"Classic", packet = L"3", installed = dir.wstr() + L"/out";
        compiler->SetTemplateName(name);
        compiler->InitUpdate(update, packet, installed);
        compiler->CreateMetaDataInput();
        // The compiler is destroyed here, inside the round, so that the listing is taken after its
        // destructor has run.
        compiler.reset();
        EXPECT_EQ(before, Listing(dir.path())) << update;
    }
}

} // namespace
