// What the opened book asks of its native articles: the merged ancestor whose page shows an
// article, and the web-site folder of an article's page.
#include <gtest/gtest.h>

#include "LxdBook.h"
#include "article_fixture.h"

namespace {

using namespace arttest;

class ArticleSeamsTest : public ArticleBookTest {
protected:
    // Root 1, chapter 2, section 3, deep 4 and an AMI item 5 in the section; merged from level 2.
    void SetUp() override {
        ArticleBookTest::SetUp();
        ASSERT_TRUE(Attributes(BookDir())->SetWORD(L"Merging Level", 2));
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Chapter"}, {3, 2, L"Section"}, {4, 3, L"Deep"}, {5, 3, L"Tour", 1, 3}}, {});
    }
};

// needs GetMergeRootLevelDO
TEST_F(ArticleSeamsTest, AnArticleBelowTheMergingLevelIsShownOnItsAncestorsPage) {
    ASSERT_EQ(2, Book().GetMergingLevel());
    const std::pair<DWORD, DWORD> cases[] = {{1, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 0}, {99, 0}};
    for (const auto& [id, parent] : cases) EXPECT_EQ(parent, Book().GetParentID(id)) << id;
}

// needs GetDirectoryNameByID
TEST_F(ArticleSeamsTest, SiteFoldersOfArticlesAndAmiItems) {
    Book().SetArticleFilesDir(L"articles");
    Book().SetMediaFilesDir(L"media");
    struct Case {
        DWORD id;
        bool up, own, same;
        const wchar_t* folder;
    } const cases[] = {
        {3, true, false, false, L"../articles"},   {3, true, true, false, L"../../articles/3a"},
        {3, true, true, true, L"../articles/3a"},  {5, true, false, false, L"../media"},
        {5, true, true, true, L"../media/5a"},     {99, true, false, false, L""},
    };
    for (const Case& c : cases) {
        std::wstring folder = L"stale";
        Book().GetOnlineArticleDir(c.id, c.up, c.own, c.same, folder);
        EXPECT_EQ(c.folder, folder) << c.id << c.up << c.own << c.same;
    }
    std::wstring down;
    Book().GetOnlineArticleDir(3, false, false, false, down);
    EXPECT_NE(std::wstring::npos, down.find(L"articles")) << down;
    EXPECT_EQ(std::wstring::npos, down.find(L"..")) << down;
}

} // namespace
