// The library's questions to the host and what a disk change makes it forget: the disk prompt and
// the disk-version flags of the opened books, the data-message dialog, the Internet test, the
// parked tables of the DVD and the titles of the disk-swap table.
#include <tuple>
#include <vector>

#include "LxdFactory.h"
#include "LxdBooksVector.h"
#include "LxdTableCodebase.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "lxu/codepage.h"

using namespace libtest;

namespace {

// What the host's disk prompt was last asked, and the answer it is to give. The two flags start as
// the opposite of what the first prompted call passes, so values that never arrived would show.
struct Prompt {
    bool answer = false;
    int calls = 0;
    std::wstring text;
    eCdErrType reason{};
    bool first = true, second = false;
    LxdBook* book = nullptr;
};

// The context is the Prompt itself, which must stay alive as long as the callback is set. Only the
// latest arguments are kept, while the calls add up.
bool AskForDisk(void* context, std::wstring& text, eCdErrType reason, bool first, bool second, LxdBook* book) {
    auto* prompt = static_cast<Prompt*>(context);
    ++prompt->calls;
    prompt->text = text;
    prompt->reason = reason;
    prompt->first = first;
    prompt->second = second;
    prompt->book = book;
    return prompt->answer;
}

using Messages = std::vector<std::pair<bool, int>>;

void ShowMessage(void* context, bool show, eDataMsg message) {
    static_cast<Messages*>(context)->emplace_back(show, static_cast<int>(message));
}

// Reads the flag through the pointer at the moment of the question, so the variable given as
// context must outlive its use.
bool Connected(void* context) { return *static_cast<bool*>(context); }

// Files the registry of open tables keeps parked under the folder.
int ParkedUnder(const fs::path& folder) {
    // Without a registry of this kind nothing can be counted, and the answer is 0.
    auto* registry = dynamic_cast<LxdTableManager*>(GetTableManager());
    if (!registry) return 0;
    // The closing slash keeps a sibling out: "data/" does not match "data2/preferences", while
    // "data" alone would. The prefix is lowered because it is compared as it stands with the
    // registry's paths.
    const std::wstring prefix = WstrToLower(folder.wstring() + L"/");
    int n = 0;
    for (short i = 0; i < registry->GetCount(); ++i) {
        const std::wstring* path = registry->GetSlotPath(i);
        // A slot may have no path; it is skipped.
        if (path && path->compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}

// Opens the table shared and lets it go, which parks it.
void Park(const fs::path& table) {
    // Making the table may leave it open in the registry, so everything under that path is closed
    // first. The parked entry then comes from the shared open below, when its object is destroyed
    // at the end of the function.
    MakePrefsTable(table);
    CloseAllTablesFromPath(table.wstring());
    std::unique_ptr<LxdTable> shared(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, shared->InitFile(table.wstring(), false, false, false, true));
}

class HostCallbacks : public BookTest {
protected:
    // Two books in the list, each with a product disk copy of the same version.
    void OpenBooksWithDiskCopies() {
        // Book 1 gets folder B1 and ISBN 111, book 2 gets B2 and 211. The hard-disk copy and the
        // disk copy carry the same version, which makes the first check come out equal.
        for (DWORD id : {1u, 2u}) {
            const std::wstring folder = L"B" + std::to_wstring(id);
            AddBook({id, folder, std::to_wstring(id) + L"11"});
            SetAttr(BookFolder(folder), L"Book Version #", L"1.0");
            const fs::path disk = DvdFolder() / "Books" / folder;
            MakePrefsTable(disk / "attributes");
            SetAttr(disk, L"Book Version #", L"1.0");
            SetAttr(disk, L"Update Version #", L"0");
        }
        // The list is made last, when the rows and the attributes of both books are in place.
        ASSERT_TRUE(library_->CreateBookList());
    }
    // Asks each book in list order through the list's own cursor, so the results line up with
    // books 1 and 2.
    std::vector<eCompareResult> DiskChecks() {
        std::vector<eCompareResult> results;
        LxdBooksVector* books = library_->GetBooksList();
        for (LxdBook* book = books->GetFirst(); book; book = books->GetNext())
            results.push_back(book->VersionOnCD_IsCorrect());
        return results;
    }
};

// Follows one remembered disk check through three prompts: no callback, a refusal and an
// acceptance. Only the acceptance makes the books look at the disk again.
TEST_F(HostCallbacks, AChangedDiskMakesEveryBookCheckTheDiskAgain) {
    OpenBooksWithDiskCopies();
    const std::vector<eCompareResult> right(2, LXD_CMP_EQUAL), unreadable(2, LXD_CMP_NOT_COMPARABLE);
    ASSERT_EQ(right, DiskChecks());
    // The disk goes; the books still trust what they found.
    CloseAllTablesFromPath(DvdFolder().wstring());
    // With the copies gone, a book that looked again could no longer answer equal. An equal result
    // from here on therefore shows a remembered check.
    fs::remove_all(DvdFolder() / "Books");
    ASSERT_EQ(right, DiskChecks());

    // With no callback set the answer is false, and the books forget nothing.
    std::wstring name = L"Disk 2";
    EXPECT_FALSE(library_->DisplaySwapCDMsg(name, LXD_CD_ERR_CDRW, false, true, nullptr)) << "no prompt";

    Prompt prompt;
    library_->SetSwapCD_Callback(AskForDisk, &prompt);
    LxdBook* first = library_->GetBooksList()->GetItem(1);
    EXPECT_FALSE(library_->DisplaySwapCDMsg(name, LXD_CD_ERR_CDRW, false, true, first));
    EXPECT_EQ(1, prompt.calls);
    EXPECT_EQ(L"Disk 2", prompt.text);
    EXPECT_EQ(LXD_CD_ERR_CDRW, prompt.reason);
    EXPECT_FALSE(prompt.first);
    EXPECT_TRUE(prompt.second);
    EXPECT_EQ(first, prompt.book);
    // A refused prompt reached the host with all its arguments but left the remembered checks
    // alone.
    EXPECT_EQ(right, DiskChecks()) << "the user kept the disk";

    prompt.answer = true;
    EXPECT_TRUE(library_->DisplaySwapCDMsg(name, LXD_CD_ERR_BOOK_DISK, false, false, nullptr));
    EXPECT_EQ(2, prompt.calls);
    // The accepted prompt names no book, yet both books check again and now find nothing to
    // compare with.
    EXPECT_EQ(unreadable, DiskChecks());
}

TEST_F(HostCallbacks, MessagesAndTheInternetTestGoToTheHostWithItsContext) {
    // Nothing set: nothing shown, no connection.
    library_->DisplayMessageDlg(LXD_MSG_OUT_OF_RANGE);
    library_->ClearMessageDlg();
    EXPECT_FALSE(library_->IsThereInternetConnection());

    Messages shown;
    library_->SetDataMsgCallback(ShowMessage, &shown);
    library_->DisplayMessageDlg(LXD_MSG_OUT_OF_RANGE);
    library_->ClearMessageDlg();
    // Clearing arrives at the same callback as a hide with message number 0, after the show with
    // number 4.
    EXPECT_EQ((Messages{{true, 4}, {false, 0}}), shown);

    for (bool online : {true, false}) {
        // The callback is set anew for each value, since the context points at the loop's own
        // variable.
        library_->SetInetConnCallback(Connected, &online);
        EXPECT_EQ(online, library_->IsThereInternetConnection());
    }

    EXPECT_FALSE(library_->GetFullTextInstallDiskSwap());
    library_->SetFullTextInstallDiskSwap(true);
    EXPECT_TRUE(library_->GetFullTextInstallDiskSwap());
}

// Parks two tables below the DVD folder, one in a folder beside it and one in the data folder,
// then swaps the disk. Only the first two may go.
TEST_F(HostCallbacks, ASwappedDiskClosesTheParkedTablesOfTheDvdAndNoOthers) {
    const fs::path sibling = Root() / "dvd" / "Data2";
    Park(DvdFolder() / "Books" / "B1" / "attributes");
    Park(DvdFolder() / "preferences");
    Park(sibling / "preferences");
    Park(DataFolder() / "kept");
    ASSERT_EQ(2, ParkedUnder(DvdFolder()));
    ASSERT_EQ(1, ParkedUnder(sibling));
    // The library may have parked tables of its own here, so the count is taken before the swap
    // and compared afterwards instead of being fixed at 1.
    const int here = ParkedUnder(DataFolder());
    ASSERT_GE(here, 1);

    library_->OnCDSwap();
    EXPECT_EQ(0, ParkedUnder(DvdFolder()));
    EXPECT_EQ(1, ParkedUnder(sibling));
    EXPECT_EQ(here, ParkedUnder(DataFolder()));
}

TEST_F(HostCallbacks, TheSwapTableGivesTheTitleOfAnIsbn) {
    MakeSwapTable(DataFolder() / "swap", {{L"0-111", L"Atlas of the Sea"}, {L"0-222", L"Maps"}});
    EXPECT_EQ(L"Atlas of the Sea", library_->GetCDBookTitle(L"0-111"));
    EXPECT_EQ(L"Maps", library_->GetCDBookTitle(L"0-222"));
    // An ISBN without a row gives the empty title, not an error.
    EXPECT_EQ(L"", library_->GetCDBookTitle(L"0-999"));
}

TEST_F(HostCallbacks, WithoutAReadableSwapTableThereIsNoTitle) {
    EXPECT_EQ(L"", library_->GetCDBookTitle(L"0-111"));
    // A file that is no table: the open fails, and the failure is the empty title.
    WriteFile(DataFolder() / "swap.dbf", "not a table");
    std::wstring everything;
    // The lookup above ran while there was no swap table. The remembered locations are cleared so
    // that the next lookup searches again and meets the unreadable file.
    library_->ClearPathFromLocationsArray(everything);
    EXPECT_EQ(L"", library_->GetCDBookTitle(L"0-111"));
}

} // namespace
