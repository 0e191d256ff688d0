// The anchor translator over real tables: an anchor table made as the import makes it, and a
// book folder whose viewdata rows (in the record and in files) are written through the table
// layer; the links of each HTML article translated in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdAnchorTranslator.h"
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "book_fixture.h"
#include "library_fixture.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "test_support.h"

namespace {

namespace f = lxd::fld;
namespace fs = std::filesystem;

// For LXD_LOC_TABLE viewdata is the HTML itself; for LXD_LOC_FILE it is the file's path, taken
// from the book folder.
struct Row {
    std::uint32_t id;
    unsigned char format;
    unsigned char location;
    std::wstring viewdata;
};

std::wstring Link(const std::wstring& href) { return L"<a href=\"" + href + L"\">x</a>"; }

std::wstring FileText(const fs::path& file) {
    std::wstring text;
    ReadFileToWstring(file.wstring(), text);
    return text;
}

class AnchorTranslation : public testing::Test {
protected:
    // Only the book side is prepared here. The work folder is left to RecordAnchors, so a test can
    // also run without recorded anchors.
    void SetUp() override {
        fs::create_directories(Book());
        LxdViewdataTable viewdata;
        viewdata.Init((Book() / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(viewdata.CreateTable());
    }
    // Closes the tables while dir_ still exists, as the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { CloseAllTablesFromPath(dir_.wstr()); }

    fs::path Book() const { return dir_.path() / "book"; }
    fs::path Work() const { return dir_.path() / "work"; }

    // The anchors an import of two files would have recorded.
    void RecordAnchors() {
        LxdAnchorTranslator recorder;
        std::wstring work = Work().wstring();
        ASSERT_TRUE(recorder.Create(work));
        // A whole page is recorded under its own name with an empty file, a place in a page under
        // its anchor and the page's name. So "c2.html" is found by name alone and "c2.html#s1" by
        // the pair.
        ASSERT_TRUE(recorder.AddAnchor(L"c2.html", L"", L"lq:3"));
        ASSERT_TRUE(recorder.AddAnchor(L"s1", L"c2.html", L"lq:3;target=s1"));
        // An empty anchor name is refused, so no link can come out as lq:4.
        EXPECT_FALSE(recorder.AddAnchor(L"", L"c2.html", L"lq:4"));
    }
    void AddRows(const std::vector<Row>& rows) {
        auto table = libtest::OpenTable(Book() / "viewdata");
        ASSERT_TRUE(table);
        for (const Row& row : rows) {
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(f::ID, row.id);
            table->SetField(f::FORMAT, row.format);
            table->SetField(f::LOCATION, row.location);
            table->SetField(f::VIEWDATA, row.viewdata);
            ASSERT_EQ(0, table->Append());
        }
    }
    std::wstring Viewdata(std::uint32_t id) {
        auto table = libtest::OpenTable(Book() / "viewdata");
        // The preset text tells a missing record from one whose viewdata is empty.
        std::wstring text = L"(no record)";
        if (table && table->Find(id, f::ID, true) == 0) table->GetField(f::VIEWDATA, text);
        return text;
    }
    // Opens the recorded anchors for the book and translates; the result of Open.
    bool Translate() {
        // The tables are closed first, so the translator starts from what is in the files and not
        // from a table a test left open. A failing Translate is recorded as a test failure; the
        // return value speaks only for Open.
        CloseAllTablesFromPath(dir_.wstr());
        LxdAnchorTranslator translator;
        std::wstring work = Work().wstring(), book = Book().wstring();
        if (!translator.Open(work, book)) return false;
        EXPECT_TRUE(translator.Translate());
        return true;
    }
    // Reads the record file and the memo file together, so a change in either shows. Closing
    // beforehand makes sure that pending writes are in the files.
    std::string TableBytes() {
        CloseAllTablesFromPath(dir_.wstr());
        return libtest::ReadAll(Book() / "viewdata.dbf") + libtest::ReadAll(Book() / "viewdata.fpt");
    }

    lxdtest::TempDir dir_;
};

TEST_F(AnchorTranslation, EachHrefBecomesTheLinkTheImportRecorded) {
    const struct {
        std::wstring href, result;
    } cases[] = {
        {L"c2.html", L"lq:3"},
        {L"./c2.html", L"lq:3"},
        {L"./c2.html#s1", L"lq:3;target=s1"},
        {L"c2.html#s1", L"lq:3;target=s1"},
        {L"c9.html#zz", L"c9.html#zz"},
        {L"c2.html#zz", L"c2.html#zz"},
        {L"#s1", L"#s1"},
        {L"./img/x.gif", L"**KovetzChizoni**/img/x.gif"},
        // An anchor name alone is found whatever its file.
        {L"s1", L"lq:3;target=s1"},
        {L"c3.html", L"**KovetzChizoni**/c3.html"},
        {L"http://a", L"http://a"},
        {L"mailto:b", L"mailto:b"},
        {L"ftp://c", L"ftp://c"},
        {L"https://d", L"https://d"},
        {L"HTTP://E", L"**KovetzChizoni**/HTTP://E"},
        {L"news:f", L"**KovetzChizoni**/news:f"},
        {L"", L""},
    };
    // All links go into one article, so a single pass has to cope with replacements of other
    // lengths: "c2.html" shrinks to "lq:3", while "c3.html" grows by its prefix. A slip in
    // position would spoil the links after it.
    std::wstring text, expected;
    for (const auto& c : cases) {
        text += Link(c.href);
        expected += Link(c.result);
    }
    // Links inside comments are no links.
    const std::wstring comment = L"<!-- <a href=\"c2.html\">old</a> -->";
    text += comment + L"<p>end</p>";
    expected += comment + L"<p>end</p>";
    RecordAnchors();
    AddRows({{1, LXD_MF_HTML, LXD_LOC_TABLE, text}});
    ASSERT_TRUE(Translate());
    EXPECT_EQ(expected, Viewdata(1));
}

TEST_F(AnchorTranslation, ArticlesInFilesAreRewrittenInTheBookFolderOnly) {
    // The text has one link found in the anchor table and one that only gets the prefix, so a
    // rewritten file differs in both places.
    const std::wstring text = Link(L"c2.html") + L" and " + Link(L"img/y.gif");
    const std::wstring translated = Link(L"lq:3") + L" and " + Link(L"**KovetzChizoni**/img/y.gif");
    fs::create_directories(Book() / "pages");
    ASSERT_TRUE(WriteWstringToFile((Book() / "pages" / "long.htm").wstring(), text));
    // Files a damaged or hostile package might name: beside the book, or anywhere.
    ASSERT_TRUE(WriteWstringToFile((dir_.path() / "out.htm").wstring(), text));
    // The files outside the book hold the same translatable text, so their staying unchanged means
    // they were left alone, not that they had nothing to translate.
    const std::wstring absolute = (dir_.path() / "abs.htm").wstring();
    ASSERT_TRUE(WriteWstringToFile(absolute, text));
    RecordAnchors();
    // Rows 2 and 4 reach the same out.htm: from book/pages two steps up lead to the folder beside
    // the book. A check of the path's beginning alone would let row 4 through, as it starts inside
    // the book.
    AddRows({
        {1, LXD_MF_HTML, LXD_LOC_FILE, L"pages/long.htm"},
        {2, LXD_MF_HTML, LXD_LOC_FILE, L"../out.htm"},
        {3, LXD_MF_HTML, LXD_LOC_FILE, absolute},
        {4, LXD_MF_HTML, LXD_LOC_FILE, L"pages/../../out.htm"},
        {5, LXD_MF_HTML, LXD_LOC_FILE, L"pages/missing.htm"},
    });
    // The helper also expects Translate to answer true, so neither the paths outside the book nor
    // the missing file make the run fail.
    ASSERT_TRUE(Translate());
    EXPECT_EQ(translated, FileText(Book() / "pages" / "long.htm"));
    EXPECT_EQ(text, FileText(dir_.path() / "out.htm"));
    EXPECT_EQ(text, FileText(absolute));
    EXPECT_FALSE(fs::exists(Book() / "pages" / "missing.htm"));
    // The records name their files as before.
    EXPECT_EQ(L"pages/long.htm", Viewdata(1));
    EXPECT_EQ(L"../out.htm", Viewdata(2));
}

TEST_F(AnchorTranslation, RecordsWithNothingToTranslateKeepTheirBytes) {
    const std::wstring links = Link(L"c2.html");
    const std::wstring file = Link(L"http://a") + Link(L"c9.html#zz");
    ASSERT_TRUE(WriteWstringToFile((Book() / "plain.htm").wstring(), file));
    // Set back an hour, so that writing the file again would show in its time even if the text
    // came out the same.
    const auto old = fs::last_write_time(Book() / "plain.htm") - std::chrono::hours(1);
    fs::last_write_time(Book() / "plain.htm", old);
    RecordAnchors();
    // Rows 4 and 5 do hold links, but these come out as they went in: a mail or web address is
    // kept, and so is a page with an unknown anchor after "#".
    AddRows({
        {1, LXD_MF_GIF, LXD_LOC_TABLE, links},   // not HTML
        {2, LXD_MF_HTML, LXD_LOC_MEDIADB, links}, // neither in the record nor in a file
        {3, LXD_MF_HTML, LXD_LOC_TABLE, L"<p>no links</p>"},
        {4, LXD_MF_HTML, LXD_LOC_TABLE, Link(L"mailto:b") + Link(L"c2.html#nope")},
        {5, LXD_MF_HTML, LXD_LOC_FILE, L"plain.htm"},
    });
    // Taken after the rows are written and before the run, so a difference can only come from the
    // translation.
    const std::string before = TableBytes();
    ASSERT_TRUE(Translate());
    EXPECT_EQ(before, TableBytes());
    EXPECT_EQ(file, FileText(Book() / "plain.htm"));
    EXPECT_EQ(old, fs::last_write_time(Book() / "plain.htm"));
}

TEST_F(AnchorTranslation, OpenNeedsTheRecordedTable) {
    // The row holds a link that the recorded table would translate; the last lines of this test
    // show it once that table exists.
    AddRows({{1, LXD_MF_HTML, LXD_LOC_TABLE, Link(L"c2.html")}});
    // No anchor table: nothing is opened, nothing translated.
    EXPECT_FALSE(Translate());
    {
        // A translator that was never opened translates nothing.
        LxdAnchorTranslator idle;
        // With nothing opened, Translate counts as done, while AddAnchor has no table to write to
        // and fails.
        EXPECT_TRUE(idle.Translate());
        EXPECT_FALSE(idle.AddAnchor(L"a", L"", L"lq:1"));
    }
    EXPECT_EQ(Link(L"c2.html"), Viewdata(1));
    // An anchors folder that cannot be made.
    std::ofstream(dir_.path() / "file") << "x";
    {
        LxdAnchorTranslator translator;
        // "file" is a plain file, so no folder can be made beneath it; creating and opening both
        // have to fail.
        std::wstring folder = (dir_.path() / "file" / "sub").wstring(), book = Book().wstring();
        EXPECT_FALSE(translator.Create(folder));
        EXPECT_FALSE(translator.Open(folder, book));
    }
    // A book folder without viewdata table: nothing to do.
    RecordAnchors();
    {
        CloseAllTablesFromPath(dir_.wstr());
        LxdAnchorTranslator translator;
        // Open asks only for the anchor table, so a book folder that does not exist is accepted
        // and Translate then finds no articles.
        std::wstring work = Work().wstring(), empty = (dir_.path() / "nobook").wstring();
        ASSERT_TRUE(translator.Open(work, empty));
        EXPECT_TRUE(translator.Translate());
    }
    // The same row and helper as at the start; only the recorded anchors are new, so they alone
    // decide whether the link is translated.
    ASSERT_TRUE(Translate());
    EXPECT_EQ(Link(L"lq:3"), Viewdata(1));
}

} // namespace
