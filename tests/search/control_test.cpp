// The search control over a real book and the loaded engine: sessions per language, collections
// and their folders, the style file, document keys and the progress relay.
#include <gtest/gtest.h>

#include <fstream>

#include "LxdBriefCase.h"
#include "lxu/files.h"
#include "search/LxdFullTextStubs.h"
#include "search_fixture.h"

namespace {

using namespace searchtest;

// Runs the search control against a real book and compares what its calls return with the handles,
// folders and style file they leave behind. Opening a collection passes through a session chosen
// by the book's language, and the open handle is recorded until the book is closed. Creating and
// opening are separate requests, so the tests that reopen a book pass false once its folder
// exists. The key and relay tests work on static functions or a bare compiler and need no book.
// The class here counts relayed documents and forwards them to the base class, whose own progress
// keeps running.
class Counting : public LxdBookCompiler {
public:
    void DocumentProcessed() override {
        ++calls;
        LxdBookCompiler::DocumentProcessed();
    }
    int calls = 0;
};

using SearchControlBook = SearchBookTest;

TEST_F(SearchControlBook, CollectionsAreMadeOnceAndRecordedPerLanguage) {
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Words"}}, {{1, "<p>root", 8, 3}, {2, "<p>cats purr", 8, 3}});
    control_ = Control();
    std::uint32_t made = 0, again = 0, recorded = 0;
    // The flag asks for a new collection; the handle comes back in the third argument, and the
    // index folder and style file are on disk afterwards.
    ASSERT_TRUE(control_->OpenCollection(&Book(), true, made));
    EXPECT_NE(0u, made);
    EXPECT_TRUE(fs::is_directory(CollectionFolder() / "index"));
    EXPECT_TRUE(fs::is_regular_file(CollectionFolder() / "Style" / "Style.zon"));
    // The flag is true again and the folder exists, yet this succeeds, because the handle recorded
    // for the book is returned before anything is created.
    ASSERT_TRUE(control_->OpenCollection(&Book(), true, recorded)) << "a recorded book needs no engine call";
    EXPECT_EQ(made, recorded);

    control_->CloseCollection(&Book());
    // Closing dropped the record, so the flag now leads to a real creation, which fails over the
    // existing folder. Passing false opens the same folder.
    EXPECT_FALSE(control_->OpenCollection(&Book(), true, again)) << "making it again over its folder";
    EXPECT_EQ(0u, again);
    ASSERT_TRUE(control_->OpenCollection(&Book(), false, again));
    EXPECT_NE(0u, again);

    // A book of another language lives in another session.
    const std::uint32_t english = control_->GetSession(static_cast<eSearchLanguage>(2));
    // No close comes first: the recorded handle belongs to language 2, so with language 14 the
    // book needs an opening of its own in that language's session.
    SetLanguage(14); // polish: not installed, yet served with the English locale
    EXPECT_FALSE(control_->IsLanguageAvailable(static_cast<eSearchLanguage>(14)));
    std::uint32_t polish = 0;
    ASSERT_TRUE(control_->OpenCollection(&Book(), false, polish));
    EXPECT_NE(english, control_->GetSession(static_cast<eSearchLanguage>(14)));
    EXPECT_EQ(VDK_IDLE, Index(polish, {1, 2}));
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Find(polish, "(<WORD>purr)")) << "searching with the English locale";
    // A session for a second language stands beside the first and does not replace it, so nothing
    // is retired.
    EXPECT_TRUE(control_->GetRetiredSessions().empty());
}

TEST_F(SearchControlBook, EveryHundredAndTwentyEighthOpeningStartsAFreshSession) {
    control_ = Control();
    std::uint32_t collection = 0;
    ASSERT_TRUE(control_->OpenCollection(&Book(), true, collection));
    const std::uint32_t first = control_->GetSession(static_cast<eSearchLanguage>(2));
    // The opening above is number 1 and the loop adds 127, which makes 128 openings in one
    // session, with none retired yet.
    for (int opening = 2; opening <= 128; ++opening) {
        // Without the close, the next call would return the recorded handle and would not count as
        // an opening.
        control_->CloseCollection(&Book());
        ASSERT_TRUE(control_->OpenCollection(&Book(), false, collection)) << opening;
    }
    EXPECT_TRUE(control_->GetRetiredSessions().empty());
    control_->CloseCollection(&Book());
    ASSERT_TRUE(control_->OpenCollection(&Book(), false, collection)) << "the 129th opening";
    // Opening 129 goes to a new session. The old handle is kept in the retired list, while
    // GetSession already returns the new one.
    ASSERT_EQ(1u, control_->GetRetiredSessions().size());
    EXPECT_EQ(first, control_->GetRetiredSessions()[0]);
    EXPECT_NE(first, control_->GetSession(static_cast<eSearchLanguage>(2)));
}

