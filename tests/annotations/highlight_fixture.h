#pragma once
// Highlights on real pages: the book "X1" written through the table layer, its article pages
// rendered as strings for the screen, the reader's selection wrapped with MarkSelection in place
// of the selected HTML, and what the highlight wrote read back from the book's tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LxdHighlight.h"
#include "LxdLibrary.h"
#include "article_fixture.h"

namespace hltest {

namespace fs = std::filesystem;

// The reader's highlight as stored, in `colour`, around `words`.
std::wstring Span(const std::wstring& words, const std::wstring& colour = L"FFFF00");

// The texts inside every reader span of the HTML (the markup inside them taken out), in order.
std::vector<std::wstring> HighlightedTexts(const std::wstring& html);
// The HTML with every reader span's opening and closing text taken out.
std::wstring WithoutSpans(const std::wstring& html);

class HighlightTest : public arttest::ArticleBookTest {
protected:
    void SetUp() override;

    // Writes the book's tables, then opens the library's books: a highlight writes into the book
    // that its article's record names, the library's own.
    void Write(const std::vector<arttest::TreeRow>& tree, const std::vector<arttest::ViewRow>& views);
    // The library's opened book "X1".
    LxdBook& Shelf() { return *shelf_; }

    // The page of `id` on screen as a string (children merged with `merged`).
    std::wstring Render(DWORD id, bool merged = false);
    // The page with the HTML from the first `first` after `from` up to the end of the first
    // `last` after it replaced by its marked form; the test fails when either is missing.
    std::wstring Marked(const std::wstring& page, const std::wstring& first, const std::wstring& last,
                        std::size_t from = 0);
    // The page with the words wrapped, found after the article's text start marker.
    std::wstring MarkedWords(const std::wstring& page, const std::wstring& words);

    bool Run(std::wstring& page, DWORD article);
    void SetColour(const std::wstring& colour);

    // The VIEWDATA and LOCATION of `id` in the book's update viewdata table; false when the
    // table or the record is not there.
    bool Updated(DWORD id, std::wstring& html, BYTE* location = nullptr);
    // The VIEWDATA of `id` in the book's own viewdata table.
    std::wstring Stored(DWORD id);
    // Whether the update viewdata table holds any record.
    bool AnythingWritten();

    void OpenShelf();

    std::unique_ptr<LxdHighlight> highlighter_; // made with the library
    LxdBook* shelf_ = nullptr;
    std::vector<std::pair<bool, int>> shown_; // the data messages, in order
};

} // namespace hltest
