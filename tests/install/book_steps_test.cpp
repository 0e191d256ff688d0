// The operator's install steps over a real library, package and unpacked book: what each step
// puts into the book folder or takes out of it, the progress pair of the copies, the sizes, the
// rebuilt index and the tools.
#include "book_steps_fixture.h"

#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/process.h"

namespace {

using namespace steptest;

std::map<std::string, std::string> Only(std::map<std::string, std::string> files,
                                        bool (*keep)(const std::string& name)) {
    std::erase_if(files, [keep](const auto& file) { return !keep(file.first); });
    return files;
}

bool IsMacFolder(const std::string& name) { return name.rfind("MAC ", 0) == 0; }
bool IsMedia(const std::string& name) { return name.rfind("data000", 0) == 0; }
bool IsViewdata(const std::string& name) { return name.rfind("viewdata.", 0) == 0; }

// A re-install replaces the book folder whole: files of the old book that the new one lacks are
// gone, and nothing is left beside the folder. Without making the folder the package is unpacked
// over the book as it stands, which must be there.
TEST_F(BookStepsTest, UnpackingReplacesTheBookFolderWhole) {
    Install();
    EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));

    MakeUnpackedBook(Unpacked(), "second");
    fs::remove_all(Unpacked() / "Fonts");
    Pack(Unpacked());
    ASSERT_TRUE(Operator(Package())->DecompressArchive(true));
    EXPECT_EQ(Files(Installed()), Files(Unpacked()));
    EXPECT_FALSE(fs::exists(Installed() / "mark-first"));
    EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));

    libtest::WriteFile(Installed() / "annotation.dbf", "the reader's own");
    ASSERT_TRUE(Operator(Package())->DecompressArchive(false));
    EXPECT_EQ(libtest::ReadAll(Installed() / "annotation.dbf"), "the reader's own");

    auto other = Operator(Package(), L"0000000000");
    EXPECT_FALSE(other->DecompressArchive(false)) << "no book folder to unpack into";
    EXPECT_FALSE(fs::exists(BookFolder(L"0000000000")));
}

// The copies of an unpacked book never take its "MAC ..." folders; the media folders only when
// asked, or apart with the viewdata table; deleting the viewdata table takes the media too.
TEST_F(BookStepsTest, CopiesOfAnUnpackedBookSplitIntoTwoParts) {
    const auto source = Files(Unpacked());
    const auto withoutMac = Only(source, [](const std::string& n) { return !IsMacFolder(n); });
    const auto withoutMedia = Only(withoutMac, [](const std::string& n) { return !IsMedia(n); });
    const auto firstPart = Only(withoutMedia, [](const std::string& n) { return !IsViewdata(n); });
    ASSERT_NE(withoutMedia.size(), withoutMac.size());
    ASSERT_NE(firstPart.size(), withoutMedia.size());
    ASSERT_TRUE(firstPart.count("Template/T/data0001/icon.bmp")) << "only the book's own media folders";

    std::int32_t count = 0;
    ASSERT_TRUE(Operator(Unpacked())->CopyArchive(false, 0, &count));
    EXPECT_EQ(Files(Installed()), withoutMedia);
    ASSERT_TRUE(Operator(Unpacked())->CopyArchive(true, 0, &count));
    EXPECT_EQ(Files(Installed()), withoutMac);

    ASSERT_TRUE(Operator(Unpacked())->CopyBookExceptViewdataTable(0, &count));
    EXPECT_EQ(Files(Installed()), firstPart);
    ASSERT_TRUE(Operator(Unpacked())->CopyViewdataTable(false, 0, &count));
    EXPECT_EQ(Files(Installed()), withoutMedia);
    ASSERT_TRUE(Operator(Unpacked())->CopyViewdataTable(true, 0, &count));
    EXPECT_EQ(Files(Installed()), withoutMac);

    ASSERT_TRUE(Operator(Unpacked())->DeleteViewdataTable());
    EXPECT_EQ(Files(Installed()), firstPart);
    EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));

    EXPECT_FALSE(Operator(Unpacked(), L"0000000000")->CopyViewdataTable(true, 0, &count))
        << "the viewdata table goes into an existing book folder only";
    EXPECT_FALSE(Operator(Package())->CopyArchive(true, 0, &count)) << "a package is no unpacked book";
}

std::vector<std::pair<DWORD, bool>> g_reports; // (count reported, with a file name)

bool Record(DWORD current, DWORD total, eContextProgressIndicator, std::int32_t value, std::wstring* name) {
    EXPECT_EQ(total, 9000u);
    EXPECT_EQ(value, 0);
    g_reports.emplace_back(current, name != nullptr);
    return true;
}

std::int32_t Bytes(const std::map<std::string, std::string>& files) {
    std::int32_t sum = 0;
    for (const auto& [name, bytes] : files) sum += static_cast<std::int32_t>(bytes.size());
    return sum;
}

