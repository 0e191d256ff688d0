// The swap plan over real folders and tables: two product disk images with their books, the
// disk table built on the first, and a reader's hard disk with its "library" table and book
// folders, planned, re-planned and chosen for.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdLibraryTable.h"
#include "LxdPreferences.h"
#include "LxdSwap.h"
#include "LxdSwapDO.h"
#include "LxdTable.h"
#include "lib_entry_fixture.h"
#include "library_fixture.h"
#include "lxu/exception.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMiB = 1024 * 1024;
constexpr std::uintmax_t kGiB = 1024 * kMiB;

struct Message {
    int code;
    std::wstring first, second;
    bool operator==(const Message&) const = default;
};

void PrintTo(const Message& m, std::ostream* out) {
    *out << m.code << " " << testing::PrintToString(m.first) << " " << testing::PrintToString(m.second);
}

void Record(void* context, eLQMessage code, std::wstring* first, std::wstring* second, std::wstring*, bool) {
    static_cast<std::vector<Message>*>(context)->push_back(
        {static_cast<int>(code), first ? *first : L"<null>", second ? *second : L"<null>"});
}

// A book folder: its "libentry" and "attributes", and files of the given sizes (sparse, so that
// sizes of gigabytes cost nothing).
struct Book {
    std::string folder;
    std::wstring isbn, title;
    int updateVersion = 1, originalVersion = 0;
    std::uintmax_t content = 1000, media = 0;
    bool viewdata = false;
};

void Sparse(const fs::path& file, std::uintmax_t size) {
    fs::create_directories(file.parent_path());
    libtest::WriteFile(file, "");
    fs::resize_file(file, size);
}

void MakeBook(const fs::path& books, const Book& book) {
    const fs::path folder = books / book.folder;
    fs::create_directories(folder);
    libtest::MakeLibEntry(folder, book.title, L"T", book.isbn);
    libtest::MakePrefsTable(folder / "attributes");
    LxdPreferences attributes;
    ASSERT_TRUE(attributes.Init((folder / "attributes").wstring()));
    ASSERT_TRUE(attributes.SetString(L"Update Version #", std::to_wstring(book.updateVersion)));
    ASSERT_TRUE(attributes.SetString(L"Original Version #", std::to_wstring(book.originalVersion)));
    Sparse(folder / "content.bin", book.content);
    if (book.media) Sparse(folder / "data0001" / "00000001.jpg", book.media);
    if (book.viewdata) libtest::MakePrefsTable(folder / "viewdata");
}

