// The attributes file of a native book and its side files, read and written on disk.
#include "LxdAttributesTxt.h"
#include "storage/LxdOutputFileHook.h"

#include "lxu/codepage.h"
#include "lxu/date.h"
#include "file_bytes.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using filebytes::ReadBytes;
using filebytes::WriteBytes;

// Gives bare file names, without going into subfolders. The result is a set, so the unspecified
// order of directory_iterator does not matter, and comparing whole sets catches a leftover
// temporary file as well as a missing one.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Worked out at the time of the call, because a successful ReadFile is expected to give the
// current date as compile date whatever the file says: a line with 1999-01-01 still yields today.
std::wstring Today() {
    std::wstring today;
    LxuDate(true).GetDate(today, false);
    return today;
}

// Every value's getter, by the name the file gives it.
using Getter = std::wstring (LxdAttributesTxt::*)() const;

// Runs GetOtherAttribute until it returns false. That moves a reading position inside the object,
// hence the non-const reference, and the position stays at the end afterwards. The attributes
// themselves are not used up: a WriteFile after this call still writes them, which the second
// round of WhatIsWrittenIsReadBack depends on.
std::vector<std::pair<std::wstring, std::wstring>> OtherAttributes(LxdAttributesTxt& attributes) {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    std::wstring name, value;
    while (attributes.GetOtherAttribute(name, value)) pairs.emplace_back(name, value);
    return pairs;
}

// Each row goes through one ReadFile and is then checked twice: one value through the row's
// getter, and the complete list of further attributes. An empty `others` is therefore a claim of
// its own, namely that no known name slipped into the further ones.
TEST(LxdAttributesTxt, ReadsEachLineIntoItsValue) {
    struct Case {
        const char* what;
        std::string file;                         // attributes.txt
        std::map<std::string, std::string> sides; // further files of the folder
        Getter getter;
        std::wstring expected;
        std::vector<std::pair<std::wstring, std::wstring>> others;
    };
    // The kind is matched without regard to case, the name with regard to it: "Author|FILE|a.txt"
    // opens a.txt, while "author|Field|Ann" leaves GetAuthor empty and turns up as a further
    // attribute. In the last row the signature EF BB BF is dropped and C5 81 decodes to U+0141, so
    // the value starts with that letter.
    const Case cases[] = {
        {"the later of the two shelf names wins", "Default Bookshelf|Field|A\r\nDef Shelf Internal|Field|B\r\n",
         {}, &LxdAttributesTxt::GetDefaultBookShelf, L"B", {}},
        {"the later of the two shelf names wins, other order",
         "Def Shelf Internal|Field|B\r\nDefault Bookshelf|Field|A\r\n", {}, &LxdAttributesTxt::GetDefaultBookShelf,
         L"A", {}},
        {"kind FILE in capitals reads the side file", "Author|FILE|a.txt\r\n", {{"a.txt", "Ann\r\nBob"}},
         &LxdAttributesTxt::GetAuthor, L"Ann\r\nBob", {}},
        {"kind file in small letters reads the side file", "Copyright|file|c.txt\n", {{"c.txt", "(c) 2026"}},
         &LxdAttributesTxt::GetCopyright, L"(c) 2026", {}},
        {"a File line of any name reads its side file", "Web Site Name|File|w.txt\r\n", {{"w.txt", "Site"}},
         &LxdAttributesTxt::GetWebSiteName, L"Site", {}},
        {"kind Field takes the third field even for a side-file value", "Author|Field|Author.txt\r\n",
         {{"Author.txt", "Ann"}}, &LxdAttributesTxt::GetAuthor, L"Author.txt", {}},
        {"an unknown kind takes the third field", "LOC Number|Text|QA76\r\n", {}, &LxdAttributesTxt::GetLOCNumber,
         L"QA76", {}},
        {"fields are trimmed", "  Dewey Decimal  |  Field  |  005.1  \r\n", {}, &LxdAttributesTxt::GetDeweyDecimal,
         L"005.1", {}},
        {"a missing side file gives an empty value", "Publisher|File|gone.txt\r\n", {},
         &LxdAttributesTxt::GetPublisher, L"", {}},
        {"a line of two fields gives an empty value", "Text Date|Field\r\nBook Version #|Field|3\r\n", {},
         &LxdAttributesTxt::GetTextDate, L"", {}},
        {"a line of one field gives an empty value", "Merging Level\r\n", {}, &LxdAttributesTxt::GetMergeLevel,
         L"", {}},
        {"an untouched value keeps its default", "Book Version #|Field|3\r\n", {}, &LxdAttributesTxt::GetOpenLevel,
         L"2", {}},
        {"the compile date is today's", "Compile Date|Field|1999-01-01\r\n", {},
         &LxdAttributesTxt::GetCompileDate, Today(), {}},
        {"a known name in other letters is a further attribute", "author|Field|Ann\r\n", {},
         &LxdAttributesTxt::GetAuthor, L"", {{L"author", L"Ann"}}},
        {"a further attribute of kind File holds its side file's text",
         "Colour|Field|blue\r\nNote|File|n.txt\r\n", {{"n.txt", "read me"}}, &LxdAttributesTxt::GetAuthor, L"",
         {{L"Colour", L"blue"}, {L"Note", L"read me"}}},
        {"the overview is always Overview.txt", "", {{"Overview.txt", "All about it"}},
         &LxdAttributesTxt::GetOverview, L"All about it", {}},
        {"the copyright page is always CopyrightPage.txt", "", {{"CopyrightPage.txt", "Page"}},
         &LxdAttributesTxt::GetCopyrightPage, L"Page", {}},
        {"a side file with a signature is read as its text", "Author|File|a.txt\r\n",
         {{"a.txt", "\xEF\xBB\xBF\xC5\x81ukasz"}}, &LxdAttributesTxt::GetAuthor, L"\u0141ukasz", {}},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so that a side file left by one row, such as a.txt, cannot
        // satisfy another one.
        lxdtest::TempDir dir;
        // Written even when the row's text is empty. An attributes.txt of zero bytes must still
        // count as read, whereas an absent one makes ReadFile return false.
        WriteBytes(dir.path() / "attributes.txt", c.file);
        for (const auto& [name, bytes] : c.sides) WriteBytes(dir.path() / name, bytes);
        LxdAttributesTxt attributes;
        attributes.SetDir(dir.wstr());
        ASSERT_TRUE(attributes.ReadFile()) << c.what;
        // The parentheses around `attributes.*c.getter` are required, since a call binds tighter
        // than `.*`.
        EXPECT_EQ(c.expected, (attributes.*c.getter)()) << c.what;
        EXPECT_EQ(c.others, OtherAttributes(attributes)) << c.what;
    }
}

