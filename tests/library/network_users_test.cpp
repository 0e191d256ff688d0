// Network users: records with protected passwords over real "networkusr" tables (new and older
// layouts), the dump without passwords, and the users' folders.
#include <memory>
#include <typeinfo>

#include "LxdBookShelfDO.h"
#include "LxdFactory.h"
#include "LxdListDS.h"
#include "LxdNetwork.h"
#include "LxdNetworkUserDO.h"
#include "LxdNetworkUsersTable.h"
#include "LxdPreferences.h"
#include "lib_objects_fixture.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

using namespace objtest;

namespace {

constexpr eDSType kUsersSupplier = static_cast<eDSType>(24);

// The user gets no id here; GetID(nullptr, false) on such an object returns null until one is set
// or the object is loaded from a table.
LxdNetworkUserDO User(const wchar_t* name, const wchar_t* password, const wchar_t* last = L"",
                      const wchar_t* first = L"") {
    LxdNetworkUserDO user;
    user.SetName(name);
    user.SetPassword(password);
    user.SetLastName(last);
    user.SetFirstName(first);
    return user;
}

// Each call opens a list of its own on the table. The ID tag sets the order, so GetStart gives the
// user with the lowest id, and the caller owns that object.
std::unique_ptr<LxdTagListDS> Users(const fs::path& table) {
    auto list = std::make_unique<LxdTagListDS>(kUsersSupplier);
    // The table has no DOTYPE: every record is a user.
    EXPECT_TRUE(list->SetTable(table.wstring(), LXD_DB_CODEBASE, false, LXD_DO_NETWORK_USER, true));
    list->SetTag(lxd::tag::ID);
    return list;
}

// Gives null for an empty pointer as well as for an object of another type, so one ASSERT_NE
// covers both. The unique_ptr keeps ownership.
LxdNetworkUserDO* AsUser(const std::unique_ptr<LxdDO>& object) { return dynamic_cast<LxdNetworkUserDO*>(object.get()); }

// The raw PASSWORD field of the first record.
std::string StoredPassword(const fs::path& table) {
    // Goes through the plain table layer and not the user object, so the field comes back as
    // stored, without being opened. Narrowing character by character is enough for the ASCII text
    // compared here.
    auto raw = OpenTable(table);
    EXPECT_EQ(0, raw->GotoFirstRec(nullptr));
    std::wstring value;
    EXPECT_EQ(0, raw->GetField(lxd::fld::PASSWORD, value));
    return std::string(value.begin(), value.end());
}

// An older users table: PASSWORD C 12, one user "old" with the plain password "abc".
void CreateLegacyTable(const fs::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    table->AddField(lxd::fld::ID, 'C', 4, 0);
    table->AddField(lxd::fld::NAME, 'C', 40, 0);
    table->AddField(lxd::fld::NAMESORT, 'C', 40, 0);
    table->AddField(lxd::fld::LASTNAME, 'C', 40, 0);
    table->AddField(lxd::fld::FIRSTNAME, 'C', 40, 0);
    table->AddField(lxd::fld::PASSWORD, 'C', 12, 0);
    // Users selects the ID tag, so even this older layout needs the index.
    table->AddIndex(lxd::tag::ID, "ID", nullptr, true, false, false);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    ASSERT_EQ(0, table->StartAppend());
    table->Blank();
    table->SetField(lxd::fld::ID, DWORD(1));
    table->SetField(lxd::fld::NAME, std::wstring(L"old"));
    table->SetField(lxd::fld::LASTNAME, std::wstring(L"Smith"));
    table->SetField(lxd::fld::PASSWORD, std::wstring(L"abc"));
    ASSERT_EQ(0, table->Append());
}

} // namespace

