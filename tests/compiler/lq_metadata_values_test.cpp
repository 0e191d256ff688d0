// The native metadata over a copy of the sample native book: the values of its files, the
// folders it derives, and what a change writes back into the files and the book's outline.
#include "LxdLQMetaData.h"
#include "lq_metadata_fixture.h"
#include "lxu/date.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace lqmetatest;

using Getter = std::wstring (LxdMetaData::*)();

// The expected compile date is the day of the run, so it is worked out at the call and not written
// as a constant.
std::wstring Today() {
    std::wstring date;
    LxuDate(true).GetDate(date, false);
    return date;
}

// Every value with a getter, and its name for the failure text.
const std::pair<const char*, Getter> kGetters[] = {
#define LXD_TEST_GETTER(name) {#name, &LxdMetaData::Get##name},
    LXD_METADATA_VALUES_FIRST(LXD_TEST_GETTER, LXD_TEST_GETTER)
#undef LXD_TEST_GETTER
    {"BodyAttributes", &LxdMetaData::GetBodyAttributes},
    {"Background", &LxdMetaData::GetBackground},
    {"OverviewPageNum", &LxdMetaData::GetOverviewPageNum},
};

// The getters are held as member pointers, so one loop can check them all against the text
// expected from the sample's files.
TEST(LxdLQMetaDataValues, TheSampleBooksFilesValues) {
    SampleBook book;
    LxdLQMetaData meta;
    ASSERT_TRUE(Load(meta, book.In()));
    const std::pair<Getter, std::wstring> cases[] = {
        {&LxdMetaData::GetAuthor, L"The Sample Author"},
        {&LxdMetaData::GetCopyright, L"Copyright 2026 the sample publisher"},
        {&LxdMetaData::GetPublisher, L"The Sample Publisher"},
        {&LxdMetaData::GetBookVersion, L"1"},
        {&LxdMetaData::GetTextDate, L"2026-12-01"},
        {&LxdMetaData::GetCompileDate, Today()},
        {&LxdMetaData::GetOpenLevel, L"2"},
        {&LxdMetaData::GetSearchLanguage, L"english"},
        {&LxdMetaData::GetWebSiteAttached, L"0"},
        {&LxdMetaData::GetOverview, L"A small book that shows every kind of line."},
        {&LxdMetaData::GetCopyrightPage, L"<p>All rights reserved.</p>"},
        {&LxdMetaData::GetDeweyDecimal, L""},
        {&LxdMetaData::GetTemplateName, L"Classic"},
        {&LxdMetaData::GetLexiquillID, L"LQ-SAMPLE-1"},
        {&LxdMetaData::GetTitle, L"Sample Book"},
        {&LxdMetaData::GetCopyrightPageTitle, L"Copyright"},
        {&LxdMetaData::GetBookCoverFormat, L""}, // field 6 "html" is no cover
        {&LxdMetaData::GetBodyAttributes, L""},
    };
    for (const auto& [get, expected] : cases) EXPECT_EQ(expected, (meta.*get)());
    EXPECT_EQ(1, meta.GetBookType());
    // GetAttribute hands out just the attributes that have no getter of their own; the sample has
    // none, so the first call already answers false.
    std::wstring name, value;
    EXPECT_FALSE(meta.GetAttribute(name, value));
}

// Setting the input folder does not read it. Until LoadMetaData has run, the setters leave no
// trace: the getters stay empty, and the save answers false without touching the files.
TEST(LxdLQMetaDataValues, NeverLoadedItHasNoValuesAndSavesNothing) {
    SampleBook book;
    LxdLQMetaData meta;
    std::wstring dir = book.InW();
    meta.SetInputDirs(dir);
    std::wstring title = L"Changed";
    meta.SetTitle(title);
    meta.SetAuthor(title);
    for (const auto& [name, get] : kGetters) EXPECT_EQ(L"", (meta.*get)()) << name;
    std::wstring n, v;
    EXPECT_FALSE(meta.GetAttribute(n, v));
    // Both files are read before the save, so the comparisons below would show even a rewrite that
    // only changed line ends.
    const std::string tree = ReadBytes(book.In() / "Tree.txt"), lib = ReadBytes(book.In() / "lib.txt");
    EXPECT_FALSE(meta.SaveMetaData());
    EXPECT_EQ(tree, ReadBytes(book.In() / "Tree.txt"));
    EXPECT_EQ(lib, ReadBytes(book.In() / "lib.txt"));
    EXPECT_FALSE(LxdLQMetaData().LoadMetaData()) << "no input folder";
}