// The secret file lies one level above the book folder and really exists, so an empty value here
// comes from the name being refused and not from a file that could not be found.
TEST(LxdAttributesTxt, ASideFileOutsideTheFolderIsNeverRead) {
    const std::string secretWord = "swordfish";
    lxdtest::TempDir outer;
    const fs::path secret = outer.path() / "secret.txt";
    WriteBytes(secret, secretWord);
    const fs::path book = outer.path() / "book";
    fs::create_directory(book);
    // "sub/../../secret.txt" goes into sub, back to the book and up to the outer folder. On POSIX
    // systems such a path only resolves if sub exists, so without this folder the name would fail
    // for the wrong reason.
    fs::create_directory(book / "sub");
    // Covers a plain step upwards, an absolute path, steps upwards hidden behind "sub/" or "./",
    // and a backslash, which would lead outside only if it were taken as a separator.
    const std::string names[] = {"../secret.txt", secret.string(), "sub/../../secret.txt", "./../secret.txt",
                                 "..\\secret.txt"};
    for (const std::string& name : names) {
        // The same name is given to a known attribute and to a further one, so that both ways of
        // loading a side file are tested.
        WriteBytes(book / "attributes.txt", "Author|File|" + name + "\r\nNote|File|" + name + "\r\n");
        LxdAttributesTxt attributes;
        attributes.SetDir(book.wstring());
        ASSERT_TRUE(attributes.ReadFile()) << name;
        EXPECT_EQ(L"", attributes.GetAuthor()) << name;
        const std::vector<std::pair<std::wstring, std::wstring>> note{{L"Note", L""}};
        // The further attribute keeps its name and its place in the list; only its text is empty.
        EXPECT_EQ(note, OtherAttributes(attributes)) << name;
        ASSERT_TRUE(attributes.WriteFile()) << name;
        // Looks through all that WriteFile left in the book folder, in case the text was loaded
        // but not shown by the getters. The search is for the content "swordfish", because the
        // name "secret.txt" may rightly appear in attributes.txt.
        for (const auto& entry : fs::recursive_directory_iterator(book)) {
            if (!entry.is_regular_file()) continue;
            EXPECT_EQ(std::string::npos, ReadBytes(entry.path()).find(secretWord)) << name << " " << entry.path();
        }
    }
}

