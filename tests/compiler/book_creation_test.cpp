// The stages that start a compilation, over a real library on a temporary data root and a copy of
// the sample native input: the book and library they attach, the fonts, tools and external files
// they copy into the book folder, and the book's library entry with what an old template leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "book_creation_fixture.h"
#include "lxu/dolist.h"

namespace {

namespace fs = std::filesystem;
using BookCreation = lxdtest::BookCreationTest;
using lxdtest::FirstField;
using lxdtest::Records;
using lxdtest::kNoBook;

TEST_F(BookCreation, AnOwnLibraryLivesInTheWorkFolderAndTheRecordComesFromTheMetadata) {
    auto compiler = Created();
    // With no library handed in, the compiler sets up one of its own under Temp in the output
    // folder. It lasts only as long as the compiler does, so this check has to come before Done()
    // and its counterpart after it.
    EXPECT_TRUE(fs::is_directory(Out() / "Temp"));
    ASSERT_NE(nullptr, compiler->GetBook());
    LxdBookDO* record = compiler->GetBook()->GetBookDO();
    ASSERT_NE(nullptr, record);
    // The record holds the absolute form of the output folder, so the expected value is made
    // absolute too.
    EXPECT_EQ(fs::absolute(Out()).wstring(), record->GetDirName());
    EXPECT_EQ(1, static_cast<int>(record->GetBookType()));
    EXPECT_EQ(L"Classic", record->GetTemplateName());
    EXPECT_EQ(L"TEST-0001", record->GetISBN());
    ASSERT_FALSE(recorder.messages.empty());
    // Code 11 has to be the first message sent, ahead of anything the later steps report, and it
    // is marked as a debug message.
    EXPECT_EQ(11, recorder.messages.front().code);
    EXPECT_TRUE(recorder.messages.front().debug);

    Done(compiler);
    EXPECT_FALSE(fs::exists(Out() / "Temp"));
}

// An output folder named with its closing separator (as the library hands out book folders)
// is recorded without it, so that the book finds its own tables through the library.
TEST_F(BookCreation, TheRecordedFolderNamesTheBooksTablesWhateverTheOutputsSpelling) {
    // The tree table has to be on disk before its path is asked for. The book finds it by its
    // recorded folder, so a separator kept at the end of that name would show in the lookup below.
    libtest::MakePrefsTable(Out() / "tree");
    auto compiler = std::make_unique<LxdBookCompiler>();
    // The compiler is set up by hand here because the output folder must reach Init() with its
    // closing slash.
    compiler->Init(In().wstring(), Out().wstring() + L"/", (Root() / "templates").wstring(), LXD_DB_CODEBASE);
    std::wstring root = DataRoot().wstring();
    ASSERT_TRUE(compiler->CreateBook(root, nullptr, kNoBook, false, false));
    LxdBook* book = compiler->GetBook();
    EXPECT_EQ(fs::absolute(Out()).wstring(), book->GetBookDO()->GetDirName());
    std::wstring tree;
    EXPECT_TRUE(book->GetPath(tree, LXD_FT_BOOK_TREE, LXD_DRIVE_HARD_DISK, false));
    EXPECT_EQ((fs::absolute(Out()) / "tree").wstring(), tree);
}

// Id 7 is in the book list and gives the book its name. With kNoBook, or with 8, which the list
// lacks, the book is still created but its name stays empty.
TEST_F(BookCreation, AGivenLibraryLendsItsUserFolderAndItsBooksName) {
    AddBook({7, L"B7", L"777", L"Classic"});
    ASSERT_TRUE(library_->CreateBookList());
    struct Case {
        unsigned long id;
        std::wstring name;
    } cases[] = {{7, L"Book 7"}, {kNoBook, L""}, {8, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto compiler = Created(library_.get(), c.id);
        ASSERT_NE(nullptr, compiler->GetBook());
        EXPECT_EQ(c.name, compiler->GetBook()->GetBookName());
        Done(compiler);
        // The user folder belongs to the given library, so it must outlive the compiler. The
        // second check shows that no Temp folder is left in the output.
        EXPECT_TRUE(fs::is_directory(UserFolder()));
        EXPECT_FALSE(fs::exists(Out() / "Temp"));
    }
}

TEST_F(BookCreation, TheTemplateIsCopiedIntoTheLibraryOnlyWhenAsked) {
    libtest::WriteFile(Root() / "templates" / "Classic" / "look.css", "body{}");
    // The order matters: nothing in the loop removes the copy from the data folder, so running
    // true first would leave look.css there and the false case would fail.
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        auto compiler = Created(nullptr, kNoBook, false, copy);
        EXPECT_EQ(copy, fs::exists(DataFolder() / "Template" / "Classic" / "look.css"));
        Done(compiler);
    }
}

TEST_F(BookCreation, TheTemplateAndIsbnComeFromTheLibraryEntryWhenAsked) {
    // An entry of the output folder written from another input.
    const fs::path other = Root() / "other";
    fs::copy(In(), other, fs::copy_options::recursive);
    // The template is Classic in both inputs, so only the ISBN tells the sources apart: X-1 can
    // come only from the library entry, TEST-0001 from the metadata of the main input.
    SetLib(other, "Classic", "X-1");
    {
        auto writer = Compiler(other);
        writer->CreateLibraryEntry();
        Done(writer);
    }
    auto compiler = Created(nullptr, kNoBook, true);
    EXPECT_EQ(L"Classic", compiler->GetBook()->GetBookDO()->GetTemplateName());
    EXPECT_EQ(L"X-1", compiler->GetBook()->GetBookDO()->GetISBN());
    // Message 146 names a library entry that could not be used. None may appear while the entry
    // written above is in the output folder.
    EXPECT_TRUE(Firsts(146).empty());
    Done(compiler);

    // A name set before stays; the entry's ISBN is taken all the same.
    compiler = Created();
    std::wstring preset = L"Modern";
    compiler->SetTemplateName(preset);
    compiler->SetTemplateFromTable(nullptr);
    EXPECT_EQ(L"Modern", compiler->GetBook()->GetBookDO()->GetTemplateName());
    EXPECT_EQ(L"X-1", compiler->GetBook()->GetBookDO()->GetISBN());
    Done(compiler);

    // Emptying the output folder takes the entry away. CreateBook is then asked for the entry's
    // values again, reports 146 once with the table's path without extension, and falls back to
    // the metadata's ISBN.
    fs::remove_all(Out());
    fs::create_directories(Out());
    compiler = Created(nullptr, kNoBook, true);
    EXPECT_EQ((std::vector<std::optional<std::wstring>>{(Out() / "libentry").wstring()}), Firsts(146));
    EXPECT_EQ(L"TEST-0001", compiler->GetBook()->GetBookDO()->GetISBN());
}

TEST_F(BookCreation, AnUpdateRecordsTheOutputFolderAsTheBooksFolder) {
    // The folder given to InitUpdate() differs from the output folder on purpose, so the record
    // shows which of the two was taken.
    const fs::path installed = Root() / "installed";
    fs::create_directories(installed);
    auto compiler = Compiler(In());
    std::wstring packet = L"3", folder = installed.wstring();
    compiler->InitUpdate(true, packet, folder);
    std::wstring root = DataRoot().wstring();
    ASSERT_TRUE(compiler->CreateBook(root, nullptr, kNoBook, false, false));
    EXPECT_EQ(fs::absolute(Out()).wstring(), compiler->GetBook()->GetBookDO()->GetDirName());
}

TEST_F(BookCreation, OnlyQueryTypesWithValueTablesAreListedInTheirOrder) {
    auto compiler = Created();
    LxuDOList types;
    EXPECT_TRUE(compiler->GetQryTypes(types));
    std::vector<std::wstring> names;
    // The list hands out its items by a general pointer, so the cast holds only while
    // GetQryTypes() fills the list with LxdQryTypeDO objects.
    for (std::size_t i = 0; i < types.GetCount(); ++i)
        names.push_back(static_cast<LxdQryTypeDO*>(types.GetAt(i))->GetQueryName());
    EXPECT_EQ((std::vector<std::wstring>{L"KEYWORD", L"SUBJECT", L"MEDIA"}), names);
}

TEST_F(BookCreation, StagesThatNeedTheBookRefuseBeforeIt) {
    // Both source folders exist, so a false result comes from the book not being created yet. A
    // source that is absent would not give false: with a book, the stages return true then.
    fs::create_directories(In() / "lexiquill" / "articles" / "Tools");
    fs::create_directories(In() / "lexiquill" / "articles" / "ExternalFiles");
    auto compiler = Compiler(In());
    EXPECT_FALSE(compiler->CopyTools());
    EXPECT_FALSE(compiler->CopyExternalFiles());
    EXPECT_FALSE(fs::exists(Out() / "tools"));
    EXPECT_FALSE(fs::exists(Out() / "ExternalFiles"));
}

TEST_F(BookCreation, FontsOfTheListAreCopiedForBothReaders) {
    struct Case {
        const char* list; // null: no "fonts.txt"
        const wchar_t* packet;
        std::vector<std::string> pc, mac;
        std::vector<std::optional<std::wstring>> missing;
    } cases[] = {
        {nullptr, nullptr, {}, {}, {}},
        {"arial.ttf\r\n", nullptr, {"arial.ttf"}, {"arial.suit"}, {}},
        {"gone.ttf\r\n", nullptr, {}, {}, {L"gone.ttf", L"gone.suit"}},
        {"../x.ttf\r\n/abs.ttf\r\narial.ttf\r\n", nullptr, {"arial.ttf"}, {"arial.suit"}, {L"../x.ttf", L"/abs.ttf"}},
        {"arial.ttf\r\n", L"3", {"arial.ttf"}, {"arial.suit"}, {}},
    };
    libtest::WriteFile(Root() / "x.ttf", "outside");
    libtest::WriteFile(Root() / "x.suit", "outside");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "none");
        // Removing a file that is not there is no error, so this also serves the case that has no
        // list at all.
        fs::remove(In() / "fonts.txt");
        if (c.list) libtest::WriteFile(In() / "fonts.txt", c.list);
        auto compiler = Compiler(In());
        if (c.packet) {
            std::wstring packet = c.packet, folder = Out().wstring();
            compiler->InitUpdate(true, packet, folder);
        }
        // Only Init() has run, and InitUpdate() for a packet: unlike the tools and external files,
        // fonts need no created book. The argument has no influence, since the list is read from
        // the input folder.
        EXPECT_TRUE(compiler->LoadBookFonts(L"ignored"));
        // An update's folders carry the packet number, so packet 3 fills "Fonts3" and "MAC
        // FONTS3". Both folders are made even when there is nothing to copy.
        const std::string suffix = c.packet ? "3" : "";
        const fs::path pc = Out() / ("Fonts" + suffix), mac = Out() / ("MAC FONTS" + suffix);
        ASSERT_TRUE(fs::is_directory(pc));
        ASSERT_TRUE(fs::is_directory(mac));
        std::vector<std::string> pcNames, macNames;
        for (const auto& e : fs::directory_iterator(pc)) pcNames.push_back(e.path().filename().string());
        for (const auto& e : fs::directory_iterator(mac)) macNames.push_back(e.path().filename().string());
        // A directory iterator promises no order. The comparison works because no case expects
        // more than one file in a folder; a case with two would need the names sorted first.
        EXPECT_EQ(c.pc, pcNames);
        EXPECT_EQ(c.mac, macNames);
        if (!c.pc.empty()) {
            EXPECT_EQ("pc font", libtest::ReadAll(pc / "arial.ttf"));
        }
        if (!c.mac.empty()) {
            EXPECT_EQ("mac font", libtest::ReadAll(mac / "arial.suit"));
        }
        // Message 158 carries one missing name each, in list order, and message 149 has to open
        // the stage.
        EXPECT_EQ(c.missing, Firsts(158));
        EXPECT_EQ(149, recorder.messages.front().code);
        EXPECT_EQ("outside", libtest::ReadAll(Root() / "x.ttf"));
        EXPECT_FALSE(fs::exists(Out() / "x.ttf"));
        Done(compiler);
        // The cases without a packet share the same two folders, so a font left behind would be
        // counted in the next case.
        fs::remove_all(pc);
        fs::remove_all(mac);
    }
}

