/*
 * Compiles a book, installs it into a freshly started library, then lets a test compile a second
 * edition and pack it as an update. SetUp leaves the installed book in library_ and
 * CompileNewEdition leaves its compiler in edition_; BuildPacket needs both, so a test calls them
 * in that order. TearDown lets go of both before the tables under Root() are closed.
 */
#include "update_editions_fixture.h"

#include <cstdlib>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookDO.h"
#include "LxdLqbCompress.h"
#include "lxu/process.h"
#include "tests/install/installed_book_setup.h"

namespace updtest {

void UpdateEditionsTest::SetUp() {
    CompiledBookTest::SetUp();
    // Fonts a packet installs go to the test's own user folders.
    installtest::UseOwnUserFolders(Root());
    library_.reset();
    ASSERT_NO_FATAL_FAILURE(installtest::CreateBookcase(DataFolder()));
    {
        auto compiler = Compiled();
        ASSERT_TRUE(compiler->CreateBookAttributes());
        ASSERT_NO_FATAL_FAILURE(installtest::BuildQueryData(*compiler));
        Done(compiler);
    }
    bool started = false;
    const fs::path dvd = DvdFolder();
    library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
    ASSERT_TRUE(started);
    ASSERT_NO_FATAL_FAILURE(installtest::InstallCompiledBook(*library_, Out(), BooksFolder()));
    ASSERT_NE(nullptr, InstalledBook());
    Forget();
}

void UpdateEditionsTest::TearDown() {
    edition_.reset();
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    installtest::DropOwnUserFolders();
    CompiledBookTest::TearDown();
}

LxdBook* UpdateEditionsTest::InstalledBook() {
    const LxdBookID id(1);
    return library_ ? library_->GetBook(&id) : nullptr;
}

bool UpdateEditionsTest::CompileNewEdition(const Edition& edition, short number) {
    edition_ = std::make_unique<LxdBookCompiler>();
    // The callbacks go on first, since CompileEdition expects its caller to have set them.
    recorder.Attach(*edition_);
    return CompileEdition(*edition_, Folders(), edition, number);
}

fs::path UpdateEditionsTest::BuildPacket(short number, long maxDeleteSequence) {
    LxdBook* installed = InstalledBook();
    // Without a compiler or the installed book's record the result is an empty path, and
    // failedStep_ keeps its earlier value.
    if (!edition_ || !installed || !installed->GetBookDO()) return {};
    return updtest::BuildPacket(*library_, *edition_, *installed->GetBookDO(), Folders(), number, maxDeleteSequence,
                                failedStep_);
}

} // namespace updtest
