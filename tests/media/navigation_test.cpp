// Navigation over a real book's tree: the links to an article's parent and children, the ancestor
// on whose page an article is merged and the preparation of that page in its place, the reading
// page, display names, headings, anchors and the HTML around embedded media.
#include <gtest/gtest.h>

#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdTable.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "article_fixture.h"
#include "storage/LxdFieldNames.h"

#include <fstream>

namespace {

using arttest::ArticleBookTest;
using arttest::fs::path;

// Republishes inherited operations through using-declarations so that the tests can call them one
// at a time, without running a whole page preparation. It overrides nothing, so the results come
// from LxdLQMediaDO itself.
class TreeArticle : public LxdLQMediaDO {
public:
    TreeArticle(LxdBook& book, DWORD id) : LxdLQMediaDO(book, LxdLocalMOID(id)) {}
    using LxdLQMediaDO::CreateHeadingTag;
    using LxdLQMediaDO::GetAnchorString;
    using LxdLQMediaDO::GetBeforeEmbeddedStr;
    using LxdLQMediaDO::GetHeadingBeforeHtml;
    using LxdLQMediaDO::GetHyperlinkToParent;
    using LxdLQMediaDO::GetHyperLinksToChildern;
    using LxdLQMediaDO::PrepareDataOfMergeLevel;
    // Writes the state field directly. The folder must end in a separator, because the expected
    // page names are this text with the file name put right behind it.
    void SetOutput(const std::wstring& folder) { m_lq.outputFolder = folder; }
};

// DWORD id of a merge root, 0 for none; the root is deleted.
DWORD RootID(LxdMediaDO* root, WORD* level = nullptr) {
    // Takes ownership at once, so the object is freed on both return paths. Pass only a separate
    // heap object: GetMainArticleDO can return the very article it was called on, and deleting one
    // that lives on the stack would be undefined behaviour.
    std::unique_ptr<LxdMediaDO> owned(root);
    if (!owned) return 0;
    // The level is left untouched when there is no root, so a caller that compares it has to
    // preset it.
    if (level) *level = owned->GetLevel();
    return owned->GetIDasDWORD();
}

/* The book's outline (MO type 2 unless said):
 *   1 Atlas
 *     2 Oceans
 *       3 Pacific
 *         4 Reefs
 *           5 Corals
 *       6 Map (a picture, MO type 3)
 *     7 Plates (MO type 1)
 *       8 Plate text */
class Navigation : public ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        // The leading space belongs to the value: the heading test expects <H3 CLASS=h3> from it,
        // with one space after the tag name.
        SetAttr(BookDir(), L"<H3> attributes", L" CLASS=h3");
        // A row starts with the id, the parent's id and the name; in the longer rows the last
        // value is the MO type. Parent 0 marks the top. Levels follow from the parents: Atlas is
        // 1, Oceans and Plates 2, Pacific, Map and Plate text 3, Reefs 4 and Corals 5.
        WriteBook({{1, 0, L"Atlas"},
                   {2, 1, L"Oceans"},
                   {3, 2, L"Pacific"},
                   {4, 3, L"Reefs"},
                   {5, 4, L"Corals"},
                   {6, 2, L"Map", 1, 3},
                   {7, 1, L"Plates", 9, 1},
                   {8, 7, L"Plate text"}},
                  {});
        // Level 2 makes Oceans the merge root of its branch and Plates the one above Plate text,
        // while Atlas lies above the level. A test that writes another book sets the level again.
        Book().SetMergingLevel(2);
        out_ = OutputFolder().wstring() + L"/";
    }
    LxdUserPreferences& Prefs() { return *library_->GetUserPrefs(); }
    std::wstring out_;
};

