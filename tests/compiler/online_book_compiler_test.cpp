// The web-site compiler over real files and tables: the settings it reads from "OnlineBook.ini"
// and the display mode made from them, and the temporary library it builds from the compiled
// sample book with the site's attributes merged in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdDisplayMode.h"
#include "LxdHTML.h"
#include "LxdLibrary.h"
#include "LxdOnlineBookCompiler.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "book_fixture.h"
#include "compiled_sample.h"
#include "lib_entry_fixture.h"
#include "library_fixture.h"
#include "message_recorder.h"
#include "lxu/process.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using lxdtest::RecordedMessage;

// Each test starts from the library's own page extension and leaves it so.
class PageExtensionReset : public testing::Test {
protected:
    // The extension is set through a static call and so is shared by the whole process. Reading
    // the settings changes it, and without the reset one test's choice would show in the next.
    void SetUp() override { LxdHTML::SetHTMLExtension(L".htm"); }
    void TearDown() override { LxdHTML::SetHTMLExtension(L".htm"); }
};

class OnlineSettings : public PageExtensionReset {
protected:
    fs::path Site() const { return dir_.path() / "site"; }
    // A compiler over the site folder, its settings file holding `options` under [Options]
    // (no file for nullopt), after ReadSettingsFromIniFile.
    std::unique_ptr<LxdOnlineBookCompiler> Read(std::optional<std::string> options) {
        // Each call builds a new compiler but uses the same folder. Options replace the settings
        // file of an earlier call, whereas nullopt only writes none, so it has to come before any
        // call that does.
        fs::create_directories(Site());
        if (options) libtest::WriteFile(Site() / "OnlineBook.ini", "[Options]\r\n" + *options);
        auto compiler = std::make_unique<LxdOnlineBookCompiler>();
        compiler->Init((dir_.path() / "book").wstring(), Site().wstring(), LXD_DB_CODEBASE);
        // An absent settings file counts as success too, which is why this holds for nullopt.
        EXPECT_TRUE(compiler->ReadSettingsFromIniFile());
        return compiler;
    }
    lxdtest::TempDir dir_;
};

TEST_F(OnlineSettings, WithoutASettingsFileTheDefaultsHold) {
    // The order matters: the round without a file has to run first, as the second one leaves a
    // file in the shared folder.
    for (const std::optional<std::string>& options : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        SCOPED_TRACE(options ? "empty [Options]" : "no file");
        auto c = Read(options);
        // Joined with "or", so one flag that is on is enough to fail the check.
        EXPECT_FALSE(c->OverwriteMedia() || c->AddChildHyperLinks() || c->AddCopyright() || c->IncludeAmiInToc() ||
                     c->FilePerArticle() || c->IncludeTitleInToc() || c->CreateAllAmiPages() ||
                     c->IgnoreDigitsWithinTitleInTOC());
        EXPECT_EQ(0u, c->GetMaxFileSize());
        EXPECT_EQ(2, c->GetTOCDivideLevel());
        EXPECT_EQ(50, c->GetWordsPerPage());
        EXPECT_EQ(L".html", c->GetFileExtesion());
        // Reading the settings also hands the chosen extension to the page writer; the fixture had
        // set it to ".htm" beforehand.
        EXPECT_EQ(L".html", LxdHTML::GetHTMLExtension());
        EXPECT_EQ(DM_ONLINE_COMPILE, c->GetDisplayMode());
        // The number is pinned beside the name, so a changed constant is noticed as well.
        EXPECT_EQ(0x1015A018u, c->GetDisplayMode());
    }
}