// Each copy step reports (0, total) without a file first, then its copy adds every file's size
// to the host's count, so two steps run on against one total.
TEST_F(BookStepsTest, TwoCopyStepsCountAgainstOneTotal) {
    g_reports.clear();
    std::int32_t count = 0;
    auto first = Operator(Unpacked());
    first->SetProgressCallback(Record);
    ASSERT_TRUE(first->CopyBookExceptViewdataTable(9000, &count));
    const std::int32_t afterFirst = count;
    EXPECT_EQ(afterFirst, Bytes(Files(Installed())));
    ASSERT_FALSE(g_reports.empty());
    EXPECT_EQ(g_reports.front(), (std::pair<DWORD, bool>{0, false}));

    g_reports.clear();
    auto second = Operator(Unpacked());
    second->SetProgressCallback(Record);
    ASSERT_TRUE(second->CopyViewdataTable(true, 9000, &count));
    EXPECT_EQ(count, Bytes(Files(Installed())));
    EXPECT_EQ(g_reports.front(), (std::pair<DWORD, bool>{0, false}));
    EXPECT_EQ(g_reports.back(), (std::pair<DWORD, bool>{static_cast<DWORD>(count), true}));
    EXPECT_GT(count, afterFirst);
}

// The package's size is its entries' unpacked total; the media size stops at the first missing
// number; deleting the package leaves an unpacked book alone.
TEST_F(BookStepsTest, SizesAndThePackageFile) {
    Pack(Unpacked());
    std::uint32_t size = 0;
    ASSERT_TRUE(Operator(Package())->GetBookSize(size));
    EXPECT_EQ(size, static_cast<std::uint32_t>(Bytes(Files(Unpacked()))));
    EXPECT_FALSE(Operator(Root() / "missing.lqb")->GetBookSize(size));

    ASSERT_TRUE(Operator(Package())->DecompressArchive(true));
    libtest::WriteFile(Installed() / "data0004" / "after a gap", std::string(1000, 'g'));
    libtest::WriteFile(Installed() / "data0002" / "inner" / "clip", std::string(7, 'c'));
    const std::int32_t first = Bytes(Only(Files(Installed()), [](const std::string& n) {
        return n.rfind("data0001/", 0) == 0 || n.rfind("data0002/", 0) == 0;
    }));
    EXPECT_EQ(Operator(Package())->GetSizeOfDataSubDirs(true), first);
    EXPECT_EQ(Operator(Package(), L"0000000000")->GetSizeOfDataSubDirs(false), 0);

    const auto unpacked = Tree(Unpacked());
    EXPECT_TRUE(Operator(Unpacked())->DeleteCompressedFile());
    EXPECT_EQ(Tree(Unpacked()), unpacked);
    EXPECT_TRUE(Operator(Package())->DeleteCompressedFile());
    EXPECT_FALSE(fs::exists(Package()));
    EXPECT_FALSE(Operator(Package())->DeleteCompressedFile());
    EXPECT_FALSE(Operator(fs::path())->DeleteCompressedFile());
}

// The index a package left out is built again from the table's records; one that is there is
// not touched; only the tree and viewdata tables are asked for.
TEST_F(BookStepsTest, MissingIndexIsRebuiltFromTheTable) {
    Install();
    const std::string treeIndex = libtest::ReadAll(Installed() / "tree.cdx");
    fs::remove(Installed() / "viewdata.cdx");
    EXPECT_TRUE(Operator(Package())->ReBuildIndexFile(LXD_FT_BOOK_TREE));
    EXPECT_EQ(libtest::ReadAll(Installed() / "tree.cdx"), treeIndex);
    ASSERT_TRUE(Operator(Package())->ReBuildIndexFile(LXD_FT_BOOK_VIEWDATA));
    ASSERT_TRUE(fs::exists(Installed() / "viewdata.cdx"));
    auto viewdata = libtest::OpenTable(Installed() / "viewdata");
    ASSERT_TRUE(viewdata);
    EXPECT_EQ(0, viewdata->Find(std::uint32_t{1}, "ID", true));

    EXPECT_FALSE(Operator(Package())->ReBuildIndexFile(LXD_FT_BOOK_ATTRIBUTES));
    fs::remove(Installed() / "tree.cdx");
    fs::remove(Installed() / "tree.dbf");
    EXPECT_FALSE(Operator(Package())->ReBuildIndexFile(LXD_FT_BOOK_TREE)) << "no table to index";
}

// The tools go to the user's "tools" folder (made when missing); the book's folder of them is
// deleted only after every file arrived, so a failed copy loses nothing.
TEST_F(BookStepsTest, ToolsLeaveTheBookOnlyAfterACompleteCopy) {
    Install();
    const fs::path userTools = DataRoot() / "tools";
    const auto tools = Files(Installed() / "tools");
    ASSERT_FALSE(fs::exists(userTools));

    // A file where the copy needs a folder makes it fail.
    fs::create_directories(userTools);
    libtest::WriteFile(userTools / "more", "in the way");
    EXPECT_FALSE(Operator(Package())->InstallTools());
    EXPECT_EQ(Files(Installed() / "tools"), tools);

    fs::remove_all(userTools);
    ASSERT_TRUE(Operator(Package())->InstallTools());
    EXPECT_EQ(Files(userTools), tools);
    EXPECT_FALSE(fs::exists(Installed() / "tools"));
    EXPECT_FALSE(Operator(Package())->InstallTools()) << "the book has no tools left";
}

} // namespace
