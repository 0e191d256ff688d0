// Link removal and on-line rewriting of article pages, on a book of a real library whose tree
// holds article 57 under the top-level article 12.
#include <gtest/gtest.h>

#include <string>

#include "LxdBook.h"
#include "LxdHTML.h"
#include "LxdProcessHyperlinks.h"
#include "LxdTable.h"
#include "book_fixture.h"
#include "library/LxdBookSeams.h"
#include "storage/LxdFieldNames.h"
#include "tests/objects/tree_fixture.h"

namespace libtest {
namespace {

// Stands in for the article object in the book's article seam: an article is shown on its tree
// parent's page, and the site folder of an article names the article and the way it was asked.
class SiteArticle {
public:
    static DWORD Parent(LxdBook& book, DWORD id) {
        std::unique_ptr<LxdTable> tree(book.GetTreeTable(false));
        DWORD parent = 0;
        if (tree && tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0)
            tree->GetField(lxd::fld::PARENTID, parent);
        return parent;
    }
    static bool Folder(LxdBook&, DWORD id, bool up, bool ownFolder, bool sameLevel, std::wstring& out) {
        out = std::wstring(up ? L"../" : L"/site/") + L"a" + std::to_wstring(id) + (ownFolder ? L"/own/" : L"/") +
              (sameLevel ? L"same/" : L"");
        return true;
    }
};

class Hyperlinks : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        saved_ = lxd::GetBookSeams();
        lxd::GetBookSeams().parentID = SiteArticle::Parent;
        lxd::GetBookSeams().onlineArticleDir = SiteArticle::Folder;
        AddBook({1, L"B1", L"111", L"Classic", false});
        {
            auto tree = treetest::CreateTreeTable((BookFolder(L"B1") / "tree").wstring());
            treetest::AddNodes(*tree, {{12, 0, L"Chapter"}, {57, 12, L"Section"}});
            tree->FlushFile();
        }
        SetTemplate(L"**RelativePath****FileName**");
        book_ = Open(1);
        ASSERT_TRUE(book_);
    }
    void TearDown() override {
        book_.reset();
        lxd::GetBookSeams() = saved_;
        BookTest::TearDown();
    }
    void SetTemplate(const std::wstring& text) { SetAttr(BookFolder(L"B1"), L"Hyperlink attributes", text); }
    std::wstring Run(std::wstring page, bool noExternal, bool noInternal, bool online, bool filePerArticle = false) {
        LxdProcessHyperlinks links;
        links.Process(page, noExternal, noInternal, online, filePerArticle, book_.get());
        return page;
    }

    lxd::BookSeams saved_;
    std::unique_ptr<LxdBook> book_;
};

// Links of every kind, the text around them, markup the rewriting must not see, and a named
// anchor.
const std::wstring kPage =
    L"<HTML><!**HOSAFA**><P>See <A HREF=\"lq:57\" CLASS=x>the section</A>, "
    L"<a href='LQ:12'>the chapter</a>, <a href=http://example.org/a?b=1&amp;c=2>the web</a>, "
    L"<a href=\"mailto:me@example.org\">mail</a>, <a href=\"notes.htm\">a file</a>, "
    L"<a name=\"top\">here</a> and <A NAME=x HREF=\"\">there</A>.</P>\r\n"
    L"<SCRIPT>var s = '<a href=\"lq:57\">x</a>';</SCRIPT>\u20ac\u00e9</HTML>";