TEST_F(OnlineSettings, EveryFlagKeyIsReadAsANonZeroInteger) {
    // The values differ on purpose: 1, 2, -1 and 7 all have to count as on.
    auto on = Read("OverwriteMedia=1\r\nChildHyperlinks=2\r\nAddCopyright=-1\r\nIncludeAmiInToc=1\r\n"
                   "FilePerArticle=1\r\nPagesForAllAMI=1\r\nBookTitleInToc=1\r\nHtmlBody=1\r\n"
                   "RelativeIconPath=1\r\nIgnoreDigitsInTitle=7\r\nTOCDivideLevel=3\r\nTOCItemPerPage=0\r\n");
    EXPECT_TRUE(on->OverwriteMedia() && on->AddChildHyperLinks() && on->AddCopyright() && on->IncludeAmiInToc() &&
                on->FilePerArticle() && on->IncludeTitleInToc() && on->CreateAllAmiPages() &&
                on->IgnoreDigitsWithinTitleInTOC());
    EXPECT_EQ(3, on->GetTOCDivideLevel());
    EXPECT_EQ(0, on->GetWordsPerPage()) << "a present key is read, not defaulted";
    // All six flags of the display mode add every one of their bits.
    EXPECT_EQ(0x1015A018u | 0x4000u | 0x1000u | 0x800u | 0x20u | 0x20000u | 0x40000000u | 0x80000000u,
              on->GetDisplayMode());

    // Only a leading decimal number counts: "yes" and an empty value read as 0, and "0x1" stops at
    // the x and is 0 as well.
    auto off = Read("OverwriteMedia=0\r\nChildHyperlinks=yes\r\nAddCopyright=\r\nFilePerArticle=0x1\r\n");
    EXPECT_FALSE(off->OverwriteMedia() || off->AddChildHyperLinks() || off->AddCopyright() || off->FilePerArticle());
}

TEST_F(OnlineSettings, OverwriteMediaAndCopyrightAddTheirBits) {
    auto c = Read("OverwriteMedia=1\r\nAddCopyright=1\r\n");
    EXPECT_EQ(DM_ONLINE_COMPILE | DM_OVERWRITE_MEDIA_FILES | DM_COPYRIGHT, c->GetDisplayMode());
    // The sum is 0x1015E038; a swapped value between two named constants would pass the line above
    // but not this one.
    EXPECT_EQ(0x1015A018u | 0x4000u | 0x20u, c->GetDisplayMode());
}

