// The article object's content sources and media copying: the kinds of the formats, an article's
// HTML from the table or a file, media extracted, referenced or copied beside the page, notice
// pictures for what cannot be fetched, the second media, and the host's own extraction. Names
// from records and from the book must never lead a read or a write out of their folders.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "article_fixture.h"
#include "LxdBookDO.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "LxdTableCodebase.h"
#include "LxdTemplatePrefs.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "lxu/text.h"
#include "media/LxdMediaCodeLists.h"
#include "media_codes_ini.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace arttest;

// An article object as the page road leaves it just before its fetch.
class Item : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::LxdLQMediaDO;
    // Lets a test set or read the fields that the page road would otherwise fill, such as the
    // embedding flag or a format.
    LxdLQMediaState& State() { return m_lq; }

    // The folder gets its closing separator here because file names are joined straight onto it.
    // The count becomes the tail of those names, so another count means another file.
    void ReadyFor(DWORD mode, const fs::path& folder, const std::wstring& count = L"_1_") {
        SetDisplayMode(mode);
        OpenPreferences();
        m_lq.outputFolder = folder.wstring();
        AddDirSeparator(m_lq.outputFolder);
        m_lq.fileCount = count;
    }

    // The second media's name starts with a marker, so a test can tell a fetch that left it alone
    // from one that cleared it. An item with one media leaves "(untouched)", while a first media
    // on the server gives an empty string.
    struct Fetched {
        bool ok = false;
        std::wstring media, html, page;
        std::wstring second = L"(untouched)";
    };
    // One fetch of the object's own item, its tables closed afterwards as the page road does.
    Fetched Fetch() {
        Fetched f;
        bool alreadyPrepared = false;
        // The item is named by its own id as text. The page and the already-prepared flag are
        // passed because the call takes them; the flag starts false for every fetch.
        f.ok = GetHtmlAndDumpMedia(std::to_wstring(GetIDasDWORD()), alreadyPrepared, f.page, f.media, f.html,
                                   &f.second);
        // Closing the tables here also lets a test fetch twice with the same object, as the test
        // without a connection does.
        CloseAllTables();
        return f;
    }
};

// The host's disk prompt: counts the calls, keeps the reasons and answers as told.
struct DiskPrompts {
    // Refusing is the default, so a test that meets an unexpected prompt fails on it and does not
    // go on being asked.
    bool answer = false;
    std::vector<eCdErrType> reasons;
    // Starts as a function that does nothing, because the prompt calls it unconditionally and
    // calling an empty std::function throws.
    std::function<void()> whenAsked = [] {};
};

// The reason is recorded first, then the test's action runs, and the answer comes last. An action
// that puts a file in place has therefore finished before the caller hears "yes" and looks again.
bool AskForDisk(void* context, std::wstring&, eCdErrType reason, bool, bool, LxdBook*) {
    auto* prompts = static_cast<DiskPrompts*>(context);
    prompts->reasons.push_back(reason);
    prompts->whenAsked();
    return prompts->answer;
}

// Reads the flag through the pointer at every call, so a test can register it once and then go
// on-line or off-line by changing its own variable.
bool Connected(void* context) {
    return *static_cast<bool*>(context);
}

// Every file under a folder, by its path relative to the folder.
std::set<std::string> FilesUnder(const fs::path& folder) {
    // A folder that does not exist gives the empty set, so "nothing was written" holds whether or
    // not the folder was created. Being a set, the result does not depend on the order in which
    // the disk lists its entries.
    std::set<std::string> files;
    if (!fs::exists(folder)) return files;
    // Folders themselves are not listed, so an empty subfolder does not show in these comparisons.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// Sets the file's time relative to now. A negative number of hours puts it in the future: -48
// gives a file two days newer than anything just written.
void Age(const fs::path& file, std::chrono::hours by) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - by);
}

constexpr WORD kGif = 1, kJpg = 2;
constexpr BYTE kTable = 3, kFile = 2, kInternet = 4, kMediaDB = 1;
// The book's request for media that the publisher's server supplies.
constexpr wchar_t kServer[] =
    L"http://media.example/get?b=**isbn**&m=**bookmediaaidee**&e=**kenOlo**&f=**Sug**";

class Content : public ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        // The library keeps the address of the member, so a test resets the prompts by assigning
        // to them in place. The callback then still points at the right object.
        library_->SetSwapCD_Callback(AskForDisk, &prompts_);
    }

    // The book with one row per item under a root article.
    void Items(const std::vector<ViewRow>& views, BYTE mediaType = 1) {
        // Every item hangs under root 1 with the same media type, 1 unless the test passes
        // another. An empty list leaves a book with nothing but its root.
        std::vector<TreeRow> tree = {{1, 0, L"Root"}};
        for (const ViewRow& v : views)
            tree.push_back({v.id, 1, L"Item", mediaType, 3});
        WriteBook(tree, views);
    }
    // Works on the fixture's own book. The fetch returns its strings by value, so the object may
    // be a temporary, as in Open(5, mode)->Fetch().
    std::unique_ptr<Item> Open(DWORD id, DWORD mode, const std::wstring& count = L"_1_") {
        auto item = std::make_unique<Item>(Book(), LxdLocalMOID(id));
        item->ReadyFor(mode, OutputFolder(), count);
        return item;
    }
    // The viewdata table positioned on the id's record, for placing its media directly.
    std::unique_ptr<LxdTableCodebase> Record(DWORD id) {
        // The checks are EXPECT and not ASSERT because a fatal gtest assertion needs a function
        // that returns void. The table must stand on the record, since the direct calls of
        // DumpMediaFile pass no record number for it to look up.
        auto table = std::make_unique<LxdTableCodebase>();
        EXPECT_EQ(0, table->InitFile(ViewdataPath().wstring(), false, true, false, true));
        EXPECT_EQ(0, table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true));
        return table;
    }
    std::string Out(const std::string& name) const { return libtest::ReadAll(OutputFolder() / name); }

    DiskPrompts prompts_;
};