TEST_F(Navigation, TheMergeRootIsTheAncestorAtTheMergingLevel) {
    struct Case {
        DWORD article;
        // includeSelf lets an article standing at the level be its own root: article 2 gives 0
        // without it and 2 with it. It does not help article 1, which is above the level. For
        // article 8 firstAncestor makes no difference, as both settings lead to 7.
        bool firstAncestor, includeSelf;
        DWORD root; // 0: none
        WORD level;
    } cases[] = {
        {4, false, false, 2, 2}, {5, false, false, 2, 2}, {3, false, false, 2, 2},
        {2, false, false, 0, 0}, {2, false, true, 2, 2},  {1, false, true, 0, 0},
        {8, false, false, 7, 2}, {8, true, false, 7, 2},  {7, false, true, 0, 0}, // MO type 1: never merged
    };
    for (const Case& c : cases) {
        TreeArticle article(Book(), c.article);
        WORD level = 0;
        // RootID fills level while this expectation is evaluated and deletes the object it was
        // given, so the level has to be compared in a statement of its own afterwards.
        EXPECT_EQ(c.root, RootID(article.GetMergeRootLevelDO(c.firstAncestor, c.includeSelf), &level))
            << c.article << " " << c.firstAncestor << c.includeSelf;
        EXPECT_EQ(c.level, level) << c.article;
    }

    // From the root down, merge roots of MO types 1 and 6 are passed over unless the root itself is
    // asked for.
    WriteBook({{1, 0, L"Gallery", 9, 6}, {2, 1, L"Hall"}, {3, 2, L"Room"}}, {});
    // At level 1 the ancestor of Room is Gallery, of MO type 6. The search therefore steps down to
    // Hall, and the level reported is 2, that of the root returned and not the merging level.
    Book().SetMergingLevel(1);
    TreeArticle room(Book(), 3);
    WORD level = 0;
    EXPECT_EQ(2u, RootID(room.GetMergeRootLevelDO(false, false), &level));
    EXPECT_EQ(2, level);
    EXPECT_EQ(1u, RootID(room.GetMergeRootLevelDO(true, false), &level));
    EXPECT_EQ(1, level);
}

TEST_F(Navigation, MergingNeedsTheUsersSettingAnArticleBelowTheLevelAndTextAround) {
    ASSERT_TRUE(Prefs().SetSubArticles(true));
    struct Case {
        DWORD article;
        DWORD mode;
        bool merged;
    } cases[] = {
        {4, DM_DISPLAY, true},  // text children
        {5, DM_DISPLAY, true},  // a leaf whose parent is an article below the level
        {2, DM_DISPLAY, true},  // at the level, with text children
        {3, DM_DISPLAY, true},
        {1, DM_DISPLAY, false}, // above the level
        {7, DM_DISPLAY, false}, // MO type 1
        {6, DM_DISPLAY, false}, // MO type 3
        {4, DM_DISPLAY | DM_DISABLE_MERGE, false},
    };
    for (const Case& c : cases) {
        TreeArticle article(Book(), c.article);
        // Modes are bit flags. Article 4 is merged under DM_DISPLAY alone, and adding
        // DM_DISABLE_MERGE turns that off for this one article although the user's setting stays
        // on.
        article.SetDisplayMode(c.mode);
        article.OpenUserPrefs();
        EXPECT_EQ(c.merged, article.IsMergedWithOtherArticles()) << c.article; // needs HasTextChildren
    }
    ASSERT_TRUE(Prefs().SetSubArticles(false));
    TreeArticle article(Book(), 4);
    article.OpenUserPrefs();
    EXPECT_FALSE(article.IsMergedWithOtherArticles());
    // The pointer returned is the article itself, so it is compared by identity and not handed to
    // RootID, which would delete a local object.
    EXPECT_EQ(&article, article.GetMainArticleDO()) << "merging off: the article is its own page";
    ASSERT_TRUE(Prefs().SetSubArticles(true));
    // With the setting on again the same call gives a separate object for Oceans, which the caller
    // must delete. Whoever calls GetMainArticleDO has to compare the result with the article
    // before freeing it.
    EXPECT_EQ(2u, RootID(article.GetMainArticleDO()));
}

