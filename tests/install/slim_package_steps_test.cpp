// A slim package travels without the indexes of its tree and viewdata tables: unpacked by the
// operator, each index is rebuilt from the table's records and finds what the compiled book's
// own index finds; a full package's indexes are left as they came.
#include "LxdCompress.h"
#include "book_steps_fixture.h"
#include "lxu/process.h"
#include "tests/compiler/compiled_book_fixture.h"
#include "tests/compiler/tree_id_list.h"

namespace {

namespace fs = std::filesystem;
using steptest::Files;
using steptest::StepsOperator;

class SlimPackageSteps : public lxdtest::CompiledBookTest {
protected:
    fs::path Packages() const { return Root() / "packages"; }
    fs::path Slim() const { return Root() / "slim"; }

    // The compiled book packed full and slim.
    void PackBoth() {
        auto compiler = Compiled();
        ASSERT_TRUE(compiler->CopyFilesForSlimBook(Slim().wstring()));
        fs::create_directories(Packages());
        ASSERT_TRUE(compiler->CompressBook(Out().wstring(), Packages().wstring(), false));
        ASSERT_TRUE(compiler->CompressBook(Slim().wstring(), Packages().wstring(), true));
        Done(compiler);
    }
};

TEST_F(SlimPackageSteps, IndexesLeftOutAreRebuiltAndFullOnesKept) {
    PackBoth();
    const struct {
        const char* package;
        const wchar_t* folder;
        bool slim;
    } cases[] = {{"TEST-0001-Slim.lqb", L"TEST-0001-Slim", true}, {"TEST-0001.lqb", L"TEST-0001", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        const fs::path book = BookFolder(c.folder);
        StepsOperator op(library_.get(), Packages() / c.package, c.folder);
        ASSERT_TRUE(op.DecompressArchive(true));
        std::map<std::string, std::string> before = Files(book);
        for (const char* table : {"tree", "viewdata"})
            EXPECT_EQ(before.count(std::string(table) + ".cdx") == 0, c.slim) << table;

        EXPECT_TRUE(op.ReBuildIndexFile(LXD_FT_BOOK_TREE));
        EXPECT_TRUE(op.ReBuildIndexFile(LXD_FT_BOOK_VIEWDATA));
        CloseAllTablesFromPath(book.wstring());
        if (!c.slim) {
            EXPECT_EQ(Files(book), before) << "a full package passes untouched";
        }
        for (const char* table : {"tree", "viewdata"}) {
            SCOPED_TRACE(table);
            ASSERT_TRUE(fs::exists(book / (std::string(table) + ".cdx")));
            const std::vector<std::uint32_t> ids = lxdtest::IdsFoundOnTheirTag(book / table);
            EXPECT_FALSE(ids.empty());
            EXPECT_EQ(ids, lxdtest::IdsFoundOnTheirTag(Out() / table));
        }
    }
}

} // namespace
