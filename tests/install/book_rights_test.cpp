// Purchase-rights records over the library's real "bookrights" table, served by the library's
// supplier of kind 14: the table made on first request with the registry's rights state reset,
// the download password kept protected and never dumped, every field stored and read back, the
// comparison of two records of one purchase, and the purchase descriptor of an installed book.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "LxdBookDO.h"
#include "LxdBookRightsDO.h"
#include "LxdBookRightsTable.h"
#include "LxdFactory.h"
#include "LxdLQCFile.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "library_fixture.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "lxu/registry.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;

// Rights() depends on the supplier of this kind being an LxdTagListDS: its dynamic_cast gives null
// for anything else.
constexpr eDSType kRightsSupplier = static_cast<eDSType>(14);

// Reads in binary so that the bytes compare exactly as stored. A file that cannot be opened gives
// an empty string, not a failure.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string RightsState() {
    LxuRegistery key;
    std::string value;
    if (!key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine, nullptr) || !key.QueryValue("BookRightsState", value))
        return "<none>";
    return value;
}

// A text that does not parse is reported as a non-fatal failure, naming the text, and the date is
// still returned as SetDate left it.
LxuDate Date(const wchar_t* stored) {
    LxuDate date;
    EXPECT_TRUE(date.SetDate(stored, false, false, false, LXU_FILL_IN_NONE)) << stored;
    return date;
}

// The table opened shared, beside the supplier that holds it; null when it cannot be opened.
std::unique_ptr<LxdTable> OpenShared(const fs::path& path) {
    // The unique_ptr owns the table from the start, so a failed or throwing open destroys it on
    // the way out.
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    try {
        // InitFile reports success as 0. A nonzero result and an LxuException both end in the null
        // return, so callers have a single case to check.
        if (table && table->InitFile(path.wstring(), false, false, false, true) == 0) return table;
    } catch (const LxuException&) {
    }
    return nullptr;
}

// The result is borrowed: it is valid only while the unique_ptr keeps the object. It is null for
// an empty pointer as well as for another kind of record, so one ASSERT_TRUE covers both.
LxdBookRightsDO* AsRights(const std::unique_ptr<LxdDO>& object) {
    return dynamic_cast<LxdBookRightsDO*>(object.get());
}

// The texts of a rights row that only the table sets: ISBN and download URL have no setter.
struct RawRow {
    // Rows are initialised by position, so the member order matters: {1, 2, L"111", L"N1", L"u",
    // L""} is id 1, purchase type 2, ISBN 111, purchase number N1, URL u and no password.
    std::uint32_t id;
    unsigned char purchaseType;
    std::wstring isbn, purchaseNumber, url, password;
};