TEST_F(Navigation, TheParentLinkNamesTheMergeRootAboveTheLevel) {
    struct Case {
        DWORD article;
        // The link is the id of the direct parent, while the name joins the merge root's name and
        // the parent's. For article 5 that is 4 and "Oceans - Reefs", leaving out Pacific in
        // between; when the parent is the root, as for article 3, the name appears once.
        std::wstring link, name;
    } cases[] = {
        {1, L"", L""},                     // no parent, still true
        {2, L"2", L"Oceans"},              // level 2: the article itself
        {3, L"2", L"Oceans"},              // its parent is the merge root
        {4, L"3", L"Oceans - Pacific"},
        {5, L"4", L"Oceans - Reefs"},
    };
    for (const Case& c : cases) {
        TreeArticle article(Book(), c.article);
        // The old contents show that the call overwrites both strings, also for article 1, where
        // they must come back empty.
        std::wstring link = L"stale", name = L"stale";
        EXPECT_TRUE(article.GetHyperlinkToParent(link, name)); // needs GetParent
        EXPECT_EQ(c.link, link) << c.article;
        EXPECT_EQ(c.name, name) << c.article;
    }
}

// needs GetSpecialFormat, GetMediaFormat, CopyIconToOnlineSite
TEST_F(Navigation, ChildLinksByOutput) {
    // The target of a link follows the output. In a merged page it is an anchor, #3; in a document
    // the anchor has the prefix lq; with merging disabled it is the child's own file, 3X1.htm,
    // made of the id, the ISBN and the extension. A childless article still gets its empty
    // paragraph, so callers cannot test for an empty string to find a leaf.
    struct Case {
        const char* what;
        DWORD article;
        DWORD mode;
        std::wstring links; // empty: none at all
    } cases[] = {
        {"no child on screen", 5, DM_DISPLAY, L"<!**yeladim**><P ALIGN = LEFT></P><!**sof_yeladim**>"},
        {"no child printed", 5, DM_PRINT_ARTICLE_HTML, L"<P ALIGN = LEFT></P>"},
        {"merged page", 2, DM_PRINT_ARTICLE_HTML, L"<P ALIGN = LEFT><A HREF =\"#3\">Pacific</A></P>"},
        {"document", 2, DM_EXPORT_ARTICLE_DOC, L"<P ALIGN = LEFT><A HREF =\"#lq3\">Pacific</A></P>"},
        {"a page per article", 2, DM_PRINT_ARTICLE_HTML | DM_DISABLE_MERGE,
         L"<P ALIGN = LEFT><A HREF =\"3X1.htm\">Pacific</A></P>"},
        {"media links too", 2, DM_PRINT_ARTICLE_HTML | DM_DISABLE_MERGE | DM_LINKS_TO_CHILDREN_MEDIA,
         L"<P ALIGN = LEFT><A HREF =\"3X1.htm\">Pacific</A><BR> <A HREF =\"6X1\">Map</A></P>"},
    };
    for (const Case& c : cases) {
        TreeArticle article(Book(), c.article);
        article.SetDisplayMode(c.mode);
        EXPECT_EQ(c.links, article.GetHyperLinksToChildern(c.article, false)) << c.what;
    }

    TreeArticle screen(Book(), 2);
    screen.SetDisplayMode(DM_DISPLAY);
    const std::wstring links = screen.GetHyperLinksToChildern(2, false);
    // Position 0 means that the text starts with this fragment. The icon addresses contain folder
    // paths, so only the pieces around them are compared.
    EXPECT_EQ(0u, links.find(L"<!**yeladim**><P ALIGN = LEFT><IMG SRC= \"file://"));
    EXPECT_NE(std::wstring::npos, links.find(L"Icons/9\"><A HREF =\"lq:3\">Pacific</A><BR> <IMG SRC= \""));
    EXPECT_NE(std::wstring::npos, links.find(L"Icons/1\"><A HREF =\"lq:6\">Map</A></P><!**sof_yeladim**>"));

    TreeArticle online(Book(), 2);
    online.SetDisplayMode(DM_ONLINE_COMPILE);
    online.SetOutput(out_);
    const std::wstring site = online.GetHyperLinksToChildern(2, false);
    EXPECT_EQ(0u, site.find(L"<P ALIGN = LEFT><IMG SRC= \"")) << "on-line: no region markers";
    EXPECT_NE(std::wstring::npos, site.find(L"\"><A HREF =\"lq:3\">Pacific</A></P>"));
    EXPECT_EQ(std::wstring::npos, site.find(L"Map")) << "no media links on-line";
}