std::uintmax_t TreeSize(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

// One row as the plan shows it.
struct Row {
    std::wstring title, isbn, disk;
    int diskNumber, status, action;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* out) {
    *out << testing::PrintToString(r.title) << " " << testing::PrintToString(r.isbn) << " "
         << testing::PrintToString(r.disk) << " #" << r.diskNumber << " status " << r.status << " action " << r.action;
}

class SwapPlanTest : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        libtest::WriteFile(Cd1() / "Setup" / "Product.ini",
                           "[ProductInformation]\r\nDisk_Name=Atlas 1\r\nNo_of_disks=2\r\n");
        libtest::WriteFile(Cd2() / "Setup" / "Product.ini", "[ProductInformation]\r\nPublisher=Maps\r\n");
        for (const Book& book : Cd1Books()) MakeBook(Books(Cd1()), book);
        for (const Book& book : Cd2Books()) MakeBook(Books(Cd2()), book);
        swap_.SetMsgCallback(&Record, &messages_);
    }

    fs::path Cd1() const { return Root() / "cd1"; }
    fs::path Cd2() const { return Root() / "cd2"; }
    fs::path Hd() const { return Root() / "hd"; }
    static fs::path Books(const fs::path& root) { return root / "Data" / "Books"; }

    static std::vector<Book> Cd1Books() {
        return {
            {"0005", L"0005", L"Deserts", 5},
            {"0006", L"0006", L"Forests", 1},
            {"0123", L"0123", L"Mountains", 3, 1, 2000, 300, true},
            {"isbn-b", L"ISBN-B", L"beaches", 2},
            {"wrong", L"0999", L"Misplaced", 1},
        };
    }
    // "01" comes after "0123" is in the table; a book whose planning size leaves its 20 MiB of
    // media on the disk, and one too large for a full install.
    static std::vector<Book> Cd2Books() {
        return {
            {"01", L"01", L"Coasts", 1},
            {"0777", L"0777", L"Glaciers", 1, 0, 35 * kMiB, 20 * kMiB},
            {"0888", L"0888", L"Huge Atlas", 1, 0, 45 * kMiB},
        };
    }

    // The image of the whole set on the first disk.
    void Publish(bool secondDisk = true) {
        ASSERT_TRUE(swap_.CreateSwapTableOnImage(Cd1().wstring()));
        swap_.AddToSwapTableOnImage(Cd1().wstring(), 1);
        if (secondDisk) swap_.AddToSwapTableOnImage(Cd2().wstring(), 300);
        messages_.clear();
    }

    // The reader's library: these books installed, each folder with the given versions and, for
    // a full install, its viewdata table.
    void Install(const std::vector<Book>& books) {
        const fs::path library = Hd() / "Data" / "library";
        if (!fs::exists(library.string() + ".dbf")) {
            fs::create_directories(library.parent_path());
            LxdLibraryTable table;
            table.Init(library.wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        auto table = libtest::OpenTable(library);
        ASSERT_TRUE(table);
        std::uint32_t id = table->NumRecs();
        for (const Book& book : books) {
            libtest::AppendLibraryRow(*table, {++id, book.title, book.isbn, L"T", book.isbn});
            Book folder = book;
            folder.folder = std::string(book.isbn.begin(), book.isbn.end());
            MakeBook(Books(Hd()), folder);
        }
    }

    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (WORD i = 0;; ++i) {
            std::unique_ptr<LxdSwapDO> row(swap_.GetBook(i));
            if (!row) break;
            EXPECT_EQ(i + 1u, row->GetRowNumber());
            rows.push_back({row->GetName(0), row->GetISBN(), row->GetDiskName(), row->GetDiskNumber(),
                            row->GetInstallStatus(), row->GetInstallAction()});
        }
        return rows;
    }

    // Every row of the hard disk's table in record order.
    std::vector<LxdSwapDO> TableRows(const fs::path& root) {
        std::vector<LxdSwapDO> rows;
        // Shared, as the plan's own row supplier holds the table open.
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        if (table->InitFile((root / "Data" / "swap").wstring(), false, true, false, true) != 0) {
            ADD_FAILURE() << "swap table of " << root;
            return rows;
        }
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            rows.emplace_back();
            rows.back().LoadData(table.get());
        }
        return rows;
    }

    LxdSwap swap_;
    std::vector<Message> messages_;
};