TEST_F(Content, FormatsHaveTheirBuiltInKindsUnlessTheTemplateNamesThem) {
    Items({});
    // The built-in kinds: 0 is no media, 1, 2, 8 and 9 have kinds of their own, and the other
    // numbers tried here, up to 255, count as played.
    const std::pair<WORD, eSpecialMediaFormats> builtIn[] = {
        {0, LXD_SMF_NO_MEDIA}, {1, LXD_SMF_GIF},     {2, LXD_SMF_JPG},      {3, LXD_SMF_PLAYED},
        {7, LXD_SMF_PLAYED},   {8, LXD_SMF_HTML},    {9, LXD_SMF_PLAIN},    {10, LXD_SMF_PLAYED},
        {23, LXD_SMF_PLAYED},  {24, LXD_SMF_PLAYED}, {255, LXD_SMF_PLAYED},
    };
    LxdLQMediaDO article(Book(), LxdLocalMOID(1));
    for (const auto& [format, kind] : builtIn)
        EXPECT_EQ(kind, article.GetSpecialFormat(format)) << format;

    // The value of a setting is the kind's number, not a format's. Format 30 is set to 4 and
    // becomes a JPG, although the built-in JPG format is 2. Format 2 has no setting and 31 lies
    // above the maximum of 30, so both come out as no media.
    SetTemplate(L"FlexibleFormats", 1);
    SetTemplate(L"Max Media Format", 30);
    SetTemplate(L"SpecialFormat #1", 6);
    SetTemplate(L"SpecialFormat #8", 3);
    SetTemplate(L"SpecialFormat #30", 4);
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    const std::pair<WORD, eSpecialMediaFormats> flexible[] = {
        {1, LXD_SMF_OWN_HTML}, {2, LXD_SMF_NO_MEDIA},  {8, LXD_SMF_HTML},
        {30, LXD_SMF_JPG},     {31, LXD_SMF_NO_MEDIA},
    };
    LxdLQMediaDO again(Book(), LxdLocalMOID(1));
    for (const auto& [format, kind] : flexible)
        EXPECT_EQ(kind, again.GetSpecialFormat(format)) << format;
}

TEST_F(Content, AnArticlesTextEndsWithABreakOnlyWhereThePageNeedsIt) {
    libtest::WriteFile(BookDir() / "article.htm", "<p>from a file");
    Items({{2, "<p>text", 8, kTable}, {3, "", 8, kTable}, {4, "article.htm", 8, kFile}}, 9);
    const std::wstring br = L"<BR CLEAR=\"ALL\">";
    // The break is added for the screen but not for the compiled site. When additions are marked
    // it appears in both modes, wrapped in the two marks, so that it can be told from the
    // article's own text. An empty article stays empty and gets no break, and text from a file is
    // treated like text from the table.
    struct Case {
        DWORD id;
        DWORD mode;
        std::wstring html;
    } cases[] = {
        {2, DM_DISPLAY, L"<p>text" + br},
        {2, DM_ONLINE_COMPILE, L"<p>text"},
        {2, DM_DISPLAY | DM_MARK_ADDITIONS, L"<p>text<!**HOSAFA**>" + br + L"<!**SOF_HOSAFA**>"},
        {2, DM_ONLINE_COMPILE | DM_MARK_ADDITIONS, L"<p>text<!**HOSAFA**>" + br + L"<!**SOF_HOSAFA**>"},
        {3, DM_DISPLAY, L""},
        {4, DM_DISPLAY, L"<p>from a file" + br},
    };
    for (const Case& c : cases) {
        auto item = Open(c.id, c.mode);
        const auto f = item->Fetch();
        EXPECT_TRUE(f.ok) << c.id;
        EXPECT_EQ(c.html, f.html) << c.id << " " << c.mode;
        // An article's content comes back as HTML, so the media name must stay empty and nothing
        // may be written beside the page.
        EXPECT_TRUE(f.media.empty()) << c.id;
    }
    EXPECT_TRUE(FilesUnder(OutputFolder()).empty());
}

TEST_F(Content, APictureInTheTableIsExtractedOnceAndRewrittenOnlyWhenOlderThanTheTable) {
    Items({{5, GifBytes(200, 150), kGif, kTable}});
    const std::string gif = GifBytes(200, 150);
    auto first = Open(5, DM_DISPLAY)->Fetch();
    ASSERT_TRUE(first.ok);
    // The file name is the id, the book's ISBN and the count run together: 5, X1 and _1_ give
    // 5X1_1_.
    EXPECT_EQ((OutputFolder() / "5X1_1_").wstring(), first.media);
    EXPECT_EQ(gif, Out("5X1_1_"));

    // The same count finds the file and leaves it alone; the file stands in for what a host or
    // an earlier preparation left there.
    libtest::WriteFile(OutputFolder() / "5X1_1_", "kept");
    // The table was written a moment ago, so 48 hours either way leaves no doubt which file is
    // newer. Without the overwrite flag even an older file is kept. With it a newer file is still
    // kept, and just the older one is replaced by the picture from the table.
    struct Case {
        DWORD mode;
        std::chrono::hours age; // of the placed file, against the table's data file
        std::string after;
    } cases[] = {
        {DM_DISPLAY, std::chrono::hours(48), "kept"},
        {DM_DISPLAY | DM_OVERWRITE_MEDIA_FILES, std::chrono::hours(-48), "kept"},
        {DM_DISPLAY | DM_OVERWRITE_MEDIA_FILES, std::chrono::hours(48), gif},
    };
    for (const Case& c : cases) {
        // The file is written before its time is set, because writing sets the time to now.
        // Writing it again for each case also undoes what the case before did.
        libtest::WriteFile(OutputFolder() / "5X1_1_", "kept");
        Age(OutputFolder() / "5X1_1_", c.age);
        const auto f = Open(5, c.mode)->Fetch();
        EXPECT_TRUE(f.ok);
        EXPECT_EQ(c.after, Out("5X1_1_")) << c.mode << " " << c.age.count();
    }
    // Another count is another file.
    EXPECT_TRUE(Open(5, DM_DISPLAY, L"_2_")->Fetch().ok);
    EXPECT_EQ(gif, Out("5X1_2_"));
    EXPECT_EQ((std::set<std::string>{"5X1_1_", "5X1_2_"}), FilesUnder(OutputFolder()));
}