TEST_F(Navigation, AMissingChildRecordEmptiesTheWholeList) {
    {
        // The inner block closes the tree table before the article reads the same record.
        std::unique_ptr<LxdTable> tree(Book().GetTreeTable(true));
        ASSERT_TRUE(tree);
        ASSERT_EQ(0, tree->Find(static_cast<std::uint32_t>(2), lxd::tag::ID, true));
        // Oceans has two children, Pacific and Map. A count of 3 makes the list look for a third
        // record that does not exist. Find must come first, as it makes record 2 the current one
        // that SetField and WriteRec change.
        ASSERT_EQ(0, tree->SetField(lxd::fld::NUMCHILD, static_cast<std::uint32_t>(3)));
        ASSERT_EQ(0, tree->WriteRec());
        tree->FlushFile();
    }
    TreeArticle article(Book(), 2);
    article.SetDisplayMode(DM_DISPLAY);
    // Even the region markers are gone, unlike for a leaf on screen, which keeps them around an
    // empty paragraph. The two links that could be made are dropped as well.
    EXPECT_EQ(L"", article.GetHyperLinksToChildern(2, false));
}

TEST_F(Navigation, DisplayNamesCarryTheMergeRootsName) {
    struct Case {
        DWORD article;
        // The article's own name comes first here, the reverse of the parent link: article 5 is
        // "Corals - Oceans". At or above the merging level there is no root to add, so parentOnly
        // gives an empty text. The normalized form is the same name in lower case.
        std::wstring name, parentOnly, normalized;
    } cases[] = {
        {3, L"Pacific - Oceans", L"Oceans", L"pacific - oceans"},
        {5, L"Corals - Oceans", L"Oceans", L"corals - oceans"},
        {2, L"Oceans", L"", L"oceans"},
        {1, L"Atlas", L"", L"atlas"},
    };
    for (const Case& c : cases) {
        TreeArticle article(Book(), c.article);
        EXPECT_EQ(c.name, article.GetDisplayName(false)) << c.article;
        EXPECT_EQ(c.parentOnly, article.GetDisplayName(true)) << c.article;
        EXPECT_EQ(c.name, article.GetDisplayHTMLName(false)) << c.article;
        EXPECT_EQ(c.normalized, article.GetNormalizedDiplayName()) << c.article;
    }
    TreeArticle renamed(Book(), 3);
    std::wstring other = L"Seas";
    renamed.SetSecondaryName(other); // needs SetSecondaryName
    // The secondary name takes the place of the merge root's name; the article's own part stays.
    EXPECT_EQ(L"Pacific - Seas", renamed.GetDisplayName(false));
}

