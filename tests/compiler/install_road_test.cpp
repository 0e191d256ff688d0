// The road of a slim package on the reader's side: unpacked into the library's books folder, its
// two big tables get their indexes back, and the compiler's search-data stages run over the
// installed folder with the reader's own library, in the order the book adder runs them. Each
// stage runs only when what it makes is missing, so a second pass leaves the book as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdCompress.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "compiled_book_fixture.h"
#include "file_bytes.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;
using lxdtest::Ids;

// The stages that made something, in their order.
struct Pass {
    std::vector<std::string> ran;
    bool ok = true;
};

class InstallRoad : public lxdtest::CompiledBookTest {
protected:
    fs::path Installed() const { return BooksFolder() / "TEST-0001"; }

    // The slim package of the compiled book, unpacked into the library's books folder with both
    // indexes rebuilt from the tables that travelled.
    void InstallSlimPackage() {
        auto compiler = Compiled();
        const fs::path slim = Root() / "slim", packages = Root() / "packages";
        ASSERT_TRUE(compiler->CopyFilesForSlimBook(slim.wstring()));
        fs::create_directories(packages);
        ASSERT_TRUE(compiler->CompressBook(slim.wstring(), packages.wstring(), true));
        Done(compiler);
        {
            LxdCompress compressor;
            ASSERT_TRUE(compressor.DecompressAll((packages / "TEST-0001-Slim.lqb").wstring(), Installed().wstring()));
        }
        ASSERT_FALSE(fs::exists(Installed() / "query"));
        LxdTreeTable tree;
        LxdViewdataTable viewdata;
        const std::pair<LxdLQTable*, const char*> tables[] = {{&tree, "tree"}, {&viewdata, "viewdata"}};
        for (auto [table, name] : tables) {
            ASSERT_FALSE(fs::exists(Installed() / (std::string(name) + ".cdx"))) << name;
            table->Init((Installed() / name).wstring(), LXD_DB_CODEBASE, nullptr);
            table->CreateIndex();
            ASSERT_TRUE(table->ReBuildIndexFile(false)) << name;
        }
    }

    // The reader's library, started whole as the reader application starts it: with its search
    // control.
    void StartReader() {
        bool started = false;
        reader_ = Start(LXD_INIT_COMPLETE, &started);
        ASSERT_TRUE(started);
        ASSERT_NE(nullptr, reader_->GetQryControl());
    }
    void TearDown() override {
        reader_.reset();
        CompiledBookTest::TearDown();
    }

    // A compiler over the installed folder, as the adder makes it: no input, the book folder as
    // output and template folder, the reader's library, the template named by the book's entry.
    std::unique_ptr<LxdBookCompiler> ReaderCompiler() {
        auto compiler = std::make_unique<LxdBookCompiler>();
        compiler->Init(L"", Installed().wstring(), Installed().wstring(), LXD_DB_CODEBASE);
        recorder.Attach(*compiler);
        std::wstring root = DataRoot().wstring();
        compiler->CreateBook(root, reader_.get(), lxdtest::kNoBook, true, false);
        compiler->SetTemplateFromTable(nullptr);
        return compiler;
    }

    // The adder's query-data pass: the collection when the book has no query folder, then the
    // result tables, media index and sort names when the result tables are missing.
    static Pass BuildQueryData(LxdBookCompiler& compiler, const fs::path& book) {
        Pass pass;
        if (!fs::exists(book / "query")) {
            pass.ran.push_back("collection");
            if (!(pass.ok = compiler.CreateQueryIndex())) return pass;
        }
        if (compiler.FindQryResultTable()) return pass;
        pass.ran.push_back("result tables");
        compiler.DeleteQryResultTable(book.wstring());
        if ((pass.ok = compiler.CreateQryResultTable())) {
            pass.ran.push_back("media index");
            pass.ok = compiler.IndexMedia();
        }
        pass.ran.push_back("sort names");
        compiler.FillSortName();
        return pass;
    }

    // Every file of the book folder with its bytes, the query folder included.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (auto& entry : fs::recursive_directory_iterator(Installed()))
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(Installed()).generic_string()] =
                    filebytes::ReadBytes(entry.path());
        return files;
    }

    std::unique_ptr<LxdLibrary> reader_;
};

TEST_F(InstallRoad, ASlimPackageGetsItsSearchDataOnceAndIsFoundByItsWords) {
    InstallSlimPackage();
    StartReader();
    Pass first;
    {
        auto compiler = ReaderCompiler();
        first = BuildQueryData(*compiler, Installed());
        EXPECT_TRUE(first.ok);
        EXPECT_EQ((std::vector<std::string>{"collection", "result tables", "media index", "sort names"}), first.ran);
        for (const auto& [id, word] : lxdtest::ArticleWords())
            EXPECT_EQ(Ids{id}, FindText(*compiler, std::wstring(word.begin(), word.end()))) << word;
        EXPECT_EQ(Ids{}, FindText(*compiler, L"falcon")) << "a media-database item";
    }
    CloseAllTablesFromPath(Root().wstring());
    EXPECT_TRUE(fs::is_directory(Installed() / "query"));

    // What the pass made: the book's result tables, the media index and the sort names.
    using Tally = std::map<std::wstring, DWORD>;
    EXPECT_EQ((Tally{{L"alpha", 2}, {L"beta", 1}, {L"gamma", 1}}), Counts(Installed() / "KEYWORD", false));
    // The media index keeps the gallery's items, a sound and a photo; texts and type 12 are none.
    EXPECT_EQ((Tally{{L"4", 1}, {L"6", 1}, {L"9", 0}, {L"12", 0}}), Counts(Installed() / "MEDIA", true));
    {
        auto tree = libtest::OpenTable(Installed() / "tree");
        ASSERT_TRUE(tree);
        ASSERT_EQ(0, tree->Find(std::uint32_t{2}, lxd::tag::ID, true));
        std::wstring sorted;
        tree->GetField(lxd::fld::NAMESORT, sorted);
        EXPECT_EQ(L"chapter 1", sorted);
    }

    // The second pass finds everything in place and builds nothing.
    const auto before = Snapshot();
    {
        auto compiler = ReaderCompiler();
        const Pass second = BuildQueryData(*compiler, Installed());
        EXPECT_TRUE(second.ok);
        EXPECT_EQ(std::vector<std::string>{}, second.ran);
        EXPECT_EQ(Ids{2}, FindText(*compiler, L"badger"));
    }
    CloseAllTablesFromPath(Root().wstring());
    EXPECT_EQ(before, Snapshot());
}

} // namespace