TEST(LxdAttributesTxt, AFreshObjectWritesTheWholeLayout) {
    lxdtest::TempDir dir;
    LxdAttributesTxt attributes;
    attributes.SetDir(dir.wstr());
    ASSERT_TRUE(attributes.WriteFile());
    // Only Open Level and WebSiteAttached start with a value, 2 and 0. Compile Date is empty
    // because no ReadFile has taken place to fill it in. Each value line is followed by a blank
    // line, and a further line end separates the groups; the whole text is compared, so a change
    // in order or spacing fails.
    const std::string expected = "Book Version #|Field|\r\n\r\n"
                                 "Text Date|Field|\r\n\r\n"
                                 "Compile Date|Field|\r\n\r\n"
                                 "User Name|Field|\r\n\r\n"
                                 "Dewey Decimal|Field|\r\n\r\n"
                                 "LOC Number|Field|\r\n\r\n"
                                 "Merging Level|Field|\r\n\r\n"
                                 "How Often To Check|Field|\r\n\r\n"
                                 "Update Next Expected|Field|\r\n\r\n"
                                 "Copyright HLink Txt|Field|\r\n\r\n"
                                 "Default Bookshelf|Field|\r\n\r\n"
                                 "Def Shelf Internal|Field|\r\n\r\n"
                                 "Hyper-Query Status|Field|\r\n\r\n"
                                 "Open Level|Field|2\r\n\r\n"
                                 "Body attributes|Field|\r\n\r\n"
                                 "Overview Page #|Field|\r\n\r\n"
                                 "\r\n"
                                 "Copyright|File|Copyright.txt\r\n\r\n"
                                 "Author|File|Author.txt\r\n\r\n"
                                 "Publisher|File|Publisher.txt\r\n\r\n"
                                 "\r\n"
                                 "WebSiteAttached|Field|0\r\n\r\n"
                                 "Web Site Name|Field|\r\n\r\n"
                                 "Web Site URL|Field|\r\n\r\n"
                                 "RealISBN|File|RealIsbn.txt\r\n\r\n"
                                 "Background|File|Background.jpg\r\n\r\n"
                                 "\r\n"
                                 "Search Language|Field|\r\n\r\n"
                                 "\r\n"
                                 "\r\n";
    EXPECT_EQ(expected, ReadBytes(dir.path() / "attributes.txt"));
    const std::set<std::string> files{"attributes.txt", "Copyright.txt", "Author.txt", "Publisher.txt",
                                      "RealIsbn.txt",   "Background.jpg", "Overview.txt", "CopyrightPage.txt"};
    EXPECT_EQ(files, NamesIn(dir.path()));
}