TEST_F(Navigation, HeadingTagsAndTexts) {
    TreeArticle article(Book(), 3);
    EXPECT_EQ(L"<H3 CLASS=h3>", article.CreateHeadingTag(3, false));
    // The closing tag carries no attributes, even at a level that has some set.
    EXPECT_EQ(L"</H3>", article.CreateHeadingTag(3, true));
    EXPECT_EQ(L"<H2>", article.CreateHeadingTag(2, false));
    EXPECT_EQ(L"<H7>", article.CreateHeadingTag(7, false)) << "no attributes beyond level 6";
    article.SetDisplayMode(DM_LEXI_KERN);
    EXPECT_EQ(L"<H3>", article.CreateHeadingTag(3, false)) << "the publishing tool's headings are bare";

    SetAttr(BookDir(), L"Before <H1>", L"[1]");
    SetAttr(BookDir(), L"Before <H2-6>", L"[2-6]");
    SetAttr(BookDir(), L"Before <H2>", L"[2-6]");
    SetAttr(BookDir(), L"Before <H4>", L"[4]");
    // The book is opened again after its attributes were written, and a new article is made on it;
    // the earlier one belongs to the former book and is not used from here on.
    book_ = Open(1);
    TreeArticle fresh(Book(), 3);
    // Without useH1, level 2 has a text and level 3 gives an empty one. With it, levels 2 and 3
    // take the text of H1, level 4 keeps its own, and level 7 gets nothing.
    const std::tuple<unsigned char, bool, std::wstring> cases[] = {
        {1, false, L"[1]"}, {2, false, L"[2-6]"}, {2, true, L"[1]"}, {3, false, L""},
        {3, true, L"[1]"},  {4, true, L"[4]"},    {7, true, L""},
    };
    for (const auto& [level, useH1, text] : cases)
        EXPECT_EQ(text, fresh.GetHeadingBeforeHtml(level, useH1)) << int(level) << useH1;
}

TEST_F(Navigation, AnchorsAndTheTextBeforeEmbeddedMedia) {
    TreeArticle article(Book(), 4);
    // Id 0 stands for the article's own id, here 4; another value is used as given.
    EXPECT_EQ(L"<A NAME= \"4\"></A>", article.GetAnchorString(0));
    EXPECT_EQ(L"<A NAME= \"12\"></A>", article.GetAnchorString(12));
    article.SetDisplayMode(DM_EXPORT_ARTICLE_DOC);
    // The prefix has to match the one in the child links of a document, such as #lq3, or those
    // links would lead nowhere.
    EXPECT_EQ(L"<A NAME= \"lq4\"></A>", article.GetAnchorString(0));

    SetTemplate(L"Before Embedded", L"<BR>");
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    // The text is left out when a closing heading tag has no <P> after it. Letter case does not
    // matter, and </Hx> is no heading, so the last case gets the text like plain words do.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"<P>Reefs</H2> grow", L""},           // a heading closes after the paragraph begins
        {L"<H2>Reefs</H2><P>grow", L"<BR>"},    // a paragraph after the heading
        {L"<p>Reefs</h4> grow", L""},
        {L"<P>Reefs</H4> <P>grow", L"<BR>"},
        {L"Reefs</H1> grow", L""},              // no paragraph at all
        {L"Reefs grow", L"<BR>"},
        {L"<P>Reefs</Hx> grow", L"<BR>"},
    };
    for (const auto& [html, before] : cases)
        EXPECT_EQ(before, article.GetBeforeEmbeddedStr(html, static_cast<unsigned long>(html.size())))
            << std::string(html.begin(), html.end());
}