TEST_F(Content, AFilePictureIsReferencedInPlaceOnScreenAndCopiedForTheSite) {
    libtest::WriteFile(BookDir() / "pics" / "pic.gif", GifBytes(10, 10));
    Items({{6, "pics/pic.gif", kGif, kFile}});
    // On the screen the page points at the file in the book's folder, so the output folder must
    // still be empty after this fetch.
    const auto screen = Open(6, DM_DISPLAY)->Fetch();
    ASSERT_TRUE(screen.ok);
    EXPECT_EQ((BookDir() / "pics" / "pic.gif").wstring(), screen.media);
    EXPECT_TRUE(FilesUnder(OutputFolder()).empty());

    // For the site the file is copied under the extracted name into the output folder itself; the
    // compiled site below puts it in media/GIF instead.
    const auto site = Open(6, DM_ONLINE)->Fetch();
    ASSERT_TRUE(site.ok);
    EXPECT_EQ((OutputFolder() / "6X1_1_").wstring(), site.media);
    EXPECT_EQ(GifBytes(10, 10), Out("6X1_1_"));

    const auto compiled = Open(6, DM_ONLINE_COMPILE)->Fetch();
    ASSERT_TRUE(compiled.ok);
    EXPECT_EQ((OutputFolder() / "media" / "GIF" / "6X1_1_").wstring(), compiled.media);
    EXPECT_EQ(GifBytes(10, 10), Out("media/GIF/6X1_1_"));
    // The file was found at once in all three modes, so the host was not asked for a disk.
    EXPECT_TRUE(prompts_.reasons.empty());
}

TEST_F(Content, AFileMissingOnBothDisksIsAskedForUntilTheHostGivesUp) {
    Items({{6, "pic.gif", kGif, kFile}});
    // Two empty folders stand for the hard disk and the book's disk, so the first search fails in
    // both.
    const fs::path hardDisk = Root() / "hd", dvd = Root() / "dvd-disk";
    fs::create_directories(hardDisk);
    fs::create_directories(dvd);
    const std::pair<DWORD, eCdErrType> reasons[] = {
        {DM_DISPLAY, LXD_CD_ERR_BOOK_DISK},
        {DM_PRINT_ARTICLE_HTML, LXD_CD_ERR_BOOK_DISK_FOR_COPY},
        {DM_EXPORT_ARTICLE_HTML, LXD_CD_ERR_BOOK_DISK_FOR_COPY},
        {DM_PRINT_BINDER_HTML, LXD_CD_ERR_BOOK_DISK_FOR_COPY},
    };
    for (const auto& [mode, reason] : reasons) {
        // Clears the reasons of the mode before, so that the comparison below sees just this
        // mode's question.
        prompts_ = {};
        auto item = Open(6, mode);
        auto record = Record(6);
        std::wstring target = L"before";
        // The folders are passed with a closing slash, because the record's file name is joined to
        // them.
        EXPECT_FALSE(item->DumpMediaFile(record.get(), LXD_LOC_FILE, hardDisk.wstring() + L"/",
                                         dvd.wstring() + L"/", L"6", target, false));
        // Exactly one reason is expected: a refusal ends the search after the first question.
        // Showing on screen asks for the book's disk, while printing and exporting ask for it as a
        // disk to copy from.
        EXPECT_EQ(std::vector<eCdErrType>{reason}, prompts_.reasons) << mode;
    }
    // The host puts the disk in: the file is then taken from the disk, where it lies.
    prompts_ = {};
    prompts_.answer = true;
    // The file appears while the question is being answered, so the search after the "yes" finds
    // it and the host is asked once.
    prompts_.whenAsked = [&] { libtest::WriteFile(dvd / "pic.gif", "on the disk"); };
    auto item = Open(6, DM_DISPLAY);
    auto record = Record(6);
    std::wstring target;
    EXPECT_TRUE(item->DumpMediaFile(record.get(), LXD_LOC_FILE, hardDisk.wstring() + L"/",
                                    dvd.wstring() + L"/", L"6", target, false));
    EXPECT_EQ(1u, prompts_.reasons.size());
    // The target is the file on the disk itself: in the display mode it is referenced and not
    // copied.
    EXPECT_EQ((dvd / "pic.gif").wstring(), target);
}

TEST_F(Content, ARecordNamingAFileOutsideTheBookFailsWithoutPromptReadOrCopy) {
    const fs::path outside = Root() / "outside.gif";
    libtest::WriteFile(outside, GifBytes(10, 10));
    libtest::WriteFile(Root() / "secret.htm", "<p>secret");
    const std::string absolute = outside.string();
    // The book's folder is four levels below the root that holds both files.
    ASSERT_EQ(Root() / "lib" / "Data" / "Books" / "X1", BookDir());
    // Items 7 and 9 climb four levels, through X1, Books, Data and lib, to files that really
    // exist. Item 8 gives the full path. Item 10 hides the climb behind a folder: its first ".."
    // cancels "pics" and the other four lead to the root. Item 11 has a proper first media, and
    // the path in its second media must still fail the whole fetch.
    Items({{7, "../../../../outside.gif", kGif, kFile},
           {8, absolute, kGif, kFile},
           {9, "../../../../secret.htm", 8, kFile},
           {10, "pics/../../../../../outside.gif", kGif, kFile},
           {11, GifBytes(5, 5), kGif, kTable, "", "../../../../outside.gif", kGif, kFile}});
    // The modes cover a file referenced in place, one copied, and one copied over an older copy;
    // the refusal must come before all three.
    for (DWORD mode : {DM_DISPLAY, DM_ONLINE, DM_ONLINE | DM_OVERWRITE_MEDIA_FILES}) {
        for (DWORD id : {7u, 8u, 9u, 10u, 11u}) {
            const auto f = Open(id, mode)->Fetch();
            EXPECT_FALSE(f.ok) << id << " " << mode;
            EXPECT_EQ(L"", f.html) << id;
            // Item 11 may still report its first media, so the check is that no name leads to the
            // outside file, not that the name is empty.
            EXPECT_EQ(std::wstring::npos, f.media.find(L"outside")) << id;
        }
    }
    // A refused name is not treated as a missing file, so the host is not asked to insert a disk
    // for it.
    EXPECT_TRUE(prompts_.reasons.empty());
    // Only the first media of the item with the unsafe second one was extracted.
    EXPECT_EQ((std::set<std::string>{"11X1_1_"}), FilesUnder(OutputFolder()));
    // The outside file must also be unchanged, since a wrong path could be written to as well as
    // read.
    EXPECT_EQ(GifBytes(10, 10), libtest::ReadAll(outside));
}

