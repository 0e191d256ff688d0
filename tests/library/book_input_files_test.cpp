// The book compiler's one-line input files, the library entry table written from metadata and
// the import of unused input items, over real files and tables in a temporary folder.
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "LxdBookContent.h"
#include "LxdFactory.h"
#include "LxdFilesImport.h"
#include "LxdLibEntryTable.h"
#include "LxdLibTxt.h"
#include "LxdLineOneTxt.h"
#include "LxdMetaData.h"
#include "lib_objects_fixture.h"
#include "lxu/files.h"
#include "platform/util/src/tablefile_hooks.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

using namespace objtest;

namespace {

// The fields of a file's line split at "|", each as it stands.
std::vector<std::string> SplitLine(const std::string& line) {
    // Starting with one field makes n bars give n + 1 fields: "a|b|" gives "a", "b" and an empty
    // third, and an empty line gives one empty field.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Metadata with values the test sets directly. It counts the loads and lets the test choose their
// result; the getters answer the same whether or not a load succeeded.
class FixedMetaData : public LxdMetaData {
public:
    bool LoadMetaData() override {
        ++loads;
        return loadResult;
    }
    std::wstring GetTitle() override { return title; }
    std::wstring GetTemplateName() override { return templateName; }
    std::wstring GetLexiquillID() override { return id; }
    eBookType GetBookType() override { return type; }
    // The rest of the interface: nothing to read.
    void SetInputDirs(std::wstring&) override {}
    bool SaveMetaData() override { return false; }
    bool UpdateTitleInInputFiles(std::wstring&, std::wstring&) override { return false; }
    std::wstring ReadTemplateName(std::wstring&) override { return {}; }
    std::wstring ReadTitle(std::wstring&) override { return {}; }
// Each use defines a getter that gives an empty string and a setter that drops its value, so a
// value set this way can't be read back.
#define FIXED_NONE(name)                                                                                   \
    std::wstring Get##name() override { return {}; }                                                       \
    void Set##name(std::wstring&) override {}
#define FIXED_KEPT(name)
    // Title, template and id are kept above; every other value is empty.
    FIXED_NONE(Author) FIXED_NONE(Copyright) FIXED_NONE(Publisher) FIXED_NONE(DeweyDecimal)
    FIXED_NONE(LOCNumber) FIXED_NONE(BookVersion) FIXED_NONE(TextDate) FIXED_NONE(CompileDate)
    FIXED_NONE(MergeLevel) FIXED_NONE(OpenLevel) FIXED_NONE(UpdateHowOftenToCheck)
    FIXED_NONE(CopyrightHLinkTxt) FIXED_NONE(CopyrightPage) FIXED_NONE(Overview)
    FIXED_NONE(DefaultBookShelf) FIXED_NONE(HyperSearchStatus) FIXED_NONE(WebSiteAttached)
    FIXED_NONE(WebSiteName) FIXED_NONE(WebSiteURL) FIXED_NONE(SearchLanguage) FIXED_NONE(BCUserName)
    FIXED_NONE(RealISBN) FIXED_NONE(UpdateNextExpected) FIXED_NONE(BookCoverFormat)
    FIXED_NONE(CopyrightPageTitle)
#undef FIXED_NONE
#undef FIXED_KEPT
    void SetTemplateName(std::wstring& value) override { templateName = value; }
    void SetLexiquillID(std::wstring& value) override { id = value; }
    void SetTitle(std::wstring& value) override { title = value; }
    std::wstring GetBodyAttributes() override { return {}; }
    std::wstring GetBackground() override { return {}; }
    bool GetAttribute(std::wstring&, std::wstring&) override { return false; }
    std::wstring GetOverviewPageNum() override { return {}; }

    int loads = 0;
    bool loadResult = true;
    std::wstring title = L"A Long Title, Longer Than Any Character Field Of The Table Would Hold";
    std::wstring templateName = L"Classic";
    std::wstring id = L"978-0-00-000000-1";
    eBookType type = LXD_BOOK_TYPE_NATIVE;
};

// A content reader whose only real answer is the list of unused items; the other getters return
// fixed placeholders.
class ListedContent : public LxdBookContent {
public:
    explicit ListedContent(std::deque<std::wstring> names) : names_(std::move(names)) {}
    std::int16_t GetLevel() override { return -1; }
    DWORD GetID() override { return 0xFFFFFFFF; }
    eMOType GetMOType() override { return eMOType{}; }
    BYTE GetMediaType() override { return 0; }
    BYTE GetFormat() override { return 0; }
    std::wstring GetName() override { return {}; }
    std::wstring GetCaption() override { return {}; }
    BYTE GetHtmlLevel() override { return 0; }
    std::wstring GetViewData() override { return {}; }
    eLocation GetLocation() override { return eLocation{}; }
    std::wstring GetMediaFileName() override { return {}; }
    BYTE IsViewdataFileName() override { return 0; }
    // Each name is given out once, in order. At the end the result is false and path keeps its old
    // value, so callers have to go by the result.
    bool GetNextUnusedItem(std::wstring& path) override {
        if (names_.empty()) return false;
        path = names_.front();
        names_.pop_front();
        return true;
    }

private:
    std::deque<std::wstring> names_;
};

} // namespace

class BookInputFiles : public LibraryTest {
protected:
    fs::path Input() const { return Root() / "input"; }
    std::wstring InputW() const { return Input().wstring(); }
};

TEST_F(BookInputFiles, LibTxtRoundTripsItsFourFields) {
    std::wstring folder = InputW(), tmpl = L"T", id = L"ID", title = L"Title";
    LxdLibTxt out;
    out.SetDir(folder);
    out.SetTemplateName(tmpl);
    out.SetLexiquillID(id);
    out.SetTitle(title);
    EXPECT_FALSE(out.WriteFile()) << "the folder does not exist yet";
    fs::create_directories(Input());
    ASSERT_TRUE(out.WriteFile());
    // Each value is followed by a blank and a bar, so an empty fourth field shows as a lone blank
    // before the last bar.
    EXPECT_EQ("T |ID |Title | |", ReadFile(Input() / "lib.txt")) << "the kind is text that was never set";

    WriteFile(Input() / "lib.txt", "T |ID |Title |1 |");
    LxdLibTxt in;
    // A folder given with its separator has to lead to the same file as one without.
    std::wstring withSeparator = InputW() + L"/";
    in.SetDir(withSeparator);
    ASSERT_TRUE(in.ReadFile());
    EXPECT_EQ(L"T", in.GetTemplateName());
    EXPECT_EQ(L"ID", in.GetLexiquillID());
    EXPECT_EQ(L"Title", in.GetTitle());
    EXPECT_EQ(LXD_BOOK_TYPE_NATIVE, in.GetBookType());
    // Writing back what was read gives the same bytes: the padding blanks are dropped on reading
    // and added again on writing.
    ASSERT_TRUE(in.WriteFile());
    EXPECT_EQ("T |ID |Title |1 |", ReadFile(Input() / "lib.txt"));

    // A line that can be read replaces all four values, even those it lacks: "T |ID" empties the
    // title and sets the kind to 0, as does a kind that is no number, such as "x". An empty or
    // missing file fails and leaves the earlier values standing.
    struct Case {
        const char* line; // null: no file
        bool read;
        const wchar_t* tmpl;
        const wchar_t* id;
        const wchar_t* title;
        int type;
    } const cases[] = {
        {"T |ID", true, L"T", L"ID", L"", 0},
        {" |ID |  padded title  |2 |", true, L"", L"ID", L"padded title", 2},
        {"T |ID |Title |x |", true, L"T", L"ID", L"Title", 0},
        {"", false, L"T", L"ID", L"Title", 1},
        {nullptr, false, L"T", L"ID", L"Title", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "no file");
        // Every case starts from a good file read into the same object, so that "Title" and kind 1
        // are there to be either replaced or kept.
        WriteFile(Input() / "lib.txt", "T |ID |Title |1 |");
        LxdLibTxt file;
        file.SetDir(folder);
        ASSERT_TRUE(file.ReadFile());
        if (c.line)
            WriteFile(Input() / "lib.txt", c.line);
        else
            fs::remove(Input() / "lib.txt");
        EXPECT_EQ(c.read, file.ReadFile());
        EXPECT_EQ(c.tmpl, file.GetTemplateName());
        EXPECT_EQ(c.id, file.GetLexiquillID());
        EXPECT_EQ(c.title, file.GetTitle());
        EXPECT_EQ(c.type, file.GetBookType());
    }
}

TEST_F(BookInputFiles, BarsAndLineEndsInValuesDoNotShiftTheFields) {
    // WriteFile makes the missing input folder itself. The file is read first so that the object
    // holds kind 1, whose place the title's bar could otherwise shift.
    WriteFile(Input() / "lib.txt", "T |ID |Plain |1 |");
    std::wstring folder = InputW(), title = L"A|B\r\nC";
    LxdLibTxt lib;
    lib.SetDir(folder);
    ASSERT_TRUE(lib.ReadFile());
    lib.SetTitle(title);
    ASSERT_TRUE(lib.WriteFile());
    // The bar becomes the byte A6, and CR and LF become one blank each, hence two blanks before C.
    // The literal is split because "\xA6B" would be taken as one longer hex escape.
    EXPECT_EQ("T |ID |A\xA6" "B  C |1 |", ReadFile(Input() / "lib.txt"));
    LxdLibTxt back;
    back.SetDir(folder);
    ASSERT_TRUE(back.ReadFile());
    // The replacement is one way: reading gives the broken bar U+00A6, not the "|" that was set.
    EXPECT_EQ(L"A\u00A6B  C", back.GetTitle());
    EXPECT_EQ(LXD_BOOK_TYPE_NATIVE, back.GetBookType()) << "the kind stays the fourth field";

    WriteFile(Input() / "line1.txt", "1|2|3|NA|NA|NA||8|9|10|11|12|13|14|15|16|Title");
    LxdLineOneTxt line;
    line.SetDir(folder);
    ASSERT_TRUE(line.ReadFile());
    std::wstring barred = L"X|Y\nZ";
    line.SetTitle(barred);
    ASSERT_TRUE(line.WriteFile());
    const std::vector<std::string> fields = SplitLine(ReadFile(Input() / "line1.txt"));
    // Had the bar in the title been written as it stands, the split would give 18 fields.
    ASSERT_EQ(17u, fields.size());
    EXPECT_EQ("X\xA6Y Z", fields[16]);
}

TEST_F(BookInputFiles, LineOneKeepsItsSeventeenFieldsAndSetsOnlyFlashCovers) {
    const std::string original = "one|two|three|TEXT|BOOK|SWF SF|Cover.swf|f8|f9|f10|f11|f12|f13|f14|f15|f16|My Title";
    WriteFile(Input() / "line1.txt", original);
    std::wstring folder = InputW();
    LxdLineOneTxt line;
    line.SetDir(folder);
    EXPECT_EQ(InputW() + L"/line1.txt", line.GetInputFileName());
    ASSERT_TRUE(line.ReadFile());
    EXPECT_EQ(L"Single Frame SWF", line.GetBookCoverFormat());
    std::wstring same = L"My Title";
    // Setting the value already held must not mark the data as changed.
    line.SetTitle(same);
    EXPECT_FALSE(line.IsDataChanged());
    ASSERT_TRUE(line.WriteFile());
    const std::vector<std::string> written = SplitLine(ReadFile(Input() / "line1.txt"));
    const std::vector<std::string> before = SplitLine(original);
    ASSERT_EQ(17u, written.size());
    for (std::size_t i = 0; i < 17; ++i) {
        // Padding blanks around a field are allowed, so they are cut before comparing. This relies
        // on each field holding some text: for an all-blank one find_first_not_of gives npos and
        // substr throws.
        const std::string trimmed = written[i].substr(written[i].find_first_not_of(' '),
                                                      written[i].find_last_not_of(' ') - written[i].find_first_not_of(' ') + 1);
        EXPECT_EQ(before[i], trimmed) << "field " << i + 1;
    }

    // Only the two flash choices are stored as such; any other one writes NA three times and an
    // empty file name. So going from "NA" to Gif changes nothing, while going from "SWF" to Jpeg
    // does. The second row shows that the flag follows the choice alone: it stays false, though
    // fields 4 and 5 go from x and y to TEXT and BOOK.
    struct Case {
        const char* code; // field 6 in the file
        const wchar_t* choice;
        const char* fields4to7;
        bool changed;
        const wchar_t* reported; // the cover's name before the choice
    } const cases[] = {
        {"NA", L"Shockwave Flash", "TEXT BOOK SWF Cover.swf", true, L"Undefined"},
        {"SWF", L"Shockwave Flash", "TEXT BOOK SWF z", false, L"Shockwave Flash"}, // the file is kept
        {"SWF", L"Single Frame SWF", "TEXT BOOK SWF SF Cover.swf", true, L"Shockwave Flash"},
        {"SWF", L"Jpeg", "NA NA NA ", true, L"Shockwave Flash"},
        {"NA", L"Gif", "NA NA NA ", false, L"Undefined"},
        {"JPG", L"Undefined", "NA NA NA ", true, L"Jpeg"},
        {"GIF", L"Shockwave Flash", "TEXT BOOK SWF Cover.swf", true, L"Gif"},
        {"PNG", L"", "NA NA NA ", true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The code lands in field 6 between recognisable neighbours: x and y before it, and z as
        // the cover's file name. A surviving z shows that the name was kept.
        WriteFile(Input() / "line1.txt", std::string("a|b|c|x|y|") + c.code + "|z|8|9|10|11|12|13|14|15|16|T");
        LxdLineOneTxt cover;
        cover.SetDir(folder);
        ASSERT_TRUE(cover.ReadFile());
        EXPECT_EQ(c.reported, cover.GetBookCoverFormat());
        std::wstring choice = c.choice;
        cover.SetBookCoverFormat(choice);
        EXPECT_EQ(c.changed, cover.IsDataChanged());
        ASSERT_TRUE(cover.WriteFile());
        const std::vector<std::string> fields = SplitLine(ReadFile(Input() / "line1.txt"));
        ASSERT_EQ(17u, fields.size());
        // The four trimmed fields are joined by single blanks, so an empty file name leaves the
        // blank at the end of "NA NA NA ".
        std::string cover4to7;
        for (std::size_t i = 3; i < 7; ++i) {
            std::string f = fields[i];
            while (!f.empty() && f.front() == ' ') f.erase(0, 1);
            while (!f.empty() && f.back() == ' ') f.pop_back();
            cover4to7 += (i > 3 ? " " : "") + f;
        }
        EXPECT_EQ(c.fields4to7, cover4to7);
    }

    fs::remove(Input() / "line1.txt");
    LxdLineOneTxt missing;
    missing.SetDir(folder);
    EXPECT_FALSE(missing.ReadFile());
}

TEST_F(BookInputFiles, TheLibraryEntryIsWrittenFromTheMetadataOnlyIntoAnOpenTable) {
    const fs::path path = Root() / "book" / "libentry";
    fs::create_directories(path.parent_path());
    FixedMetaData meta;
    {
        LxdLibEntryTable unopened;
        // Init only names the table; FillTable needs CreateTable or OpenTable before it.
        unopened.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
        unopened.SetMetaData(&meta);
        EXPECT_FALSE(unopened.FillTable()) << "not created or opened";
        // The refusal comes before the metadata is asked to load, so the count is still 0.
        EXPECT_EQ(0, meta.loads);
    }
    LxdLibEntryTable table;
    table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
    // An open table is not enough: without SetMetaData there is nothing to write, and the call
    // fails without adding a row.
    EXPECT_FALSE(table.FillTable()) << "no metadata";
    table.SetMetaData(&meta);
    meta.loadResult = false; // a metadata that fails to load still gives what it holds
    ASSERT_TRUE(table.FillTable());
    EXPECT_EQ(1, meta.loads);
    meta.title = L"Second";
    // A kind outside the usual ones is stored as its number; the dump shows 7.
    meta.type = static_cast<eBookType>(7);
    ASSERT_TRUE(table.FillTable()) << "each call appends";

    const fs::path dump = Root() / "libentry.txt";
    // The dump prints the two kind columns as byte values: 1 and 7 as they were set, and 32 for a
    // blank.
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    // BOOKCHANGE is never written: its byte is the blank of a new record.
    EXPECT_EQ("LexiquillID\tBType\tBChange\tTEMPLATE\tNAME\t\n\n"
              "978-0-00-000000-1\t1\t32\tClassic\tA Long Title, Longer Than Any Character Field Of The Table Would "
              "Hold\n"
              "978-0-00-000000-1\t7\t32\tClassic\tSecond\n",
              ReadFile(dump));

    // A table of an older layout without the kind columns shows three blanks for each.
    const fs::path older = Root() / "old" / "libentry";
    fs::create_directories(older.parent_path());
    {
        // Made through the table layer directly, because CreateTable would add the kind columns
        // this layout has to lack. TEMPNAME is never set and dumps as an empty column.
        std::unique_ptr<LxdTable> raw(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        raw->AddField(lxd::fld::NAME, 'M', 10, 0);
        raw->AddField(lxd::fld::TEMPNAME, 'C', 20, 0);
        raw->AddField(lxd::fld::ISBN, 'C', 30, 0);
        ASSERT_EQ(0, raw->InitFile(older.wstring(), true, false, false, true));
        ASSERT_EQ(0, raw->StartAppend());
        raw->Blank();
        raw->SetField(lxd::fld::NAME, std::wstring(L"Old Book"));
        raw->SetField(lxd::fld::ISBN, std::wstring(L"OLD-1"));
        ASSERT_EQ(0, raw->Append());
    }
    LxdLibEntryTable old;
    old.Init(older.wstring(), LXD_DB_CODEBASE, nullptr);
    // DumpTable works after Init alone, unlike FillTable, which wants the table opened first.
    ASSERT_TRUE(old.DumpTable(dump.wstring(), false));
    EXPECT_EQ("LexiquillID\tBType\tBChange\tTEMPLATE\tNAME\t\n\nOLD-1\t   \t   \t\tOld Book\n", ReadFile(dump));
}

TEST_F(BookInputFiles, AnAppendThatFailsIsReported) {
    const fs::path path = Root() / "book" / "libentry";
    fs::create_directories(path.parent_path());
    {
        LxdLibEntryTable created;
        created.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(created.CreateTable());
    }
    // Tables still open from creating the file are closed, so that the next open has to ask the
    // hooks.
    CloseAllTablesFromPath(Root().wstring());
    // The table layer's read-only hooks: the files count as read-only and cannot be made writable.
    lxu::TableFileHook readOnly = lxu::SetIsTableReadOnlyHook([](const std::wstring&) { return true; });
    lxu::TableFileHook writable = lxu::SetMakeTableWritableHook([](const std::wstring&) { return false; });
    FixedMetaData meta;
    LxdLibEntryTable table;
    table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
    table.SetMetaData(&meta);
    // The results are kept and checked only after the old hooks are back: an ASSERT that failed
    // here would return at once and leave every later table in the process read-only.
    const bool opened = table.OpenTable(true);
    // Opening a read-only table succeeds, so the failure has to come from the append and be passed
    // on by FillTable.
    const bool filled = table.FillTable();
    table.CloseTable();
    lxu::SetIsTableReadOnlyHook(readOnly);
    lxu::SetMakeTableWritableHook(writable);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(filled);
    // Closed once more so that the record count comes from a fresh open, not from a handle used
    // during the failed append.
    CloseAllTablesFromPath(Root().wstring());
    EXPECT_EQ(0, OpenTable(path)->NumRecs());
}

// The names of a folder's own entries, sorted.
std::string TopLevel(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is walked in no fixed order, so without sorting two equal folders could give
    // different texts.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
}

// Gives each import test an input tree three levels deep, a file "x" beside it that must never be
// copied or changed, and an existing book folder.
class FilesImport : public BookInputFiles {
protected:
    void SetUp() override {
        BookInputFiles::SetUp();
        WriteFile(Input() / "a" / "b.gif", "GIF89a");
        WriteFile(Input() / "c.txt", "c");
        WriteFile(Input() / "deep" / "er" / "d.css", "d");
        WriteFile(Root() / "x", "outside");
        // The import makes "ExternalFiles" but not the book folder above it, so that one has to
        // exist.
        fs::create_directories(Book());
    }
    fs::path Book() const { return Root() / "book"; }
    fs::path External() const { return Book() / "ExternalFiles"; }
    // The content reader and both paths are locals that outlive the Import call, so the importer
    // may keep pointers to them while it runs.
    bool Import(std::deque<std::wstring> names) {
        ListedContent content(std::move(names));
        std::wstring input = InputW(), book = Book().wstring();
        LxdFilesImport import;
        import.Init(&content, input, book);
        return import.Import();
    }
};

TEST_F(FilesImport, UnusedItemsAreCopiedUnderTheirRelativeNames) {
    // The leading "./" is dropped and the subfolders are made as needed. An item with no file
    // behind it is passed over without failing the import.
    ASSERT_TRUE(Import({L"./a/b.gif", L"c.txt", L"deep/er/d.css", L"missing.png"}));
    EXPECT_EQ("a a/b.gif c.txt deep deep/er deep/er/d.css", Listing(External()));
    EXPECT_EQ("GIF89a", ReadFile(External() / "a" / "b.gif"));

    // No names: the folder stays as it is.
    WriteFile(External() / "old.txt", "old");
    // Having nothing to import counts as success and must not trigger the emptying that comes with
    // a real import.
    ASSERT_TRUE(Import({}));
    EXPECT_TRUE(fs::exists(External() / "old.txt"));
    // A second import starts from an empty folder.
    ASSERT_TRUE(Import({L"c.txt"}));
    // The first import's files and "old.txt" are gone, so the folder holds the latest import
    // alone.
    EXPECT_EQ("c.txt", Listing(External()));
}

TEST_F(FilesImport, NamesThatWouldLeaveTheFoldersAreSkipped) {
    // The refused forms are a step to the parent, at the start or further in, an absolute path, a
    // backslash, an empty part as in "a//b.gif", and a name that ends as a folder or has nothing
    // left after "./". A refusal skips that name only: in the last case c.txt is still copied.
    struct Case {
        std::deque<std::wstring> names;
        const char* listing;
    } const cases[] = {
        {{L"../x"}, ""},
        {{L"/etc/passwd"}, ""},
        {{L"a\\b.gif"}, ""},
        {{L"a//b.gif", L"./../x", L"a/../../x", L"./"}, ""},
        {{L"../x", L"c.txt", L"a/"}, "c.txt"},
    };
    // Taken before the imports, so a file or folder made beside the book by a later case shows up
    // as a difference.
    const std::string outside = TopLevel(Root());
    for (const Case& c : cases) {
        fs::remove_all(External());
        ASSERT_TRUE(Import(c.names));
        EXPECT_EQ(c.listing, Listing(External()));
        // The input must come through unchanged too: items are copied, not moved, and nothing is
        // written into their folder.
        EXPECT_EQ("a a/b.gif c.txt deep deep/er deep/er/d.css", Listing(Input()));
        EXPECT_EQ(outside, TopLevel(Root())) << "nothing made beside the book";
        EXPECT_EQ("outside", ReadFile(Root() / "x"));
    }
    // Only refused names: an older "ExternalFiles" stays untouched.
    fs::remove_all(External());
    WriteFile(External() / "old.txt", "old");
    // Refused names count as no names: the old folder is emptied only when there is an acceptable
    // item to copy, so "old.txt" survives.
    ASSERT_TRUE(Import({L"../x", L"/etc/passwd"}));
    EXPECT_EQ("old.txt", Listing(External()));

    LxdFilesImport none;
    EXPECT_FALSE(none.Import()) << "no content reader";
}

TEST_F(FilesImport, AnExternalFilesFolderThatCannotBeMadeFailsTheImport) {
    // With its parent gone "ExternalFiles" can't be made. The import has to report that, not
    // create the book folder on its own.
    fs::remove_all(Book());
    EXPECT_FALSE(Import({L"c.txt"})) << "the book folder is missing";
    EXPECT_FALSE(fs::exists(Book()));
}
