/*
 * Builds the article book for a test and turns one of its articles into a page. SetUp stores the
 * attributes and templates before the tables, since Write ends by reloading the template
 * preferences. Both Prepare overloads end in the one that takes an object, and a page written to
 * disk is read back so that tests compare text either way.
 */
#include "page_road_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "LxdTemplatePrefs.h"
#include "book_fixture.h"

namespace arttest {

void PageRoadTest::SetUp() {
    ArticleBookTest::SetUp();
    ASSERT_TRUE(Attributes(BookDir())->SetDWORD(L"Copyrights Page #", 12));
    SetAttr(BookDir(), L"Copyright HLink Txt", L" 2026");
    SetTemplate(L"Copyright Hyperlink", L"<a href=\"lq:**aidee**\">&#169; Publisher</a>");
    SetTemplate(L"Media HTML #1", L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** HEIGHT=**gova**>");
    Write({{1, 0, L"Article"}}, {{1, kArticleText, 8, 3}});
}

void PageRoadTest::Write(std::vector<TreeRow> tree, std::vector<ViewRow> views) {
    const auto hasThree = [](const auto& row) { return row.id == 3; };
    // A test that passes its own row 3 keeps it, so the id is never doubled.
    if (std::none_of(tree.begin(), tree.end(), hasThree)) tree.push_back({3, 1, L"Picture", 1, 4});
    if (std::none_of(views.begin(), views.end(), hasThree)) views.push_back({3, GifBytes(200, 150), 1, 3});
    WriteBook(tree, views);
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
}

PageRoadTest::Page PageRoadTest::Prepare(DWORD mode, const std::function<void(LxdLQMediaDO&)>& before, DWORD id) {
    LxdLQMediaDO article(Book(), LxdLocalMOID(id));
    if (before) before(article);
    return Prepare(article, mode);
}

void PageRoadTest::ClearOutput() {
    fs::remove_all(OutputFolder());
    fs::create_directories(OutputFolder());
}

PageRoadTest::Page PageRoadTest::Prepare(LxdLQMediaDO& article, DWORD mode) {
    Page page;
    article.SetDisplayMode(mode);
    std::wstring folder = OutputFolder().wstring(), extra;
    page.ok = article.PrepareData(folder, page.result, extra, false, &page.diskPrompted);
    page.mode = article.GetDisplayMode();
    // Taken from the mode asked for, as page.mode is read after the preparation and may have lost
    // bits.
    page.file = !lxd::HasAny(mode, DM_OUTPUT_TO_WSTRING);
    if (!page.file) {
        page.html = page.result;
    } else if (page.ok) {
        std::wstring path = page.result;
        if (path.rfind(L"file://", 0) == 0) path.erase(0, 7);
        const std::string bytes = libtest::ReadAll(path);
        page.html.assign(bytes.begin(), bytes.end());
    }
    return page;
}

} // namespace arttest