TEST_F(Content, MediaSubfoldersAreNamedAfterTheirFormatAndStayInsideTheOutputFolder) {
    std::string ini = "[MediaFormat]\r\n";
    // Gives formats 0 to 26 the names F0 to F26. Three are then replaced: 24 by a bare "..", 25 by
    // a path with a slash and 26 by a name with spaces around it.
    for (int key = 0; key <= 26; ++key)
        ini += std::to_string(key) + "=F" + std::to_string(key) + "\r\n";
    ini.replace(ini.find("24=F24"), 6, "24=..");
    ini.replace(ini.find("25=F25"), 6, "25=../up");
    ini.replace(ini.find("26=F26"), 6, "26= Pix ");
    // The code lists are reset before the test's own file is put in place and again after the
    // fetches, so that names read earlier do not serve here and these do not serve later tests.
    lxd::codes::ResetMediaCodeLists();
    lxdtest::MediaCodesIni codes(ini);
    Items({{12, "g", kGif, kTable},
           {13, "j", kJpg, kTable},
           {14, "a", 24, kTable},
           {15, "b", 25, kTable},
           {16, "c", 26, kTable},
           {17, "q", 4, kTable}});
    for (DWORD id : {12u, 13u, 14u, 15u, 16u, 17u})
        EXPECT_TRUE(Open(id, DM_DISPLAY | DM_COPY_MEDIA_TO_SUBDIRS)->Fetch().ok);
    lxd::codes::ResetMediaCodeLists();
    // Formats 1, 2 and 4 go to GIF, JPG and QUICK although the list calls them F1, F2 and F4. The
    // name ".." gives no subfolder, so item 14 lies in media itself. In "../up" the slash becomes
    // an underscore, which leaves the single folder ".._up", and " Pix " loses its spaces.
    EXPECT_EQ((std::set<std::string>{"media/GIF/12X1_1_", "media/JPG/13X1_1_", "media/14X1_1_",
                                     "media/.._up/15X1_1_", "media/Pix/16X1_1_", "media/QUICK/17X1_1_.mov"}),
              FilesUnder(OutputFolder()));
    EXPECT_FALSE(fs::exists(Root() / "up"));
}

TEST_F(Content, AnIsbnWithPathCharactersStaysOneFileNameInsideTheOutputFolder) {
    // The book's folder is X2 but its ISBN is "../X". Joined unchanged, item 18 would be named
    // "18../X_1_", which is a path through a folder; with the slash replaced it is the one file
    // name "18.._X_1_".
    AddBook({2, L"X2", L"../X", L"Classic"});
    // Tables of this folder are closed before the tree and the viewdata are written into it.
    CloseAllTablesFromPath(BookFolder(L"X2").wstring());
    WriteTree(BookFolder(L"X2") / "tree", {{1, 0, L"Root"}, {18, 1, L"Picture", 1, 3}});
    WriteViewdata(BookFolder(L"X2") / "viewdata", {{18, GifBytes(4, 4), kGif, kTable}});
    // The call is qualified because this fixture's own Open, which makes items, hides the one that
    // opens a book. The 2 is the id given to the book above.
    auto book = BookTest::Open(2);
    ASSERT_NE(nullptr, book);
    for (DWORD mode : {DM_DISPLAY, DM_DISPLAY | DM_COPY_MEDIA_TO_SUBDIRS}) {
        // The item is built directly, since the fixture's Open would take it from the first book.
        Item item(*book, LxdLocalMOID(18));
        item.ReadyFor(mode, OutputFolder());
        EXPECT_TRUE(item.Fetch().ok);
    }
    EXPECT_EQ((std::set<std::string>{"18.._X_1_", "media/GIF/18.._X_1_"}), FilesUnder(OutputFolder()));
    EXPECT_FALSE(fs::exists(Root() / "X_1_"));
}

TEST_F(Content, FileExtensionsComeFromTheFixedListOrTheTemplatesSettings) {
    Items({{19, "m", 4, kTable}});
    // Puts another format over the record's own, places the media and returns what follows the
    // plain name in the target. For format 4 the target ends in "19X1_1_.mov", so ".mov" is left;
    // with no extension the rest is empty.
    auto extensionOf = [&](WORD format) {
        auto item = Open(19, DM_DISPLAY);
        item->State().mediaFormat = format;
        auto record = Record(19);
        std::wstring target;
        EXPECT_TRUE(item->DumpMediaFile(record.get(), LXD_LOC_TABLE, L"", L"", L"19", target, false));
        return target.substr((OutputFolder() / "19X1_1_").wstring().size());
    };
    const std::pair<WORD, const wchar_t*> fixed[] = {{1, L""},      {2, L""},      {4, L".mov"},  {10, L""},
                                                     {19, L".pdb"}, {20, L".mol"}, {21, L".mov"}, {22, L""}};
    for (const auto& [format, extension] : fixed)
        EXPECT_EQ(extension, extensionOf(format)) << format;

    // With flexible formats the template decides alone. Format 4 takes the first entry of
    // "qt,mov". In format 10 the slash of "s/w" becomes an underscore. Format 19 is told that it
    // needs none and so loses its built-in ".pdb". Format 31 lies above the maximum of 30 and gets
    // none.
    SetTemplate(L"FlexibleFormats", 1);
    SetTemplate(L"Max Media Format", 30);
    SetTemplate(L"NeedExtension #4", 1);
    SetTemplate(L"FormatExtension #4", L"qt,mov");
    SetTemplate(L"NeedExtension #10", 1);
    SetTemplate(L"FormatExtension #10", L"s/w");
    SetTemplate(L"NeedExtension #19", 0);
    SetTemplate(L"NeedExtension #25", 1);
    SetTemplate(L"FormatExtension #25", L"zz");
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    const std::pair<WORD, const wchar_t*> flexible[] = {
        {4, L".qt"}, {10, L".s_w"}, {19, L""}, {25, L".zz"}, {31, L""}};
    for (const auto& [format, extension] : flexible)
        EXPECT_EQ(extension, extensionOf(format)) << format;
}

