#pragma once
// The search book with its control installed as the library's, so that full-text handlers made
// for the book reach the collection, and helpers that name articles, id lists and the collection.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "LxdIdList.h"
#include "LxdLQMediaDO.h"
#include "LxdQryHandlerVerity.h"
#include "search_fixture.h"

namespace searchtest {

// An article of the book: its name, the HTML of its text and its media-object type.
struct Article {
    DWORD id;
    std::wstring name;
    std::string html;
    BYTE moType = 2;
    BYTE mediaType = 9; // 9 a text article; 1 to 8 a gallery item
};

class FullTextBookTest : public SearchBookTest {
protected:
    void SetUp() override {
        SearchBookTest::SetUp();
        control_ = Control();
    }
    void TearDown() override {
        library_->SetQryControl(nullptr);
        SearchBookTest::TearDown();
    }

    // Writes the book: a root (id 1) and the articles under it; the collection of the book that
    // was open is closed first (its documents are read through the book that made it).
    void WriteArticles(const std::vector<Article>& articles) {
        if (book_) control_->CloseCollection(&Book());
        std::vector<arttest::TreeRow> tree{{1, 0, L"Root"}};
        std::vector<arttest::ViewRow> views{{1, "<p>root", 8, 3}};
        for (const Article& a : articles) {
            arttest::TreeRow row{a.id, 1, a.name};
            row.moType = a.moType;
            row.mediaType = a.mediaType;
            tree.push_back(row);
            views.push_back({a.id, a.html, 8, 3});
        }
        WriteBook(tree, views);
        library_->SetQryControl(control_.get());
    }
    std::unique_ptr<LxdQryHandlerVerity> Handler() { return std::make_unique<LxdQryHandlerVerity>(&Book(), nullptr); }
    // Indexes every article through a handler of the book (making the collection).
    void IndexBook() {
        auto handler = Handler();
        ASSERT_TRUE(handler->BeginUpdate(10, 1, true));
        ASSERT_TRUE(handler->IndexAllDocuments());
        ASSERT_TRUE(handler->EndUpdate(true));
    }
    // The book's collection as the control has it (0 when it cannot be opened).
    std::uint32_t Collection() {
        std::uint32_t collection = 0;
        control_->OpenCollection(&Book(), false, collection);
        return collection;
    }
    std::vector<std::uint32_t> FindWord(const std::string& word) { return Find(Collection(), "(<WORD>" + word + ")"); }
    static LxdIdList Ids(const std::vector<DWORD>& ids) {
        LxdIdList list;
        list.SetBuffer(nullptr, 0, 64, 64);
        for (DWORD id : ids) list.Add(id);
        return list;
    }
};

} // namespace searchtest
