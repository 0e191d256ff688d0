// Saving the native metadata keeps the book's outline "Tree.txt" in step: its first line is that
// of "line1.txt" once the title or cover changed, its two closing lines those of "EndLines.txt"
// once the copyright page's title changed, and every other line stays as it was.
#include "LxdLQMetaData.h"
#include "lq_metadata_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace lqmetatest;

// The lines "Tree.txt" should hold after a save: a copy of `lines` with its first line, its
// closing lines or both taken from the files in `in`. Those files are read at the call, so it must
// come after the save that rewrites them. With `closing` set, `lines` needs at least two entries,
// or the size less two would wrap round.
std::vector<std::string> Replaced(std::vector<std::string> lines, const fs::path& in, bool first, bool closing) {
    if (first) lines.front() = CrLfLines(in / "line1.txt").front();
    if (closing) {
        lines.resize(lines.size() - 2);
        for (const std::string& line : CrLfLines(in / "EndLines.txt")) lines.push_back(line);
    }
    return lines;
}

// The two flags of a case name the parts that may change; every other line must equal the one read
// before the save. Each case has its own copy of the book, so no change carries over into the
// next.
TEST(LxdLQMetaDataTree, AChangeReplacesOnlyItsLines) {
    const struct {
        const char* change;
        std::function<void(LxdLQMetaData&)> apply;
        bool first, closing;
    } cases[] = {
        {"nothing", [](LxdLQMetaData&) {}, false, false},
        {"title", [](LxdLQMetaData& m) { std::wstring t = L"Second Edition"; m.SetTitle(t); }, true, false},
        {"cover", [](LxdLQMetaData& m) { std::wstring f = L"Shockwave Flash"; m.SetBookCoverFormat(f); }, true, false},
        {"copyright page title", [](LxdLQMetaData& m) { std::wstring t = L"Rights"; m.SetCopyrightPageTitle(t); },
         false, true},
        {"both",
         [](LxdLQMetaData& m) {
             std::wstring t = L"Second Edition", r = L"Rights";
             m.SetTitle(t);
             m.SetCopyrightPageTitle(r);
         },
         true, true},
    };
    for (const auto& c : cases) {
        SampleBook book;
        const std::string oldTree = ReadBytes(book.In() / "Tree.txt");
        const std::vector<std::string> oldLines = CrLfLines(book.In() / "Tree.txt");
        LxdLQMetaData meta;
        ASSERT_TRUE(Load(meta, book.In()));
        c.apply(meta);
        EXPECT_TRUE(meta.SaveMetaData()) << c.change;
        const std::vector<std::string> expected = Replaced(oldLines, book.In(), c.first, c.closing);
        EXPECT_EQ(expected, CrLfLines(book.In() / "Tree.txt")) << c.change;
        // The expected lines come from files the save itself writes, so a save that rewrote
        // nothing at all would pass the comparison above. These two checks rule that out: the
        // first line, and the first of the closing two, must differ from the old ones exactly when
        // the case says so.
        EXPECT_EQ(c.first, expected.front() != oldLines.front()) << c.change;
        EXPECT_EQ(c.closing, expected[expected.size() - 2] != oldLines[oldLines.size() - 2]) << c.change;
        // CrLfLines gives the same lines with or without a final CR LF, so the end of the file is
        // checked on its raw bytes.
        const std::string tree = ReadBytes(book.In() / "Tree.txt");
        EXPECT_EQ("\r\n", tree.substr(tree.size() - 2)) << c.change;
        if (!c.first && !c.closing) {
            EXPECT_EQ(oldTree, tree);
        }
        // The listing gives names as spelled on disk, so a rewrite that put "tree.txt" in place of
        // "Tree.txt" fails here.
        EXPECT_EQ(NamesIn(book.In()).count("Tree.txt"), 1u);
    }
}

TEST(LxdLQMetaDataTree, TheNewTitleReachesEveryFile) {
    SampleBook book;
    LxdLQMetaData meta;
    ASSERT_TRUE(Load(meta, book.In()));
    std::wstring title = L"Second Edition";
    meta.SetTitle(title);
    ASSERT_TRUE(meta.SaveMetaData());
    // The title is the last field of the first line. The bar is part of the suffix, so a longer
    // title that merely ends in these words does not match.
    const std::string suffix = "|Second Edition";
    const std::string first = CrLfLines(book.In() / "Tree.txt").front();
    EXPECT_EQ(suffix, first.substr(first.size() - suffix.size()));
    // A second object can only know what the files hold, so its title proves the save and not what
    // `meta` keeps in memory.
    LxdLQMetaData again;
    ASSERT_TRUE(Load(again, book.In()));
    EXPECT_EQ(title, again.GetTitle());
    EXPECT_EQ(L"Copyright", again.GetCopyrightPageTitle());
}

