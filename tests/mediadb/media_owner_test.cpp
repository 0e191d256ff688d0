// The library's media database: the media table opened through the library's paths (the hard
// disk's, else the product disk's), tried again while it is missing, closed with the disk's
// tables, and reopened after a disk change where the library finds it then.
#include <gtest/gtest.h>

#include <memory>

#include "book_fixture.h"
#include "LxdFactory.h"
#include "LxdMediaDB.h"
#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "lxu/codepage.h"
#include "lxu/process.h"
#include "media_records.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace libtest;

// Files the registry of open tables keeps parked whose paths begin with `path`.
int ParkedUnder(const fs::path& path) {
    auto* registry = dynamic_cast<LxdTableManager*>(GetTableManager());
    if (!registry) return 0;
    const std::wstring prefix = WstrToLower(path.wstring());
    int n = 0;
    for (short i = 0; i < registry->GetCount(); ++i) {
        const std::wstring* slot = registry->GetSlotPath(i);
        if (slot && slot->compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}

// Whether the table holds a record of the id.
bool Holds(LxdTable* table, DWORD id) {
    return table && table->IsTableOpen() &&
           table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0;
}

class MediaOwnerTest : public BookTest {
protected:
    fs::path HardDiskTable() { return MediaPath(LXD_DRIVE_HARD_DISK); }
    fs::path DiskTable() { return MediaPath(LXD_DRIVE_DVD); }
    fs::path MediaPath(eDriveType drive) {
        std::wstring path;
        EXPECT_TRUE(library_->GetPath(path, LXD_FT_MEDIA, drive, true));
        return path;
    }
    // The disk's media table replaced by one holding `id` (the old files gone first, as when
    // another disk is put in).
    void PutDiskIn(DWORD id) {
        RemoveDisk();
        mdbtest::WriteMediaTable(DiskTable(), {{id}});
    }
    void RemoveDisk() {
        for (const char* extension : {".dbf", ".cdx", ".fpt"})
            fs::remove(DiskTable().string() + extension);
    }
    // Opens the table shared and lets it go, which parks it.
    void Park(const fs::path& table) {
        std::unique_ptr<LxdTable> shared(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(0, shared->InitFile(table.wstring(), false, false, false, true));
    }
};

TEST_F(MediaOwnerTest, AMissingTableIsTriedAgainUntilItIsThere) {
    LxdMediaDB alone;
    EXPECT_FALSE(alone.Init(nullptr));
    EXPECT_EQ(nullptr, alone.GetMediaDBTable());

    LxdMediaDB media;
    EXPECT_TRUE(media.Init(library_.get())) << "no media table anywhere";
    EXPECT_EQ(nullptr, media.GetMediaDBTable());
    EXPECT_EQ(nullptr, media.GetMediaDBTable());
    PutDiskIn(42);
    EXPECT_TRUE(Holds(media.GetMediaDBTable(), 42)) << "the disk's table, once it is there";
    EXPECT_EQ(media.GetMediaDBTable(), media.GetMediaDBTable()) << "kept open";

    std::unique_ptr<LxdTable> own(media.GetTable(LXD_FT_MEDIA));
    EXPECT_TRUE(Holds(own.get(), 42));
    EXPECT_NE(media.GetMediaDBTable(), own.get()) << "GetTable makes a new object for its caller";
    EXPECT_EQ(nullptr, std::unique_ptr<LxdTable>(media.GetTable(LXD_FT_BOOKCASE)).get()) << "no bookcase yet";
}

// A file that is no table at all makes the table layer raise its "cannot be opened" exception;
// for the media database that is only a table it does not have.
TEST_F(MediaOwnerTest, ATableThatCannotBeOpenedIsNoTable) {
    WriteFile(HardDiskTable().string() + ".dbf", "not a table");
    LxdMediaDB media;
    bool started = false;
    EXPECT_NO_THROW(started = media.Init(library_.get()));
    EXPECT_TRUE(started);
    EXPECT_NO_THROW(EXPECT_EQ(nullptr, media.GetMediaDBTable()));
}

TEST_F(MediaOwnerTest, TheLibrarysStartUpOpensItFromTheCasesModeOn) {
    mdbtest::WriteMediaTable(HardDiskTable(), {{42}});
    EXPECT_EQ(nullptr, library_->GetMediaDB()) << "mode 3 stops before the media database";
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    const fs::path dvd = DvdFolder();
    bool started = false;
    library_ = Start(LXD_INIT_CASES, &started, &dvd);
    ASSERT_TRUE(started);
    ASSERT_NE(nullptr, library_->GetMediaDB());
    EXPECT_EQ(library_.get(), library_->GetMediaDB()->GetLibrary());
    EXPECT_TRUE(Holds(library_->GetMediaDB()->GetMediaDBTable(), 42));
}

TEST_F(MediaOwnerTest, ClosingTakesTheDisksTablesAlongOnlyWhenThereIsATable) {
    LxdMediaDB without;
    ASSERT_TRUE(without.Init(library_.get()));
    PutDiskIn(7);
    Park(DiskTable());
    ASSERT_EQ(1, ParkedUnder(DiskTable()));
    without.CloseMediaDBTable();
    EXPECT_EQ(1, ParkedUnder(DiskTable())) << "without a table nothing is closed";
    RemoveDisk();

    // With a table on the hard disk: the disk's parked table goes too, although the disk's
    // media table is not there any more.
    mdbtest::WriteMediaTable(HardDiskTable(), {{8}});
    std::wstring made = HardDiskTable().wstring();
    library_->UpdateLocationsArray(made, true);
    LxdMediaDB media;
    ASSERT_TRUE(media.Init(library_.get()));
    ASSERT_TRUE(Holds(media.GetMediaDBTable(), 8));
    media.CloseMediaDBTable();
    EXPECT_EQ(0, ParkedUnder(DiskTable()));
    EXPECT_EQ(1, ParkedUnder(HardDiskTable())) << "the media table itself was let go";
    EXPECT_TRUE(Holds(media.GetMediaDBTable(), 8)) << "opened again on the next question";
}

TEST_F(MediaOwnerTest, AfterADiskChangeTheTableIsReopenedWhereTheLibraryFindsItNow) {
    PutDiskIn(1);
    LxdMediaDB media;
    ASSERT_TRUE(media.Init(library_.get()));
    ASSERT_TRUE(Holds(media.GetMediaDBTable(), 1));
    PutDiskIn(2);
    EXPECT_TRUE(media.ReOpenTables());
    EXPECT_TRUE(Holds(media.GetMediaDBTable(), 2)) << "the new disk's record";
    EXPECT_FALSE(Holds(media.GetMediaDBTable(), 1));

    // The disk taken out: nothing to reopen, and the next question opens what is there then.
    RemoveDisk();
    EXPECT_TRUE(media.ReOpenTables());
    EXPECT_EQ(nullptr, media.GetMediaDBTable()) << "no closed table is served";
    PutDiskIn(3);
    EXPECT_TRUE(Holds(media.GetMediaDBTable(), 3));
}

TEST_F(MediaOwnerTest, AHardDiskTableStaysOnTheHardDiskThroughADiskChange) {
    mdbtest::WriteMediaTable(HardDiskTable(), {{10}});
    PutDiskIn(20);
    LxdMediaDB media;
    ASSERT_TRUE(media.Init(library_.get()));
    ASSERT_TRUE(Holds(media.GetMediaDBTable(), 10));
    PutDiskIn(21);
    EXPECT_TRUE(media.ReOpenTables());
    EXPECT_TRUE(Holds(media.GetMediaDBTable(), 10));
    EXPECT_FALSE(Holds(media.GetMediaDBTable(), 21));
}

} // namespace