TEST_F(Content, AnInternetItemWithoutConnectionShowsTheNoConnectionPictureOnce) {
    SetTemplateData(L"No connection Gif", "no connection", true);
    SetAttr(BookDir(), L"URL Base", kServer);
    Items({{20, "", kGif, kInternet}, {21, "", kGif, kInternet}});
    // No connection callback is registered yet, so the fetch finds none. The notice picture is
    // written under the name the item's own media would have, and the fetch counts as a success.
    auto item = Open(20, DM_DISPLAY);
    const auto first = item->Fetch();
    EXPECT_TRUE(first.ok);
    EXPECT_EQ((OutputFolder() / "20X1_1_").wstring(), first.media);
    EXPECT_EQ("no connection", Out("20X1_1_"));
    // The record says GIF, but the format becomes JPG along with the notice picture, so whoever
    // builds the page must read the format after the fetch.
    EXPECT_EQ(kJpg, item->State().mediaFormat);
    EXPECT_FALSE(item->State().internetAvailable);
    EXPECT_TRUE(item->State().firstMediaOnInternet);

    // The picture in place is used again; a connection found later is not asked for again.
    libtest::WriteFile(OutputFolder() / "20X1_1_", "kept");
    // The object has already noted that there is no connection. Fetching again with the same
    // object uses that finding, even though the callback would now say yes.
    bool online = true;
    library_->SetInetConnCallback(Connected, &online);
    const auto again = item->Fetch();
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(first.media, again.media);
    EXPECT_EQ("kept", Out("20X1_1_"));

    // A new object with a connection asks the server; nothing is written.
    const auto served = Open(21, DM_DISPLAY)->Fetch();
    EXPECT_TRUE(served.ok);
    // The request is filled in from the book and the record: ISBN X1, item 21 and format 1 take
    // the places of their marks.
    EXPECT_EQ(L"http://media.example/get?b=X1&m=21&e=false&f=1", served.media);

    // On-line output writes no picture and still succeeds.
    online = false;
    // The media is named as if it were in the output folder, yet no file is there: the set below
    // still holds just the first item's picture.
    const auto site = Open(21, DM_ONLINE)->Fetch();
    EXPECT_TRUE(site.ok);
    EXPECT_EQ((OutputFolder() / "21X1_1_").wstring(), site.media);
    EXPECT_EQ((std::set<std::string>{"20X1_1_"}), FilesUnder(OutputFolder()));
}

TEST_F(Content, AMediaDatabaseItemOutOfReachGetsTheInsertDiskPicture) {
    SetTemplateData(L"No Swap Gif", "insert disk", true);
    Items({{22, "", kGif, kMediaDB}});
    auto record = Record(22);
    // Embedded in another page, an item out of reach fails without leaving a notice picture. Shown
    // alone, below, it also fails but does leave one.
    auto embedded = Open(22, DM_DISPLAY);
    embedded->State().embedding = true;
    std::wstring target;
    EXPECT_FALSE(embedded->DumpMediaFile(record.get(), LXD_LOC_MEDIADB, L"", L"", L"22", target, false));
    EXPECT_TRUE(FilesUnder(OutputFolder()).empty());

    auto item = Open(22, DM_DISPLAY);
    EXPECT_FALSE(item->DumpMediaFile(record.get(), LXD_LOC_MEDIADB, L"", L"", L"22", target, false));
    EXPECT_EQ((OutputFolder() / "22X1_1_").wstring(), target);
    EXPECT_EQ("insert disk", Out("22X1_1_"));
    // The picture written by the failed call now lies under the item's name and is taken for its
    // media, so the same call succeeds. The embedded object succeeds for the same reason, which is
    // why it had to be tried before the picture existed.
    EXPECT_TRUE(item->DumpMediaFile(record.get(), LXD_LOC_MEDIADB, L"", L"", L"22", target, false));
    EXPECT_TRUE(embedded->DumpMediaFile(record.get(), LXD_LOC_MEDIADB, L"", L"", L"22", target, false));
}

TEST_F(Content, ThePublishingToolGetsNoMediaFiles) {
    Items({{23, GifBytes(2, 2), kGif, kTable}, {24, "", kGif, kMediaDB}});
    // The call reports success without doing anything: the target keeps its old text and no file
    // appears, whether the media is in the table or in the media database.
    for (auto [id, location] : {std::pair{23u, LXD_LOC_TABLE}, std::pair{24u, LXD_LOC_MEDIADB}}) {
        auto item = Open(id, DM_LEXI_KERN);
        auto record = Record(id);
        std::wstring target = L"untouched";
        EXPECT_TRUE(
            item->DumpMediaFile(record.get(), location, L"", L"", std::to_wstring(id), target, false));
        EXPECT_EQ(L"untouched", target);
    }
    EXPECT_TRUE(FilesUnder(OutputFolder()).empty());
}

TEST_F(Content, TheSecondMediaIsPlacedBesideTheFirstUnderItsOwnName) {
    Items({{25, GifBytes(3, 3), kGif, kTable, "", JpegBytes(4, 4), kJpg, kTable},
           {26, GifBytes(3, 3), kGif, kTable},
           {27, "", kGif, kInternet, "", JpegBytes(4, 4), kJpg, kTable}});
    auto item = Open(25, DM_DISPLAY);
    const auto both = item->Fetch();
    ASSERT_TRUE(both.ok);
    // The second media's name has a "b" after the id, so 25X1_1_ and 25bX1_1_ can lie in the same
    // folder.
    EXPECT_EQ((OutputFolder() / "25bX1_1_").wstring(), both.second);
    EXPECT_EQ(JpegBytes(4, 4), Out("25bX1_1_"));
    EXPECT_EQ(kJpg, item->State().secondMediaFormat);

    auto single = Open(26, DM_DISPLAY);
    // A leftover format shows that the fetch sets it back to 0 for an item without a second media,
    // although it leaves the caller's string for the second name alone.
    single->State().secondMediaFormat = 7;
    const auto one = single->Fetch();
    EXPECT_TRUE(one.ok);
    EXPECT_EQ(L"(untouched)", one.second);
    EXPECT_EQ(0, single->State().secondMediaFormat);

    // With the first media on the server the second one is not placed.
    bool online = true;
    library_->SetInetConnCallback(Connected, &online);
    const auto served = Open(27, DM_DISPLAY)->Fetch();
    EXPECT_TRUE(served.ok);
    // Here the string is cleared, unlike for the item with one media, so a caller cannot take an
    // old name for this item's second media.
    EXPECT_EQ(L"", served.second);
    EXPECT_EQ((std::set<std::string>{"25X1_1_", "25bX1_1_", "26X1_1_"}), FilesUnder(OutputFolder()));
}