// Both layouts are created at the same path, so a test picks one of CreateUsersTable and
// CreateLegacyTable and then uses the same helpers.
class NetworkUsers : public LibraryTest {
protected:
    fs::path UsersTable() const { return DataFolder() / "networkusr"; }
    void CreateUsersTable() {
        LxdNetworkUsersTable table;
        table.Init(UsersTable().wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
};

TEST_F(NetworkUsers, PasswordsAreStoredProtectedAndReadBackOpen) {
    CreateUsersTable();
    {
        // The list ends with this block, before StoredPassword opens the table for itself.
        auto users = Users(UsersTable());
        LxdNetworkUserDO reader = User(L"reader", L"s3cret pass", L"Doe", L"Jane");
        ASSERT_TRUE(users->AddDO(reader));
    }
    const std::string stored = StoredPassword(UsersTable());
    EXPECT_EQ("lxs1:", stored.substr(0, 5));
    // Looking for a part of the password also catches text that was only partly protected.
    EXPECT_EQ(std::string::npos, stored.find("s3cret"));

    // A new list makes the values come from the table and not from the object that was added.
    auto users = Users(UsersTable());
    std::unique_ptr<LxdDO> loaded(users->GetStart());
    ASSERT_NE(nullptr, AsUser(loaded));
    EXPECT_EQ(L"s3cret pass", AsUser(loaded)->GetPassword());
    EXPECT_EQ(L"Doe", AsUser(loaded)->GetLastName());
    EXPECT_EQ(L"Jane", AsUser(loaded)->GetFirstName());
    EXPECT_EQ(L"reader", loaded->GetHtmlName(0));

    // A changed password replaces the protected one; an empty one is stored empty.
    AsUser(loaded)->SetPassword(L"");
    ASSERT_TRUE(users->SaveDO(loaded.get()));
    EXPECT_EQ("", StoredPassword(UsersTable()));
    std::unique_ptr<LxdDO> again(users->GetStart());
    EXPECT_EQ(L"", AsUser(again)->GetPassword());

    // Under another user's key the password cannot be opened: empty, never the protected text.
    AsUser(again)->SetPassword(L"other");
    ASSERT_TRUE(users->SaveDO(again.get()));
    // The list opened under the first key goes before the key file changes; the next one is made
    // under the new key. The password saved just before must not be empty, or the check below
    // would pass without any protection at work.
    users.reset();
    UseKeyFile("someone-else.key");
    std::unique_ptr<LxdDO> foreign(Users(UsersTable())->GetStart());
    ASSERT_NE(nullptr, AsUser(foreign));
    EXPECT_EQ(L"", AsUser(foreign)->GetPassword());
    // Only the password depends on the key; the other fields still read normally.
    EXPECT_EQ(L"Doe", AsUser(foreign)->GetLastName());
}

TEST_F(NetworkUsers, AnOlderTableReadsPlainPasswordsAndRefusesOnesItCannotHold) {
    CreateLegacyTable(UsersTable());
    auto users = Users(UsersTable());
    std::unique_ptr<LxdDO> old(users->GetStart());
    ASSERT_NE(nullptr, AsUser(old));
    // Stored text without the "lxs1:" mark is returned as it stands.
    EXPECT_EQ(L"abc", AsUser(old)->GetPassword());

    AsUser(old)->SetPassword(L"new secret");
    // The last name would fit by itself. Changing it together with the password shows whether a
    // refused save still writes some of the fields.
    AsUser(old)->SetLastName(L"Jones");
    EXPECT_FALSE(users->SaveDO(old.get())) << "a protected password does not fit C 12";
    EXPECT_EQ("abc", StoredPassword(UsersTable()));
    // Loaded afresh, because `old` still carries the changed values after the refusal.
    std::unique_ptr<LxdDO> unchanged(users->GetStart());
    EXPECT_EQ(L"Smith", AsUser(unchanged)->GetLastName()) << "a refused save writes nothing";

    // Without a password there is nothing to protect, and the record can be saved.
    AsUser(unchanged)->SetPassword(L"");
    AsUser(unchanged)->SetLastName(L"Jones");
    EXPECT_TRUE(users->SaveDO(unchanged.get()));
    std::unique_ptr<LxdDO> saved(users->GetStart());
    EXPECT_EQ(L"Jones", AsUser(saved)->GetLastName());
    EXPECT_EQ(L"", AsUser(saved)->GetPassword());
}

TEST_F(NetworkUsers, TheDumpHasNoPasswordText) {
    CreateUsersTable();
    {
        auto users = Users(UsersTable());
        LxdNetworkUserDO first = User(L"Reader", L"s3cret", L"Doe", L"Jane"), second = User(L"admin", L"pw2");
        // Neither user has an id; AddDO numbers them, which the dump shows as 1 and 2.
        ASSERT_TRUE(users->AddDO(first));
        ASSERT_TRUE(users->AddDO(second));
    }
    LxdNetworkUsersTable table;
    table.Init(UsersTable().wstring(), LXD_DB_CODEBASE, nullptr);
    const fs::path dump = Root() / "users.txt";
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    // The Password column stays in the dump, but each row ends right after its tab. SortedUser is
    // the name in lower case, which the test never sets: "Reader" gives "reader".
    EXPECT_EQ("ID\tUser\tSortedUser\tLastName\tFirstName\tPassword\n\n\n"
              " 1\tReader\treader\tDoe\tJane\t\n"
              " 2\tadmin\tadmin\t\t\t\n",
              ReadFile(dump));
}

TEST_F(NetworkUsers, UsersAreTheSameApartFromLetterCase) {
    // The first two differ in password as well as in case, so a match shows that the password does
    // not count. "Readers" guards against a comparison that stops at the shorter name.
    LxdNetworkUserDO upper = User(L"Reader", L"a"), lower = User(L"reader", L"b"), other = User(L"Readers", L"a");
    LxdBookShelfDO shelf;
    shelf.SetName(L"reader");
    EXPECT_TRUE(upper.IsSameDO(lower));
    EXPECT_TRUE(lower.IsSameDO(upper));
    EXPECT_FALSE(upper.IsSameDO(other));
    // The same name on an object of another type is no match.
    EXPECT_FALSE(lower.IsSameDO(shelf));

    // An id is made only on request: with false the answer is null, with true a new one holding
    // 0xFFFFFFFF.
    EXPECT_EQ(nullptr, upper.GetID(nullptr, false));
    EXPECT_EQ(0xFFFFFFFFu, upper.GetID(nullptr, true)->GetID());
    EXPECT_FALSE(upper.SetID(nullptr));
    LxdBookShelfID foreign(12);
    EXPECT_TRUE(upper.SetID(&foreign)) << "any id gives its value";
    // Only the number 12 was taken over; the id held by the user keeps its own type and does not
    // become a LxdBookShelfID.
    EXPECT_EQ(typeid(LxdDOID), typeid(*upper.GetID(nullptr, false)));
    std::unique_ptr<LxdNetworkUserDO> copy(upper.clone());
    // The clone has an id object of its own: setting 3 there must leave 12 in the original.
    copy->GetID(nullptr, false)->SetID(3);
    EXPECT_EQ(12u, upper.GetID(nullptr, false)->GetID());
    EXPECT_EQ(L"a", copy->GetPassword());
}

class NetworkUserFolders : public LibraryTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the folders and sets the variables that the tables
        // below rely on.
        LibraryTest::SetUp();
        MakeTable(DataFolder() / "briefcase");
        LxdPreferencesTable prefs;
        prefs.Init((DataFolder() / "preferences").wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(prefs.CreateTable());
        WriteFile(DataFolder() / "BinderImports" / "Item1" / "Index.html", "<html></html>");
        // Closes the tables made above, so that a test starts with finished files on disk for
        // CreateUserFiles to copy.
        CloseAllTablesFromPath(DataFolder().wstring());
    }
    // A table with neither an index nor a memo field consists of the .dbf alone, which is why the
    // listings show a single briefcase file but three for preferences.
    static void MakeTable(const fs::path& path) {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        table->AddField(lxd::fld::ID, 'C', 4, 0);
        ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    }
    // Hides the UserFolder() without arguments of the base class: within these tests the name
    // means a network user's folder, Data/Network/<name>.
    fs::path UserFolder(const std::string& name) const { return DataFolder() / "Network" / name; }
    bool Create(const std::wstring& name) {
        LxdNetwork network(&Library());
        std::wstring user = name;
        return network.CreateUserFiles(user);
    }
};

TEST_F(NetworkUserFolders, ANewUserStartsWithCopiesOfTheLibrarysFiles) {
    // Leftovers of an earlier user with this name must vanish, both a file and a subfolder; the
    // exact listing below would show them.
    WriteFile(UserFolder("reader") / "stale.txt", "old");
    WriteFile(UserFolder("reader") / "sub" / "old.txt", "old");
    ASSERT_TRUE(Create(L"reader"));
    EXPECT_EQ("BinderImports BinderImports/Item1 BinderImports/Item1/Index.html briefcase.dbf preferences.cdx "
              "preferences.dbf preferences.fpt",
              Listing(UserFolder("reader")));
    // The copies are tables of their own.
    auto copy = OpenTable(UserFolder("reader") / "preferences");
    EXPECT_TRUE(copy->IsFieldInTable(lxd::fld::VALUE));
    copy.reset();

    fs::remove_all(DataFolder() / "BinderImports");
    ASSERT_TRUE(Create(L"second")) << "binder imports are optional";
    EXPECT_EQ("briefcase.dbf preferences.cdx preferences.dbf preferences.fpt", Listing(UserFolder("second")));

    LxdNetwork network(&Library());
    std::wstring second = L"second";
    EXPECT_TRUE(network.DeleteUserDirectory(second));
    EXPECT_FALSE(fs::exists(UserFolder("second")));
    // Deleting one user leaves the folder of the other untouched.
    EXPECT_TRUE(fs::exists(UserFolder("reader") / "briefcase.dbf"));
}

TEST_F(NetworkUserFolders, AUserIsNotMadeWithoutTheBriefcase) {
    CloseAllTablesFromPath(DataFolder().wstring());
    fs::remove(DataFolder() / "briefcase.dbf");
    EXPECT_FALSE(Create(L"reader"));
    // Without a library both calls return false instead of reaching through the null pointer.
    LxdNetwork none(nullptr);
    std::wstring name = L"reader";
    EXPECT_FALSE(none.CreateUserFiles(name));
    EXPECT_FALSE(none.DeleteUserDirectory(name));
}

TEST_F(NetworkUserFolders, NamesThatWouldLeaveTheUsersFolderAreRefused) {
    // One file at each level that a bad name could reach: another user's folder, the Network
    // folder itself ("" or ".") and the Data folder ("..").
    WriteFile(UserFolder("keep") / "file.txt", "mine");
    WriteFile(DataFolder() / "Network" / "top.txt", "top");
    WriteFile(DataFolder() / "outside.txt", "outside");
    // Taken before the loop and compared after each name, so an unwanted creation or deletion
    // anywhere under Data is noticed.
    const std::string before = Listing(DataFolder());
    const std::wstring refused[] = {
        L"", L".", L"..", L"../..", L"a/b", L"a\\b", L"/tmp", L"x..y", L"tab\tname", L"line\nname",
        std::wstring(41, L'n'),
    };
    for (const std::wstring& name : refused) {
        EXPECT_FALSE(Create(name)) << "created for a refused name";
        LxdNetwork network(&Library());
        std::wstring copy = name;
        EXPECT_FALSE(network.DeleteUserDirectory(copy)) << "deleted for a refused name";
        EXPECT_EQ(before, Listing(DataFolder()));
    }
    // Comes after the loop because it adds a folder, which would no longer match the listing in
    // `before`.
    EXPECT_TRUE(Create(std::wstring(40, L'n'))) << "40 characters fit the user table";
}
