// The library's search support over real books: the collection walk that the host drives one
// book per call, closing a book's collection, the engine's languages, and preparing the books
// again when the running engine is newer than the one recorded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LxdBookAdder.h"
#include "LxdBooksVector.h"
#include "LxdFactory.h"
#include "LxdQryControlVerity.h"
#include "LxdUserPreferences.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "search/LxdSearchLanguages.h"

namespace {

using namespace libtest;

class SearchLibrary : public LxdLibrary {
public:
    using LxdLibrary::SynchronizeDataWithEngine;
};

// A search control that records what it is asked.
class StandInControl : public LxdQryControl {
public:
    bool Init(std::wstring, std::wstring, LxdBookCompiler*) override { return true; }
    bool OpenCollection(LxdBook* book) override {
        opened.push_back(book);
        return true;
    }
    bool CloseCollection(LxdBook* book) override {
        closed.push_back(book);
        return closes;
    }
    bool IsLanguageAvailable(eSearchLanguage language) override { return language == LXD_SEARCH_DUTCH; }

    std::vector<LxdBook*> opened, closed;
    bool closes = true;
};

// What the stand-in adders were given, book by book.
struct AdderCall {
    std::wstring bookPath;
    DWORD id = 0;
    bool prepared = false;
    std::wstring bodyWhenPrepared; // the book's "Body attributes" as InitBookForQry found them
};
std::vector<AdderCall>* g_adderCalls = nullptr;

class StandInAdder : public LxdBookAdder {
public:
    using LxdBookAdder::LxdBookAdder;
    void SetBookPathAndID(std::wstring path, DWORD id) override {
        g_adderCalls->push_back(AdderCall{path, id, false, L""});
    }
    bool InitBookForQry() override {
        AdderCall& call = g_adderCalls->back();
        call.prepared = true;
        LxdPreferences attributes;
        if (attributes.Init((fs::path(call.bookPath).parent_path() / "attributes").wstring()))
            attributes.GetString(L"Body attributes", call.bodyWhenPrepared);
        return true;
    }
};

class SearchSupport : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        lxd::search::ResetSearchLanguages();
        previousMaker_ = lxd::BookAdderMakerEntry();
        g_adderCalls = &adderCalls_;
    }
    void TearDown() override {
        lxd::BookAdderMakerEntry() = previousMaker_;
        g_adderCalls = nullptr;
        BookTest::TearDown();
        lxd::search::ResetSearchLanguages();
    }

    // A new library on the fixture's roots, started like the fixture's, with its list of books.
    SearchLibrary& Restart() {
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        auto library = std::make_unique<SearchLibrary>();
        std::wstring root = DataRoot().wstring(), user = UserFolder().wstring(), dvd = DvdFolder().wstring();
        EXPECT_TRUE(library->Init(root, user, LXD_INIT_PREFERENCES, nullptr, &dvd));
        EXPECT_TRUE(library->CreateBookList());
        SearchLibrary& started = *library;
        library_ = std::move(library);
        return started;
    }
    // A stand-in control that the library owns from now on.
    StandInControl* GiveControl(LxdLibrary& library) {
        auto* control = new StandInControl;
        library.SetQryControl(control);
        return control;
    }
    void UseStandInAdders() {
        lxd::BookAdderMakerEntry() = [](LxdLibrary* library) -> LxdBookAdder* { return new StandInAdder(library); };
    }
    std::wstring Body(const wchar_t* folder) {
        std::wstring body;
        Attributes(BookFolder(folder))->GetString(L"Body attributes", body);
        return body;
    }

    lxd::BookAdderMaker previousMaker_ = nullptr;
    std::vector<AdderCall> adderCalls_;
};