TEST_F(Content, AMediaEmbeddedForTheSiteKeepsItsCaptionWithoutTheLastLineEnd) {
    Items({{28, GifBytes(2, 2), kGif, kTable, "two lines\r\n\r\n"},
           {29, GifBytes(2, 2), kGif, kTable, "plain\n"}});
    // One closing CR LF pair is removed, and one only: "two lines" keeps the first of its two. A
    // lone LF is not such a pair and stays.
    const std::pair<DWORD, const wchar_t*> cases[] = {{28, L"two lines\r\n"}, {29, L"plain\n"}};
    for (const auto& [id, caption] : cases) {
        auto item = Open(id, DM_ONLINE_COMPILE);
        item->State().embedding = true;
        EXPECT_TRUE(item->Fetch().ok);
        EXPECT_EQ(caption, item->State().caption) << id;
    }
}

TEST_F(Content, PrintingAndThePublishingToolFetchOnlyWhatTheyCanUse) {
    Items({{35, "gif", kGif, kTable},
           {36, "avi", 3, kTable},
           {37, "swf", 10, kTable},
           {38, "", kGif, kInternet}});
    bool online = true;
    library_->SetInetConnCallback(Connected, &online);
    // Format 3 cannot be printed, yet the same item is fetched for the screen. The publishing tool
    // accepts format 10 but refuses format 3, although both are of the played kind, and it refuses
    // the picture on the server as well.
    struct Case {
        DWORD id;
        DWORD mode;
        bool ok;
    } cases[] = {
        {35, DM_PRINT_ARTICLE_HTML, true},
        {36, DM_PRINT_ARTICLE_HTML, false},
        {36, DM_DISPLAY, true},
        {37, DM_LEXI_KERN, true},
        {36, DM_LEXI_KERN, false},
        {38, DM_LEXI_KERN, false},
        {38, DM_DISPLAY, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, Open(c.id, c.mode)->Fetch().ok) << c.id << " " << c.mode;
    // The two files come from the printed GIF and from item 36 on the screen. The tool's
    // successful fetch of item 37 wrote nothing, and neither did the refused ones.
    EXPECT_EQ((std::set<std::string>{"35X1_1_", "36X1_1_"}), FilesUnder(OutputFolder()));
    EXPECT_EQ("avi", Out("36X1_1_"));
}

TEST_F(Content, AnItemWithoutMediaFetchesNothing) {
    Items({{30, GifBytes(2, 2), 0, kTable}});
    // Either side is enough to make an item without media: 30 has the format 0 in its record, and
    // 31 has a GIF in its record but the media type 10 in the tree. Both records hold picture
    // data, which must not be extracted.
    WriteBook({{1, 0, L"Root"}, {30, 1, L"None", 1, 3}, {31, 1, L"Shows nothing", 10, 3}},
              {{30, GifBytes(2, 2), 0, kTable}, {31, GifBytes(2, 2), kGif, kTable}});
    for (DWORD id : {30u, 31u}) {
        const auto f = Open(id, DM_DISPLAY)->Fetch();
        EXPECT_TRUE(f.ok) << id;
        EXPECT_EQ(L"", f.media) << id;
    }
    // An id without a record is a failure, whereas an item that merely has no media succeeds with
    // an empty name.
    EXPECT_FALSE(Open(99, DM_DISPLAY)->Fetch().ok);
    EXPECT_TRUE(FilesUnder(OutputFolder()).empty());
}

TEST_F(Content, TheHostExtractsAnItemsMediaIntoItsOwnFolder) {
    libtest::WriteFile(BookDir() / "pic.gif", "a file");
    SetAttr(BookDir(), L"URL Base", kServer);
    Items({{32, GifBytes(6, 6), kGif, kTable}, {33, "pic.gif", kJpg, kFile}, {34, "", kGif, kInternet}});
    const fs::path host = Root() / "host";
    fs::create_directories(host);
    std::wstring folder = host.wstring();
    // The name in the host's folder carries no count: item 32 becomes 32X1. Item 33 is not copied
    // but named where it lies in the book, with the format of its record, JPG, whatever the file's
    // extension. Item 34 gives the filled-in server request, with no file written.
    struct Case {
        DWORD id;
        std::wstring file;
        WORD format;
        bool ok;
    } cases[] = {
        {32, (host / "32X1").wstring(), kGif, true},
        {33, (BookDir() / "pic.gif").wstring(), kJpg, true},
        {34, L"http://media.example/get?b=X1&m=34&e=false&f=1", kGif, true},
    };
    for (const Case& c : cases) {
        // A fresh object without a display mode or an output folder is enough for this call, which
        // gets its folder from the caller.
        LxdLQMediaDO item(Book(), LxdLocalMOID(c.id));
        std::wstring file;
        WORD format = 0;
        EXPECT_EQ(c.ok, item.DumpMediaToGivenDirectory(folder, file, &format)) << c.id;
        EXPECT_EQ(c.file, file) << c.id;
        EXPECT_EQ(c.format, format) << c.id;
    }
    EXPECT_EQ(GifBytes(6, 6), libtest::ReadAll(host / "32X1"));
    EXPECT_TRUE(FilesUnder(OutputFolder()).empty());

    // A file already there is the extraction; no folder or no record is none.
    libtest::WriteFile(host / "32X1", "kept");
    LxdLQMediaDO again(Book(), LxdLocalMOID(32));
    std::wstring file, none;
    // The format pointer may be null when the caller does not want the format.
    EXPECT_TRUE(again.DumpMediaToGivenDirectory(folder, file, nullptr));
    EXPECT_EQ("kept", libtest::ReadAll(host / "32X1"));
    // The second string was never filled, so this passes an empty folder name.
    EXPECT_FALSE(again.DumpMediaToGivenDirectory(none, file, nullptr));
    LxdLQMediaDO missing(Book(), LxdLocalMOID(99));
    EXPECT_FALSE(missing.DumpMediaToGivenDirectory(folder, file, nullptr));
}

TEST_F(Content, TheHostsExtractionWritesItsNoticePictureIntoTheHostsFolder) {
    SetTemplateData(L"No connection Gif", "no connection", true);
    Items({{34, "", kGif, kInternet}});
    const fs::path host = Root() / "host";
    fs::create_directories(host);
    std::wstring folder = host.wstring();
    // An object that prepared a page before and found no connection then.
    Item item(Book(), LxdLocalMOID(34));
    // The count set for the earlier page goes into the notice picture's name, 34X1_4_, unlike the
    // extraction from a fresh object, which has no count.
    item.ReadyFor(DM_DISPLAY, OutputFolder(), L"_4_");
    item.State().internetAvailable = false;
    std::wstring file;
    // The call fails because the media itself was not obtained, yet it still names the notice
    // picture and writes it, so a host can show that file after a failure.
    EXPECT_FALSE(item.DumpMediaToGivenDirectory(folder, file, nullptr));
    EXPECT_EQ((host / "34X1_4_").wstring(), file);
    EXPECT_EQ("no connection", libtest::ReadAll(host / "34X1_4_"));
    EXPECT_TRUE(FilesUnder(OutputFolder()).empty());
    // The object's own output folder must be as it was before the call, or the next page it
    // prepares would go into the host's folder.
    EXPECT_EQ(OutputFolder().wstring() + L"/", item.State().outputFolder);
}

// The pages of a media item shown alone, from small fragments of the template: the item's page
// in "|"-separated fields, the full-screen page and a picture tag for both pictures.
class OwnPage : public Content {
protected:
    // The templates are cut down to their marks with "|" between them. The first field, ONE or
    // TWO, tells which template was chosen, and the others show what replaced each mark.
    void SetUp() override {
        Content::SetUp();
        SetTemplate(L"AMI html - 1 media", L"ONE|**media**|**koteret**");
        SetTemplate(L"AMI html - 2 medias", L"TWO|**media**|**media2**|**koteret**");
        for (const wchar_t* key : {L"Media HTML #1", L"Media HTML #2"})
            SetTemplate(key, L"<IMG SRC=\"**Kovetz**\">");
    }
    // The template's settings as the book written last reads them.
    void ReloadTemplate() { ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings()); }
    static std::vector<std::wstring> Fields(const std::wstring& page) {
        std::vector<std::wstring> fields;
        WstringToVector(page, fields, L'|');
        return fields;
    }
    // Compares the file name alone, so a test does not depend on how the page writes the folder.
    // The names of the two pictures cannot be confused, since "42X1_1_" does not occur in
    // "42bX1_1_".
    static bool Holds(const std::wstring& field, const fs::path& file) {
        return field.find(file.filename().wstring()) != std::wstring::npos;
    }
};