TEST(LxdAttributesTxt, WhatIsWrittenIsReadBack) {
    // Every setter, further attributes around the known ones, values that could break a line.
    lxdtest::TempDir dir;
    // The further lines stand before, between and after known ones, and "author" differs from the
    // known name only in its first letter. This shows that they are collected in order and not
    // mixed up with Author.
    WriteBytes(dir.path() / "attributes.txt",
               "Colour|Field|blue\r\nAuthor|File|Author.txt\r\nShape|Field|round\r\nauthor|Field|lower\r\n");
    WriteBytes(dir.path() / "Author.txt", "Old");
    struct Value {
        void (LxdAttributesTxt::*setter)(const std::wstring&);
        Getter getter;
        std::wstring value;
    };
    const Value values[] = {
        {&LxdAttributesTxt::SetBookVersion, &LxdAttributesTxt::GetBookVersion, L"4.1"},
        {&LxdAttributesTxt::SetTextDate, &LxdAttributesTxt::GetTextDate, L"2026-12-01"},
        {&LxdAttributesTxt::SetBCUserName, &LxdAttributesTxt::GetBCUserName, L"ed"},
        {&LxdAttributesTxt::SetDeweyDecimal, &LxdAttributesTxt::GetDeweyDecimal, L"005.1"},
        {&LxdAttributesTxt::SetLOCNumber, &LxdAttributesTxt::GetLOCNumber, L"QA76"},
        {&LxdAttributesTxt::SetMergeLevel, &LxdAttributesTxt::GetMergeLevel, L"3"},
        {&LxdAttributesTxt::SetOpenLevel, &LxdAttributesTxt::GetOpenLevel, L"1"},
        {&LxdAttributesTxt::SetUpdateHowOftenToCheck, &LxdAttributesTxt::GetUpdateHowOftenToCheck, L"30"},
        {&LxdAttributesTxt::SetUpdateNextExpected, &LxdAttributesTxt::GetUpdateNextExpected, L"2027-01-01"},
        {&LxdAttributesTxt::SetCopyrightHLinkTxt, &LxdAttributesTxt::GetCopyrightHLinkTxt, L"Rights"},
        {&LxdAttributesTxt::SetDefaultBookShelf, &LxdAttributesTxt::GetDefaultBookShelf, L"Shelf"},
        {&LxdAttributesTxt::SetHyperSearchStatus, &LxdAttributesTxt::GetHyperSearchStatus, L"on"},
        {&LxdAttributesTxt::SetWebSiteAttached, &LxdAttributesTxt::GetWebSiteAttached, L"1"},
        {&LxdAttributesTxt::SetWebSiteName, &LxdAttributesTxt::GetWebSiteName, L"Site"},
        {&LxdAttributesTxt::SetWebSiteURL, &LxdAttributesTxt::GetWebSiteURL, L"http://x/y?a=1"},
        {&LxdAttributesTxt::SetSearchLanguage, &LxdAttributesTxt::GetSearchLanguage, L"english"},
        // Side files keep line ends of both kinds and characters past code page 1252.
        {&LxdAttributesTxt::SetAuthor, &LxdAttributesTxt::GetAuthor, L"\u0141ukasz\r\nand\nAnn"},
        {&LxdAttributesTxt::SetCopyright, &LxdAttributesTxt::GetCopyright, L"\u00A9 2026 | all"},
        {&LxdAttributesTxt::SetPublisher, &LxdAttributesTxt::GetPublisher, L"P\u00E9"},
        {&LxdAttributesTxt::SetRealISBN, &LxdAttributesTxt::GetRealISBN, L"0-000-00000-0"},
        {&LxdAttributesTxt::SetOverview, &LxdAttributesTxt::GetOverview, L"About\r\nit"},
        {&LxdAttributesTxt::SetCopyrightPage, &LxdAttributesTxt::GetCopyrightPage, L"\xFF\xFE starts like UTF-16"},
    };
    {
        LxdAttributesTxt attributes;
        attributes.SetDir(dir.wstr());
        // Reading has to come before the setters: it brings in the further attributes that
        // WriteFile must put back, and done later it would load the "Old" author over the new one.
        ASSERT_TRUE(attributes.ReadFile());
        for (const Value& v : values) (attributes.*v.setter)(v.value);
        ASSERT_TRUE(attributes.WriteFile());
    }
    // Round 0 reads what the object with the setters wrote and writes it again unchanged; round 1
    // reads that second version. A value that survives one write but is altered by being read and
    // rewritten shows up only in round 1.
    for (int round = 0; round < 2; ++round) { // and once more after a second write of its own
        LxdAttributesTxt attributes;
        attributes.SetDir(dir.wstr());
        ASSERT_TRUE(attributes.ReadFile());
        for (const Value& v : values) EXPECT_EQ(v.value, (attributes.*v.getter)()) << v.value;
        EXPECT_EQ(Today(), attributes.GetCompileDate());
        const std::vector<std::pair<std::wstring, std::wstring>> others{
            {L"Colour", L"blue"}, {L"Shape", L"round"}, {L"author", L"lower"}};
        EXPECT_EQ(others, OtherAttributes(attributes));
        // Filled beforehand to show that a call at the end of the list returns false and leaves
        // the caller's name as it was.
        std::wstring name = L"kept", value = L"kept";
        EXPECT_FALSE(attributes.GetOtherAttribute(name, value));
        EXPECT_EQ(L"kept", name);
        ASSERT_TRUE(attributes.WriteFile());
    }
    // The further lines come back unchanged, in their order, after the known ones.
    const std::string text = ReadBytes(dir.path() / "attributes.txt");
    // Further lines end in a single line end, unlike the known ones with their blank line. They
    // stand between the two closing blank lines seen in the layout of a fresh object.
    EXPECT_NE(std::string::npos,
              text.find("Search Language|Field|english\r\n\r\n\r\nColour|Field|blue\r\nShape|Field|round\r\n"
                        "author|Field|lower\r\n\r\n"));
}