// Both stages follow the same rules and differ only in folders and message code, so each is run
// through a member function pointer. The call needs its outer parentheses because ->* binds less
// tightly than the call, and get() because unique_ptr has no ->* of its own.
TEST_F(BookCreation, ToolsAndExternalFilesReplaceTheirTargetsFromTheInput) {
    struct Stage {
        const char* source;
        const char* target;
        bool (LxdBookCompiler::*run)();
        int code;
    } stages[] = {{"Tools", "tools", &LxdBookCompiler::CopyTools, 233},
                  {"ExternalFiles", "ExternalFiles", &LxdBookCompiler::CopyExternalFiles, 234}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.source);
        const fs::path source = In() / "lexiquill" / "articles" / s.source;
        const fs::path target = Out() / s.target;
        // The stale file serves twice: it must survive a run without a source and disappear in a
        // run with one, which shows that the target is replaced and not merged.
        libtest::WriteFile(target / "stale.txt", "old");

        // No source: nothing to copy, the target as it was.
        auto compiler = Created();
        EXPECT_TRUE((compiler.get()->*s.run)());
        // The stage announces itself with its code even when there is nothing to copy.
        EXPECT_EQ(s.code, recorder.messages.back().code);
        EXPECT_EQ("old", libtest::ReadAll(target / "stale.txt"));
        Done(compiler);

        libtest::WriteFile(source / "run.sh", "tool");
        libtest::WriteFile(source / "sub" / "deep.txt", "deep");
        compiler = Created();
        EXPECT_TRUE((compiler.get()->*s.run)());
        EXPECT_FALSE(fs::exists(target / "stale.txt"));
        EXPECT_EQ("tool", libtest::ReadAll(target / "run.sh"));
        EXPECT_EQ("deep", libtest::ReadAll(target / "sub" / "deep.txt"));
        Done(compiler);
    }
}