TEST_F(SwapPlanTest, TheDiskTableListsEveryBookOfTheSetOnce) {
    ASSERT_TRUE(swap_.CreateSwapTableOnImage(Cd1().wstring()));
    EXPECT_EQ(4, swap_.AddToSwapTableOnImage(Cd1().wstring(), 1));
    EXPECT_EQ(3, swap_.AddToSwapTableOnImage(Cd2().wstring(), 300));
    const std::vector<Message> added = {
        {160, L"Deserts", L"0005"}, {160, L"Forests", L"0006"}, {160, L"Mountains", L"0123"},
        {160, L"beaches", L"ISBN-B"}, {162, L"WRONG", L"0999"},
        {163, L"<null>", L"<null>"}, {160, L"Coasts", L"01"}, {160, L"Glaciers", L"0777"},
        {160, L"Huge Atlas", L"0888"},
    };
    EXPECT_EQ(added, messages_);
    messages_.clear();
    EXPECT_EQ(0, swap_.AddToSwapTableOnImage(Cd1().wstring(), 1));
    const std::vector<Message> again = {{164, L"Deserts", L"0005"}, {164, L"Forests", L"0006"},
                                        {164, L"Mountains", L"0123"}, {164, L"beaches", L"ISBN-B"},
                                        {162, L"WRONG", L"0999"}};
    EXPECT_EQ(again, messages_);
    EXPECT_EQ(2, swap_.GetNumberOfDisks(Cd1().wstring()));
    EXPECT_EQ(1, swap_.GetNumberOfDisks(Cd2().wstring()));

    struct Expected {
        const wchar_t* isbn;
        const wchar_t* disk;
        int diskNumber, version;
    } expected[] = {{L"0005", L"Atlas 1", 1, 5}, {L"0006", L"Atlas 1", 1, 1}, {L"0123", L"Atlas 1", 1, 3},
                    {L"ISBN-B", L"Atlas 1", 1, 2}, {L"01", L"", 44, 1},        {L"0777", L"", 44, 1},
                    {L"0888", L"", 44, 1}};
    const std::vector<LxdSwapDO> rows = TableRows(Cd1());
    ASSERT_EQ(std::size(expected), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(expected[i].isbn, rows[i].GetISBN());
        EXPECT_EQ(expected[i].disk, rows[i].GetDiskName()) << expected[i].isbn;
        EXPECT_EQ(expected[i].diskNumber, rows[i].GetDiskNumber()) << expected[i].isbn;
        EXPECT_EQ(expected[i].version, rows[i].GetVersion()) << expected[i].isbn;
        EXPECT_EQ(LXD_INSTALL_NONE, rows[i].GetInstallStatus());
    }
    // Sizes of "0123": the whole tree but the other platform's folders; compact without the
    // viewdata table, the media folders and the external files.
    const fs::path mountains = Books(Cd1()) / "0123";
    EXPECT_EQ(L"0123", rows[2].GetISBN());
    DWORD compact = 0, full = 0;
    rows[2].GetSizes(compact, full);
    std::uintmax_t viewdata = 0;
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        if (fs::exists(mountains / (std::string("viewdata") + ext)))
            viewdata += fs::file_size(mountains / (std::string("viewdata") + ext));
    EXPECT_EQ(TreeSize(mountains), full);
    EXPECT_EQ(viewdata, rows[2].GetSizeOfViewData());
    EXPECT_EQ(full - viewdata - 300, compact);
}

TEST_F(SwapPlanTest, SizesLeaveOutOtherPlatformsAndNeverWrap) {
    const fs::path book = Books(Cd1()) / "0123";
    Sparse(book / "MAC QUERY" / "q.dbf", 1000);
    Sparse(book / "mac fonts" / "f.ttf", 700);
    Sparse(book / "ExternalFiles" / "x.pdf", 500);
    Sparse(book / "data0002-U3" / "00000002.jpg", 4000);
    Sparse(book / "database" / "keep.bin", 90); // not a numbered media folder
    ASSERT_TRUE(swap_.CreateSwapTableOnImage(Cd1().wstring()));
    swap_.AddToSwapTableOnImage(Cd1().wstring(), 1);
    std::vector<LxdSwapDO> rows = TableRows(Cd1());
    ASSERT_EQ(4u, rows.size());
    DWORD compact = 0, full = 0;
    rows[2].GetSizes(compact, full);
    EXPECT_EQ(TreeSize(book) - 1700, full);
    EXPECT_EQ(full - rows[2].GetSizeOfViewData() - 300 - 4000 - 500, compact);

    // Media past 4 GiB hold the sizes at their largest; the compact size is then 0, not a
    // difference that wrapped.
    Sparse(Books(Cd1()) / "0005" / "data0001" / "big.mpg", 5 * kGiB);
    Sparse(Books(Cd1()) / "0005" / "ExternalFiles" / "big.pdf", kGiB);
    ASSERT_TRUE(swap_.CreateSwapTableOnImage(Cd1().wstring()));
    swap_.AddToSwapTableOnImage(Cd1().wstring(), 1);
    rows = TableRows(Cd1());
    ASSERT_EQ(L"0005", rows[0].GetISBN());
    rows[0].GetSizes(compact, full);
    EXPECT_EQ(0xFFFFFFFFu, full);
    EXPECT_EQ(0u, compact);
}