TEST(LxdLQMetaDataValues, EveryFileIsReadAlsoAfterOneThatIsMissing) {
    // Without the file its value is empty; the other files' values are read all the same.
    const struct {
        const char* missing;
        std::wstring author, title, copyrightPageTitle;
    } cases[] = {
        {"attributes.txt", L"", L"Sample Book", L"Copyright"},
        {"lib.txt", L"The Sample Author", L"", L"Copyright"},
        {"line1.txt", L"The Sample Author", L"Sample Book", L"Copyright"},
        {"EndLines.txt", L"The Sample Author", L"Sample Book", L""},
    };
    for (const auto& c : cases) {
        SampleBook book;
        fs::remove(book.In() / c.missing);
        LxdLQMetaData meta;
        // The load answers false as soon as one file is missing, yet that does not mean the object
        // is empty. A caller that needs to know which values are there must look at them. For
        // "line1.txt" the false result is the only sign, since none of the three values checked
        // here comes from it.
        EXPECT_FALSE(Load(meta, book.In())) << c.missing;
        EXPECT_EQ(c.author, meta.GetAuthor()) << c.missing;
        EXPECT_EQ(c.title, meta.GetTitle()) << c.missing;
        EXPECT_EQ(c.copyrightPageTitle, meta.GetCopyrightPageTitle()) << c.missing;
    }
}

// The object reads its folder once. A further LoadMetaData answers false and keeps the values,
// unsaved changes included, until SetInputDirs names a different folder.
TEST(LxdLQMetaDataValues, ASecondLoadReadsNothing) {
    SampleBook book;
    LxdLQMetaData meta;
    ASSERT_TRUE(Load(meta, book.In()));
    std::wstring title = L"Held in memory";
    meta.SetTitle(title);
    // The file now disagrees with memory, so a second read would show up as "From the file" in
    // place of the title set above.
    WriteBytes(book.In() / "lib.txt", "Other |LQ-2 |From the file |1 |\r\n");
    EXPECT_FALSE(meta.LoadMetaData());
    EXPECT_EQ(title, meta.GetTitle());
    // The same folder again is its own root: nothing happens, the values stay.
    std::wstring dir = book.InW();
    meta.SetInputDirs(dir);
    EXPECT_FALSE(meta.LoadMetaData());
    EXPECT_EQ(title, meta.GetTitle());
    // Another folder drops them.
    std::wstring other = (book.Root() / "other").wstring();
    // The values go at this call and not at the next load; the folder named here was never
    // created.
    meta.SetInputDirs(other);
    EXPECT_EQ(L"", meta.GetTitle());
    // Coming back to the first folder counts as a change again, so the load reads the files afresh
    // and the title set in memory is gone for good.
    meta.SetInputDirs(dir);
    EXPECT_TRUE(meta.LoadMetaData());
    EXPECT_EQ(L"From the file", meta.GetTitle());
}

// Exposes the root folder, which only the implementations read.
class RootProbe : public LxdLQMetaData {
public:
    std::wstring Root() const { return m_rootDir; }
};

