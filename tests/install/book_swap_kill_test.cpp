// A re-install killed anywhere leaves the book folder wholly old or wholly new: a child process
// re-installs over the installed book and is killed while it unpacks, once the new folder is
// complete, and once it stands in place with the old one not yet deleted; the next install then
// leaves nothing beside the book folder.
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "book_steps_fixture.h"
#include "install/BookFolderReplacement.h"
#include "lxu/compress_progress.h"

namespace {

using namespace steptest;

const char* g_killAt = nullptr;

void KillAt(const char* point) {
    if (g_killAt && std::string(point) == g_killAt) raise(SIGKILL);
}

std::string Noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

class KilledReinstall : public BookStepsTest {
protected:
    void SetUp() override {
        BookStepsTest::SetUp();
        Install();
        fs::copy_file(Package(), OldPackage());
        oldBook_ = Files(Installed());
        // The new book is large enough for the unpacking to report progress along the way.
        MakeUnpackedBook(Unpacked(), "second");
        for (unsigned n = 1; n <= 8; ++n)
            libtest::WriteFile(Unpacked() / "data0003" / ("clip" + std::to_string(n)), Noise(256 * 1024, n));
        Pack(Unpacked());
        newBook_ = Files(Unpacked());
    }

    fs::path OldPackage() const { return Root() / "old.lqb"; }

    // Runs a re-install in a child killed at `point` ("unpack": amid the unpacking).
    void KillReinstallAt(const char* point) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAt = point;
            lxd::SetBookFolderSwapHook(KillAt);
            if (std::string(point) == "unpack")
                lxu::SetCompressProgressCallback([](DWORD done, DWORD total) {
                    if (done > 0 && done < total) raise(SIGKILL);
                    return true;
                });
            Operator(Package())->DecompressArchive(true);
            _exit(3); // the point was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point << " " << status;
    }

    std::map<std::string, std::string> oldBook_, newBook_;
};

TEST_F(KilledReinstall, BookFolderIsWhollyOldOrWhollyNew) {
    const struct {
        const char* point;
        bool isNew;
    } cases[] = {{"unpack", false}, {"filled", false}, {"swapped", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // Each case starts from the old book.
        ASSERT_TRUE(Operator(OldPackage())->DecompressArchive(true));
        ASSERT_EQ(Files(Installed()), oldBook_);

        KillReinstallAt(c.point);
        EXPECT_EQ(Files(Installed()), c.isNew ? newBook_ : oldBook_);
        EXPECT_GT(Names(BooksFolder()).size(), 1u) << "the killed run left its sibling";
        // Whatever the killed run left beside the book goes with the next install.
        ASSERT_TRUE(Operator(Package())->DecompressArchive(true));
        EXPECT_EQ(Files(Installed()), newBook_);
        EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));
    }
}

} // namespace

namespace {

using namespace steptest;

// Where the file system lacks the exchange, the swap renames twice; a run stopped between the two
// renames leaves no book folder, the old book retired beside it and the new one still filling.
// The next step puts the old book back before it removes the siblings.
TEST_F(BookStepsTest, StopBetweenTheTwoRenamesGetsTheOldBookBack) {
    Install();
    const auto old = Files(Installed());
    const fs::path retired = BooksFolder() / ".0123456789.retired";
    const fs::path filling = BooksFolder() / ".0123456789.installing";
    fs::rename(Installed(), retired);
    libtest::WriteFile(filling / "half", "of the new book");
    ASSERT_TRUE(lxd::TidyBookFolderSiblings(Installed().wstring() + L"/"));
    EXPECT_EQ(Files(Installed()), old);
    EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));

    // With the book folder there, a retired sibling is only a leftover.
    libtest::WriteFile(retired / "stale", "x");
    ASSERT_TRUE(Operator(Package())->DeleteViewdataTable());
    EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));
}

// A first install killed with its folder complete but not yet in place leaves no book folder, and the next one installs.
TEST_F(BookStepsTest, KilledFirstInstallLeavesNoBookFolder) {
    Pack(Unpacked());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_killAt = "filled";
        lxd::SetBookFolderSwapHook(KillAt);
        Operator(Package())->DecompressArchive(true);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_FALSE(fs::exists(Installed()));
    ASSERT_TRUE(Operator(Package())->DecompressArchive(true));
    EXPECT_EQ(Files(Installed()), Files(Unpacked()));
    EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));
}

} // namespace
