// The native metadata through the metadata interface: the factory makes it, the input file of a
// kind, the book kind.
#include "LxdFactory.h"
#include "LxdLQMetaData.h"
#include "lq_metadata_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace lqmetatest;

TEST(LxdLQMetaDataInterface, TheFactoryMakesItForNativeInput) {
    std::unique_ptr<LxdMetaData> meta(LxdFactory().CreateMetaData(LXD_BC_INPUT_NATIVE));
    EXPECT_NE(nullptr, dynamic_cast<LxdLQMetaData*>(meta.get()));
}

TEST(LxdLQMetaDataInterface, FindsTheInputFileOfAKind) {
    SampleBook book;
    const std::wstring in = book.InW();
    std::wstring missing = (book.Root() / "none").wstring();
    std::wstring empty = (book.Root() / "empty").wstring();
    fs::create_directories(empty);
    std::wstring input = in;
    const struct {
        eMetaDataType kind;
        std::wstring* folder;
        bool found;
        std::wstring path;
    } cases[] = {
        {LXD_MD_NONE, nullptr, false, L""},
        {LXD_MD_ATTRIBUTES, nullptr, true, in + L"/attributes.txt"},
        {LXD_MD_LIBENTRY, nullptr, true, in + L"/lib.txt"},
        // "Tree.txt" on disk: the name of the kind finds it in any letter case.
        {LXD_MD_TREE, nullptr, true, in + L"/tree.txt"},
        {LXD_MD_TREE, &input, true, in + L"/tree.txt"},
        // Kinds without a native file.
        {LXD_MD_PACKAGE, nullptr, false, L""},
        {eMetaDataType{3}, nullptr, false, L""},
        {eMetaDataType{6}, nullptr, false, L""},
        {LXD_MD_ATTRIBUTES, &missing, false, L""},
        // The folder exists, the file does not: the path is built all the same.
        {LXD_MD_LIBENTRY, &empty, false, empty + L"/lib.txt"},
    };
    LxdLQMetaData meta;
    std::wstring dir = in;
    meta.SetInputDirs(dir);
    for (const auto& c : cases) {
        std::wstring path = L"left over";
        EXPECT_EQ(c.found, meta.GetMetadataFilePath(path, c.kind, c.folder)) << c.kind;
        EXPECT_EQ(c.path, path) << c.kind;
    }
}

TEST(LxdLQMetaDataInterface, WithoutAnInputFolderANullFolderFindsNothing) {
    LxdLQMetaData meta;
    std::wstring path = L"left over";
    EXPECT_FALSE(meta.GetMetadataFilePath(path, LXD_MD_ATTRIBUTES, nullptr));
    EXPECT_EQ(L"", path);
}

TEST(LxdLQMetaDataInterface, TheBookKindIsTheLibraryEntrys) {
    const struct {
        const char* libTxt;
        eBookType kind;
    } cases[] = {
        {"Classic |LQ-1 |Book |1 |\r\n", eBookType{1}},
        {"Classic |LQ-1 |Book |3 |\r\n", eBookType{3}},
        {"Classic |LQ-1 |Book |x |\r\n", eBookType{0}},
    };
    for (const auto& c : cases) {
        SampleBook book;
        WriteBytes(book.In() / "lib.txt", c.libTxt);
        LxdLQMetaData meta;
        EXPECT_EQ(1, LxdLQMetaData().GetBookType()) << "the native book before a load";
        Load(meta, book.In());
        EXPECT_EQ(c.kind, meta.GetBookType()) << c.libTxt;
    }
}

} // namespace