// Runs a real library over a temporary data folder and looks at the rights table from two sides:
// through the supplier, as the program does, and through a second shared LxdTable, as raw fields.
// The raw helpers release the supplier first, and Rights() fetches it again on the next use, so a
// test can switch between the sides freely. Records already handed out belong to the test and stay
// usable across such a release.
class BookRights : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The library is started with LXD_INIT_PREFERENCES, so the preferences table is put in
        // place before Start.
        libtest::MakePrefsTable(DataFolder() / "preferences");
        // A state other than 0 is planted so that the reset done by table creation shows: 5 has to
        // become 0.
        SetRegistry("[hkey_local_machine\\SOFTWARE\\LxdData\\Library]\nBookRightsState=5\n");
        bool started = false;
        library_ = Start(LXD_INIT_PREFERENCES, &started);
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        // The supplier goes back while the library that lent it still exists. The library follows,
        // and only then are the tables still open under the test root closed, ahead of the base
        // class's own teardown.
        if (supplier_) library_->ReleaseDS(supplier_);
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        LibraryTest::TearDown();
    }

    // The path carries no extension: tests add ".dbf" for the table file and ".fpt" for the memo
    // file.
    fs::path RightsTable() {
        std::wstring path;
        library_->GetPath(path, LXD_FT_BOOK_RIGHTS, LXD_DRIVE_HARD_DISK, true);
        return path;
    }
    // The library's shared supplier of rights records (released at the end of the test).
    LxdTagListDS* Rights() {
        // Fetched on first use and kept, so repeated calls share one supplier and one ReleaseDS
        // balances them. The first call is also what brings the table into being.
        if (!supplier_) supplier_ = dynamic_cast<LxdTagListDS*>(library_->GetDS(kRightsSupplier, nullptr));
        return supplier_;
    }
    void ReleaseRights() {
        // Does nothing when no supplier is held, so helpers may call it unconditionally. Clearing
        // the pointer makes the next Rights() ask the library again instead of using a supplier
        // that was given back.
        if (supplier_) {
            EXPECT_TRUE(library_->ReleaseDS(supplier_));
        }
        supplier_ = nullptr;
    }
    // The caller owns the returned record. A missing supplier is a non-fatal failure here, because
    // ASSERT cannot be used in a function that returns a value, so the null case is handled again
    // below.
    std::unique_ptr<LxdDO> First() {
        EXPECT_TRUE(Rights());
        return std::unique_ptr<LxdDO>(Rights() ? Rights()->GetStart() : nullptr);
    }
    // The raw text of a field of the first row, as the table holds it once the supplier (and
    // with it what it wrote) is released.
    std::wstring RawField(const char* field) {
        ReleaseRights();
        auto table = OpenShared(RightsTable());
        std::wstring value;
        // The chain stops at the first step that fails, so a null table is never used. The failure
        // names the field, and the value stays empty.
        EXPECT_TRUE(table && table->GotoFirstRec(nullptr) == 0 && table->GetField(field, value) == 0) << field;
        return value;
    }
    // The counterpart of RawField for fields of one byte. Returning int lets expectations compare
    // with plain numbers and print 3 rather than an unprintable character.
    int RawByte(const char* field) {
        ReleaseRights();
        auto table = OpenShared(RightsTable());
        unsigned char value = 0;
        EXPECT_TRUE(table && table->GotoFirstRec(nullptr) == 0 && table->GetField(field, value) == 0) << field;
        return value;
    }
    // Rows written straight through the table layer, as another writer would have left them.
    void AppendRows(const std::vector<RawRow>& rows) {
        // With the supplier released, the next Rights() fetches it after the rows are in the
        // table.
        ReleaseRights();
        auto table = OpenShared(RightsTable());
        ASSERT_TRUE(table);
        for (const RawRow& row : rows) {
            // Each row follows the same order: start the append, blank the record, set the fields,
            // append. Fields not set here, such as NAME or BOOKSOURCE, keep what Blank leaves in
            // them.
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(lxd::fld::ID, row.id);
            table->SetField(lxd::fld::PURCHTYPE, row.purchaseType);
            table->SetField(lxd::fld::ISBN, row.isbn);
            table->SetField(lxd::fld::PURCHNUM, row.purchaseNumber);
            table->SetField(lxd::fld::DNLOADURL, row.url);
            // Written as given, without the protection a record's password gets when saved through
            // the supplier. This is how a plain legacy value gets into the table.
            table->SetField(lxd::fld::DNLOADPWD, row.password);
            ASSERT_EQ(0, table->Append());
        }
    }
    // Every record the supplier serves, in id order.
    std::vector<std::unique_ptr<LxdDO>> All() {
        std::vector<std::unique_ptr<LxdDO>> all;
        // GetNext needs the current record to find the following one; it runs before reset() frees
        // that record. The loop's own record dies at each step, which is why the list keeps
        // clones.
        for (std::unique_ptr<LxdDO> r(Rights()->GetStart()); r; r.reset(Rights()->GetNext(*r)))
            all.emplace_back(r->clone());
        return all;
    }

    std::unique_ptr<LxdLibrary> library_;
    // Not owned by the fixture: it is returned through ReleaseDS and never deleted here.
    LxdTagListDS* supplier_ = nullptr;
};