TEST_F(SwapPlanTest, PublishingProblemsAreReported) {
    // No books folder at all, then one without subfolders.
    ASSERT_TRUE(swap_.CreateSwapTableOnImage(Cd1().wstring()));
    EXPECT_EQ(0xFFFF, swap_.AddToSwapTableOnImage((Root() / "nodisk").wstring(), 2));
    fs::create_directories(Books(Root() / "empty"));
    messages_.clear();
    EXPECT_EQ(0, swap_.AddToSwapTableOnImage((Root() / "empty").wstring(), 2));
    const std::wstring swapPath = (Cd1() / "Data" / "swap").wstring();
    EXPECT_EQ((std::vector<Message>{{163, L"<null>", L"<null>"}, {159, swapPath, L"<null>"}}), messages_);
    // An image where no table can be made.
    libtest::WriteFile(Root() / "file", "x");
    messages_.clear();
    EXPECT_FALSE(swap_.CreateSwapTableOnImage((Root() / "file").wstring()));
    EXPECT_EQ((std::vector<Message>{{31, L"", L"<null>"}}), messages_);
    // A folder without "libentry" is a table that cannot be opened.
    ASSERT_TRUE(swap_.CreateSwapTableOnImage(Cd1().wstring()));
    fs::create_directories(Books(Cd2()) / "0000");
    try {
        swap_.AddToSwapTableOnImage(Cd2().wstring(), 2);
        ADD_FAILURE() << "no exception";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED, e.GetType());
    }
}

TEST_F(SwapPlanTest, ThePlanFollowsWhatTheHardDiskHolds) {
    Publish();
    Install({});
    swap_.SetDirs(Cd1().wstring(), Hd().wstring());
    // A hard disk without a plan: every book of the set is not installed; small books are
    // recommended in full, "0777" too since its media stay on the disk, "0888" compact.
    ASSERT_TRUE(swap_.UpdateSwapOnHD());
    EXPECT_EQ((std::vector<Row>{{L"beaches", L"ISBN-B", L"Atlas 1", 1, 7, 2},
                                {L"Coasts", L"01", L"", 44, 7, 2},
                                {L"Deserts", L"0005", L"Atlas 1", 1, 7, 2},
                                {L"Forests", L"0006", L"Atlas 1", 1, 7, 2},
                                {L"Glaciers", L"0777", L"", 44, 7, 2},
                                {L"Huge Atlas", L"0888", L"", 44, 7, 3},
                                {L"Mountains", L"0123", L"Atlas 1", 1, 7, 2}}),
              Rows());

    // The reader installs four books: "0123" in full and up to date, "ISBN-B" compact and up to
    // date, "0005" one version behind the disk, "0006" compact with a disk older than its
    // original version. "01" is no book of the library, although "0123" is.
    Install({{"", L"0123", L"Mountains", 3, 1, 10, 0, true},
             {"", L"ISBN-B", L"beaches", 2, 0},
             {"", L"0005", L"Deserts", 4, 0, 10, 0, true},
             {"", L"0006", L"Forests", 2, 2}});
    ASSERT_TRUE(swap_.UpdateSwapOnHD());
    const std::vector<Row> planned = {{L"beaches", L"ISBN-B", L"Atlas 1", 1, 4, 6},
                                      {L"Coasts", L"01", L"", 44, 7, 2},
                                      {L"Deserts", L"0005", L"Atlas 1", 1, 3, 2},
                                      {L"Forests", L"0006", L"Atlas 1", 1, 5, 1},
                                      {L"Glaciers", L"0777", L"", 44, 7, 2},
                                      {L"Huge Atlas", L"0888", L"", 44, 7, 3},
                                      {L"Mountains", L"0123", L"Atlas 1", 1, 1, 1}};
    EXPECT_EQ(planned, Rows());
    EXPECT_EQ(7, swap_.GetNumberOfBooks());

    std::unique_ptr<LxdSwapDO> mountains(swap_.GetBook(6)), coasts(swap_.GetBook(1));
    ASSERT_TRUE(mountains && coasts);
    std::unique_ptr<LxdBookDO> record(swap_.GetHDBookDOForSwapDO(mountains.get()));
    ASSERT_TRUE(record);
    EXPECT_EQ(L"0123", record->GetISBN());
    EXPECT_FALSE(std::unique_ptr<LxdBookDO>(swap_.GetHDBookDOForSwapDO(coasts.get())));

    // The host changes one row and reads it back.
    coasts->SetInstallAction(LXD_CHANGE_INSTALL_COMPACT);
    EXPECT_TRUE(swap_.SaveBook(coasts.get(), 1));
    EXPECT_EQ(LXD_CHANGE_INSTALL_COMPACT, std::unique_ptr<LxdSwapDO>(swap_.GetBook(1))->GetInstallAction());
    EXPECT_FALSE(swap_.SaveBook(coasts.get(), 7));
    EXPECT_FALSE(std::unique_ptr<LxdSwapDO>(swap_.GetBook(7)));
}