// ChosenExtension is an index from 0 into the comma-separated list, so 2 in "a,b,c" gives ".c",
// and without the key the first entry is used. With no list given, a built-in one applies whose
// entries 0 and 1 are html and asp. An entry that is empty, has a slash or dots, or is as long as
// the nine letters here is refused and .html is used.
TEST_F(OnlineSettings, TheChosenExtensionIsAPlainEntryOfTheListElseHtml) {
    struct Case {
        const char* options;
        const wchar_t* extension;
    } cases[] = {
        {"Extensions=a,b,c\r\nChosenExtension=2\r\n", L".c"},
        {"ChosenExtension=0\r\n", L".html"},
        {"ChosenExtension=1\r\n", L".asp"},
        {"Extensions=html,htm\r\n", L".html"},
        {"Extensions=html,htm\r\nChosenExtension=1\r\n", L".htm"},
        // Outside the list, or an entry that would carry the page names out of the site folder.
        {"Extensions=html,htm\r\nChosenExtension=5\r\n", L".html"},
        {"Extensions=html,htm\r\nChosenExtension=-1\r\n", L".html"},
        {"Extensions=../x\r\nChosenExtension=0\r\n", L".html"},
        {"Extensions=htm/\r\nChosenExtension=0\r\n", L".html"},
        {"Extensions=,htm\r\nChosenExtension=0\r\n", L".html"},
        {"Extensions=abcdefghi\r\nChosenExtension=0\r\n", L".html"},
        {"Extensions=php5\r\nChosenExtension=0\r\n", L".php5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Set back for each row, so that an expected ".html" has to come from this row's read and
        // not from the one before.
        LxdHTML::SetHTMLExtension(L".htm");
        auto compiler = Read(std::string(c.options));
        EXPECT_EQ(c.extension, compiler->GetFileExtesion());
        EXPECT_EQ(c.extension, LxdHTML::GetHTMLExtension());
    }
}

// The setting is multiplied by 1000 and held at the largest DWORD: 4294967 gives 4294967000, which
// still fits, but 4294968 would give 4294968000, beyond 4294967295, and becomes 0xFFFFFFFF.
// Negative values and text without a number give 0.
TEST_F(OnlineSettings, MaxFileSizeIsInThousandsOfBytesAndNeverWraps) {
    struct Case {
        const char* value;
        DWORD bytes;
    } cases[] = {
        {"150", 150000u}, {"0", 0u}, {"-5", 0u}, {"4294967", 4294967000u}, {"4294968", 0xFFFFFFFFu},
        {"9999999", 0xFFFFFFFFu}, {"99999999999999999999", 0xFFFFFFFFu}, {"x", 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.bytes, Read(std::string("MaxFileSize=") + c.value + "\r\n")->GetMaxFileSize());
    }
}

TEST(OnlineIds, IdsAreWrittenAsPlainDecimalDigits) {
    // The type is spelled out because GetIDString also takes a book record: a bare 0 would convert
    // to a null pointer just as well and make the call ambiguous.
    EXPECT_EQ(L"0", LxdOnlineBookCompiler::GetIDString(DWORD{0}));
    EXPECT_EQ(L"999999998", LxdOnlineBookCompiler::GetIDString(DWORD{999999998}));
    // The largest value shows that the number is written as unsigned; a signed conversion would
    // give -1.
    EXPECT_EQ(L"4294967295", LxdOnlineBookCompiler::GetIDString(DWORD{0xFFFFFFFF}));
}

// The OEB sample compiled into <root>/book (tree, viewdata, attributes and its library entry), the
// site folder <root>/site with the sample host's settings, a template source and a scratch data
// root for the temporary library.
class OnlineBook : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        LxdHTML::SetHTMLExtension(L".htm");
        fs::create_directories(Book());
        lxdtest::CompileOebSample(Root(), DataRoot(), Book());
        // Closes what the compilation may have left open under the root before the attributes
        // table is opened and changed below.
        CloseAllTablesFromPath(Root().wstring());
        {
            // The inner scope ends this object before the compiler gets to work on the same table.
            LxdPreferences attributes;
            ASSERT_TRUE(attributes.Init((Book() / "attributes").wstring()));
            // Two markers for the merge: the site gives the first a different value and the second
            // an empty one.
            ASSERT_TRUE(attributes.SetString(L"Body attributes", L"from the book"));
            ASSERT_TRUE(attributes.SetString(L"Title", L"Sample"));
        }
        const fs::path sample = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "site";
        fs::create_directories(Site());
        for (const char* name : {"OnlineBook.ini", "OnlineAttributes.txt", "intro.htm"})
            fs::copy_file(sample / name, Site() / name);
        // A line is name, kind and value parted by "|". "Field" takes the value as it stands;
        // "File" names a file of the site whose content becomes the value.
        AppendAttributes("Body attributes|Field|from the site\r\nTitle|Field|\r\n");
        libtest::WriteFile(Templates() / "Classic" / "English" / "page.htm", "<p>classic</p>");
        // The scratch data root of the temporary library: its data folder with the user's
        // preferences.
        libtest::MakePrefsTable(Scratch() / "Data" / "preferences");
        // Attached ahead of Init, so no message of the compiler can slip past the recorder.
        recorder_.Attach(compiler_);
        compiler_.Init(Book().wstring(), Site().wstring(), Templates().wstring(), LXD_DB_CODEBASE);
    }
    void TearDown() override {
        // Done before the base class takes its own fixture down, the reverse of the order in
        // SetUp.
        LxdHTML::SetHTMLExtension(L".htm");
        LibraryTest::TearDown();
    }
    // Adds to the end and keeps the sample's own lines. Binary mode leaves the \r\n endings as
    // written. It has to be called before Create, which is when the lines are merged.
    void AppendAttributes(const std::string& lines) {
        std::ofstream(Site() / "OnlineAttributes.txt", std::ios::app | std::ios::binary) << lines;
    }
    std::wstring Attribute(const std::wstring& name) {
        LxdPreferences attributes;
        std::wstring value = L"<none>";
        if (attributes.Init((Site() / "Temp" / "attributes").wstring())) attributes.GetString(name, value);
        return value;
    }
    // Keeps the order of sending, so front() and back() are the first and last message of that
    // code.
    std::vector<RecordedMessage> Sent(int code) const {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& m : recorder_.messages)
            if (m.code == code) found.push_back(m);
        return found;
    }
    bool Create() {
        std::wstring root = Scratch().wstring();
        return compiler_.CreateBook(root);
    }

    fs::path Book() const { return Root() / "book"; }
    fs::path Site() const { return Root() / "site"; }
    fs::path Templates() const { return Root() / "templates"; }
    fs::path Scratch() const { return Root() / "scratch"; }

    // Declared before the compiler that reports to it, so it is destroyed after it and stays valid
    // for any message sent while the compiler shuts down.
    lxdtest::MessageRecorder recorder_;
    LxdOnlineBookCompiler compiler_;
};