TEST_F(Hyperlinks, RemovesAndRewritesByTheFlags) {
    struct Case {
        const char* what;
        bool noExternal, noInternal, online;
        std::wstring expected;
    } const cases[] = {
        {"flags clear: the page as it was", false, false, false, kPage},
        {"internal links removed, their text kept", false, true, false,
         L"<HTML><!**HOSAFA**><P>See the section, the chapter, "
         L"<a href=http://example.org/a?b=1&amp;c=2>the web</a>, "
         L"<a href=\"mailto:me@example.org\">mail</a>, <a href=\"notes.htm\">a file</a>, "
         L"<a name=\"top\">here</a> and <A NAME=x HREF=\"\">there</A>.</P>\r\n"
         L"<SCRIPT>var s = '<a href=\"lq:57\">x</a>';</SCRIPT>\u20ac\u00e9</HTML>"},
        {"external links removed: web, mail and file names", true, false, false,
         L"<HTML><!**HOSAFA**><P>See <A HREF=\"lq:57\" CLASS=x>the section</A>, "
         L"<a href='LQ:12'>the chapter</a>, the web, mail, a file, "
         L"<a name=\"top\">here</a> and <A NAME=x HREF=\"\">there</A>.</P>\r\n"
         L"<SCRIPT>var s = '<a href=\"lq:57\">x</a>';</SCRIPT>\u20ac\u00e9</HTML>"},
        {"both removed, anchors stay", true, true, false,
         L"<HTML><!**HOSAFA**><P>See the section, the chapter, the web, mail, a file, "
         L"<a name=\"top\">here</a> and <A NAME=x HREF=\"\">there</A>.</P>\r\n"
         L"<SCRIPT>var s = '<a href=\"lq:57\">x</a>';</SCRIPT>\u20ac\u00e9</HTML>"},
        {"on-line: 57 on its parent's page, the top-level 12 on its own", false, false, true,
         L"<HTML><!**HOSAFA**><P>See <A HREF=\"../a12/12.htm#57\" CLASS=x>the section</A>, "
         L"<a href=\"../a12/12.htm\">the chapter</a>, <a href=http://example.org/a?b=1&amp;c=2>the web</a>, "
         L"<a href=\"mailto:me@example.org\">mail</a>, <a href=\"notes.htm\">a file</a>, "
         L"<a name=\"top\">here</a> and <A NAME=x HREF=\"\">there</A>.</P>\r\n"
         L"<SCRIPT>var s = '<a href=\"lq:57\">x</a>';</SCRIPT>\u20ac\u00e9</HTML>"},
        {"removal wins over on-line rewriting", true, true, true,
         L"<HTML><!**HOSAFA**><P>See the section, the chapter, the web, mail, a file, "
         L"<a name=\"top\">here</a> and <A NAME=x HREF=\"\">there</A>.</P>\r\n"
         L"<SCRIPT>var s = '<a href=\"lq:57\">x</a>';</SCRIPT>\u20ac\u00e9</HTML>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Run(kPage, c.noExternal, c.noInternal, c.online)) << c.what;
}

TEST_F(Hyperlinks, TheTemplateIsFilledOnceAndTheIdKeptAsWritten) {
    struct Case {
        const wchar_t* tmpl;
        const wchar_t* href;
        bool filePerArticle;
        std::wstring expected;
    } const cases[] = {
        // The full path is asked without going up, and the folder flag is passed on.
        {L"**FullPath****FileName**", L"lq:57", true, L"/site/a12/own/12.htm#57"},
        {L"http://host/**RelativePath**x/**FileName**?**FileName**", L"lq:57", false,
         L"http://host/../a12/x/12.htm#57?**FileName**"},
        // Not in the tree: no parent, the id as it stood in the link.
        {L"**RelativePath****FileName**", L"lq:0099", false, L"0099.htm"},
        // A named place of an article: its page, at the anchor of that name.
        {L"**FileName**", L"lq:99;target=s1", false, L"99.htm#99;target=s1"},
        {L"**FileName**", L"lq:57;target=s1", false, L"12.htm#57;target=s1"},
        // An id too large for 32 bits reads as the largest one, which is no article.
        {L"**FileName**", L"lq:99999999999999999999", false, L"99999999999999999999.htm"},
        // A template without placeholders is the target as it stands; quotes are escaped.
        {L"page.htm?a=1&b=\"2\"", L"lq:57", false, L"page.htm?a=1&amp;b=&quot;2&quot;"},
    };
    for (const Case& c : cases) {
        SetTemplate(c.tmpl);
        book_->ResetAttribs();
        const std::wstring page = L"<p><a class=k href=\"" + std::wstring(c.href) + L"\">x</a></p>";
        LxdProcessHyperlinks links;
        std::wstring out = page;
        links.Process(out, false, false, true, c.filePerArticle, book_.get());
        EXPECT_EQ(L"<p><a class=k href=\"" + c.expected + L"\">x</a></p>", out) << c.tmpl;
    }
}

TEST_F(Hyperlinks, TheClosingTagOfAKeptLinkStays) {
    // Only the closing tag that follows a removed opening tag goes; nested and stray closing tags
    // of kept links stay.
    const std::wstring page = L"<a href=\"lq:57\">in<b>side</b></a></a><a name=n>n</a><a href=x>x</a>";
    EXPECT_EQ(L"in<b>side</b></a><a name=n>n</a><a href=x>x</a>", Run(page, false, true, false));
    EXPECT_EQ(L"<a href=\"lq:57\">in<b>side</b></a></a><a name=n>n</a>x", Run(page, true, false, false));
}

TEST_F(Hyperlinks, WithoutABookInternalLinksAreRemovedAsInTheCopyrightBlock) {
    std::wstring page = L"<P>\u00a9 <A HREF=\"lq:12\">Owner</A> <A HREF=\"http://o.example\">site</A></P>";
    LxdProcessHyperlinks links;
    links.Process(page, false, true, false, false, nullptr);
    EXPECT_EQ(L"<P>\u00a9 Owner <A HREF=\"http://o.example\">site</A></P>", page);
    // The page goes through the parser's narrow text: what the code page cannot hold comes back
    // as a character reference.
    page = L"<P>\u05d0 <A HREF=\"lq:12\">\u05d1</A></P>";
    LxdProcessHyperlinks another;
    another.Process(page, false, true, false, false, nullptr);
    EXPECT_EQ(L"<P>&#1488; &#1489;</P>", page);
}

} // namespace
} // namespace libtest