// A save without a change still rewrites the outline, which shows what the rewrite alone does. A
// bare LF becomes CR LF, and a last line without an end gets one. The shortest inputs come out as
// two lines: "a\r\n" gains one empty line, and an empty file becomes two.
TEST(LxdLQMetaDataTree, AnUnchangedOutlineIsWrittenLineForLineInCrLf) {
    std::string highBytes;
    // The 128 bytes from 0x80 to 0xFF are those a character conversion would alter; they must pass
    // through untouched.
    for (int byte = 0x80; byte <= 0xFF; ++byte) highBytes += static_cast<char>(byte);
    const std::string everyByte = "a\r\n" + highBytes + "\r\nc\r\n";
    const struct {
        std::string tree;
        std::string expected;
    } cases[] = {
        {everyByte, everyByte},
        {"a\nb\nc\n", "a\r\nb\r\nc\r\n"},
        {"a\r\nb\r\nc", "a\r\nb\r\nc\r\n"},
        {"a\r\n", "a\r\n\r\n"},
        {"", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SampleBook book;
        WriteBytes(book.In() / "Tree.txt", c.tree);
        LxdLQMetaData meta;
        ASSERT_TRUE(Load(meta, book.In()));
        EXPECT_TRUE(meta.SaveMetaData());
        EXPECT_EQ(c.expected, ReadBytes(book.In() / "Tree.txt")) << c.tree;
    }
}

TEST(LxdLQMetaDataTree, WithoutAnOutlineNoneIsMade) {
    SampleBook book;
    LxdLQMetaData meta;
    ASSERT_TRUE(Load(meta, book.In()));
    // The outline goes only after the load, so it is the save that finds it gone, and it must
    // still succeed.
    fs::remove(book.In() / "Tree.txt");
    std::wstring title = L"Second Edition";
    meta.SetTitle(title);
    EXPECT_TRUE(meta.SaveMetaData());
    // The test is on the start of the name, so a left-over temporary file, "Tree.txt" with a
    // suffix, fails it too.
    for (const std::string& name : NamesIn(book.In())) EXPECT_FALSE(name.starts_with("Tree.txt")) << name;
}

TEST(LxdLQMetaDataTree, ASourceThatCannotBeReadKeepsTheOldLines) {
    // The file in the way of its own rewrite is a folder: it is neither written nor read, and
    // the lines it would have given stay as "Tree.txt" had them.
    const struct {
        const char* source;
        std::function<void(LxdLQMetaData&)> apply;
    } cases[] = {
        {"line1.txt", [](LxdLQMetaData& m) { std::wstring t = L"Second Edition"; m.SetTitle(t); }},
        {"EndLines.txt", [](LxdLQMetaData& m) { std::wstring t = L"Rights"; m.SetCopyrightPageTitle(t); }},
    };
    for (const auto& c : cases) {
        SampleBook book;
        const std::string oldTree = ReadBytes(book.In() / "Tree.txt");
        LxdLQMetaData meta;
        ASSERT_TRUE(Load(meta, book.In()));
        // The swap follows the load because a load returns false when one of these files is
        // missing.
        fs::remove(book.In() / c.source);
        fs::create_directory(book.In() / c.source);
        c.apply(meta);
        EXPECT_FALSE(meta.SaveMetaData()) << c.source;
        EXPECT_EQ(oldTree, ReadBytes(book.In() / "Tree.txt")) << c.source;
    }
}

TEST(LxdLQMetaDataTree, ANewTitleWrittenIntoAFolder) {
    SampleBook book;
    const std::vector<std::string> oldLines = CrLfLines(book.In() / "Tree.txt");
    LxdLQMetaData meta;
    // `meta` has neither an input folder nor loaded values here; the call works from its two
    // arguments alone.
    std::wstring dir = book.InW(), title = L"Retitled";
    EXPECT_TRUE(meta.UpdateTitleInInputFiles(dir, title));
    std::vector<std::string> lines = CrLfLines(book.In() / "Tree.txt");
    EXPECT_EQ(Replaced(oldLines, book.In(), true, false), lines);
    const std::string suffix = "|Retitled";
    EXPECT_EQ(suffix, lines.front().substr(lines.front().size() - suffix.size()));
    LxdLQMetaData fresh;
    ASSERT_TRUE(Load(fresh, book.In()));
    EXPECT_EQ(title, fresh.GetTitle());
    // The object keeps neither the library entry nor the first line.
    EXPECT_EQ(L"", meta.GetTitle());
    EXPECT_FALSE(meta.SaveMetaData());
}

TEST(LxdLQMetaDataTree, ANewTitleWithoutAFolderWritesNothing) {
    lxdtest::TempDir here;
    const fs::path before = fs::current_path();
    // A path built from an empty folder name could end up relative. From inside an empty folder,
    // any such file would show in the listing below.
    fs::current_path(here.path());
    LxdLQMetaData meta;
    std::wstring none, title = L"Retitled";
    EXPECT_FALSE(meta.UpdateTitleInInputFiles(none, title));
    EXPECT_EQ(std::set<std::string>{}, NamesIn(here.path()));
    // The current folder belongs to the whole process, so it is set back for the tests that
    // follow. The checks above do not end the test when they fail, so this line is still reached.
    fs::current_path(before);
}

TEST(LxdLQMetaDataTree, ANewTitleInAFolderTakesNoClosingLinesFromAnother) {
    SampleBook a, b;
    const std::vector<std::string> oldLines = CrLfLines(b.In() / "Tree.txt");
    LxdLQMetaData meta;
    ASSERT_TRUE(Load(meta, a.In()));
    std::wstring rights = L"Rights";
    // This change stays unsaved in `meta` while the title goes into `b`. Only the first line of
    // the outline in `b` may differ afterwards; its closing lines must not pick up "Rights".
    meta.SetCopyrightPageTitle(rights);
    std::wstring dir = b.InW(), title = L"Retitled";
    EXPECT_TRUE(meta.UpdateTitleInInputFiles(dir, title));
    EXPECT_EQ(Replaced(oldLines, b.In(), true, false), CrLfLines(b.In() / "Tree.txt"));
}

} // namespace