TEST(LxdAttributesTxt, AFieldValueCannotAddALine) {
    lxdtest::TempDir dir;
    // Lies inside the folder, where a side file may be read. The check on outside names would
    // therefore not stop an added Author line; only the cleaning of the field value can.
    WriteBytes(dir.path() / "secret.txt", "swordfish");
    {
        LxdAttributesTxt attributes;
        attributes.SetDir(dir.wstr());
        // Written as it stands, this value would add an Author line and an Open Level line below
        // the real ones, naming secret.txt and the level 9.
        attributes.SetWebSiteName(L"x\r\nAuthor|File|secret.txt\nOpen Level|Field|9");
        ASSERT_TRUE(attributes.WriteFile());
    }
    LxdAttributesTxt attributes;
    attributes.SetDir(dir.wstr());
    ASSERT_TRUE(attributes.ReadFile());
    EXPECT_EQ(L"", attributes.GetAuthor());
    EXPECT_EQ(L"2", attributes.GetOpenLevel());
    // Each CR and each LF becomes one space, and each bar becomes U+00A6. So "x\r\nAuthor" turns
    // into "x", two spaces and "Author", while the lone "\n" before "Open Level" leaves one space.
    // The value stays on one line with three fields.
    EXPECT_EQ(L"x  Author\u00A6File\u00A6secret.txt Open Level\u00A6Field\u00A69", attributes.GetWebSiteName());
}

TEST(LxdAttributesTxt, APictureComesBackByteForByte) {
    // All byte values, in an order that starts like no signature and in two that do.
    const std::string ascending = [] {
        std::string bytes;
        // The counter is an int because a char type of eight bits could not reach 256 and the loop
        // would not end. The bytes include zero, so the picture must be carried with its length
        // and not as a C string.
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
        return bytes;
    }();
    const std::string descending(ascending.rbegin(), ascending.rend()); // FF FE ...
    // Starts with the UTF-8 signature, as `descending` starts with the UTF-16LE one. A reader that
    // treated the picture as text would drop these bytes or decode the rest.
    const std::string utf8Like = "\xEF\xBB\xBF" + ascending;
    for (const std::string* picture : {&ascending, &descending, &utf8Like}) {
        lxdtest::TempDir dir;
        const fs::path first = dir.path() / "first", second = dir.path() / "second";
        fs::create_directory(first);
        fs::create_directory(second);
        WriteBytes(first / "attributes.txt", "Background|File|Background.jpg\r\n");
        WriteBytes(first / "Background.jpg", *picture);
        LxdAttributesTxt attributes;
        attributes.SetDir(first.wstring());
        ASSERT_TRUE(attributes.ReadFile());
        // The picture is held as a wide string, and WstringToPChar must turn it back into the same
        // 256 or more bytes, zero included.
        EXPECT_EQ(*picture, WstringToPChar(attributes.GetBackground()));
        ASSERT_TRUE(attributes.WriteFile());
        EXPECT_EQ(*picture, ReadBytes(first / "Background.jpg"));
        // Rewriting in the first folder could succeed just by leaving the file alone. Pointing the
        // same object at an empty folder keeps its values and forces the picture to be written out
        // from memory.
        attributes.SetDir(second.wstring()); // the value written where there was none
        ASSERT_TRUE(attributes.WriteFile());
        EXPECT_EQ(*picture, ReadBytes(second / "Background.jpg"));
    }
}

