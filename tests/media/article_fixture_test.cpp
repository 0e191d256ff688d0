// The article book fixture: what it writes is what an opened book and its article objects read.
#include <gtest/gtest.h>

#include "LxdLQMediaDO.h"
#include "LxdTable.h"
#include "article_fixture.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace arttest;

// Two readers check one written book: the article object goes through the opened book, and the
// viewdata table is opened on its own and searched by ID.
TEST_F(ArticleBookTest, TreeAndViewdataReadBackThroughTheBook) {
    WriteBook({{1, 0, L"Root"}, {2, 1, L"First", 9, 2, 0, 3, 0, 2}, {3, 2, L"Picture", 1, 4}},
              {{2, "<p>text", 8, 3}, {3, GifBytes(200, 150), 1, 3, "cap"}});
    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    EXPECT_EQ(2u, article.GetIDasDWORD());
    EXPECT_EQ(3, article.GetUpdateVersion());
    EXPECT_EQ(2, article.GetState().htmlLevel);
    // Record 3 names record 2 as its parent, which makes it the one child.
    EXPECT_EQ(1u, article.GetNumberOfChildren());

    auto views = libtest::OpenTable(ViewdataPath());
    ASSERT_NE(nullptr, views);
    ASSERT_EQ(0, views->Find(static_cast<std::uint32_t>(3), lxd::tag::ID, true));
    char buffer[64] = {};
    const auto size = views->GetField(lxd::fld::VIEWDATA, buffer, sizeof buffer);
    // The string is built from the size GetField returned, because picture bytes may contain zeros
    // that would end a C string early.
    EXPECT_EQ(GifBytes(200, 150), std::string(buffer, size));
    std::wstring caption;
    views->GetField(lxd::fld::CAPTION, caption);
    EXPECT_EQ(L"cap", caption);
}

} // namespace
