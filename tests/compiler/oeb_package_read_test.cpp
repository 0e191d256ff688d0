// Reading an OEB package file: the sample package's values and sections, the look-up rules as a
// table of small packages, the file's encodings, sloppy markup and the choice of the package file.
#include "LxdOEBPackage.h"
#include "LxdOebPackageManifest.h"
#include "LxdOebPackageSpine.h"
#include "oeb_package_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace oebtest;

// A package object bound to a folder holding one package file of these bytes, read.
struct ReadPackage {
    // The bytes are written before SetDir because its result says whether the folder has a package
    // file. ReadFile runs whatever SetDir answered; tests look at `found` and `read` for the
    // outcome.
    explicit ReadPackage(const std::string& bytes, const std::string& name = "p.opf") {
        WriteBytes(dir.path() / name, bytes);
        std::wstring folder = W(dir.path());
        found = package.SetDir(folder);
        read = package.ReadFile();
    }
    // Declared before the package, so it is destroyed after it: the folder exists for as long as
    // the package object does.
    lxdtest::TempDir dir;
    LxdOEBPackage package;
    bool found = false;
    bool read = false;
};

// Follows the whole path of an import: bind the folder, read the file, then hand the manifest and
// spine text to their own readers.
TEST(OebPackageRead, SamplePackageValuesAndSections) {
    LxdOEBPackage package;
    std::wstring folder = W(SamplePackageFolder());
    ASSERT_TRUE(package.SetDir(folder));
    ASSERT_TRUE(package.ReadFile());

    // Values come back as markup, so an ampersand is still written as &amp; here, whereas the
    // manifest reader decodes entities in its attributes.
    EXPECT_EQ(L"T &amp; U", package.GetTitle());
    EXPECT_EQ(L"J &amp; J", package.GetAuthor());
    EXPECT_EQ(L"OEB-TEST-1", package.GetLexiquillID());
    EXPECT_EQ(L"0-000-00000-0", package.GetRealISBN());
    EXPECT_EQ(L"2", package.GetSearchLanguage());
    EXPECT_EQ(L"About it", package.GetDescription());
    EXPECT_EQ(L"Sample &amp; Sons", package.GetPublisher());
    EXPECT_EQ(L"Copyright \u00a9 2001 the authors", package.GetCopyright());
    EXPECT_EQ(L"2001-05-01", package.GetTextDate());
    EXPECT_EQ(L"OEB", package.GetTemplateName());
    EXPECT_EQ(L"2", package.GetMergeLevel());
    EXPECT_EQ(L"1", package.GetOpenLevel());

    // The package only holds the section as text; the items exist once that text is loaded here.
    LxdOebPackageManifest manifest;
    ASSERT_TRUE(manifest.Load(package.GetManifest()));
    struct Item {
        std::wstring id, href, type;
    };
    const std::vector<Item> expected{{L"c1", L"c1.html", L"text/x-oeb1-document"},
                                     {L"c2", L"c2.html", L"text/x-oeb1-document"},
                                     {L"p", L"p.gif", L"image/gif"},
                                     {L"s", L"s.css", L"text/x-oeb1-css"}};
    ASSERT_EQ(expected.size(), manifest.GetItemCount());
    for (std::uint32_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(manifest.GoToItem(i));
        EXPECT_EQ(expected[i].id, manifest.m_currentItem->m_id) << i;
        EXPECT_EQ(expected[i].href, manifest.m_currentItem->m_href) << i;
        EXPECT_EQ(expected[i].type, manifest.m_currentItem->m_mediaType) << i;
    }

    LxdOebPackageSpine spine;
    ASSERT_TRUE(spine.Load(package.GetSpine()));
    // The picture and the style sheet are in the manifest but not in the reading order.
    EXPECT_EQ(L"c1", spine.NextIdRef());
    EXPECT_EQ(L"c2", spine.NextIdRef());
    EXPECT_EQ(L"", spine.NextIdRef());
}

using Getter = std::wstring (LxdOEBPackage::*)();

// The getter is a pointer to a member function, which lets one loop check a different lookup in
// each row.
struct LookupCase {
    const char* what;
    std::string metadata;
    Getter getter;
    std::wstring expected;
};