// Follows one password through its whole life: saved through the supplier, seen raw in the table,
// loaded back, dumped, and finally read under another key.
TEST_F(BookRights, TheSupplierCreatesTheTableAndThePasswordIsKeptProtected) {
    ASSERT_FALSE(fs::exists(RightsTable().string() + ".dbf"));
    // Counting works without a table and gives 0; the file check after Rights() shows that the
    // supplier is what creates it.
    EXPECT_EQ(0, LxdBookRightsDO::GetNumberOfRecordsInTable(library_.get()));
    ASSERT_TRUE(Rights());
    EXPECT_TRUE(fs::exists(RightsTable().string() + ".dbf"));
    EXPECT_EQ("0", RightsState()) << "a new table resets the rights state";

    LxdBookRightsDO record;
    record.SetName(L"Atlas of the World");
    record.SetUsersName(L"reader");
    record.SetPassword(L"s3cret");
    ASSERT_TRUE(Rights()->AddDO(record));
    ReleaseRights();
    EXPECT_EQ(1, LxdBookRightsDO::GetNumberOfRecordsInTable(library_.get()));

    const std::wstring stored = RawField(lxd::fld::DNLOADPWD);
    // The prefix marks a protected value. It is also what tells such a value from a plain one, as
    // the "abc" row further down shows.
    EXPECT_EQ(L"lxs1:", stored.substr(0, 5));
    EXPECT_EQ(std::wstring::npos, stored.find(L"s3cret"));
    std::unique_ptr<LxdDO> loaded = First();
    ASSERT_TRUE(AsRights(loaded));
    EXPECT_EQ(L"s3cret", AsRights(loaded)->GetPassword());
    EXPECT_EQ(L"reader", AsRights(loaded)->GetUsersName());
    EXPECT_EQ(L"Atlas of the World", loaded->GetHtmlName(0));

    // The dump shows the user but never the password, in the clear or protected.
    LxdBookRightsTable dumper;
    // The dumper is a table object of its own, set up on the same path without going through the
    // supplier.
    dumper.Init(RightsTable().wstring(), LXD_DB_CODEBASE, nullptr);
    const fs::path dump = Root() / "rights.txt";
    ASSERT_TRUE(dumper.DumpTable(dump.wstring(), false));
    const std::string text = Bytes(dump);
    // Finding the text at position 0 pins the header line, with its column order, to the very
    // start of the dump.
    EXPECT_EQ(0u, text.find("ID\tISBN\tPT\tNAME\tBS\tPSiteID\tPSiteNm\tPDate\tPNum\tRD\tURL\tSIZE\tUSER\tPASSWORD\t"
                            "#OFUPDS\tPERIOD\tUPDVERS\tUPDDATE\tBU\tIN\t\n\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("\treader\t\t")) << "an empty password column after the user: " << text;
    EXPECT_EQ(std::string::npos, text.find("s3cret"));
    EXPECT_EQ(std::string::npos, text.find("lxs1:"));

    // Another user's key cannot open it: empty, never the protected text. A legacy plain value
    // reads as it is.
    AppendRows({{2, 0, L"", L"", L"", L"abc"}});
    // Set while no supplier is held, so the rows are loaded under the new key path. Row 1 was
    // protected with the earlier key and loses only its password; its user name is still read.
    setenv("LXD_SECRET_KEY", (Root() / "someone-else.key").c_str(), 1);
    std::vector<std::unique_ptr<LxdDO>> all = All();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(L"", AsRights(all[0])->GetPassword());
    EXPECT_EQ(L"reader", AsRights(all[0])->GetUsersName());
    EXPECT_EQ(L"abc", AsRights(all[1])->GetPassword());
}

// Pins the layout exactly, since a changed name, type, length or order would break programs that
// read the file directly.
TEST_F(BookRights, TheTableKeepsItsFieldsInOrderForOtherReaders) {
    ASSERT_TRUE(Rights());
    ReleaseRights();
    auto table = OpenShared(RightsTable());
    ASSERT_TRUE(table);
    std::vector<std::tuple<std::string, char, unsigned>> fields;
    for (std::unique_ptr<LxdFieldLayout> f(table->GetFirstField()); f; f.reset(table->GetNextField()))
        fields.emplace_back(f->name, f->type, f->length);
    // Numbers sit in character fields as wide as their binary size: 4 for the 32-bit ID, 2 for
    // NBRUPDATES, 1 for flags. Dates take 10, the length of "2024-02-29". Texts of open length are
    // memo fields ('M').
    const std::vector<std::tuple<std::string, char, unsigned>> expected = {
        {"ID", 'C', 4},          {"ISBN", 'C', 30},      {"PURCHTYPE", 'C', 1},  {"NAME", 'C', 200},
        {"BOOKSOURCE", 'C', 1},  {"PRSITEID", 'M', 10},  {"PRSITENAME", 'M', 10}, {"PURCHDATE", 'C', 10},
        {"PURCHNUM", 'M', 10},   {"REDOWNLOAD", 'C', 1}, {"DNLOADURL", 'M', 10}, {"DNLOADSIZE", 'C', 4},
        {"DNLOADUSER", 'M', 10}, {"DNLOADPWD", 'M', 10}, {"NBRUPDATES", 'C', 2}, {"UPDPERIOD", 'C', 10},
        {"MAXUPDVERS", 'C', 2},  {"MAXUPDDATE", 'C', 10}, {"BACKEDUP", 'C', 1},  {"INSTALLED", 'C', 1},
    };
    EXPECT_EQ(expected, fields);
    std::unique_ptr<LxdIndexLayout> tag(table->GetFirstIndex());
    ASSERT_TRUE(tag);
    EXPECT_STREQ("ID", tag->name);
    EXPECT_STREQ("ID", tag->expression);
    EXPECT_NE(0, tag->unique);
    // No second index may follow: the unique one on ID is the only one.
    EXPECT_EQ(nullptr, std::unique_ptr<LxdIndexLayout>(table->GetNextIndex()));
}

TEST_F(BookRights, TableCreationFailsWhenTheRightsStateCannotBeReset) {
    // A registry that cannot be written: its file is a folder.
    fs::create_directories(Root() / "registry-folder");
    // Creating the table also resets the rights state in the registry, so a registry that cannot
    // be written makes CreateTable report failure even though the file has been made.
    setenv("LXD_REGISTRY", (Root() / "registry-folder").c_str(), 1);
    {
        // The inner scope destroys this table object before the file is opened again below.
        LxdBookRightsTable table;
        table.Init(RightsTable().wstring(), LXD_DB_CODEBASE, nullptr);
        EXPECT_FALSE(table.CreateTable());
    }
    EXPECT_TRUE(OpenShared(RightsTable())) << "the table file exists all the same";
    // The supplier then serves the table that is there.
    ASSERT_TRUE(Rights());
    // An empty table has no first record, and GetStart says so with null.
    EXPECT_EQ(nullptr, Rights()->GetStart());
}

TEST_F(BookRights, EveryFieldIsStoredAndReadBack) {
    ASSERT_TRUE(Rights());
    {
        // This record is never given an id: AddDO assigns one, which the read-back below finds to
        // be 1 in the new table.
        LxdBookRightsDO fresh;
        ASSERT_TRUE(Rights()->AddDO(fresh));
    }
    // A fresh record: source 1, re-downloadable, nothing else.
    EXPECT_EQ(1, RawByte(lxd::fld::BOOKSOURCE));
    EXPECT_EQ(1, RawByte(lxd::fld::REDOWNLOAD));
    EXPECT_EQ(0, RawByte(lxd::fld::INSTALLED));
    std::unique_ptr<LxdDO> fresh = First();
    ASSERT_TRUE(AsRights(fresh));
    EXPECT_EQ(LXD_PURCHASE_SOURCE_DEFAULT, AsRights(fresh)->GetSource());
    EXPECT_TRUE(AsRights(fresh)->GetRedownloadable());
    EXPECT_TRUE(AsRights(fresh)->GetPurchaseDate().IsCleared());
    EXPECT_EQ(L"", RawField(lxd::fld::PURCHDATE));
    EXPECT_EQ(L"", RawField(lxd::fld::DNLOADPWD)) << "no password, nothing protected";

    // Refers to the record owned by `fresh`, which outlives the supplier that loaded it: the raw
    // reads above have already released that one.
    LxdBookRightsDO& r = *AsRights(fresh);
    r.SetName(L"Atlas");
    r.SetPurchaseType(static_cast<ePurchaseType>(3));
    r.SetSource(static_cast<ePurchaseSource>(4));
    r.SetPurchaseSiteID(L"site-17");
    r.SetPurchaseDate(Date(L"2024-02-29"));
    r.SetPurchaseNumber(L"T-0042");
    r.SetRedownloadable(false);
    // The top bit is set, so a size passed through a signed 32-bit number would come back negative
    // or changed.
    r.SetDownloadSize(0xFEDCBA98u);
    r.SetUsersName(L"jane");
    // The largest value that fits the two bytes of NBRUPDATES.
    r.SetNumberOfUpdates(65535);
    // A year below 1000 is stored padded to four digits, so the text still has ten characters.
    r.SetUpdatesPeriod(Date(L"0005-01-31"));
    r.SetMaximumUpdateVersion(12);
    r.SetMaximumUpdateDate(Date(L"9999-12-31"));
    r.SetIsBackedUp(true);
    r.SetHasBeenInstalled(true);
    // The key picks the row to overwrite, so the one row is updated and no second one is added.
    ASSERT_TRUE(Rights()->SaveDOByKey(&r, r.GetId()));

    // Numbers as numbers, dates in the stored form.
    EXPECT_EQ(3, RawByte(lxd::fld::PURCHTYPE));
    EXPECT_EQ(4, RawByte(lxd::fld::BOOKSOURCE));
    EXPECT_EQ(0, RawByte(lxd::fld::REDOWNLOAD));
    EXPECT_EQ(1, RawByte(lxd::fld::BACKEDUP));
    EXPECT_EQ(L"2024-02-29", RawField(lxd::fld::PURCHDATE));
    EXPECT_EQ(L"0005-01-31", RawField(lxd::fld::UPDPERIOD));
    EXPECT_EQ(L"9999-12-31", RawField(lxd::fld::MAXUPDDATE));

    std::unique_ptr<LxdDO> back = First();
    LxdBookRightsDO& b = *AsRights(back);
    EXPECT_EQ(1u, b.GetId());
    EXPECT_EQ(L"Atlas", back->GetHtmlName(0));
    EXPECT_EQ(3, b.GetPurchaseType());
    EXPECT_EQ(4, b.GetSource());
    EXPECT_EQ(L"site-17", b.GetPurchaseSiteID());
    EXPECT_EQ(Date(L"2024-02-29"), b.GetPurchaseDate());
    EXPECT_EQ(L"T-0042", b.GetPurchaseNumber());
    EXPECT_FALSE(b.GetRedownloadable());
    EXPECT_EQ(0xFEDCBA98u, b.GetDownloadSize());
    EXPECT_EQ(L"jane", b.GetUsersName());
    EXPECT_EQ(65535, b.GetNumberOfUpdates());
    EXPECT_EQ(Date(L"0005-01-31"), b.GetUpdatesPeriod());
    EXPECT_EQ(12, b.GetMaximumUpdateVersion());
    EXPECT_EQ(Date(L"9999-12-31"), b.GetMaximumUpdateDate());
    EXPECT_TRUE(b.GetIsBackedUp());
    EXPECT_TRUE(b.GetHasBeenInstalled());

    // Dates whose stored form does not fit the field are stored as none, never cut into another.
    LxuDate early, late;
    ASSERT_TRUE(early.SetDate(L"1990-05-12", false, true, false, LXU_FILL_IN_NONE)); // before the era
    // This form has 11 characters for a field of 10. Cut to fit, it would read "12345-01-0", so it
    // has to be dropped whole.
    ASSERT_TRUE(late.SetDate(L"12345-01-01", false, false, false, LXU_FILL_IN_NONE));
    b.SetPurchaseDate(early);
    b.SetMaximumUpdateDate(late);
    // A default-made date is cleared; saving it must empty the UPDPERIOD value stored before.
    b.SetUpdatesPeriod(LxuDate());
    ASSERT_TRUE(Rights()->SaveDOByKey(&b, b.GetId()));
    std::unique_ptr<LxdDO> cut = First();
    EXPECT_TRUE(AsRights(cut)->GetPurchaseDate().IsCleared());
    EXPECT_TRUE(AsRights(cut)->GetMaximumUpdateDate().IsCleared());
    EXPECT_TRUE(AsRights(cut)->GetUpdatesPeriod().IsCleared());
}

// The whole record is refused when its password cannot be protected. Storing it without the
// password would lose data silently, and storing it plain would expose it.
TEST_F(BookRights, APasswordThatCannotBeProtectedIsNeverStored) {
    // A key file others may read is no key: nothing can be protected with it.
    const fs::path key = Root() / "shared.key";
    libtest::WriteFile(key, std::string(32, 'k'));
    // The group and others read bits are what disqualify the key; its 32 bytes of content play no
    // part in the refusal.
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
    setenv("LXD_SECRET_KEY", key.c_str(), 1);
    ASSERT_TRUE(Rights());
    LxdBookRightsDO record;
    record.SetUsersName(L"reader");
    record.SetPassword(L"s3cret");
    EXPECT_FALSE(Rights()->AddDO(record));
    ReleaseRights();
    EXPECT_EQ(0, LxdBookRightsDO::GetNumberOfRecordsInTable(library_.get()));
    // DNLOADPWD is a memo field, so its text would land in the .fpt file and not in the .dbf.
    EXPECT_EQ(std::string::npos, Bytes(RightsTable().string() + ".fpt").find("s3cret"));

    // Without a password there is nothing to protect.
    record.SetPassword(L"");
    ASSERT_TRUE(Rights()->AddDO(record));
    std::unique_ptr<LxdDO> saved = First();
    ASSERT_TRUE(AsRights(saved));
    EXPECT_EQ(L"reader", AsRights(saved)->GetUsersName());
}

TEST_F(BookRights, IdsAreOwnedAndARecordWithoutOneKeepsTheStoredId) {
    LxdBookRightsDO record;
    // With false as second argument GetID only looks: a record without an id gives null, and GetId
    // gives 0.
    EXPECT_EQ(nullptr, record.GetID(nullptr, false));
    EXPECT_EQ(0u, record.GetId());
    // With true the id object is made on demand, holding 0xFFFFFFFF until a real id is set.
    LxdDOID* made = record.GetID(nullptr, true);
    ASSERT_TRUE(made);
    EXPECT_EQ(0xFFFFFFFFu, made->GetID());
    EXPECT_FALSE(record.SetID(nullptr));
    LxdDOID seven(7);
    ASSERT_TRUE(record.SetID(&seven));
    // Both ways of copying must duplicate the id object. If they shared it, setting 8 on the
    // original would change the copies from 7 as well.
    LxdBookRightsDO copy(record), assigned;
    assigned = record;
    LxdDOID eight(8);
    record.SetID(&eight);
    EXPECT_EQ(7u, copy.GetId());
    EXPECT_EQ(7u, assigned.GetId());
    // Assigning from a record without an id has to drop the old one, not keep 7.
    assigned = LxdBookRightsDO();
    EXPECT_EQ(nullptr, assigned.GetID(nullptr, false));

    // Saved without an id, a record leaves the row's ID as it was.
    ASSERT_TRUE(Rights());
    AppendRows({{42, 1, L"111", L"", L"", L""}});
    LxdBookRightsDO anonymous;
    anonymous.SetPurchaseNumber(L"N-1");
    // The row is found by the key 42, while the record itself has no id to write. Were an id
    // written anyway, the row would lose its 42.
    ASSERT_TRUE(Rights()->SaveDOByKey(&anonymous, 42));
    std::unique_ptr<LxdDO> back = First();
    EXPECT_EQ(42u, AsRights(back)->GetId());
    EXPECT_EQ(L"N-1", AsRights(back)->GetPurchaseNumber());
}

// Type 2 needs the same ISBN and the same purchase number. Type 1 goes by ISBN alone, with letter
// case counting, and falls back to the URL when either ISBN is missing. Different types never
// match.
TEST_F(BookRights, RecordsOfOnePurchaseCompareEqualAndNothingComparesLess) {
    ASSERT_TRUE(Rights());
    // Rows in pairs: (first, second, equal?)
    struct Case {
        const char* what;
        RawRow first, second;
        bool equal;
    } const cases[] = {
        {"type 2, same ISBN and number", {1, 2, L"111", L"N1", L"u", L""}, {2, 2, L"111", L"N1", L"v", L""}, true},
        {"type 2, other number", {1, 2, L"111", L"N1", L"u", L""}, {2, 2, L"111", L"N2", L"u", L""}, false},
        {"type 2, other ISBN", {1, 2, L"111", L"N1", L"u", L""}, {2, 2, L"222", L"N1", L"u", L""}, false},
        {"type 1, same ISBN", {1, 1, L"111", L"N1", L"u", L""}, {2, 1, L"111", L"N2", L"v", L""}, true},
        {"type 1, ISBN letter case", {1, 1, L"abc", L"", L"u", L""}, {2, 1, L"ABC", L"", L"u", L""}, false},
        {"type 1, no ISBNs, same URL", {1, 1, L"", L"", L"http://x/a", L""}, {2, 1, L"", L"", L"http://x/a", L""}, true},
        {"type 1, one ISBN, same URL", {1, 1, L"111", L"", L"http://x/a", L""}, {2, 1, L"", L"", L"http://x/a", L""}, true},
        {"type 1, no ISBNs, other URL", {1, 1, L"", L"", L"http://x/a", L""}, {2, 1, L"", L"", L"http://x/b", L""}, false},
        {"other types, same ISBN", {1, 1, L"111", L"N1", L"u", L""}, {2, 3, L"111", L"N1", L"u", L""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each pair.
        ReleaseRights();
        // Tables still open under the root are closed before the file is deleted, so that the next
        // Rights() creates an empty one.
        CloseAllTablesFromPath(Root().wstring());
        ASSERT_TRUE(DeleteTable(RightsTable().wstring()));
        ASSERT_TRUE(Rights());
        AppendRows({c.first, c.second});
        std::vector<std::unique_ptr<LxdDO>> all = All();
        ASSERT_EQ(2u, all.size());
        // Unequal records give GREATER from both sides, so Compare tells only same from different
        // and cannot serve as a sort order.
        const eCompareResult expected = c.equal ? LXD_CMP_EQUAL : LXD_CMP_GREATER;
        EXPECT_EQ(expected, all[0]->Compare(*all[1], true));
        // The operands are swapped and the flag flipped at once: neither may change the answer.
        EXPECT_EQ(expected, all[1]->Compare(*all[0], false));
        EXPECT_EQ(c.equal, all[0]->IsSameDO(*all[1]));
        EXPECT_EQ(LXD_CMP_EQUAL, all[0]->Compare(*all[0], true));
    }
    // Another kind of object is never the same purchase.
    LxdBookRightsDO rights;
    LxdBookDO book;
    EXPECT_EQ(LXD_CMP_GREATER, rights.Compare(book, true));
    EXPECT_FALSE(rights.IsSameDO(book));
}

TEST_F(BookRights, TheDescriptorOfAnInstalledBookIsReadFromItsFolder) {
    std::wstring folder;
    library_->GetPath(folder, LXD_FT_BOOK_DIR, std::wstring(L"0123456789"), LXD_DRIVE_HARD_DISK, true);
    fs::create_directories(fs::path(folder));
    {
        // The scope ends the writing object, so what is read below can come only from the file.
        LxdLQCFile written;
        written.SetDir(folder);
        written.m_purchaseType = L"2";
        written.m_bookISBN = L"0123456789";
        written.m_bookTitle = L"Atlas";
        written.m_downloadURL = L"https://127.0.0.1/0123456789.lqb";
        written.m_downloadPassword = L"s3cret";
        ASSERT_TRUE(written.Write());
    }
    const fs::path file = fs::path(folder) / "book.lqc";
    // Checked before the search for the password, because Bytes gives an empty text for a missing
    // file and the search would then prove nothing.
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(std::string::npos, Bytes(file).find("s3cret"));

    LxdLQCFile read;
    read.SetDir(folder);
    EXPECT_EQ(file.wstring(), read.GetPath());
    ASSERT_TRUE(read.Read());
    EXPECT_EQ(L"2", read.m_purchaseType);
    EXPECT_EQ(L"0123456789", read.m_bookISBN);
    EXPECT_EQ(L"Atlas", read.m_bookTitle);
    EXPECT_EQ(L"https://127.0.0.1/0123456789.lqb", read.m_downloadURL);
    // The password comes back in the clear although the file does not contain it that way.
    EXPECT_EQ(L"s3cret", read.m_downloadPassword);
}

} // namespace