TEST_F(OwnPage, ShowsThePlacedMediaAndTheCaptionWithoutItsLastLineEnd) {
    Items({{41, GifBytes(3, 3), kGif, kTable, "One line\r\n"},
           {42, GifBytes(3, 3), kGif, kTable, "Two", JpegBytes(4, 4), kJpg, kTable}});
    // The template is reloaded after the book is written and before the first fetch, so that the
    // pages are built from the fragments set above.
    ReloadTemplate();
    const auto one = Open(41, DM_DISPLAY)->Fetch();
    ASSERT_TRUE(one.ok);
    auto fields = Fields(one.html);
    ASSERT_EQ(3u, fields.size()) << one.html;
    EXPECT_EQ(L"ONE", fields[0]);
    EXPECT_TRUE(Holds(fields[1], one.media)) << fields[1];
    // For a page shown on the screen the caption loses its closing CR LF too.
    EXPECT_EQ(L"One line", fields[2]);

    const auto two = Open(42, DM_DISPLAY)->Fetch();
    ASSERT_TRUE(two.ok);
    fields = Fields(two.html);
    ASSERT_EQ(4u, fields.size()) << two.html;
    EXPECT_EQ(L"TWO", fields[0]);
    EXPECT_TRUE(Holds(fields[1], OutputFolder() / "42X1_1_")) << fields[1];
    EXPECT_TRUE(Holds(fields[2], OutputFolder() / "42bX1_1_")) << fields[2];
    EXPECT_EQ(L"Two", fields[3]);
    EXPECT_EQ((std::set<std::string>{"41X1_1_", "42X1_1_", "42bX1_1_"}), FilesUnder(OutputFolder()));
}

TEST_F(OwnPage, TheFullScreenPageIsWrittenWithItsMediaBesideIt) {
    Items({{43, GifBytes(5, 5), kGif, kTable, "not on this page", JpegBytes(4, 4), kJpg, kTable}});
    ReloadTemplate();
    // No count is set here, so the page chooses its own and the test has to read it back from the
    // files.
    LxdLQMediaDO item(Book(), LxdLocalMOID(43));
    item.SetDisplayMode(DM_DISPLAY);
    std::wstring page;
    ASSERT_TRUE(item.PrepareFullScreenData(OutputFolder().wstring() + L"/", page, false, nullptr));
    // The page's name carries the count that the media's names carry too.
    std::string count;
    // Finds the page by its beginning and cuts out the count between the six characters of
    // "fs43X1" and the four of ".htm". A name such as fs43X1_1_.htm has 13 characters, which
    // leaves the three of "_1_".
    for (const std::string& f : FilesUnder(OutputFolder()))
        if (f.rfind("fs43X1", 0) == 0) count = f.substr(6, f.size() - 6 - 4);
    const std::string media = "43X1" + count;
    // The second media is placed too, although the page, checked below, shows neither it nor the
    // caption.
    EXPECT_EQ((std::set<std::string>{"fs" + media + ".htm", media, "43bX1" + count}),
              FilesUnder(OutputFolder()));
    EXPECT_EQ(GifBytes(5, 5), Out(media));
    const std::string html = Out("fs" + media + ".htm");
    EXPECT_EQ(0u, html.rfind("<HTML><HEAD></HEAD><BODY", 0)) << html;
    EXPECT_NE(std::string::npos, html.find("/" + media + "\"")) << html;
    EXPECT_EQ(std::string::npos, html.find("43bX1")) << html;
    EXPECT_EQ(std::string::npos, html.find("not on this page")) << html;
    // The closing tags are 14 characters long, so finding them at size minus 14 means that nothing
    // follows them.
    EXPECT_EQ(html.size() - 14, html.rfind("</BODY></HTML>")) << html;
}