TEST_F(OnlineBook, TheCompiledBookBecomesBookOneOfATemporaryLibrarySetUpForTheSite) {
    // Library and record come into being only with CreateBook; until then both are null.
    EXPECT_EQ(nullptr, compiler_.GetLibrary());
    EXPECT_EQ(nullptr, compiler_.GetBookDO());
    std::string ini = libtest::ReadAll(Site() / "OnlineBook.ini");
    // 12 is the length of "MergeLevel=0". Should the sample lose that line, find gives npos and
    // replace throws, so the test cannot go on with an unchanged level.
    ini.replace(ini.find("MergeLevel=0"), 12, "MergeLevel=3");
    libtest::WriteFile(Site() / "OnlineBook.ini", ini);
    ASSERT_TRUE(Create());
    ASSERT_TRUE(compiler_.GetLibrary());
    LxdBookDO* record = compiler_.GetBookDO();
    ASSERT_TRUE(record);
    EXPECT_EQ(1u, record->GetBookID()->GetID());
    EXPECT_EQ(L"1", LxdOnlineBookCompiler::GetIDString(record));
    EXPECT_EQ(L"", record->GetISBN());
    // The record points at the compiled book where it lies; the book folder is not copied into the
    // temporary library.
    EXPECT_EQ(Book().wstring(), record->GetDirName());
    EXPECT_EQ(L"Classic", record->GetTemplateName());
    // The template, by contrast, is copied from the source folder into the scratch data root.
    EXPECT_TRUE(fs::exists(Scratch() / "Data" / "Template" / "Classic" / "English" / "page.htm"));
    LxdBook* book = record->GetBook();
    ASSERT_TRUE(book);
    EXPECT_EQ(3, compiler_.MergeLevel());
    // The level goes from the settings through the compiler to the book object, so it is checked
    // at both ends.
    EXPECT_EQ(3, book->GetBookMergingLevel());
    auto* library = static_cast<LxdLibrary*>(compiler_.GetLibrary());
    EXPECT_EQ(library->GetTemplatePrefs(L"Classic"), book->GetTemplatePrefs());
    // The sample spells it "Media"; the name comes back in lower case.
    EXPECT_EQ(L"media", compiler_.MediaPagesDir());
    EXPECT_EQ(L"media", book->GetMediaFilesDir());
    // The book reads its attributes from the working copy, with the site's values merged in.
    EXPECT_EQ(L"from the site", record->GetBodyAttributes());
    const std::string intro = libtest::ReadAll(Site() / "intro.htm");
    // The file is widened byte by byte, which equals the stored text only as long as intro.htm is
    // plain ASCII.
    EXPECT_EQ(std::wstring(intro.begin(), intro.end()), Attribute(L"Intro"));
    // An empty value from the site replaces the book's "Sample" instead of leaving it; the message
    // with code 45 below names this attribute.
    EXPECT_EQ(L"", Attribute(L"Title"));
    EXPECT_EQ(L"**RelativePath****FileName**", Attribute(L"Hyperlink attributes"));
    // Opens the book's own table, to show that the merge went into the copy alone.
    LxdPreferences original;
    ASSERT_TRUE(original.Init((Book() / "attributes").wstring()));
    std::wstring kept;
    original.GetString(L"Body attributes", kept);
    EXPECT_EQ(L"from the book", kept) << "the book's own table is not changed";

    const std::vector<int> codes = recorder_.Codes();
    ASSERT_FALSE(codes.empty());
    // 143 opens every run, ahead of any result; the failing runs below start with it too.
    EXPECT_EQ(143, codes.front());
    EXPECT_EQ((std::vector<RecordedMessage>{{&recorder_, 45, std::wstring(L"Title"), std::nullopt, std::nullopt, false}}),
              Sent(45));
    EXPECT_EQ(1u, Sent(144).size());
    EXPECT_EQ(1u, Sent(168).size()) << "the temporary library has no media table";
    // 142 reports a site file that could not be used and 29 an attribute without a name; neither
    // applies to the sample.
    EXPECT_TRUE(Sent(142).empty());
    EXPECT_TRUE(Sent(29).empty());
}

