#include "update_editions_fixture.h"

#include <cstdlib>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookDO.h"
#include "LxdLqbCompress.h"
#include "lxu/process.h"

namespace updtest {

void UpdateEditionsTest::SetUp() {
    CompiledBookTest::SetUp();
    // Fonts a packet installs go to the test's own user folders.
    setenv("XDG_DATA_HOME", (Root() / "xdg-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (Root() / "xdg-cache").c_str(), 1);
    library_.reset();
    {
        LxdBookCaseTable bookcase;
        bookcase.Init((DataFolder() / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(bookcase.CreateTable());
    }
    {
        auto compiler = Compiled();
        ASSERT_TRUE(compiler->CreateBookAttributes());
        ASSERT_TRUE(compiler->CreateQueryIndex());
        ASSERT_TRUE(compiler->CreateQryResultTable());
        ASSERT_TRUE(compiler->IndexMedia());
        ASSERT_TRUE(compiler->FillSortName());
        Done(compiler);
    }
    std::wstring folder = Out().wstring(), target = BooksFolder().wstring();
    ASSERT_TRUE(LxdLqbCompress().CompressIntoLqb(folder, target, nullptr));
    bool started = false;
    const fs::path dvd = DvdFolder();
    library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
    ASSERT_TRUE(started);
    std::wstring package = target;
    LxdBookAdder adder(library_.get());
    ASSERT_TRUE(adder.Init(&package));
    ASSERT_FALSE(adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS));
    ASSERT_TRUE(adder.DecompressArchive(true));
    ASSERT_TRUE(adder.AddBookToLibrary(false, true, false));
    ASSERT_TRUE(adder.CreateBookIndices(nullptr, false));
    ASSERT_TRUE(adder.InitBookForQry());
    ASSERT_NE(nullptr, InstalledBook());
    Forget();
}

void UpdateEditionsTest::TearDown() {
    edition_.reset();
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    CompiledBookTest::TearDown();
}

LxdBook* UpdateEditionsTest::InstalledBook() {
    const LxdBookID id(1);
    return library_ ? library_->GetBook(&id) : nullptr;
}

bool UpdateEditionsTest::CompileNewEdition(const Edition& edition, short number) {
    edition_ = std::make_unique<LxdBookCompiler>();
    recorder.Attach(*edition_);
    return CompileEdition(*edition_, Folders(), edition, number);
}

fs::path UpdateEditionsTest::BuildPacket(short number, long maxDeleteSequence) {
    LxdBook* installed = InstalledBook();
    if (!edition_ || !installed || !installed->GetBookDO()) return {};
    return updtest::BuildPacket(*library_, *edition_, *installed->GetBookDO(), Folders(), number, maxDeleteSequence,
                                failedStep_);
}

} // namespace updtest
