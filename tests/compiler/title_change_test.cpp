// A new title given to a compiled book in the three places that hold it, and one article's
// viewdata reloaded from its input file, over a book compiled by the compiler's own stages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LxdLQCFile.h"
#include "compiled_book_fixture.h"
#include "file_bytes.h"

namespace lxdtest {
namespace {

class TitleChange : public CompiledBookTest {
protected:
    std::wstring LibEntryName() {
        auto entry = libtest::OpenTable(Out() / "libentry");
        if (!entry) return L"<no table>";
        entry->GotoFirstRec(nullptr);
        std::wstring name;
        entry->GetField(lxd::fld::NAME, name);
        return name;
    }
    std::wstring Viewdata(DWORD id) {
        auto viewdata = libtest::OpenTable(Out() / "viewdata");
        if (!viewdata || viewdata->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return L"<none>";
        std::wstring text;
        viewdata->GetField(lxd::fld::VIEWDATA, text);
        return text;
    }
};

// The title reaches the tree (and through it the full-text index), the library entry and the
// purchase descriptor, whose other values survive the rewrite whole, "=" inside a value too.
TEST_F(TitleChange, TheNewTitleReachesTreeIndexLibraryEntryAndPurchaseDescriptor) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CreateQueryIndex());
    libtest::WriteFile(Out() / "book.lqc",
                       "PurchaseType=3\r\nBookISBN=TEST-0001\r\nBookTitle=Sample Book\r\n"
                       "DownloadURL=https://s/d?isbn=1&tx=2\r\n");
    ASSERT_TRUE(compiler->ChangeBookTitle(L"Zebra crossing"));
    EXPECT_EQ(L"Zebra crossing", TreeText(1, lxd::fld::NAME));
    EXPECT_EQ(L"Chapter 1", TreeText(2, lxd::fld::NAME)) << "only the title article";
    EXPECT_EQ(Ids{1}, FindText(*compiler, L"zebra"));
    EXPECT_EQ(L"Zebra crossing", LibEntryName());

    LxdLQCFile lqc;
    std::wstring folder = Out().wstring();
    lqc.SetDir(folder);
    ASSERT_TRUE(lqc.Read());
    EXPECT_EQ(L"Zebra crossing", lqc.m_bookTitle);
    EXPECT_EQ(L"https://s/d?isbn=1&tx=2", lqc.m_downloadURL);
    EXPECT_EQ(L"3", lqc.m_purchaseType);
}

// A title holding a line end stays one line of the purchase descriptor; a book without one is
// retitled all the same, and a compiler that has no book changes nothing.
TEST_F(TitleChange, TitlesWithLineEndsAndBooksWithoutAPurchaseDescriptor) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->ChangeBookTitle(L"No descriptor"));
    EXPECT_FALSE(fs::exists(Out() / "book.lqc"));
    EXPECT_EQ(L"No descriptor", LibEntryName());

    libtest::WriteFile(Out() / "book.lqc", "PurchaseType=1\r\nBookTitle=Old\r\n");
    ASSERT_TRUE(compiler->ChangeBookTitle(L"Two\r\nlines"));
    const std::string text = filebytes::ReadBytes(Out() / "book.lqc");
    EXPECT_NE(std::string::npos, text.find("BookTitle=Two  lines\r\n")) << text;

    auto unopened = Compiler(In());
    EXPECT_FALSE(unopened->ChangeBookTitle(L"Nothing"));
    EXPECT_EQ(L"Two\r\nlines", LibEntryName());
}

// An article kept in its own input file gets that file's new text; a file gone or an id that no
// line of the tree input names is told by 142 and fails.
TEST_F(TitleChange, AnArticleIsReloadedFromTheInputFileTheTreeInputNames) {
    auto compiler = Compiled();
    ASSERT_NE(std::wstring::npos, Viewdata(7).find(L"emu"));
    libtest::WriteFile(In() / "ch7.htm", "<p>A yak replaces the emu.</p>\r\n");
    ASSERT_TRUE(compiler->UpdateViewdataTable(7));
    EXPECT_NE(std::wstring::npos, Viewdata(7).find(L"yak")) << Viewdata(7);
    EXPECT_EQ(std::wstring::npos, Viewdata(2).find(L"yak"));

    fs::remove(In() / "ch7.htm");
    Forget();
    EXPECT_FALSE(compiler->UpdateViewdataTable(7));
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ(142, recorder.messages[0].code);
    EXPECT_EQ((In() / "ch7.htm").wstring(), recorder.messages[0].first.value_or(L""));

    Forget();
    EXPECT_FALSE(compiler->UpdateViewdataTable(4711));
    EXPECT_EQ((std::vector<int>{142}), recorder.Codes());
}

} // namespace
} // namespace lxdtest