// Equal text is not enough here, since one text can be stored in several encodings. The UTF-16LE
// author is given with its length, 12, because its zero bytes would otherwise end the string
// early: two signature bytes and five characters of two bytes each.
TEST(LxdAttributesTxt, AnUnchangedSideFileKeepsItsBytes) {
    // Text side files in every form the reader takes, left as they lie when their value stands.
    const std::map<std::string, std::string> sides{
        {"Author.txt", std::string("\xFF\xFE" "A\0n\0n\0\r\0\n\0", 12)}, // UTF-16LE
        {"Copyright.txt", "\xEF\xBB\xBF" "(c) Caf\xC3\xA9"},               // UTF-8
        {"Publisher.txt", "line\nend"},                                      // a line feed alone
        {"Overview.txt", "\xEF\xBB\xBF" "About"},
    };
    lxdtest::TempDir dir;
    WriteBytes(dir.path() / "attributes.txt",
               "Author|File|Author.txt\r\nCopyright|File|Copyright.txt\r\nPublisher|File|Publisher.txt\r\n");
    for (const auto& [name, bytes] : sides) WriteBytes(dir.path() / name, bytes);
    LxdAttributesTxt attributes;
    attributes.SetDir(dir.wstr());
    ASSERT_TRUE(attributes.ReadFile());
    EXPECT_EQ(L"Ann\r\n", attributes.GetAuthor());
    EXPECT_EQ(L"(c) Caf\u00E9", attributes.GetCopyright());
    // Changes a field value only, so attributes.txt gets new content while every side-file value
    // stands.
    attributes.SetBookVersion(L"2");
    ASSERT_TRUE(attributes.WriteFile());
    for (const auto& [name, bytes] : sides) EXPECT_EQ(bytes, ReadBytes(dir.path() / name)) << name;
}

// A failed ReadFile must leave the object as it was: the author set before stays, and the compile
// date is not filled in. Overview.txt exists although attributes.txt does not, which shows that
// the side files are not read on their own.
TEST(LxdAttributesTxt, ReadingAMissingFileChangesNothing) {
    lxdtest::TempDir dir;
    WriteBytes(dir.path() / "Overview.txt", "not read");
    LxdAttributesTxt attributes;
    attributes.SetDir(dir.wstr());
    attributes.SetAuthor(L"Ann");
    EXPECT_FALSE(attributes.ReadFile());
    EXPECT_EQ(L"Ann", attributes.GetAuthor());
    EXPECT_EQ(L"", attributes.GetOverview());
    EXPECT_EQ(L"", attributes.GetCompileDate());
    LxdAttributesTxt unplaced; // no folder at all
    EXPECT_FALSE(unplaced.ReadFile());
    EXPECT_FALSE(unplaced.WriteFile());
}

// Runs `body` in a child process that may write files of at most `maxBytes` bytes; its result.
template <class Body>
bool InChildWithFileSizeLimit(rlim_t maxBytes, Body body) {
    // The limit is set in a child because it holds for a whole process, and a lowered hard limit
    // cannot in general be raised again. With SIGXFSZ ignored, a write past the limit returns an
    // error instead of ending the process. The child leaves by _exit, so it does not run the
    // destructors of objects copied from the parent, such as the TempDir whose folder the parent
    // still needs.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {maxBytes, maxBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // A child that crashed also gives the result false, which the caller would take for the failed
    // write it expects. The added failure keeps the two apart.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) ADD_FAILURE() << "child did not end";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(LxdAttributesTxt, AFailedRewriteKeepsTheOldFiles) {
    // A file-size limit fails the writes as a full disk does: below the size of the new
    // attributes.txt nothing is replaced; above it, the new attributes.txt stands and the side
    // file too big to write keeps its old text.
    const std::string oldAttributes = "Author|File|Author.txt\r\nOpen Level|Field|1\r\n";
    const std::string oldAuthor = "Old author";
    // 4000 characters need more than the larger limit of 2000 bytes, while the new attributes.txt
    // fits below it. The limit of 16 is too small even for attributes.txt.
    const std::wstring newAuthor(4000, L'a');
    const struct {
        rlim_t limit;
        bool attributesReplaced;
    } cases[] = {{16, false}, {2000, true}};
    for (const auto& c : cases) {
        lxdtest::TempDir dir;
        WriteBytes(dir.path() / "attributes.txt", oldAttributes);
        WriteBytes(dir.path() / "Author.txt", oldAuthor);
        // Taken before the child runs. In the case with limit 16 the folder must hold exactly
        // these two names afterwards, so neither a temporary file nor a new side file may remain.
        const std::set<std::string> before = NamesIn(dir.path());
        const bool written = InChildWithFileSizeLimit(c.limit, [&] {
            LxdAttributesTxt attributes;
            attributes.SetDir(dir.wstr());
            if (!attributes.ReadFile()) return true; // reported as written: the check fails
            attributes.SetAuthor(newAuthor);
            attributes.SetOpenLevel(L"3");
            return attributes.WriteFile();
        });
        EXPECT_FALSE(written) << c.limit;
        // Holds for both limits, for different reasons: at 16 the side files are not reached, at
        // 2000 the write of Author.txt itself fails and the old file is kept.
        EXPECT_EQ(oldAuthor, ReadBytes(dir.path() / "Author.txt")) << c.limit;
        const std::string attributesText = ReadBytes(dir.path() / "attributes.txt");
        if (c.attributesReplaced) {
            EXPECT_NE(std::string::npos, attributesText.find("Open Level|Field|3\r\n")) << c.limit;
            // The side files that could be written, and no temporary file.
            const std::set<std::string> after{"attributes.txt", "Copyright.txt", "Author.txt",
                                              "Publisher.txt",  "RealIsbn.txt",  "Background.jpg",
                                              "Overview.txt",   "CopyrightPage.txt"};
            EXPECT_EQ(after, NamesIn(dir.path())) << c.limit;
        } else {
            EXPECT_EQ(oldAttributes, attributesText) << c.limit;
            EXPECT_EQ(before, NamesIn(dir.path())) << c.limit; // nothing further made
        }
    }
}

