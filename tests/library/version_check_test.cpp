// Whether the search engine can read a book: its search language installed (a locale folder of
// the engine) and the engine at least the version the book needs; books that fail are reported
// and a new one is taken off the research desk.
#include <gtest/gtest.h>

#include <memory>

#include "LxdBooksVector.h"
#include "LxdFactory.h"
#include "LxdQryControlVerity.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "search/LxdSearchLanguages.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace libtest;

// The missing-language report: languages, then books.
using Report = std::pair<std::wstring, std::wstring>;

struct Book {
    DWORD id;
    std::wstring name;
    const wchar_t* language;   // "Search Language"; null: not stored (English)
    const wchar_t* minVersion; // "Min PC Engine Version"; null: not stored
};

// Atlas is German, which has no locale folder (the engine it needs is not looked at then);
// Dictionary needs a newer engine than 2.0.
const Book kBooks[] = {
    {1, L"Atlas", L"4", L"9.0"},
    {2, L"Dictionary", L"2", L"3.0"},
    {3, L"Guide", L"2", L"1.5"},
    {4, L"Handbook", nullptr, nullptr},
};

class VersionCheck : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        lxd::search::ResetSearchLanguages();
        for (const Book& book : kBooks) {
            const std::wstring folder = L"B" + std::to_wstring(book.id);
            {
                auto table = OpenTable(DataFolder() / "library");
                ASSERT_TRUE(table);
                AppendLibraryRow(*table, {book.id, book.name, folder, L"", std::to_wstring(book.id) + L"00"});
            }
            MakePrefsTable(BookFolder(folder) / "attributes");
            if (book.language) SetAttr(BookFolder(folder), L"Search Language", book.language);
            if (book.minVersion) SetAttr(BookFolder(folder), L"Min PC Engine Version", book.minVersion);
        }
        SetSettings("[Product]\nEngineVersion=2.0\n");
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        library_ = Start(LXD_INIT_PREFERENCES, nullptr, &dvd_);
        ASSERT_TRUE(library_->CreateBookList());
    }
    void TearDown() override {
        BookTest::TearDown();
        lxd::search::ResetSearchLanguages();
    }

    // The library's search control on its "QryConfig", whose engine home has English only.
    void StartSearchControl() {
        std::wstring config;
        library_->GetPath(config, LXD_FT_QUERY_CONFIG, LXD_DRIVE_HARD_DISK, true);
        fs::create_directories(fs::path(config) / "Verity" / "english");
        LxdQryControl* control = LxdFactory().CreateQryControl(static_cast<eQueryEngineType>(1));
        ASSERT_TRUE(control);
        library_->SetQryControl(control);
        ASSERT_TRUE(control->Init(config, L"", nullptr));
    }
    LxdBookDO& Record(DWORD id) { return *library_->GetBooksList()->GetItem(id)->GetBookDO(); }
    unsigned char StoredStatus(DWORD id) {
        auto table = OpenTable(DataFolder() / "library");
        unsigned char status = 0xFF;
        if (table && table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0)
            table->GetField(lxd::fld::BOOKSTAT, status);
        return status;
    }
    // The missing-language report, collected (and so cleared).
    static Report Collected() {
        std::wstring books;
        std::wstring languages = LxdQryControlVerity::GetMissingLanguage(static_cast<eSearchLanguage>(0), books, true);
        return {languages, books};
    }

    fs::path dvd_ = DvdFolder();
};

TEST_F(VersionCheck, BooksPassWhenTheirLanguageIsInstalledAndTheEngineIsNewEnough) {
    StartSearchControl();
    struct Case {
        DWORD id;
        std::wstring name; // given to the check
        bool passes;
        Report report;
    } const cases[] = {
        {1, L"", false, {L",german,", L";german-Atlas;"}},
        {1, L"Der Atlas", false, {L",german,", L";german-Der Atlas;"}},
        {2, L"", false, {L",undefined,", L";undefined-Dictionary;"}},
        {3, L"", true, {L",", L";"}},
        {4, L"", true, {L",", L";"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.name);
        EXPECT_EQ(c.passes, Record(c.id).CheckSearchLanguageAndBookVersion(c.name));
        EXPECT_EQ(c.report, Collected());
    }
    EXPECT_FALSE(Record(1).IsSearchLanguageAvailable());
    EXPECT_TRUE(Record(2).IsSearchLanguageAvailable()) << "only the engine is too old";
}

TEST_F(VersionCheck, ANewBookThatFailsLeavesTheResearchDesk) {
    StartSearchControl();
    const unsigned char expected[] = {1, 1, 0, 0};
    for (const Book& book : kBooks) {
        ASSERT_EQ(0, StoredStatus(book.id));
        Record(book.id).RemoveNewBookFromReserachDesk();
        EXPECT_EQ(expected[book.id - 1], StoredStatus(book.id)) << book.name;
    }
    EXPECT_EQ((Report{L",german,undefined,", L";german-Atlas;undefined-Dictionary;"}), Collected());
}

TEST_F(VersionCheck, WithChecksOffEveryBookPassesAndWithNothingKnownEveryLanguage) {
    // No control has looked at the engine's languages yet: German passes, and only the engine
    // version Atlas needs counts.
    EXPECT_TRUE(Record(1).IsSearchLanguageAvailable());
    EXPECT_FALSE(Record(1).CheckSearchLanguageAndBookVersion(L""));
    EXPECT_TRUE(Record(3).CheckSearchLanguageAndBookVersion(L""));
    EXPECT_EQ((Report{L",undefined,", L";undefined-Atlas;"}), Collected());

    StartSearchControl();
    for (const char* off : {"0", "off"}) {
        SetSettings(std::string("[Product]\nEngineVersion=2.0\nCheckBooks=") + off + "\n");
        for (const Book& book : kBooks) {
            EXPECT_TRUE(Record(book.id).CheckSearchLanguageAndBookVersion(L"")) << book.name;
            Record(book.id).RemoveNewBookFromReserachDesk();
            EXPECT_EQ(0, StoredStatus(book.id)) << book.name;
        }
        EXPECT_EQ((Report{L",", L";"}), Collected()) << off;
    }
}

TEST_F(VersionCheck, ABookThatIsNotOpenPasses) {
    StartSearchControl();
    LxdBookDO record(library_.get());
    LxdBookID id(9);
    record.SetID(&id);
    EXPECT_TRUE(record.CheckSearchLanguageAndBookVersion(L"Missing"));
    EXPECT_TRUE(record.IsSearchLanguageAvailable());
    record.RemoveNewBookFromReserachDesk();
    EXPECT_EQ((Report{L",", L";"}), Collected());
}

} // namespace