// Items of the book kept in the library's media database: the record there says where the media
// is and in which format; the book's own record keeps the caption and the second media.
TEST_F(OwnPage, AMediaDatabaseItemIsTakenFromTheMediaDatabasesFolder) {
    const fs::path mediaDB = DataFolder() / "MediaDB";
    // The same relative name exists in both folders with different contents, so the text that
    // arrives shows which folder was read.
    libtest::WriteFile(mediaDB / "pics" / "m.gif", "in the media database");
    libtest::WriteFile(BookDir() / "pics" / "m.gif", "in the book");
    // Record 79 leads out of the media database's folder to a file that exists in the book's
    // folder. It must be refused even though the file is there and belongs to the same library.
    WriteViewdata(mediaDB / "media", {{77, GifBytes(7, 7), kGif, kTable},
                                      {78, "pics/m.gif", kGif, kFile},
                                      {79, "../Books/X1/pics/m.gif", kGif, kFile}});
    // The first three items carry the media database's record number in their last tree column as
    // well as in the book's record. Items 50 and 51 have it just in the text of their second
    // media.
    WriteBook({{1, 0, L"Root"},
               {44, 1, L"Table", 1, 3, 0, 0, 77},
               {45, 1, L"File", 1, 3, 0, 0, 78},
               {46, 1, L"Outside", 1, 3, 0, 0, 79},
               {50, 1, L"Second from a file", 1, 3},
               {51, 1, L"Second from the table", 1, 3}},
              {{44, "77", kJpg, kMediaDB, "From the book\r\n", JpegBytes(4, 4), kJpg, kTable},
               {45, "78", kJpg, kMediaDB},
               {46, "79", kJpg, kMediaDB},
               {50, GifBytes(2, 2), kGif, kTable, "", "78", kJpg, kMediaDB},
               {51, GifBytes(2, 2), kGif, kTable, "", "77", kJpg, kMediaDB}});
    ReloadTemplate();

    auto item = Open(44, DM_DISPLAY);
    const auto table = item->Fetch();
    ASSERT_TRUE(table.ok);
    // The book's record says JPG and the media database's says GIF; the latter must win, because
    // it describes the data actually placed.
    EXPECT_EQ(kGif, item->State().mediaFormat);
    EXPECT_EQ(GifBytes(7, 7), Out("44X1_1_"));
    EXPECT_EQ((OutputFolder() / "44bX1_1_").wstring(), table.second);
    EXPECT_EQ(JpegBytes(4, 4), Out("44bX1_1_"));
    const auto fields = Fields(table.html);
    ASSERT_EQ(4u, fields.size()) << table.html;
    EXPECT_EQ(L"From the book", fields[3]);

    const auto screen = Open(45, DM_DISPLAY)->Fetch();
    ASSERT_TRUE(screen.ok);
    EXPECT_EQ((mediaDB / "pics" / "m.gif").wstring(), screen.media);
    const auto site = Open(45, DM_ONLINE)->Fetch();
    ASSERT_TRUE(site.ok);
    EXPECT_EQ("in the media database", Out("45X1_1_"));

    // Refused both where the file would be referenced in place and where it would be copied.
    for (DWORD mode : {DM_DISPLAY, DM_ONLINE})
        EXPECT_FALSE(Open(46, mode)->Fetch().ok) << mode;

    // A second media of the media database: its record there, in the media database's folder.
    auto withFile = Open(50, DM_DISPLAY);
    // The fetch has to run before the second format is read below, since it is the fetch that
    // replaces the book's JPG with the GIF of the media database's record.
    EXPECT_EQ((mediaDB / "pics" / "m.gif").wstring(), withFile->Fetch().second);
    EXPECT_EQ(kGif, withFile->State().secondMediaFormat);
    const auto withTable = Open(51, DM_DISPLAY)->Fetch();
    EXPECT_EQ((OutputFolder() / "51bX1_1_").wstring(), withTable.second);
    EXPECT_EQ(GifBytes(7, 7), Out("51bX1_1_"));

    EXPECT_TRUE(prompts_.reasons.empty());
    // Item 50 has no "b" file because its second media is a file referenced where it lies, while
    // that of item 51 was extracted from the table. Item 45 has one just because of the fetch for
    // the site.
    EXPECT_EQ((std::set<std::string>{"44X1_1_", "44bX1_1_", "45X1_1_", "50X1_1_", "51X1_1_", "51bX1_1_"}),
              FilesUnder(OutputFolder()));
}

// Embedded in another article's page for the screen, a media is only worth its place when it can
// be played, and so is its second media; for the site every media is embedded.
TEST_F(Content, AnEmbeddedMediaThatCannotBePlayedIsLeftOut) {
    Items({{47, "film", 4, kTable},
           {48, GifBytes(2, 2), kGif, kTable, "", "film", 4, kTable},
           {49, GifBytes(2, 2), kGif, kTable, "", JpegBytes(2, 2), kJpg, kTable}});
    // The flag is set after the object is opened and before the fetch, which is where the decision
    // to leave the media out is made.
    auto embedded = [&](DWORD id, DWORD mode) {
        auto item = Open(id, mode);
        item->State().embedding = true;
        return item->Fetch().ok;
    };
    // One film is enough to leave an item out: item 48 has a GIF as its first media and fails
    // because of the second. Item 49, with two pictures, passes.
    struct Case {
        DWORD id;
        DWORD mode;
        bool ok;
    } cases[] = {
        {47, DM_DISPLAY, false},       {48, DM_DISPLAY, false},       {49, DM_DISPLAY, true},
        {47, DM_ONLINE_COMPILE, true}, {48, DM_ONLINE_COMPILE, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, embedded(c.id, c.mode)) << c.id << " " << c.mode;
    // Left out of the page, the film was still placed beside it.
    EXPECT_EQ("film", Out("47X1_1_.mov"));

    // The override is set through an object that is gone at the end of the line, yet the new
    // objects below obey it, so it is not kept in the single object. Once format 4 counts as
    // playable, both the film alone and the picture with a film beside it are embedded.
    ASSERT_TRUE(Open(47, DM_DISPLAY)->SetOverrideIsPlayable(4, true));
    EXPECT_TRUE(embedded(47, DM_DISPLAY));
    EXPECT_TRUE(embedded(48, DM_DISPLAY));
}

} // namespace