TEST_F(SwapPlanTest, BooksGoneFromTheDiskDropOutOfThePlan) {
    Publish();
    Install({{"", L"0123", L"Mountains", 3, 1, 10, 0, true}, {"", L"ISBN-B", L"beaches", 2, 0}});
    swap_.SetDirs(Cd1().wstring(), Hd().wstring());
    ASSERT_TRUE(swap_.UpdateSwapOnHD());
    ASSERT_TRUE(swap_.UpdateSwapOnHD());
    std::unique_ptr<LxdSwapDO> glaciers(swap_.GetBook(4));
    ASSERT_TRUE(glaciers);
    DWORD compact = 0, full = 0;
    glaciers->GetSizes(compact, full);

    // A new set without the second disk.
    Publish(false);
    ASSERT_TRUE(swap_.UpdateSwapOnHD());
    EXPECT_EQ((std::vector<Row>{{L"beaches", L"ISBN-B", L"Atlas 1", 1, 4, 6},
                                {L"Deserts", L"0005", L"Atlas 1", 1, 7, 2},
                                {L"Forests", L"0006", L"Atlas 1", 1, 7, 2},
                                {L"Mountains", L"0123", L"Atlas 1", 1, 1, 1}}),
              Rows());
    EXPECT_EQ(7, swap_.GetNumberOfBooks());
    std::vector<LxdSwapDO> rows = TableRows(Hd());
    ASSERT_EQ(7u, rows.size());
    std::uint64_t fullOfDisk = 0, compactOfDisk = 0;
    for (const LxdSwapDO& row : rows) {
        if (row.GetDiskNumber() != 0) {
            DWORD c = 0, f = 0;
            row.GetSizes(c, f);
            fullOfDisk += f;
            compactOfDisk += c;
            continue;
        }
        EXPECT_EQ(0u, row.GetRowNumber()) << row.GetISBN();
        EXPECT_EQ(LXD_INSTALL_NONE, row.GetInstallStatus()) << row.GetISBN();
        EXPECT_EQ(LXD_CHANGE_NONE, row.GetInstallAction()) << row.GetISBN();
        if (row.GetISBN() == L"0777") {
            EXPECT_EQ(L"Glaciers", const_cast<LxdSwapDO&>(row).GetName(0));
            DWORD c = 0, f = 0;
            row.GetSizes(c, f);
            EXPECT_EQ(compact, c);
            EXPECT_EQ(full, f);
        }
    }

    // Totals count the books of the disk alone.
    EXPECT_EQ(0, swap_.GetTotalNewSize(LXD_ALL_UNCHANGED));
    EXPECT_EQ(static_cast<std::int32_t>(fullOfDisk), swap_.GetTotalNewSize(LXD_ALL_FULL));
    EXPECT_EQ(static_cast<std::int32_t>(compactOfDisk), swap_.GetTotalNewSize(LXD_ALL_COMPACT));
    const auto sizeOf = [&](int index, eBookInstallStatus status) {
        std::unique_ptr<LxdSwapDO> row(swap_.GetBook(static_cast<WORD>(index)));
        return static_cast<std::int32_t>(row->GetSize(status));
    };
    // As planned: beaches goes full (6), Deserts and Forests full (2), Mountains stays full.
    const std::int32_t planned = sizeOf(0, LXD_INSTALL_FULL) + sizeOf(1, LXD_INSTALL_FULL) +
                                 sizeOf(2, LXD_INSTALL_FULL) + sizeOf(3, LXD_INSTALL_FULL);
    EXPECT_EQ(planned, swap_.GetTotalNewSize(LXD_ALL_AS_PLANNED));
    EXPECT_EQ(planned, swap_.GetTotalNewSize(LXD_ALL_RECOMMENDED));
    EXPECT_EQ(0, swap_.GetTotalNewSize(static_cast<eAllBooksInstallOption>(9)));

    // A choice for every book leaves the gone ones alone; other options change nothing.
    ASSERT_TRUE(swap_.SetAllBooks(LXD_ALL_COMPACT));
    for (int bad : {1, 0, 6, -2}) EXPECT_FALSE(swap_.SetAllBooks(static_cast<eAllBooksInstallOption>(bad))) << bad;
    for (const LxdSwapDO& row : TableRows(Hd()))
        EXPECT_EQ(row.GetDiskNumber() ? LXD_CHANGE_INSTALL_COMPACT : LXD_CHANGE_NONE, row.GetInstallAction())
            << row.GetISBN();
    ASSERT_TRUE(swap_.SetAllBooks(LXD_ALL_RECOMMENDED));
    const int recommended[] = {2, 2, 2, 1}; // wishes, stored as they are
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recommended[i], std::unique_ptr<LxdSwapDO>(swap_.GetBook(static_cast<WORD>(i)))->GetInstallAction());
    ASSERT_TRUE(swap_.SetAllBooks(LXD_ALL_UNCHANGED));
    EXPECT_EQ(LXD_CHANGE_KEEP, std::unique_ptr<LxdSwapDO>(swap_.GetBook(0))->GetInstallAction());
}