TEST_F(OnlineBook, TheCompilerTakesItsTemporaryLibraryAndFolderAlongWhenItGoes) {
    {
        // A compiler of its own in an inner scope, because the fixture's would only be destroyed
        // after the checks.
        LxdOnlineBookCompiler compiler;
        compiler.Init(Book().wstring(), Site().wstring(), Templates().wstring(), LXD_DB_CODEBASE);
        std::wstring root = Scratch().wstring();
        ASSERT_TRUE(compiler.CreateBook(root));
        // Both files have to be seen while the compiler lives, or their absence afterwards would
        // prove nothing.
        EXPECT_TRUE(fs::exists(Scratch() / "Data" / "library.dbf"));
        EXPECT_TRUE(fs::exists(Site() / "Temp" / "attributes.dbf"));
    }
    EXPECT_FALSE(fs::exists(Scratch() / "Data" / "library.dbf"));
    EXPECT_FALSE(fs::exists(Site() / "Temp"));
    // The clean-up stops at what the compiler made: the compiled book and the site's own input
    // stay.
    EXPECT_TRUE(fs::exists(Book() / "attributes.dbf"));
    EXPECT_TRUE(fs::exists(Book() / "tree.dbf"));
    EXPECT_TRUE(fs::exists(Site() / "OnlineAttributes.txt"));
}

TEST_F(OnlineBook, WithoutTheSitesAttributesNoLibraryIsMade) {
    fs::remove(Site() / "OnlineAttributes.txt");
    EXPECT_FALSE(Create());
    const std::wstring path = (Site() / "OnlineAttributes.txt").wstring();
    // The whole list is compared, so nothing may be sent after 142, which carries the full path of
    // the file it could not read.
    EXPECT_EQ((std::vector<RecordedMessage>{{&recorder_, 143, std::nullopt, std::nullopt, std::nullopt, false},
                                            {&recorder_, 142, path, std::nullopt, std::nullopt, false}}),
              recorder_.messages);
    EXPECT_EQ(nullptr, compiler_.GetLibrary());
    EXPECT_FALSE(fs::exists(Scratch() / "Data" / "library.dbf"));
}

