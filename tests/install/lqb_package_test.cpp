// Book packages: a book folder packed into the package named after its ISBN and unpacked again
// into a folder named after the package, ISBNs and package names that would leave their folder,
// and the package extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "LxdCompress.h"
#include "LxdLqbCompress.h"
#include "lib_entry_fixture.h"
#include "library_fixture.h"
#include "lxu/book_suffix.h"
#include "lxu/process.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Every regular file below `folder` by relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    // The keys are relative to `folder`, so trees under different roots compare equal when their
    // files match. Empty folders leave no trace in the map, and a comparison cannot notice one
    // that was lost.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps line ends as they are on disk, so the "\r\n" of "lib.txt" is compared
        // byte for byte.
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class LqbPackage : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so tables below the folder are
    // closed while `dir_` still exists.
    void TearDown() override { CloseAllTablesFromPath(dir_.path().wstring()); }

    fs::path Root() const { return dir_.path(); }
    // A book folder with its "libentry" of `isbn`, a table-less text file and a media folder.
    fs::path MakeBook(const std::wstring& isbn) {
        const fs::path book = Root() / "book";
        fs::create_directories(book / "data0001");
        libtest::MakeLibEntry(book, L"Atlas", L"Classic", isbn);
        libtest::WriteFile(book / "lib.txt", "Atlas\r\n");
        // A file one level down makes the round trip prove that subfolders are kept, not just the
        // files at the top.
        libtest::WriteFile(book / "data0001" / "map.jpg", std::string(5000, '\x7f'));
        // The entry table was just written through the table layer; it is closed here so that the
        // packer meets a finished file that is not held open.
        CloseAllTablesFromPath(book.wstring());
        return book;
    }

    lxdtest::TempDir dir_;
};

TEST_F(LqbPackage, ABookFolderPacksUnderItsIsbnAndUnpacksIntoAFolderOfThatName) {
    const fs::path book = MakeBook(L"0123456789");
    fs::create_directories(Root() / "out");
    LxdLqbCompress packer;
    // `target` goes in as a folder and comes back as the full path of the package. The unpacking
    // below uses that result directly.
    std::wstring folder = book.wstring(), target = (Root() / "out").wstring();
    ASSERT_TRUE(packer.CompressIntoLqb(folder, target, nullptr));
    EXPECT_EQ((Root() / "out" / "0123456789.lqb").wstring(), target);
    ASSERT_TRUE(fs::is_regular_file(target));

    // Unpacked, with a compressor of the caller's, into a folder named after the package.
    fs::create_directories(Root() / "unpacked");
    LxdCompress compressor;
    std::wstring into = (Root() / "unpacked").wstring();
    // `into` works the same way: it enters as the parent folder "unpacked" and returns as
    // "unpacked/0123456789", the package name without its extension.
    ASSERT_TRUE(packer.DeCompressLqbFile(target, into, &compressor));
    EXPECT_EQ((Root() / "unpacked" / "0123456789").wstring(), into);
    EXPECT_EQ(Tree(book), Tree(into));
}

TEST_F(LqbPackage, APackagePathIsTakenAsItIsAndNeedsNoLibraryEntry) {
    fs::create_directories(Root() / "plain" / "sub");
    libtest::WriteFile(Root() / "plain" / "sub" / "a.txt", "a");
    LxdLqbCompress packer;
    // The target already ends in the package extension, in capitals, so it names the file itself.
    // No ISBN is needed then, which is why "plain" can do without a "libentry".
    std::wstring folder = (Root() / "plain").wstring(), target = (Root() / "my.dir" / "Chosen.LQB").wstring();
    fs::create_directories(Root() / "my.dir");
    ASSERT_TRUE(packer.CompressIntoLqb(folder, target, nullptr));
    EXPECT_EQ((Root() / "my.dir" / "Chosen.LQB").wstring(), target);

    // A package whose name has no extension, in a folder with a dot: the folder is its name.
    const fs::path bare = Root() / "my.dir" / "book";
    fs::rename(target, bare);
    // Cutting at the last dot of the whole path would split "my.dir/book" inside the folder name.
    // The expected result, "book" below the root, shows that only the file name counts.
    std::wstring package = bare.wstring(), into = Root().wstring();
    ASSERT_TRUE(packer.DeCompressLqbFile(package, into, nullptr));
    EXPECT_EQ((Root() / "book").wstring(), into);
    EXPECT_EQ(Tree(Root() / "plain"), Tree(Root() / "book"));
}