// Books 1, 2 and 4 make five slots (slot 0 and the gap at 3 empty): the host's walk takes one
// call per slot from 1 to 5 and ends on the sixth, opening the collections of available books.
TEST_F(SearchSupport, CollectionWalkTakesOneCallPerSlotAndOpensAvailableBooks) {
    for (DWORD id : {1u, 2u, 4u})
        AddBook({id, L"B" + std::to_wstring(id), std::to_wstring(id) + L"00"});
    struct Case {
        DWORD unavailable; // 0: none
        std::vector<DWORD> opened;
    } const cases[] = {{0, {1, 2, 4}}, {2, {1, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unavailable);
        SearchLibrary& library = Restart();
        ASSERT_EQ(5u, library.GetBookListSize());
        EXPECT_FALSE(library.InitQryControl()) << "no search control";
        StandInControl* control = GiveControl(library);
        if (c.unavailable) library.GetBooksList()->GetItem(c.unavailable)->SetIsAvailable(false);
        for (int call = 1; call <= 5; ++call)
            EXPECT_TRUE(library.InitQryControl()) << call;
        EXPECT_FALSE(library.InitQryControl());
        EXPECT_FALSE(library.InitQryControl()) << "the walk stays over";
        std::vector<DWORD> opened;
        for (LxdBook* book : control->opened)
            opened.push_back(book->GetID()->GetID());
        EXPECT_EQ(c.opened, opened);
    }
}

TEST_F(SearchSupport, ClosingACollectionIsTheControlsAnswer) {
    AddBook({1, L"B1", L"100"});
    SearchLibrary& library = Restart();
    LxdBook* book = library.GetBooksList()->GetItem(1);
    EXPECT_TRUE(library.CloseQryControlForBook(book)) << "no search control";
    StandInControl* control = GiveControl(library);
    control->closes = false;
    EXPECT_FALSE(library.CloseQryControlForBook(book));
    control->closes = true;
    EXPECT_TRUE(library.CloseQryControlForBook(book));
    EXPECT_EQ((std::vector<LxdBook*>{book, book}), control->closed);
}

TEST_F(SearchSupport, LocalesAreTheControlsAnswerElseWhatTheProcessKnows) {
    SearchLibrary& library = Restart();
    EXPECT_TRUE(library.IsLocaleAvailable(LXD_SEARCH_GERMAN)) << "nothing known yet";

    std::wstring config;
    library.GetPath(config, LXD_FT_QUERY_CONFIG, LXD_DRIVE_HARD_DISK, true);
    fs::create_directories(fs::path(config) / "Verity" / "english");
    std::unique_ptr<LxdQryControl> real(LxdFactory().CreateQryControl(static_cast<eQueryEngineType>(1)));
    ASSERT_TRUE(real->Init(config, L"", nullptr));
    library.SetQryControl(real.get());
    EXPECT_TRUE(library.IsLocaleAvailable(LXD_SEARCH_ENGLISH));
    EXPECT_FALSE(library.IsLocaleAvailable(LXD_SEARCH_GERMAN));
    library.SetQryControl(nullptr);
    EXPECT_FALSE(library.IsLocaleAvailable(LXD_SEARCH_GERMAN)) << "the process's answer";

    GiveControl(library);
    EXPECT_TRUE(library.IsLocaleAvailable(LXD_SEARCH_DUTCH));
    EXPECT_FALSE(library.IsLocaleAvailable(LXD_SEARCH_ENGLISH));
}

// Two books whose body attributes the upgrade completes; the adder is handed each book's tree
// path and id, and rebuilds its query data after the upgrade.
TEST_F(SearchSupport, BooksArePreparedAgainOnlyForANewerEngine) {
    AddBook({1, L"B1", L"100"});
    AddBook({3, L"B3", L"300"});
    const std::wstring before = L"BGCOLOR=white", after = L"BGCOLOR=white TEXT = black";
    struct Case {
        const char* name;
        std::string product;    // settings
        std::wstring user;      // network user
        std::wstring recorded;  // before
        bool adders;            // the stand-in adders, else the installation's own
        bool prepared;          // attributes upgraded (and, with adders, query data rebuilt)
        std::wstring recordedAfter;
    } const cases[] = {
        {"same engine", "EngineVersion=5.0", L"", L"5.0", true, false, L"5.0"},
        {"older engine", "EngineVersion=5.0", L"", L"5.1", true, false, L"5.1"},
        {"engine unknown", "", L"", L"4.0", true, false, L"4.0"},
        {"newer engine", "EngineVersion=5.1", L"", L"", true, true, L"5.1"},
        // The installation's own adders prepare the books: the new engine is recorded.
        {"newer engine, the installation's adders", "EngineVersion=5.1", L"", L"", false, true, L"5.1"},
        {"network reader", "EngineVersion=5.1\nNetworkEnabled=1\nNetworkAdminUsername=Admin", L"reader", L"", true,
         false, L""},
        {"network administrator", "EngineVersion=5.1\nNetworkEnabled=1\nNetworkAdminUsername=Admin", L"ADMIN",
         L"", true, true, L"5.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* folder : {L"B1", L"B3"})
            SetAttr(BookFolder(folder), L"Body attributes", before);
        SetSettings("");
        SearchLibrary& library = Restart();
        std::wstring recorded = c.recorded;
        library.GetUserPrefs()->SetLastDataEngineSync(recorded);
        adderCalls_.clear();
        lxd::BookAdderMakerEntry() = previousMaker_;
        if (c.adders) UseStandInAdders();
        library.SetNetworkUserName(c.user);
        SetSettings("[Product]\n" + c.product + "\n");

        EXPECT_TRUE(library.SynchronizeDataWithEngine());

        for (const wchar_t* folder : {L"B1", L"B3"})
            EXPECT_EQ(c.prepared ? after : before, Body(folder)) << folder;
        if (c.prepared && c.adders) {
            ASSERT_EQ(2u, adderCalls_.size());
            DWORD id = 1;
            for (const AdderCall& call : adderCalls_) {
                EXPECT_EQ((BookFolder(L"B" + std::to_wstring(id)) / "tree").wstring(), call.bookPath);
                EXPECT_EQ(id, call.id);
                EXPECT_TRUE(call.prepared);
                EXPECT_EQ(after, call.bodyWhenPrepared) << "the upgrade comes first";
                id += 2;
            }
        } else {
            EXPECT_TRUE(adderCalls_.empty());
        }
        EXPECT_EQ(c.recordedAfter, library.GetUserPrefs()->GetLastDataEngineSync());
    }
}

} // namespace