// A stored language outside the tables (a damaged value) uses language 0's slots.
TEST_F(SearchControlBook, LanguageAboveTheTablesUsesLanguageZero) {
    control_ = Control();
    SetLanguage(40);
    std::uint32_t collection = 0;
    ASSERT_TRUE(control_->OpenCollection(&Book(), true, collection));
    EXPECT_EQ(control_->GetSession(static_cast<eSearchLanguage>(0)), control_->GetSession(static_cast<eSearchLanguage>(40)));
    std::uint32_t recorded = 0;
    // Getting the same handle back shows that the record, like the session, sits in language 0's
    // slot.
    ASSERT_TRUE(control_->OpenCollection(&Book(), false, recorded));
    EXPECT_EQ(collection, recorded);
    EXPECT_TRUE(control_->CloseCollection(&Book()));
    std::wstring books;
    // The refused book is noted under language 0 as well. Its own semicolon comes back as a comma,
    // "Book;One" as "Book,One", so it cannot be mistaken for the semicolons around the entry.
    EXPECT_FALSE(control_->CheckSearchLanguage(static_cast<eSearchLanguage>(40), L"Book;One"));
    EXPECT_EQ(L",,", LxdQryControlVerity::GetMissingLanguage(static_cast<eSearchLanguage>(0), books, true));
    EXPECT_EQ(L";-Book,One;", books);
}

// A stored book folder outside the books' folder (a full path elsewhere, or one climbing out)
// gets no collection and nothing is made.
TEST_F(SearchControlBook, CollectionFolderOutsideTheBookIsRefused) {
    control_ = Control();
    const fs::path elsewhere = Root() / "elsewhere";
    // The two forms escape differently: the first climbs with "..", while joining a full path to a
    // base with fs::path discards the base altogether.
    for (const std::wstring& folder : {std::wstring(L"../../escape"), elsewhere.wstring()}) {
        AddBook({7, folder, L"777", L"Classic"});
        auto book = Open(7);
        ASSERT_NE(nullptr, book);
        // Starting at 5 shows that the refused call itself sets the handle to 0.
        std::uint32_t collection = 5;
        EXPECT_FALSE(control_->OpenCollection(book.get(), true, collection)) << folder;
        EXPECT_EQ(0u, collection);
        // The overload without a handle returns true even here, so a caller that must know whether
        // the collection opened needs the other one.
        EXPECT_TRUE(control_->OpenCollection(book.get())) << "the outcome stays hidden";
    }
    EXPECT_FALSE(fs::exists(Root() / "lib" / "escape" / "query"));
    EXPECT_FALSE(fs::exists(elsewhere / "query"));
}

TEST_F(SearchControlBook, StyleFileGetsTheHighlightElementOnce) {
    control_ = Control();
    std::uint32_t collection = 0;
    ASSERT_TRUE(control_->OpenCollection(&Book(), true, collection));
    const fs::path style = CollectionFolder() / "Style" / "Style.zon";
    ASSERT_TRUE(control_->FixStyleFile(&Book()));
    std::wstring fixed;
    ASSERT_TRUE(ReadFileToWstring(style.wstring(), fixed));
    // The added element must follow the allmedia line directly, with a CRLF and a tab between
    // them.
    const std::size_t at = fixed.find(L"allmedia\r\n\telement: high");
    ASSERT_NE(std::wstring::npos, at) << std::string(fixed.begin(), fixed.end());
    // The matched text is 24 characters long, so a search from 30 on starts behind it and could
    // only find a second element.
    EXPECT_EQ(std::wstring::npos, fixed.find(L"element: high", at + 30));

    const auto stamp = fs::last_write_time(style);
    // Moving the time back an hour makes a rewrite visible even if it happened within the clock's
    // resolution of the first write.
    fs::last_write_time(style, stamp - std::chrono::hours(1));
    EXPECT_TRUE(control_->FixStyleFile(&Book()));
    EXPECT_EQ(stamp - std::chrono::hours(1), fs::last_write_time(style)) << "a fixed file is left alone";

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // call below reads it. Without "allmedia" the call fails and leaves the content as it was.
    std::ofstream(style, std::ios::trunc) << "element: st\r\n";
    EXPECT_FALSE(control_->FixStyleFile(&Book())) << "nothing to anchor the line to";
    std::wstring left;
    ReadFileToWstring(style.wstring(), left);
    EXPECT_EQ(L"element: st\r\n", left);
}

TEST(DocumentKeys, TenDigitsOfIdThenTheBook) {
    // The caller owns the returned array. Without a book the key is just the id, padded with zeros
    // to ten digits, the width of the largest 32-bit value.
    std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(nullptr, 42));
    EXPECT_STREQ("0000000042", key.get());
    struct Case {
        const char* key;
        std::uint32_t id;
    } cases[] = {
        {"00000000420123456789", 42}, {"4294967295X1", 4294967295u}, {"12345678901", 1234567890},
        {"0000000007", 7}, {"", 0}, {"12ab", 12},
    };
    // At most ten digits are read and the first other character ends the number: "12345678901"
    // gives 1234567890 and "12ab" gives 12. Empty and null keys both give 0.
    for (const auto& c : cases) EXPECT_EQ(c.id, LxdQryControlVerity::DocumentKeyToID(c.key)) << c.key;
    EXPECT_EQ(0u, LxdQryControlVerity::DocumentKeyToID(nullptr));
}

