// The book adder's preparation of an installed book for search, over a book compiled by the
// compiler's own stages and installed from its packages into a library started whole: a slim
// package gets its indexes and query data built again and is searchable, a full package (or a
// second run) is left as it is, and the template's language folders gain one highlight query
// type each.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookCompiler.h"
#include "LxdCompress.h"
#include "LxdDOID.h"
#include "LxdTemplateCompiler.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "tests/compiler/compiled_book_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every regular file below `folder` by its relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] = libtest::ReadAll(entry.path());
    return files;
}

// The host's progress sink: counts the reports.
int g_progressReports = 0;
bool CountProgress(DWORD, DWORD, eContextProgressIndicator, std::int32_t, std::wstring*) {
    ++g_progressReports;
    return true;
}

class AdderSearch : public lxdtest::CompiledBookTest {
protected:
    static constexpr const wchar_t* kIsbn = L"TEST-0001";

    void SetUp() override {
        CompiledBookTest::SetUp();
        // The book with its whole query data, packed full and slim.
        auto compiler = Compiled();
        ASSERT_TRUE(compiler->CreateQueryIndex());
        ASSERT_TRUE(compiler->CreateQryResultTable());
        CloseAllTablesFromPath(Out().wstring());
        fs::create_directories(Packages());
        ASSERT_TRUE(compiler->CompressBook(Out().wstring(), Packages().wstring(), false));
        ASSERT_TRUE(compiler->CopyFilesForSlimBook((Root() / "slim").wstring()));
        ASSERT_TRUE(compiler->CompressBook((Root() / "slim").wstring(), Packages().wstring(), true));
        Done(compiler);
        for (const char* table : {"KEYWORD", "SUBJECT", "MEDIA"})
            resultTables_.push_back(table);

        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        {
            LxdBookCaseTable bookcase;
            bookcase.Init((DataFolder() / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(bookcase.CreateTable());
        }
        bool started = false;
        const fs::path dvd = DvdFolder();
        library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        adder_.reset();
        CompiledBookTest::TearDown();
    }

    fs::path Packages() const { return Root() / "packages"; }
    fs::path Installed() const { return BookFolder(kIsbn); }
    // The package unpacked into the book's folder of "Books".
    void Unpack(const std::wstring& package) {
        LxdCompress compressor;
        ASSERT_TRUE(compressor.DecompressAll((Packages() / package).wstring(), Installed().wstring()));
    }
    // An adder on the installed book (its own library entry opened), the book's row written.
    void Install() {
        adder_ = std::make_unique<LxdBookAdder>(library_.get());
        adder_->IsUsedForBuildingDelta() = true;
        adder_->SetBookPathAndID(Installed().wstring(), 0);
        ASSERT_TRUE(adder_->Init(nullptr));
        adder_->SetBookPathAndID(kIsbn, 0);
    }
    // The articles a text search of the installed book finds, through a book over its folder.
    lxdtest::Ids Search(const std::wstring& word) {
        LxdBookCompiler compiler;
        compiler.Init(L"", Installed().wstring(), Installed().wstring(), LXD_DB_CODEBASE);
        std::wstring root = DataRoot().wstring();
        compiler.CreateBook(root, library_.get(), lxdtest::kNoBook, true, false);
        return FindText(compiler, word);
    }
    // The rows of a template language folder's "query" table: (QRYNAME, NAME, QRYTYPE).
    struct QueryType {
        std::wstring query, name;
        int type;
        bool operator==(const QueryType&) const = default;
    };
    std::vector<QueryType> QueryTypes(const fs::path& table) {
        std::vector<QueryType> rows;
        auto opened = libtest::OpenTable(table);
        if (!opened) return {{L"<no table>", L"", 0}};
        for (short at = opened->GotoFirstRec(nullptr); at == 0 && !opened->IsEndOfFile();
             at = opened->SkipRecs(nullptr, 1)) {
            QueryType row;
            unsigned char type = 0;
            opened->GetField(lxd::fld::QRYNAME, row.query);
            opened->GetField(lxd::fld::NAME, row.name);
            opened->GetField(lxd::fld::QRYTYPE, type);
            row.type = type;
            rows.push_back(row);
        }
        return rows;
    }
    fs::path TemplateLanguage(const char* language) const { return DataFolder() / "Template" / "Classic" / language; }
    // A query list made by the template compiler in a language folder of the book's template.
    void MakeQueryList(const char* language, const std::string& list) {
        const fs::path source = Root() / "tsrc2";
        libtest::WriteFile(source / "query.txt", list);
        fs::create_directories(TemplateLanguage(language));
        LxdTemplateCompiler templates;
        templates.Init(source.wstring(), TemplateLanguage(language).wstring(), LXD_DB_CODEBASE);
        ASSERT_TRUE(templates.BuildQueryListTable());
        CloseAllTablesFromPath(TemplateLanguage(language).wstring());
    }

    // CreateBookIndices on a fresh adder leaves every file of the book folder as it was.
    void ExpectUntouchedByAnotherRun() {
        adder_.reset();
        CloseAllTablesFromPath(Root().wstring());
        const auto before = Files(Installed());
        Install();
        ASSERT_TRUE(adder_->CreateBookIndices(nullptr, false));
        adder_.reset();
        CloseAllTablesFromPath(Root().wstring());
        EXPECT_EQ(before, Files(Installed()));
    }

    std::vector<std::string> resultTables_;
    std::unique_ptr<LxdBookAdder> adder_;
};

TEST_F(AdderSearch, ASlimPackageGetsItsIndexesAndQueryDataAndIsSearchable) {
    Unpack(std::wstring(kIsbn) + L"-Slim.lqb");
    for (const char* gone : {"tree.cdx", "viewdata.cdx", "query", "KEYWORD.dbf"})
        ASSERT_FALSE(fs::exists(Installed() / gone)) << gone;
    Install();
    g_progressReports = 0;
    ASSERT_TRUE(adder_->CreateBookIndices(CountProgress, false));
    EXPECT_GT(g_progressReports, 0) << "the stages report to the host";
    CloseAllTablesFromPath(Installed().wstring());
    EXPECT_TRUE(fs::exists(Installed() / "tree.cdx"));
    EXPECT_TRUE(fs::exists(Installed() / "viewdata.cdx"));
    EXPECT_TRUE(fs::is_directory(Installed() / "query"));
    EXPECT_FALSE(fs::is_empty(Installed() / "query"));
    for (const std::string& table : resultTables_)
        EXPECT_TRUE(fs::exists(Installed() / (table + ".dbf"))) << table;
    // The rebuilt indexes find every record; the book's words are found again.
    EXPECT_EQ(lxdtest::Records(Out() / "tree"), lxdtest::Records(Installed() / "tree"));
    for (const auto& [id, word] : lxdtest::ArticleWords())
        EXPECT_EQ(lxdtest::Ids{id}, Search(std::wstring(word.begin(), word.end()))) << word;

    // A second run finds everything in place.
    ExpectUntouchedByAnotherRun();
}

TEST_F(AdderSearch, AFullPackagePassesUntouched) {
    Unpack(std::wstring(kIsbn) + L".lqb");
    ExpectUntouchedByAnotherRun();
}

TEST_F(AdderSearch, IndexesAloneWhenTheQueryDataIsSkipped) {
    Unpack(std::wstring(kIsbn) + L"-Slim.lqb");
    Install();
    ASSERT_TRUE(adder_->CreateBookIndices(nullptr, true));
    EXPECT_TRUE(fs::exists(Installed() / "tree.cdx"));
    EXPECT_TRUE(fs::exists(Installed() / "viewdata.cdx"));
    EXPECT_FALSE(fs::exists(Installed() / "query"));
    EXPECT_FALSE(fs::exists(Installed() / "KEYWORD.dbf"));

    // A book folder without its tables has nothing to index.
    LxdBookAdder none(library_.get());
    none.SetBookPathAndID(L"NOT-THERE", 0);
    EXPECT_FALSE(none.CreateBookIndices(nullptr, true));
}

// Every language folder of the book's template with a query-type table gets one "HIGH" type,
// also beside a type whose name only begins with it, and a second run adds none.
TEST_F(AdderSearch, EachLanguageFolderGetsOneHighlightQueryType) {
    MakeQueryList("German", "Woerter|KEYWORD|1\nMarkiert|HIGHLIGHTS|5\n");
    fs::create_directories(TemplateLanguage("French")); // no table: left alone
    Unpack(std::wstring(kIsbn) + L".lqb");
    Install();
    EXPECT_FALSE(adder_->InitBookForQry()) << "the library has no such book yet";
    ASSERT_TRUE(adder_->AddBookToLibrary(false, false, false));
    const std::vector<QueryType> english = QueryTypes(TemplateLanguage("English") / "query");
    const std::vector<QueryType> german = QueryTypes(TemplateLanguage("German") / "query");
    const QueryType high{L"HIGH", L"Highlights", 5};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(adder_->InitBookForQry());
        CloseAllTablesFromPath(DataFolder().wstring());
        std::vector<QueryType> expected = english;
        expected.push_back(high);
        EXPECT_EQ(expected, QueryTypes(TemplateLanguage("English") / "query"));
        expected = german;
        expected.push_back(high);
        EXPECT_EQ(expected, QueryTypes(TemplateLanguage("German") / "query"));
        EXPECT_TRUE(fs::is_empty(TemplateLanguage("French")));
    }
    // The types are found on their tag after the run.
    auto table = libtest::OpenTable(TemplateLanguage("German") / "query");
    ASSERT_TRUE(table);
    std::wstring key = L"HIGHLIGHTS";
    ASSERT_TRUE(table->PadField(lxd::fld::QRYNAME, key));
    EXPECT_EQ(0, table->Find(key, lxd::tag::QRYNAME, true));
}

} // namespace