TEST_F(OnlineBook, AnAttributesTableThatCannotBeCopiedOrOpenedFailsWith169) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "no table" : "not a table");
        // The recorder collects across both rounds; without this the second would count the 169 of
        // the first.
        recorder_.messages.clear();
        // remove only returns false for a file that is not there, so the second round can run the
        // same lines again.
        fs::remove(Book() / "attributes.dbf");
        fs::remove(Book() / "attributes.fpt");
        fs::remove(Book() / "attributes.cdx");
        // A file of the right name with the wrong content gets past the copying and fails at the
        // opening, which has to give the same message.
        if (!missing) libtest::WriteFile(Book() / "attributes.dbf", "not a table");
        EXPECT_FALSE(Create());
        ASSERT_EQ(1u, Sent(169).size());
        EXPECT_EQ(std::wstring(L"attributes"), Sent(169).front().first);
        EXPECT_TRUE(Sent(144).empty());
        EXPECT_EQ(nullptr, compiler_.GetLibrary());
    }
}

TEST_F(OnlineBook, NamesFromTheSitesSettingsStayInsideTheSite) {
    libtest::WriteFile(Root() / "secret.txt", "CANARY-7f3");
    // The link itself lies in the site folder and has a harmless name, so a check of the name
    // alone would accept it; its target has to be looked at.
    fs::create_symlink(Root() / "secret.txt", Site() / "linked.txt");
    // A and B climb out with "..", C is an absolute path, D goes through the link, and E stays
    // inside but does not exist.
    AppendAttributes("A|File|../../etc/passwd\r\nB|File|../secret.txt\r\nC|File|" + (Root() / "secret.txt").string() +
                     "\r\nD|File|linked.txt\r\nE|File|gone.htm\r\n");
    std::string ini = libtest::ReadAll(Site() / "OnlineBook.ini");
    // 19 is the length of "MediaPagesDir=Media".
    ini.replace(ini.find("MediaPagesDir=Media"), 19, "MediaPagesDir=../out");
    libtest::WriteFile(Site() / "OnlineBook.ini", ini);

    // A refused name is reported and does not stop the build.
    ASSERT_TRUE(Create());
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(name[0])));
        EXPECT_EQ(L"", Attribute(name));
    }
    // One report for each of the five lines; the last belongs to E and gives its path within the
    // site.
    EXPECT_EQ(5u, Sent(142).size());
    EXPECT_EQ(std::optional<std::wstring>((Site() / "gone.htm").wstring()), Sent(142).back().first);
    // A media folder outside the site is dropped altogether, and the book is given the same empty
    // name.
    EXPECT_EQ(L"", compiler_.MediaPagesDir());
    EXPECT_EQ(L"", compiler_.GetBookDO()->GetBook()->GetMediaFilesDir());
    // Searches the raw bytes of the table's memo file, so content that no attribute lookup returns
    // would be found as well.
    EXPECT_EQ(std::string::npos, libtest::ReadAll(Site() / "Temp" / "attributes.fpt").find("CANARY"));
}

TEST_F(OnlineBook, AnEmptyNameIsStoredAndReported) {
    // The part before the first "|" is the name, which is empty here.
    AppendAttributes("|Field|orphan\r\n");
    ASSERT_TRUE(Create());
    // The message carries the empty name and then the value, so the line can be recognised by its
    // text.
    EXPECT_EQ((std::vector<RecordedMessage>{{&recorder_, 29, std::wstring(), std::wstring(L"orphan"), std::nullopt, false}}),
              Sent(29));
}

TEST_F(OnlineBook, WithoutAnOutputFolderNothingIsMade) {
    LxdOnlineBookCompiler compiler;
    recorder_.Attach(compiler);
    // The empty string is the site folder; the template folder is left out, which the shorter Init
    // allows.
    compiler.Init(Book().wstring(), L"", LXD_DB_CODEBASE);
    std::wstring root = Scratch().wstring();
    EXPECT_FALSE(compiler.CreateBook(root));
    // Not even 143 is sent, so the run ends before it counts as started.
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(nullptr, compiler.GetLibrary());
}

} // namespace