// Element names, the role attribute and its value match in any letter case, but a name has to
// match whole: dc:titles is no title. Title and GetLexiquillID take the first element found, while
// authors and ISBNs collect every match and join them with " ; ", so A and B with an editor
// between them give "A ; B". An element that is absent gives an empty string.
TEST(OebPackageRead, DublinCoreLookups) {
    const LookupCase cases[] = {
        {"prefix in upper case", "<DC:TITLE>X</DC:TITLE>", &LxdOEBPackage::GetTitle, L"X"},
        {"first of two titles", "<dc:title>A</dc:title><dc:Title>B</dc:Title>", &LxdOEBPackage::GetTitle, L"A"},
        {"inner markup as written", "<dc:title>A <i>b</i> &lt;c&gt;</dc:title>", &LxdOEBPackage::GetTitle,
         L"A <i>b</i> &lt;c&gt;"},
        {"a name that only begins alike", "<dc:titles>A</dc:titles>", &LxdOEBPackage::GetTitle, L""},
        {"missing element", "<dc:title>A</dc:title>", &LxdOEBPackage::GetTextDate, L""},
        {"creator in lower case", "<dc:creator role=\"aut\">A</dc:creator>", &LxdOEBPackage::GetAuthor, L"A"},
        {"creator with a capital", "<dc:Creator role=\"aut\">A</dc:Creator>", &LxdOEBPackage::GetAuthor, L"A"},
        {"role value in capitals", "<dc:Creator ROLE=\"AUT\">A</dc:Creator>", &LxdOEBPackage::GetAuthor, L"A"},
        {"role in single quotes", "<dc:Creator file-as='B' role='aut'>A</dc:Creator>", &LxdOEBPackage::GetAuthor,
         L"A"},
        {"creator without a role", "<dc:creator>A</dc:creator>", &LxdOEBPackage::GetAuthor, L""},
        {"creator of another role", "<dc:creator role=\"ill\">A</dc:creator>", &LxdOEBPackage::GetAuthor, L""},
        {"two authors joined",
         "<dc:creator role=\"aut\">A</dc:creator><dc:creator role=\"edt\">E</dc:creator>"
         "<dc:Creator role=\"aut\">B</dc:Creator>",
         &LxdOEBPackage::GetAuthor, L"A ; B"},
        {"isbn schemes in either case",
         "<dc:identifier scheme=\"isbn\">1</dc:identifier><dc:Identifier scheme=\"ISBN\">2</dc:Identifier>",
         &LxdOEBPackage::GetRealISBN, L"1 ; 2"},
        {"identifier of another scheme", "<dc:identifier scheme=\"DOI\">1</dc:identifier>",
         &LxdOEBPackage::GetRealISBN, L""},
        {"first identifier whatever its scheme",
         "<dc:Identifier scheme=\"ISBN\">1</dc:Identifier><dc:Identifier id=\"id\">X</dc:Identifier>",
         &LxdOEBPackage::GetLexiquillID, L"1"},
        {"description", "<dc:Description>About <b>it</b></dc:Description>", &LxdOEBPackage::GetDescription,
         L"About <b>it</b>"},
        {"publisher and rights apart", "<dc:Publisher>P</dc:Publisher><dc:Rights>R</dc:Rights>",
         &LxdOEBPackage::GetCopyright, L"R"},
    };
    for (const LookupCase& c : cases) {
        // A new folder and package object for each row, so no value can carry over from the row
        // before.
        ReadPackage read(PackageText(c.metadata));
        ASSERT_TRUE(read.read) << c.what;
        // The inner parentheses are needed: a call binds tighter than .* does.
        EXPECT_EQ(c.expected, (read.package.*c.getter)()) << c.what;
    }
}

// The text is cut down to a number held as a string. "fr-CA" gives 3 by its first two letters, and
// case does not matter. Norwegian looks further: "no-bok" gives 8, while plain "no" and
// "no-nynorsk" give 11. An unknown, too short or empty language falls back to 2, and so does "nb".
TEST(OebPackageRead, SearchLanguageFromTheFirstTwoLetters) {
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"en-US", L"2"}, {"no", L"11"},    {"no-bok", L"8"}, {"no-nynorsk", L"11"}, {"NO-NYNORSK", L"11"},
        {"nb", L"2"},    {"nl", L"1"},     {"fr-CA", L"3"},  {"DE", L"4"},          {"sv", L"12"},
        {"sk", L"16"},   {"x", L"2"},      {"", L"2"},
    };
    for (const auto& [language, expected] : cases) {
        ReadPackage read(PackageText(std::string("<dc:Language>") + language + "</dc:Language>"));
        EXPECT_EQ(expected, read.package.GetSearchLanguage()) << language;
        // The second call has to give the same answer, so asking must not alter what the next call
        // works from.
        EXPECT_EQ(expected, read.package.GetSearchLanguage()) << language << " asked again";
    }
}

