// The book's tables saved before a packet and put back when it does not commit: the tables come
// back byte for byte, tables that were absent go, and a restore killed at any of its steps ends
// the same when it is repeated.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "LxdTable.h"
#include "book_steps_fixture.h"
#include "install/UpdateBookSave.h"
#include "install/UpdateJournal.h"
#include "install/UpdateStepHook.h"
#include "lxu/files.h"

namespace {

using namespace steptest;

std::int32_t g_killAtRestoreStep = 0;

void KillAtRestoreStep(lxd::update::UpdateStep step, std::int32_t detail) {
    if (step == lxd::update::UpdateStep::InRollback && detail == g_killAtRestoreStep) raise(SIGKILL);
}

class BookSaveTest : public BookStepsTest {
protected:
    void SetUp() override {
        BookStepsTest::SetUp();
        Install();
        const std::wstring book = Installed().wstring();
        libtest::MakePrefsTable(Installed() / "attributes");
        SetAttr(Installed(), L"Author", L"First Author");
        fs::create_directories(Update());
        ASSERT_TRUE(CopyTable(L"viewdata", book, Update().wstring()));
        // Entries of the packet being applied are not the book's tables.
        ASSERT_TRUE(CopyTable(L"tree", book, Root().wstring()));
        ASSERT_TRUE(RenameFiles(Root().wstring() + L"/tree", book + L"/tree1"));
        CloseAllTablesFromPath(book);
        before_ = Tables();
    }

    fs::path Update() const { return Installed() / "Update"; }
    std::wstring SaveFolder() const { return lxd::update::SaveFolderPath(Installed().wstring()); }

    // The files of the book folder and of its "Update" folder, the save folder aside.
    std::map<std::string, std::string> Tables() {
        CloseAllTablesFromPath(Installed().wstring());
        auto files = Files(Installed());
        std::erase_if(files, [](const auto& entry) {
            const auto slash = entry.first.find('/');
            return slash != std::string::npos && (entry.first.rfind("Update/", 0) != 0 ||
                                                  entry.first.find('/', slash + 1) != std::string::npos);
        });
        return files;
    }

    // Puts the files back as `files` has them (what Tables gave); other files of those folders go.
    void SetTables(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : Tables())
            if (!files.count(name)) fs::remove(Installed() / name);
        for (const auto& [name, bytes] : files) libtest::WriteFile(Installed() / name, bytes);
    }

    // Changes made through the table layer while a packet is applied: rows rewritten and deleted,
    // a table made, a file of a saved table gone and one added.
    void ChangeTables() {
        SetAttr(Installed(), L"Author", L"Second Author");
        SetAttr(Installed(), L"Update Version #", L"1");
        for (const fs::path& table : {Installed() / "tree", Update() / "viewdata"}) {
            auto open = libtest::OpenTable(table);
            ASSERT_TRUE(open);
            ASSERT_EQ(open->DeleteRec(1), 0);
            open->FlushFile();
        }
        libtest::MakePrefsTable(Installed() / "query1");
        CloseAllTablesFromPath(Installed().wstring());
        fs::remove(Installed() / "libentry.fpt");
        libtest::WriteFile(Installed() / "libentry.cdx", "an index file that was not there");
        ASSERT_NE(Tables(), before_);
    }

    std::map<std::string, std::string> before_;
};