// The root is what stands before the last "/lexiquill/articles/BookCompiler/" of the input folder.
// In the second case that part occurs twice and only the last is cut, which leaves
// "/a/lexiquill/articles/BookCompiler/b". Without that part the input folder is its own root, as
// with "/books/b1".
TEST(LxdLQMetaDataValues, TheFoldersComeFromTheInputFolder) {
    const struct {
        std::wstring input, root;
    } cases[] = {
        {L"/x/lexiquill/articles/BookCompiler/b1", L"/x"},
        {L"/a/lexiquill/articles/BookCompiler/b/lexiquill/articles/BookCompiler/c",
         L"/a/lexiquill/articles/BookCompiler/b"},
        {L"/lexiquill/articles/BookCompiler/b1", L""},
        {L"/books/b1", L"/books/b1"},
    };
    for (const auto& c : cases) {
        RootProbe meta;
        std::wstring input = c.input;
        meta.SetInputDirs(input);
        EXPECT_EQ(c.root, meta.Root()) << input;
        // Both folders are the root with a fixed tail: "/x" gives
        // "/x/lexiquill/articles/ExternalFiles", and an empty root gives a path that starts at
        // "/lexiquill".
        EXPECT_EQ(c.root + L"/lexiquill/articles/ExternalFiles", meta.GetInputExternalFilesDir()) << input;
        EXPECT_EQ(c.root + L"/lexiquill/articles/Tools", meta.GetInputToolsDir()) << input;
        std::wstring path;
        meta.GetMetadataFilePath(path, LXD_MD_LIBENTRY, nullptr);
        EXPECT_EQ(L"", path) << "the input folder " << input << " does not exist";
    }
}

TEST(LxdLQMetaDataValues, FurtherAttributesAreHandedOutOnce) {
    SampleBook book;
    // Two lines are added behind the sample's own. "author" differs from the known "Author" in
    // letter case only, which is enough to make it a further attribute.
    WriteBytes(book.In() / "attributes.txt", ReadBytes(book.In() / "attributes.txt") +
                                                 "Shelf Colour|Field|green\r\nauthor|Field|lower case\r\n");
    LxdLQMetaData meta;
    ASSERT_TRUE(Load(meta, book.In()));
    std::wstring name, value;
    ASSERT_TRUE(meta.GetAttribute(name, value));
    EXPECT_EQ(L"Shelf Colour", name);
    EXPECT_EQ(L"green", value);
    ASSERT_TRUE(meta.GetAttribute(name, value));
    EXPECT_EQ(L"author", name);
    EXPECT_EQ(L"lower case", value);
    // Asked twice, because the end must hold: a call after the last attribute must not start again
    // from the first.
    EXPECT_FALSE(meta.GetAttribute(name, value));
    EXPECT_FALSE(meta.GetAttribute(name, value));
    // The lower-case "author" line must not overwrite the value of the known attribute.
    EXPECT_EQ(L"The Sample Author", meta.GetAuthor());
}

} // namespace

namespace {

TEST(LxdLQMetaDataValues, ReadingAnotherFoldersEntryKeepsItsReader) {
    SampleBook book;
    const fs::path other = book.Root() / "other";
    fs::create_directories(other);
    // This folder holds a library entry and nothing else, which is all that ReadTemplateName and
    // ReadTitle need.
    WriteBytes(other / "lib.txt", "Modern |LQ-2 |Other Book |1 |\r\n");
    LxdLQMetaData meta;
    ASSERT_TRUE(Load(meta, book.In()));
    std::wstring folder = other.wstring();
    EXPECT_EQ(L"Modern", meta.ReadTemplateName(folder));
    EXPECT_EQ(L"Other Book", meta.ReadTitle(folder));
    // The library-entry values now come from that folder; the others stay.
    EXPECT_EQ(L"LQ-2", meta.GetLexiquillID());
    // The author comes from "attributes.txt" of the loaded book, so reading another entry must
    // leave it alone.
    EXPECT_EQ(L"The Sample Author", meta.GetAuthor());
    std::wstring none = (book.Root() / "none").wstring();
    // A failed read does not fall back on the entry read before: the title comes back empty, and
    // the template name "Modern" is dropped with it.
    EXPECT_EQ(L"", meta.ReadTitle(none));
    EXPECT_EQ(L"", meta.GetTemplateName());
}

} // namespace