// The section tags are found in any letter case, and what comes back is the text between them
// without the tags themselves.
TEST(OebPackageRead, SectionsInAnyLetterCase) {
    ReadPackage read("<PACKAGE><Metadata><dc:title>A</dc:title></Metadata><MANIFEST><item id=\"a\" href=\"a.html\" "
                     "media-type=\"t\"/></MANIFEST><Spine><itemref idref=\"a\"/></Spine></PACKAGE>");
    ASSERT_TRUE(read.read);
    EXPECT_EQ(L"A", read.package.GetTitle());
    EXPECT_EQ(L"<item id=\"a\" href=\"a.html\" media-type=\"t\"/>", read.package.GetManifest());
    EXPECT_EQ(L"<itemref idref=\"a\"/>", read.package.GetSpine());
}

// A section that is absent does not fail the read; it only leaves its getter empty, and the
// sections that are there still answer.
TEST(OebPackageRead, MissingSectionsReadEmpty) {
    ReadPackage read("<package><metadata><dc:title>A</dc:title></metadata></package>");
    ASSERT_TRUE(read.read);
    EXPECT_EQ(L"A", read.package.GetTitle());
    EXPECT_EQ(L"", read.package.GetManifest());
    EXPECT_EQ(L"", read.package.GetSpine());
}

// A bare ampersand is not well-formed XML, yet the read has to succeed and the sections after the
// metadata have to survive it.
TEST(OebPackageRead, UnescapedAmpersandStillGivesTheManifest) {
    ReadPackage read(PackageText("<dc:Title>T & U</dc:Title><dc:Creator role=\"aut\">A & B</dc:Creator>"));
    ASSERT_TRUE(read.read);
    // Only the start of the title is pinned; what becomes of the ampersand and the text after it
    // is left open.
    EXPECT_NE(std::wstring::npos, read.package.GetTitle().find(L"T"));
    LxdOebPackageManifest manifest;
    manifest.Load(read.package.GetManifest());
    ASSERT_EQ(1u, manifest.GetItemCount());
    EXPECT_EQ(L"c1.html", manifest.m_currentItem->m_href);
}

struct EncodingCase {
    const char* what;
    std::string bytes;
};

// Builds the bytes by hand: the mark FF FE, then each 16-bit unit with its low byte first, so é
// (U+00E9) becomes E9 00. The title takes the place of the "@", which the text has to contain
// because both loops are bounded by its position.
std::string Utf16Le(const std::string& ascii, const std::u16string& title) {
    std::string out = "\xFF\xFE";
    auto put = [&out](char16_t ch) {
        out += static_cast<char>(ch & 0xFF);
        out += static_cast<char>(ch >> 8);
    };
    const std::size_t mark = ascii.find("@");
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into the
    // high byte.
    for (std::size_t i = 0; i < mark; ++i) put(static_cast<unsigned char>(ascii[i]));
    for (char16_t ch : title) put(ch);
    for (std::size_t i = mark + 1; i < ascii.size(); ++i) put(static_cast<unsigned char>(ascii[i]));
    return out;
}