TEST_F(BookSaveTest, RestoreGivesTheTablesBackByteForByte) {
    ASSERT_TRUE(before_.count("libentry.fpt") && !before_.count("libentry.cdx"));
    std::vector<std::wstring> saved, absent;
    ASSERT_TRUE(lxd::update::SaveBookTables(Installed().wstring(), L"1", L"T", SaveFolder(),
                                            {L"query1", L"attributes", L"Update/extra"}, saved, absent));
    std::set<std::wstring> expected;
    for (const auto& [name, bytes] : before_) {
        const fs::path file(name);
        if (file.extension() == ".dbf" && file.stem() != "viewdata" && file.stem() != "tree1")
            expected.insert(file.parent_path().empty() ? file.stem().wstring() : L"Update/" + file.stem().wstring());
    }
    expected.insert(L"Update/viewdata");
    EXPECT_TRUE(expected.count(L"tree") && expected.count(L"attributes") && expected.count(L"libentry"));
    EXPECT_EQ(std::set<std::wstring>(saved.begin(), saved.end()), expected);
    EXPECT_EQ(saved.size(), expected.size()) << "each table once";
    EXPECT_EQ(absent, (std::vector<std::wstring>{L"query1", L"Update/extra"}));
    EXPECT_EQ(Tables(), before_) << "saving changes nothing";

    ChangeTables();
    ASSERT_TRUE(lxd::update::RestoreBookTables(Installed().wstring(), SaveFolder(), saved, absent));
    EXPECT_EQ(Tables(), before_);
    // Repeated, it ends the same; the book's tables open as before.
    ASSERT_TRUE(lxd::update::RestoreBookTables(Installed().wstring(), SaveFolder(), saved, absent));
    EXPECT_EQ(Tables(), before_);
    std::wstring author;
    EXPECT_TRUE(Attributes(Installed())->GetString(L"Author", author));
    EXPECT_EQ(author, L"First Author");
    EXPECT_TRUE(lxd::update::SyncBookTables(Installed().wstring()));

    ASSERT_TRUE(lxd::update::DeleteSaveFolder(SaveFolder()));
    EXPECT_FALSE(fs::exists(SaveFolder()));
    EXPECT_EQ(Names(Update()), (std::set<std::string>{"viewdata.cdx", "viewdata.dbf", "viewdata.fpt"}));
}

TEST_F(BookSaveTest, RefusesUnsafeNamesAndMissingCopies) {
    std::vector<std::wstring> saved, absent;
    for (const wchar_t* name : {L"../tree", L"/tmp/tree", L"Update/../../x", L""})
        EXPECT_FALSE(lxd::update::SaveBookTables(Installed().wstring(), L"1", L"", SaveFolder(), {name}, saved, absent));
    EXPECT_FALSE(lxd::update::SaveBookTables(Installed().wstring(), L"01", L"", SaveFolder(), {}, saved, absent));
    EXPECT_FALSE(lxd::update::RestoreBookTables(Installed().wstring(), SaveFolder(), {L"../tree"}, {}));
    EXPECT_FALSE(lxd::update::RestoreBookTables(Installed().wstring(), SaveFolder(), {}, {L"../../library"}));
    // A table named as saved whose copy is not in the save folder is not back.
    ASSERT_TRUE(lxd::update::SaveBookTables(Installed().wstring(), L"1", L"", SaveFolder(), {}, saved, absent));
    EXPECT_FALSE(lxd::update::RestoreBookTables(Installed().wstring(), SaveFolder(), {L"nosuchtable"}, {}));
    EXPECT_EQ(Tables(), before_);
}

// A child restores and is killed after its k-th step, for every k; the restore repeated by the
// next run gives the tables back as they were.
TEST_F(BookSaveTest, RestoreKilledAtEachStepEndsTheSameWhenRepeated) {
    std::vector<std::wstring> saved, absent;
    ASSERT_TRUE(lxd::update::SaveBookTables(Installed().wstring(), L"1", L"T", SaveFolder(), {L"query1"}, saved,
                                            absent));
    ChangeTables();
    const auto changed = Tables();
    int killed = 0;
    for (std::int32_t step = 101;; ++step) {
        SCOPED_TRACE(step);
        SetTables(changed);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtRestoreStep = step;
            lxd::update::SetUpdateStepHook(KillAtRestoreStep);
            lxd::update::RestoreBookTables(Installed().wstring(), SaveFolder(), saved, absent);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 3);
            break; // past the last step
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++killed;
        ASSERT_TRUE(lxd::update::RestoreBookTables(Installed().wstring(), SaveFolder(), saved, absent));
        EXPECT_EQ(Tables(), before_);
    }
    EXPECT_GT(killed, 8) << "every file put back or deleted is a step";
}

} // namespace
