// The page utilities: link targets, safe names, field comments, the page extension; the page
// texts list and the shared id and index texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LxdHTML.h"
#include "media/LxdIdTexts.h"
#include "media/LxdPageTexts.h"
#include "storage/LxdIndexExpressions.h"

namespace {

TEST(PageUtilities, TranslateFileNameMakesLinkTargets) {
    struct Case {
        const wchar_t* in;
        bool bar;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"/d/a.gif", false, L"file:///d/a.gif"},
        {L"/d/a.gif", true, L"file:///d/a.gif"},
        {L"../media/a.gif", true, L"../media/a.gif"},
        {L".hidden/a.gif", false, L".hidden/a.gif"},
        {L"https://h/x?a=1", true, L"https://h/x?a=1"},
        {L"ftp://h/a.gif", true, L"ftp://h/a.gif"},
        {L"file:///d/a.gif", true, L"file:///d/a.gif"},
        {L"see http://h/a\\b.gif", true, L"see http://h/a\\b.gif"},
        {L"", true, L""},
        {L"C:/d/a.gif", true, L"file:///C|/d/a.gif"},
        {L"C:/d/a.gif", false, L"file:///C:/d/a.gif"},
        {L"media/a.gif", true, L"file:///media/a.gif"},
        {L"1://x", false, L"file:///1://x"}, // no scheme begins with a digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << " bar " << c.bar);
        // The old text shows that the result replaces the string. Without it the empty input would
        // pass even if the call never touched its output.
        std::wstring out = L"left over";
        LxdHTML::TranslateFileName(out, c.in, c.bar);
        EXPECT_EQ(out, c.out);
    }
}

// One underscore stands for each replaced character, so runs are not merged and the length stays:
// the blank and the bracket in "My (new" give "My__new". The dot is kept, and with it the
// extension.
TEST(PageUtilities, NamesMadeSafeForFiles) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"My (new) file?.htm", L"My__new__file_.htm"},
        {L"a/b\\c[d]{e}:f\"g'h*i", L"a_b_c_d__e__f_g_h_i"},
        {L"plain_name.htm", L"plain_name.htm"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring name = c.in;
        LxdHTML::RemoveIllegalCharactersFromName(name);
        EXPECT_EQ(name, c.out) << c.in;
    }
    // A replacement that makes a new occurrence is found again.
    std::wstring name = L"aa_b";
    // The first pass turns "a_" at position 1 into "_", leaving "a_b"; that holds "a_" again, now
    // at 0, and ends as "_b".
    LxdHTML::RemoveOneCharacterFromName(name, L"a_");
    EXPECT_EQ(name, L"_b");
    name = L"a_b";
    // Here the text sought equals its replacement. As replacements are searched again, this must
    // end at once instead of finding the same underscore forever.
    LxdHTML::RemoveOneCharacterFromName(name, L"_");
    EXPECT_EQ(name, L"a_b");
}

TEST(PageUtilities, FieldCommentsOfAPage) {
    std::vector<std::wstring> values{L"kept"};
    // The requested name is lowered before the search, so "Author" finds "<!author=". Values are
    // added behind those already in the vector, and the empty piece between two semicolons is
    // dropped.
    EXPECT_TRUE(LxdHTML::GetFieldFromHtml("Author", values, L"<HTML><!author=A;;B><BODY>"));
    EXPECT_EQ(values, (std::vector<std::wstring>{L"kept", L"A", L"B"}));

    values = {L"kept"};
    EXPECT_FALSE(LxdHTML::GetFieldFromHtml("Author", values, L"<HTML><BODY>no field</BODY>"));
    // Only the requested name is lowered, not the page, so a field written in capitals is not
    // found. A failed search leaves the vector as it was.
    EXPECT_FALSE(LxdHTML::GetFieldFromHtml("Author", values, L"<!AUTHOR=A>")); // case-sensitive
    EXPECT_FALSE(LxdHTML::GetFieldFromHtml("Author", values, L"<!author=A;B"));  // not closed
    EXPECT_EQ(values, std::vector<std::wstring>{L"kept"});

    values.clear();
    // The result tells whether the field is there, not whether it has values: an empty one
    // succeeds and adds nothing.
    EXPECT_TRUE(LxdHTML::GetFieldFromHtml("date", values, L"<!date=>"));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(LxdHTML::GetFieldFromHtml("date", values, L"<!date=;1999;>"));
    EXPECT_EQ(values, std::vector<std::wstring>{L"1999"});
}