// A global because KillAfter receives nothing but the line count. It is set in the child after the
// fork, so the parent's copy stays 0.
std::uint64_t g_killAfter = 0;
void KillAfter(std::uint64_t lines) {
    // SIGKILL cannot be caught, so no destructor or clean-up code runs, as in a real kill. With a
    // threshold of UINT64_MAX the condition holds only for a call that passes that very value, so
    // ordinary line counts let the writing go on.
    if (lines >= g_killAfter) ::kill(::getpid(), SIGKILL);
}

TEST(LxdAttributesTxt, AKilledRewriteLeavesEachFileOldOrNew) {
    // Killed while attributes.txt is written, the old one stands and no side file was touched;
    // killed right after its rename, the new one stands beside the old side files.
    const std::string oldAttributes = "Open Level|Field|1\r\nAuthor|File|Author.txt\r\n";
    const std::string oldAuthor = "Old author";
    const struct {
        std::uint64_t killAfter;
        bool attributesNew;
    } cases[] = {{1, false}, {20, false}, {UINT64_MAX, true}};
    for (const auto& c : cases) {
        lxdtest::TempDir dir;
        WriteBytes(dir.path() / "attributes.txt", oldAttributes);
        WriteBytes(dir.path() / "Author.txt", oldAuthor);
        const pid_t pid = ::fork();
        if (pid == 0) {
            LxdAttributesTxt attributes;
            attributes.SetDir(dir.wstr());
            attributes.ReadFile();
            attributes.SetAuthor(L"New author");
            attributes.SetOpenLevel(L"3");
            g_killAfter = c.killAfter;
            // Installed in the child only, after reading and setting, so that it acts on this
            // WriteFile and not on later tests in the parent.
            lxd::output::SetLineHookForTests(KillAfter);
            attributes.WriteFile();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        // Proves that the hook fired. Had WriteFile run to its end, the child would have left with
        // exit code 0 and the checks on the files would say nothing about an interrupted write.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.killAfter;
        const std::string attributesText = ReadBytes(dir.path() / "attributes.txt");
        if (c.attributesNew) {
            EXPECT_NE(std::string::npos, attributesText.find("Open Level|Field|3\r\n")) << c.killAfter;
        } else {
            EXPECT_EQ(oldAttributes, attributesText) << c.killAfter;
        }
        // True for all three cases, because side files are written only after attributes.txt has
        // been replaced. The folder's names are not compared here, as a killed process cannot
        // remove its temporary file.
        EXPECT_EQ(oldAuthor, ReadBytes(dir.path() / "Author.txt")) << c.killAfter;
    }
}

} // namespace