// Before a plan exists there is nothing to read, total or choose; the rows appear with the plan.
TEST_F(SwapPlanTest, NothingIsPlannedBeforeTheFirstUpdate) {
    swap_.SetDirs(Cd1().wstring(), Hd().wstring());
    EXPECT_EQ(Cd1().wstring(), swap_.GetCDDir());
    EXPECT_EQ(Hd().wstring(), swap_.GetHDDir());
    EXPECT_EQ(0, swap_.GetNumberOfBooks());
    EXPECT_FALSE(std::unique_ptr<LxdSwapDO>(swap_.GetBook(0)));
    LxdSwapDO row;
    EXPECT_FALSE(swap_.SaveBook(&row, 0));
    EXPECT_EQ(0, swap_.GetTotalNewSize64(LXD_ALL_FULL));
    EXPECT_FALSE(swap_.SetAllBooks(LXD_ALL_FULL));
    EXPECT_EQ(LXD_CHANGE_KEEP, swap_.ComputeRecommendedOption(nullptr));
    Publish();
    Install({});
    ASSERT_TRUE(swap_.UpdateSwapOnHD());
    EXPECT_EQ(7, swap_.GetNumberOfBooks());
    EXPECT_TRUE(std::unique_ptr<LxdSwapDO>(swap_.GetBook(6)));
}

// Three books of a gigabyte each: the 32-bit total stops at its largest, the 64-bit one is whole.
TEST_F(SwapPlanTest, TotalsPastTwoGigabytes) {
    fs::remove_all(Books(Cd1()));
    for (const char* isbn : {"G1", "G2", "G3"}) {
        const std::wstring wide(isbn, isbn + 2);
        MakeBook(Books(Cd1()), {isbn, wide, L"Giant " + wide, 1, 0, kGiB});
    }
    ASSERT_TRUE(swap_.CreateSwapTableOnImage(Cd1().wstring()));
    ASSERT_EQ(3, swap_.AddToSwapTableOnImage(Cd1().wstring(), 1));
    Install({});
    swap_.SetDirs(Cd1().wstring(), Hd().wstring());
    ASSERT_TRUE(swap_.UpdateSwapOnHD());
    std::int64_t full = 0;
    for (const LxdSwapDO& row : TableRows(Hd())) {
        DWORD c = 0, f = 0;
        row.GetSizes(c, f);
        EXPECT_GT(f, kGiB);
        full += f;
    }
    EXPECT_EQ(INT32_MAX, swap_.GetTotalNewSize(LXD_ALL_FULL));
    EXPECT_EQ(full, swap_.GetTotalNewSize64(LXD_ALL_FULL));
    EXPECT_GT(swap_.GetTotalNewSize64(LXD_ALL_FULL), static_cast<std::int64_t>(3 * kGiB));
    // Not installed and large: compact, the same sizes here.
    EXPECT_EQ(INT32_MAX, swap_.GetTotalNewSize(LXD_ALL_AS_PLANNED));
}

} // namespace