TEST_F(SearchControlBook, KeysCarryTheBooksIsbn) {
    std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(&Book(), 42));
    // No separator stands between id and ISBN; the fixed width of ten is what lets the id be read
    // back.
    EXPECT_STREQ("0000000042X1", key.get());
}

// Only the engine's document-indexed messages count, one call each, and only with a compiler.
TEST(ProgressRelay, DocumentMessagesReachTheCompiler) {
    struct Case {
        const char* message;
        bool counts;
    } cases[] = {
        {"Document 12 (3 of 5) indexed", true}, {"Document 7 ( 1 of 1) indexed", true},
        {"Document 7 (x of 1) indexed", false},  {"Document x7 (1 of 1) indexed", false},
        {"Document 7 1 of 1", false},            {"Documents 7 (1 of 1)", false},
        {"document 7 (1 of 1)", false},          {"Document 7", false},
        {"", false},
    };
    for (const auto& c : cases) {
        Counting compiler;
        compiler.SetUpQueryProgress(10, 100, 0, 0);
        LxdQryControlVerity control;
        control.SetCompiler(&compiler);
        // Both numbers are checked: "x7" and "(x of 1)" are refused, while the padded "( 1 of 1)"
        // passes. The control travels as the plain context pointer of a static function.
        LxdQryControlVerity::OnEngineMessage(&control, c.message);
        EXPECT_EQ(c.counts ? 1 : 0, compiler.calls) << c.message;
        control.SetCompiler(nullptr);
        LxdQryControlVerity::OnEngineMessage(&control, c.message);
        EXPECT_LE(compiler.calls, 1) << "without a compiler nothing is relayed";
    }
}

// Indexing progress: processed / submitted of the records visited, the host may stop it.
TEST(ProgressRelay, CompilerTurnsDocumentsIntoProgress) {
    // The callback captures nothing, so what it shares with the test has to be static.
    static std::vector<DWORD> seen;
    static bool answer = true;
    seen.clear();
    LxdBookCompiler compiler;
    compiler.SetProgressCallback([](DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                                    std::wstring*) {
        EXPECT_EQ(50u, total);
        EXPECT_EQ(1, static_cast<int>(context));
        EXPECT_EQ(9, value);
        seen.push_back(current);
        return answer;
    });
    // With nothing submitted there is no number to divide by, so the document is not counted and
    // the callback is not run.
    compiler.DocumentProcessed();
    EXPECT_EQ(0u, compiler.GetDocumentsProcessed()) << "nothing submitted yet";
    // Three documents were submitted out of 10 records visited, so the reports are 1*10/3 = 3,
    // 2*10/3 = 6 and 3*10/3 = 10 in whole numbers; 50 and 9 are handed through unchanged.
    compiler.SetUpQueryProgress(3, 10, 50, 9);
    compiler.DocumentProcessed();
    compiler.DocumentProcessed();
    // The third document is still reported; the refusal shows afterwards in GetGoOn.
    answer = false;
    compiler.DocumentProcessed();
    EXPECT_EQ((std::vector<DWORD>{3, 6, 10}), seen);
    EXPECT_FALSE(compiler.GetGoOn());
}

TEST_F(SearchControlBook, IndexingReportsEachDocumentOnce) {
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Cats"}, {3, 1, L"Dogs"}},
              {{1, "<p>root", 8, 3}, {2, "<p>cats purr", 8, 3}, {3, "<p>dogs bark", 8, 3}});
    Counting compiler;
    compiler.SetUpQueryProgress(3, 3, 0, 0);
    control_ = Control(&compiler);
    std::uint32_t collection = 0;
    ASSERT_TRUE(control_->OpenCollection(&Book(), true, collection));
    EXPECT_EQ(VDK_IDLE, Index(collection, {1, 2, 3}));
    EXPECT_EQ(3, compiler.calls);
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Find(collection, "(<WORD>purr)"));
}

} // namespace

namespace {

// The briefcase's collection is made when missing and opened when there, whatever is asked.
TEST_F(SearchControlBook, BriefcaseCollectionIsMadeOrOpened) {
    LxdBriefCase briefcase;
    ASSERT_TRUE(briefcase.Init(library_.get()));
    const std::wstring folder = briefcase.GetQryPath(LXD_DRIVE_HARD_DISK, true);
    ASSERT_FALSE(folder.empty());
    for (int round = 0; round < 2; ++round) {
        // A new control has no record of the collection, so round 1 must cope with the folder that
        // round 0 made. The flag stays true, which for a closed book would fail.
        auto control = Control();
        std::uint32_t collection = 0;
        EXPECT_TRUE(control->OpenCollection(&briefcase, true, collection)) << round;
        EXPECT_NE(0u, collection);
        EXPECT_TRUE(fs::is_directory(fs::path(folder) / "index")) << round;
        std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(&briefcase, 42));
        // The briefcase puts a fixed name where a book's key has its ISBN.
        EXPECT_STREQ("0000000042BinderImports", key.get());
    }
}

} // namespace
