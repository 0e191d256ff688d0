// The checks names from a package and book folders pass before a folder is made or removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install/BookFolderSafety.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The second argument is the field width, and a name may fill it exactly: 30 nines pass against
// 30, while 31 do not. Empty names, dot names, either kind of slash, a drive colon and control
// characters fail whatever the length.
TEST(BookFolderName, OnlyOneSafeComponentWithinTheFieldPasses) {
    struct Case {
        std::wstring name;
        bool safe;
    };
    const Case cases[] = {
        {L"0-123-45678", true},
        {L"ATLAS-0001", true},
        {std::wstring(30, L'9'), true},
        {std::wstring(31, L'9'), false},
        {L"", false},
        {L".", false},
        {L"..", false},
        {L"../x", false},
        {L"a/b", false},
        {L"/abs", false},
        {L"a\\b", false},
        {L"C:x", false},
        {L"0123\r", false},
        {L"01\t23", false},
        {L"01\x7f", false},
        {L"..x", true}, // a name that merely begins with dots is one component
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(c.safe, lxd::IsSafeBookFolderName(c.name, 30));
    }
    // The limit comes from the argument and is not fixed at 30, so 21 letters fail here although
    // they would fit the wider field above.
    EXPECT_TRUE(lxd::IsSafeBookFolderName(std::wstring(20, L'T'), 20));
    EXPECT_FALSE(lxd::IsSafeBookFolderName(std::wstring(21, L'T'), 20));
}

TEST(StrictlyInside, OnlyPathsBelowTheFolderCount) {
    lxdtest::TempDir dir;
    const fs::path books = dir.path() / "Books";
    fs::create_directories(books / "0-1");
    fs::create_directories(dir.path() / "elsewhere");
    // By its text, "Books/link-out" lies below "Books", but its target is a sibling folder. A
    // comparison of path strings alone would let it through, so the links have to exist on disk
    // for this test.
    fs::create_directory_symlink(dir.path() / "elsewhere", books / "link-out");
    fs::create_directory_symlink(books, dir.path() / "books-link");
    struct Case {
        fs::path path;
        bool inside;
    };
    // "Books2" begins with the same characters as "Books" and must still count as outside. A path
    // that does not exist yet can be inside, since a book's folder is checked before it is made.
    // Appending "" only adds a trailing slash, so "Books/" is still the folder itself and not
    // something below it.
    const Case cases[] = {
        {books / "0-1", true},
        {books / "not-yet" / "deeper", true},
        {books / "0-1" / "", true},
        {books, false},
        {books / "", false},
        {books / "0-1" / "..", false},
        {books / ".." / "elsewhere", false},
        {dir.path() / "Books2", false},
        {dir.path() / "elsewhere", false},
        {books / "link-out", false},
        {books / "link-out" / "x", false},
        {dir.path() / "books-link" / "0-1", true}, // the same folder reached through a link
        {fs::path("Books") / "0-1", false},        // relative
        {fs::path(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(c.inside, lxd::IsStrictlyInside(c.path.wstring(), books.wstring()));
    }
    // An empty base holds nothing, and the root holds "/x" but not itself.
    EXPECT_FALSE(lxd::IsStrictlyInside((books / "0-1").wstring(), L""));
    EXPECT_TRUE(lxd::IsStrictlyInside(L"/x", L"/"));
    EXPECT_FALSE(lxd::IsStrictlyInside(L"/", L"/"));
}

// One rule for every book folder name: an ISBN always; a full path only where the caller takes
// full paths, with the width of its last component as the caller gives it.
TEST(BookFolder, AnIsbnOrAFullPathOfSafeComponents) {
    // A width of npos leaves the last component without a limit, so "/out/" with 31 nines passes
    // for this rule and fails for the ISBN-wide one below.
    const lxd::FullPathBookFolder anyName{std::wstring::npos, nullptr};
    const lxd::FullPathBookFolder isbnName{lxd::kIsbnFieldWidth, nullptr};
    const std::wstring longName(31, L'9');
    struct Case {
        std::wstring folder;
        bool isbnOnly, anyLast, isbnLast;
    };
    // Slashes at the end and a doubled slash at the start are tolerated, but an empty component in
    // the middle, as in "/media//0-1", is refused.
    const Case cases[] = {
        {L"0-123-45678", true, true, true},
        {longName, false, false, false},
        {L"../x", false, false, false},
        {L"/media/disk/Books/0-1", false, true, true},
        {L"/media/disk/Books/0-1//", false, true, true},
        {L"//media/disk/0-1", false, true, true},
        {L"/out/" + longName, false, true, false},
        {L"/media/../etc", false, false, false},
        {L"/media/./0-1", false, false, false},
        {L"/media//0-1", false, false, false},
        {L"/media/0\\1", false, false, false},
        {L"/media/0\x01", false, false, false},
        {L"/", false, false, false},
        {L"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.folder));
        // A null rule means that no full path is accepted at all.
        EXPECT_EQ(c.isbnOnly, lxd::IsSafeBookFolder(c.folder, nullptr));
        EXPECT_EQ(c.anyLast, lxd::IsSafeBookFolder(c.folder, &anyName));
        EXPECT_EQ(c.isbnLast, lxd::IsSafeBookFolder(c.folder, &isbnName));
    }
}

} // namespace