class MergedPage : public Navigation {
protected:
    // The base set-up has to run first, as it writes the book and fills out_. Merging is then on
    // for the tests of this class until one turns it off.
    void SetUp() override {
        Navigation::SetUp();
        ASSERT_TRUE(Prefs().SetSubArticles(true));
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before an
    // article looks for it. An existing file of that name is replaced.
    void WritePage(const std::wstring& name, const std::string& text) { std::ofstream(path(out_ + name)) << text; }
};

TEST_F(MergedPage, AnArticleBelowTheLevelIsShownOnItsMergeRootsPage) {
    // The name is built from the root's id 2, the ISBN X1 and a counter _4_. The 4 in it is not
    // the article's id.
    WritePage(L"2X1_4_.htm", "<HTML>Oceans</HTML>");
    TreeArticle article(Book(), 4);
    article.SetOutput(out_);
    article.SetDisplayMode(DM_DISPLAY);
    bool handled = false, sub = false;
    std::wstring result, extra;
    EXPECT_TRUE(article.PrepareDataOfMergeLevel(handled, result, extra, sub, false));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(sub);
    EXPECT_EQ(out_ + L"2X1_4_.htm", result) << "the root's page already on screen";

    TreeArticle top(Book(), 1), media(Book(), 6);
    for (TreeArticle* own : {&top, &media}) {
        own->SetOutput(out_);
        // The presets show what the call does when merging does not apply: it must clear handled
        // but leave result alone. The return value is still true, since having nothing to do is no
        // failure, and handled is what tells the caller that no merged page was supplied.
        handled = true;
        result = L"kept";
        EXPECT_TRUE(own->PrepareDataOfMergeLevel(handled, result, extra, sub, false));
        EXPECT_FALSE(handled) << "no merge root, or not an article of the outline";
        EXPECT_EQ(L"kept", result);
    }
    ASSERT_TRUE(Prefs().SetSubArticles(false));
    TreeArticle unmerged(Book(), 4);
    unmerged.SetOutput(out_);
    EXPECT_TRUE(unmerged.PrepareDataOfMergeLevel(handled, result, extra, sub, false));
    EXPECT_FALSE(handled);
    EXPECT_FALSE(sub);
}

// The merge root has no viewdata, so its own preparation writes no page (needs PrepareData): the
// speech page here stands for the one it would have written.
TEST_F(MergedPage, TheReadingPageStartsAtTheArticlesAnchorAndStaysWholeWithoutIt) {
    const std::string page = "<HTML><BODY>Oceans<A NAME= \"3\"></A>Pacific<A NAME= \"4\"></A>Reefs</BODY></HTML>";
    struct Case {
        DWORD article;
        std::wstring anchor; // set on the article; empty: its id
        std::string speech;
    } cases[] = {
        {4, L"", "<A NAME= \"4\"></A>Reefs</BODY></HTML>"},
        {5, L"3", "<A NAME= \"3\"></A>Pacific<A NAME= \"4\"></A>Reefs</BODY></HTML>"},
        {5, L"", page}, // no anchor of article 5: the page stays whole
    };
    for (const Case& c : cases) {
        // Written again for each case, because the call cuts the file in place and the next case
        // needs the whole page.
        WritePage(L"speech.htm", page);
        TreeArticle article(Book(), c.article);
        article.SetOutput(out_);
        article.SetDisplayMode(DM_READ_ARTICLE);
        std::wstring anchor = c.anchor;
        // An anchor set here wins over the article's id: article 5 with anchor 3 starts at
        // Pacific. With neither a set anchor nor one of its own in the page, nothing is cut.
        if (!anchor.empty()) article.SetHyperData(anchor);
        bool handled = false, sub = false;
        std::wstring result, extra;
        EXPECT_TRUE(article.PrepareDataOfMergeLevel(handled, result, extra, sub, false)) << c.article;
        EXPECT_TRUE(handled);
        EXPECT_EQ(out_ + L"speech.htm", result);
        EXPECT_EQ(c.speech, libtest::ReadAll(path(out_ + L"speech.htm"))) << c.article;
    }

    // The last case left its page behind, and it would be taken for the root's page.
    arttest::fs::remove(path(out_ + L"speech.htm"));
    TreeArticle article(Book(), 4);
    article.SetOutput(out_);
    article.SetDisplayMode(DM_READ_ARTICLE);
    bool handled = false, sub = false;
    std::wstring result, extra;
    EXPECT_FALSE(article.PrepareDataOfMergeLevel(handled, result, extra, sub, false))
        << "no page of the root to read: a failure, not an empty page";
    // The flag is true on failure too, so a caller must look at the return value and not take
    // handled as success.
    EXPECT_TRUE(handled);
    EXPECT_FALSE(arttest::fs::exists(path(out_ + L"speech.htm")));
}

} // namespace
