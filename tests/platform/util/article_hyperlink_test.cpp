#include "lxu/article_hyperlink.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

struct LinkCase {
    const wchar_t* text;
    int result;
    const wchar_t* book;
    const wchar_t* id;
    const wchar_t* target;
};

// Link texts as article HTML and the OEB import write them, and as a reference ends when the link
// checker cuts it at a blank or a quote.
const LinkCase kLinks[] = {
    {L"lq:12", 0, L"", L"12", L""},
    {L"12", 0, L"", L"12", L""},
    {L"LQ:12", 0, L"", L"12", L""},
    {L"Lq:7", 0, L"", L"7", L""},
    {L"lq:12;target=intro", 0, L"", L"12", L"intro"},
    {L"5;target=p2", 0, L"", L"5", L"p2"},
    {L"lq:B-7@17", 0, L"B-7", L"17", L""},
    {L"978-0-00-000001-1@3;target=top", 0, L"978-0-00-000001-1", L"3", L"top"},
    {L"5\"", 0, L"", L"5", L""},                  // cut before the closing quote's ">"
    {L"5;target=p2\"", 0, L"", L"5", L"p2"},      // the name ends at the quote
    {L"5;target=a@b", 0, L"", L"5", L"a@b"},      // an "@" in the name names no book
    {L"5;target=", 0, L"", L"5", L""},
    {L"5;other=x", 0, L"", L"5", L""},            // an unknown part names no anchor
    {L"5;TARGET=x", 0, L"", L"5", L""},
    {L"007", 0, L"", L"007", L""},                // the digits as written
    {L"4294967295", 0, L"", L"4294967295", L""},
    {L"", 1, L"", L"", L""},
    {L"lq:", 1, L"", L"", L""},
    {L"lq:;target=x", 1, L"", L"", L""},
    {L"lq:abc", 1, L"", L"", L""},
    {L"lq:12a", 1, L"", L"", L""},
    {L"lq: 12", 1, L"", L"", L""},
    {L"lq:-3", 1, L"", L"", L""},
    {L"lq:+3", 1, L"", L"", L""},
    {L"lq:prevpage", 1, L"", L"", L""},
    {L"lq:FS12", 1, L"", L"", L""},
    {L"lq:B-7@", 1, L"", L"", L""},
    {L"lq:@17", 1, L"", L"", L""},
    {L"lq:4294967296", 1, L"", L"", L""},         // no 32-bit article id
    {L"lq:lq:5", 1, L"", L"", L""},
    {L"http://x/5", 1, L"", L"", L""},
    {L"\"", 1, L"", L"", L""},
};

TEST(ArticleHyperlink, ParsesTheLinkGrammar) {
    for (const LinkCase& c : kLinks) {
        SCOPED_TRACE(testing::Message() << "link \"" << std::string(c.text, c.text + std::wcslen(c.text)) << "\"");
        LxuArticleHyperlink link;
        EXPECT_EQ(c.result, link.ParseLink(c.text));
        EXPECT_EQ(c.book, link.GetLexiquillID());
        EXPECT_EQ(c.id, link.GetArticleID());
        EXPECT_EQ(c.target, link.GetTargetName());
    }
}

TEST(ArticleHyperlink, AParseReplacesTheEarlierLinksParts) {
    LxuArticleHyperlink link;
    ASSERT_EQ(0, link.ParseLink(L"lq:B@5;target=x"));
    EXPECT_EQ(0, link.ParseLink(L"lq:6"));
    EXPECT_EQ(L"", link.GetLexiquillID());
    EXPECT_EQ(L"6", link.GetArticleID());
    EXPECT_EQ(L"", link.GetTargetName());
    ASSERT_EQ(0, link.ParseLink(L"lq:B@5;target=x"));
    EXPECT_EQ(1, link.ParseLink(L"lq:x"));
    EXPECT_EQ(L"", link.GetLexiquillID());
    EXPECT_EQ(L"", link.GetArticleID());
    EXPECT_EQ(L"", link.GetTargetName());
}

} // namespace