TEST(PageUtilities, PageExtensionAndFrames) {
    std::wstring name = L"a";
    LxdHTML::AddHTMLExtension(name);
    EXPECT_EQ(name, L"a.htm");
    // The extension is static state shared by the whole process.
    LxdHTML::SetHTMLExtension(L".asp");
    name = L"a";
    LxdHTML::AddHTMLExtension(name);
    EXPECT_EQ(name, L"a.asp");
    name = L"a";
    // The four-letter form ignores the extension set above and leaves it in place.
    LxdHTML::AddHTMLExtension4Letters(name);
    EXPECT_EQ(name, L"a.html");
    EXPECT_EQ(LxdHTML::GetHTMLExtension(), L".asp");
    // Put back so that later tests in the same process do not get ".asp".
    LxdHTML::SetHTMLExtension(L".htm");

    EXPECT_EQ(LxdHTML::GetPageBreak(), L"\r\n<DIV CLASS=\"page\"></DIV>\r\n");
    EXPECT_EQ(LxdHTML::GetPageBreakStyle(), L"\r\n<STYLE>\r\n     DIV.page { page-break-before: always } \r\n</STYLE>\r\n");
    std::wstring html = L"text";
    LxdHTML::InsertHeaderAndFooter(html);
    EXPECT_EQ(html, L"<HTML>text</BODY></HTML>");
}

TEST(PageTexts, OneListOfMarkersAndArticleConstants) {
    int article = 0, names = 0;
    std::set<std::string> ids;
    for (const auto& entry : lxd::page::All()) {
        // The insertion reports false for an id already in the set, so a duplicate fails here and
        // is named.
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        if (entry.group == lxd::page::Group::Article) ++article;
        // Ids are unique but texts need not be: two entries share this one.
        if (std::wstring(entry.text) == L"**shem**") ++names;
    }
    // An exact count, to be changed together with the list when an article entry is added or
    // removed.
    EXPECT_EQ(article, 87);
    EXPECT_EQ(names, 2);
    EXPECT_EQ(lxd::page::TokExtraGif(), L"**ExtraGif#");
    EXPECT_EQ(lxd::page::TitleEnd(), L"<!**sofkoteret**>");
    EXPECT_EQ(lxd::page::BreakClearAll(), L"<BR CLEAR=\"ALL\">");
    // The opening mark comes in two halves so that the colour can be put between them.
    EXPECT_EQ(lxd::page::HighlightOpen() + L"yellow" + lxd::page::HighlightOpenEnd(),
              L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:yellow\"><HIGH>");
}

TEST(PageTexts, IdAndIndexTexts) {
    EXPECT_EQ(lxd::DWordToWstring(0), L"0");
    // The largest 32-bit value would come out as -1 if it passed through a signed type.
    EXPECT_EQ(lxd::DWordToWstring(4294967295u), L"4294967295");
    EXPECT_EQ(lxd::MediaTypeQueryText(9), L"LQMED9");
    EXPECT_EQ(lxd::MediaTypeQueryText(200), L"LQMED200");
    // Compares the characters; a plain equality check on C strings would compare their addresses.
    EXPECT_STREQ(lxd::TreeIndexExpression(), "PARENTID+CHILDNUM");
    EXPECT_STREQ(lxd::BookItemIndexExpression(), "BOOKID+MOID");
    EXPECT_STREQ(lxd::TypeNameIndexExpression(), "DOTYPE+NAMESORT");
}

} // namespace