TEST_F(BookCreation, TheLibraryEntryIsWrittenAfreshOnEveryRun) {
    auto compiler = Created();
    // The messages of CreateBook are dropped, so Codes() holds just those of one entry run.
    recorder.messages.clear();
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(compiler->CreateLibraryEntry());
        EXPECT_EQ((std::vector<int>{12, 145}), recorder.Codes());
        recorder.messages.clear();
        // Tables still open under the output folder are closed before the entry is read back. One
        // record after the second run shows that the entry was replaced and not appended to.
        CloseAllTablesFromPath(Out().wstring());
        EXPECT_EQ(1, Records(Out() / "libentry"));
        EXPECT_EQ(L"Classic", FirstField(Out() / "libentry", "TEMPNAME"));
    }
    Done(compiler);

    std::wstring packet = L"3", folder = Out().wstring();
    compiler = Compiler(In());
    compiler->InitUpdate(true, packet, folder);
    // No CreateBook comes before this call: the entry can be written from an initialised compiler.
    // The packet number goes into the table name, giving libentry3.
    EXPECT_TRUE(compiler->CreateLibraryEntry());
    CloseAllTablesFromPath(Out().wstring());
    EXPECT_EQ(1, Records(Out() / "libentry3"));
}

// The entry of an earlier compilation names the template it used; its result tables and its
// copy go when the metadata now names another, but only a plain folder name is ever deleted.
TEST_F(BookCreation, AChangedTemplateTakesItsOldTablesAndCopyAlong) {
    const fs::path sibling = Root() / "sibling";
    // This file must survive each case, the one that names ../sibling included.
    libtest::WriteFile(sibling / "keep.txt", "keep");
    struct Case {
        std::string old;
        bool cleaned;
    } cases[] = {{"Old", true}, {"Classic", false}, {"..", false}, {"../sibling", false}, {"/x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        // The old template's query list is the current one's, copied under its name.
        fs::remove_all(DataFolder() / "Template" / "Old");
        // The old template's query types name the result tables to delete. With the same list they
        // are KEYWORD, SUBJECT and MEDIA, the tables made below.
        fs::copy(DataFolder() / "Template" / "Classic", DataFolder() / "Template" / "Old", fs::copy_options::recursive);
        {
            const fs::path other = Root() / "other";
            fs::remove_all(other);
            fs::copy(In(), other, fs::copy_options::recursive);
            SetLib(other, c.old, "OLD-1");
            auto writer = Compiler(other);
            writer->CreateLibraryEntry();
            Done(writer);
        }
        // Without this check, the cases that expect no cleaning would also pass if the old name
        // had never reached the entry.
        ASSERT_EQ(std::wstring(c.old.begin(), c.old.end()), FirstField(Out() / "libentry", "TEMPNAME"));
        for (const char* table : {"KEYWORD", "SUBJECT", "MEDIA"}) libtest::MakePrefsTable(Out() / table);
        libtest::WriteFile(Out() / "Old" / "look.css", "old");
        libtest::WriteFile(Out() / "Classic" / "look.css", "new");

        auto compiler = Created();
        // By the time this returns, the old name has been read and the entry rewritten, so
        // TEMPNAME is Classic in each case, cleaned or not.
        EXPECT_TRUE(compiler->CreateLibraryEntry());
        Done(compiler);
        for (const char* table : {"KEYWORD", "SUBJECT", "MEDIA"})
            EXPECT_EQ(!c.cleaned, fs::exists(Out() / (std::string(table) + ".dbf"))) << table;
        EXPECT_EQ(!c.cleaned, fs::exists(Out() / "Old" / "look.css"));
        EXPECT_TRUE(fs::exists(Out() / "Classic" / "look.css"));
        EXPECT_TRUE(fs::exists(Out() / "libentry.dbf"));
        EXPECT_EQ(L"Classic", FirstField(Out() / "libentry", "TEMPNAME"));
        EXPECT_EQ("keep", libtest::ReadAll(sibling / "keep.txt"));
        // The cases without cleaning leave this folder behind, so it is removed before the next
        // one.
        fs::remove_all(Out() / "Old");
    }
}

} // namespace