TEST_F(LqbPackage, WithoutAPlainIsbnNoPackageIsWritten) {
    struct Case {
        const wchar_t* isbn; // null: no "libentry" at all
    } const cases[] = {{nullptr}, {L""}, {L"../x"}, {L"a/b"}, {L".."}, {L"/abs"}, {L"0123\r4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isbn ? testing::PrintToString(std::wstring(c.isbn)) : "no libentry");
        // Both folders are rebuilt for each case, so no "libentry" or output of an earlier case
        // can affect the next.
        fs::remove_all(Root() / "book");
        fs::remove_all(Root() / "out");
        // The target lies one level below "out" so that an escape can be seen: "../x" joined to
        // "out/inner" would land in "out", beside "inner".
        fs::create_directories(Root() / "out" / "inner");
        fs::path book = Root() / "book";
        if (c.isbn)
            book = MakeBook(c.isbn);
        else
            libtest::WriteFile(book / "lib.txt", "Atlas\r\n");
        LxdLqbCompress packer;
        std::wstring folder = book.wstring(), target = (Root() / "out" / "inner").wstring();
        EXPECT_FALSE(packer.CompressIntoLqb(folder, target, nullptr));
        // A refused call must leave the caller's path as it was, still the folder and not a
        // half-built package name.
        EXPECT_EQ((Root() / "out" / "inner").wstring(), target);
        EXPECT_TRUE(fs::is_empty(Root() / "out" / "inner"));
        // "inner" must be the sole entry of "out"; a package that climbed one level would make the
        // count 2.
        EXPECT_EQ(1, std::distance(fs::directory_iterator(Root() / "out"), fs::directory_iterator()));
    }
}

TEST_F(LqbPackage, PackageNamesThatNameNoFolderOfTheirOwnAreRefused) {
    fs::create_directories(Root() / "target");
    // Joined to the target, ".." would mean its parent and "." the target itself, while "/" leaves
    // an empty file name. None of them gives the book a folder of its own.
    for (const wchar_t* name : {L"..", L".", L"/"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        LxdLqbCompress packer;
        std::wstring package = (Root() / "x").wstring() + L"/" + name, into = (Root() / "target").wstring();
        EXPECT_FALSE(packer.DeCompressLqbFile(package, into, nullptr));
        EXPECT_EQ((Root() / "target").wstring(), into);
        EXPECT_TRUE(fs::is_empty(Root() / "target"));
    }
}

TEST(PackageSuffix, OnlyAFileNameEndingInThePackageExtensionIsAPackage) {
    struct Case {
        const wchar_t* path;
        // The extension matches in either letter case but needs a name before it, so ".lqb" fails.
        // It must also end the last path part: "/x.lqb/book" and "book.lqb/" fail although both
        // contain it.
        bool package;
    } const cases[] = {
        {L"0123456789.lqb", true}, {L"/a/b/Book.LQB", true}, {L"x.tar.lqb", true},  {L"/a/.lqb", false},
        {L".lqb", false},          {L"book", false},         {L"/x.lqb/book", false}, {L"book.lqb/", false},
        {L"book.lqbx", false},     {L"book-Slim.lqb", true}, {L"book.lqu", false},  {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.package, LBookSuffix(c.path)) << testing::PrintToString(std::wstring(c.path));
}

} // namespace