// The title "Café" in each encoding an old package may be written in.
std::vector<EncodingCase> EncodingCases() {
    // The "@" stands where the title goes. It occurs once here and in none of the declarations, so
    // the search in `with` finds this one.
    const std::string body = "<package><metadata><dc:Title>@</dc:Title></metadata><manifest/></package>";
    auto with = [&body](const std::string& declaration, const std::string& title) {
        std::string text = declaration + body;
        return text.replace(text.find('@'), 1, title);
    };
    return {
        {"UTF-8 declared, no mark", with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Caf\xC3\xA9")},
        {"windows-1252 declared", with("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "Caf\xE9")},
        {"UTF-16LE with its mark", Utf16Le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body, u"Caf\u00e9")},
        {"undeclared, not UTF-8", with("<?xml version=\"1.0\"?>", "Caf\xE9")},
    };
}

// All four rows must give the same é: it is C3 A9 in UTF-8, the single byte E9 in windows-1252 and
// the unit 00E9 in UTF-16. The last row declares nothing, and its lone E9 followed by "<" is not
// valid UTF-8, so the reader has to fall back to a single-byte reading instead of refusing the
// file.
TEST(OebPackageRead, EncodingsOfThePackageFile) {
    for (const EncodingCase& c : EncodingCases()) {
        ReadPackage read(c.bytes);
        ASSERT_TRUE(read.read) << c.what;
        EXPECT_EQ(L"Caf\u00e9", read.package.GetTitle()) << c.what;
    }
}

TEST(OebPackageRead, PackageFileOfAFolder) {
    lxdtest::TempDir dir;
    WriteBytes(dir.path() / "y.opf", PackageText("<dc:title>Y</dc:title>"));
    WriteBytes(dir.path() / "x.OPF", PackageText("<dc:title>X</dc:title>"));
    WriteBytes(dir.path() / "a.txt", PackageText("<dc:title>A</dc:title>"));
    fs::create_directory(dir.path() / "a.opf");
    LxdOEBPackage package;
    std::wstring folder = W(dir.path());
    ASSERT_TRUE(package.SetDir(folder));
    ASSERT_TRUE(package.ReadFile());
    EXPECT_EQ(L"X", package.GetTitle());
}

// A package object bound to a second folder reads that folder's package, and a folder without
// one leaves nothing of the earlier package answering.
TEST(OebPackageRead, SetDirReplacesTheFolder) {
    // Three separate folders: two with a package each, and one that stays empty.
    lxdtest::TempDir first, second, none;
    // Only this package names a language. The second has none, so its answer must be the default
    // 2; a 3 would be left over from here.
    WriteBytes(first.path() / "a.opf", PackageText("<dc:title>A</dc:title><dc:Language>fr</dc:Language>"));
    WriteBytes(second.path() / "b.opf", PackageText("<dc:title>B</dc:title>", "<item id=\"b\" href=\"b.html\"/>"));
    LxdOEBPackage package;
    // Whether the folder has a package file, and whether it was read.
    auto bindAndRead = [&package](const fs::path& where) {
        std::wstring folder = W(where);
        const bool found = package.SetDir(folder);
        return std::make_pair(found, package.ReadFile());
    };
    ASSERT_EQ(std::make_pair(true, true), bindAndRead(first.path()));
    ASSERT_EQ(L"A", package.GetTitle());
    // Asking now matters: it gives the object the chance to keep the answer, which the next SetDir
    // then has to drop.
    ASSERT_EQ(L"3", package.GetSearchLanguage());

    ASSERT_EQ(std::make_pair(true, true), bindAndRead(second.path()));
    EXPECT_EQ(L"B", package.GetTitle());
    EXPECT_EQ(L"2", package.GetSearchLanguage());
    EXPECT_EQ(L"<item id=\"b\" href=\"b.html\"/>", package.GetManifest());

    // Here both calls fail and the old title and manifest have to be gone, as they belong to a
    // folder the object is no longer bound to.
    EXPECT_EQ(std::make_pair(false, false), bindAndRead(none.path()));
    EXPECT_EQ(L"", package.GetTitle());
    EXPECT_EQ(L"", package.GetManifest());
    // A folder that does not exist is answered like an empty one, with false and no exception.
    EXPECT_EQ(std::make_pair(false, false), bindAndRead(none.path() / "missing"));
}

// The counterpart of a change of folder: the object stays bound to the same one, and a second read
// that fails leaves the values of the first in place.
TEST(OebPackageRead, UnreadableFileKeepsTheSections) {
    ReadPackage read(PackageText("<dc:title>A</dc:title>"));
    ASSERT_TRUE(read.read);
    // The folder is kept and only the file goes, so the failure comes from ReadFile and not from
    // SetDir.
    fs::remove(read.dir.path() / "p.opf");
    EXPECT_FALSE(read.package.ReadFile());
    EXPECT_EQ(L"A", read.package.GetTitle());
    EXPECT_NE(L"", read.package.GetManifest());
}

} // namespace
