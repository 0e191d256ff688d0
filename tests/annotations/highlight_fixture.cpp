#include "highlight_fixture.h"

#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "library_fixture.h"
#include "storage/LxdFieldNames.h"

namespace hltest {

namespace {

const std::wstring kOpen = L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:";
const std::wstring kOpenEnd = L"\"><HIGH>";
const std::wstring kClose = L"</HIGH></SPAN>";

void ShowMessage(void* context, bool show, eDataMsg message) {
    static_cast<std::vector<std::pair<bool, int>>*>(context)->emplace_back(show, static_cast<int>(message));
}

std::wstring WithoutTags(const std::wstring& html) {
    std::wstring text;
    bool inTag = false;
    for (wchar_t c : html) {
        if (c == L'<') inTag = true;
        else if (c == L'>') inTag = false;
        else if (!inTag) text += c;
    }
    return text;
}

} // namespace

std::wstring Span(const std::wstring& words, const std::wstring& colour) {
    return kOpen + colour + kOpenEnd + words + kClose;
}

std::vector<std::wstring> HighlightedTexts(const std::wstring& html) {
    std::vector<std::wstring> texts;
    for (std::size_t at = html.find(kOpen); at != std::wstring::npos; at = html.find(kOpen, at + 1)) {
        const std::size_t inner = html.find(kOpenEnd, at);
        const std::size_t close = inner == std::wstring::npos ? inner : html.find(kClose, inner);
        if (close == std::wstring::npos) break;
        texts.push_back(WithoutTags(html.substr(inner + kOpenEnd.size(), close - inner - kOpenEnd.size())));
    }
    return texts;
}

std::wstring WithoutSpans(const std::wstring& html) {
    std::wstring out = html;
    for (std::size_t at = out.find(kOpen); at != std::wstring::npos; at = out.find(kOpen, at)) {
        const std::size_t end = out.find(kOpenEnd, at);
        if (end == std::wstring::npos) break;
        out.erase(at, end + kOpenEnd.size() - at);
    }
    for (std::size_t at = out.find(kClose); at != std::wstring::npos; at = out.find(kClose, at)) out.erase(at, kClose.size());
    return out;
}

void HighlightTest::SetUp() {
    ArticleBookTest::SetUp();
    library_->SetDataMsgCallback(ShowMessage, &shown_);
    highlighter_ = std::make_unique<LxdHighlight>(library_.get());
}

void HighlightTest::Write(const std::vector<arttest::TreeRow>& tree, const std::vector<arttest::ViewRow>& views) {
    highlighter_.reset();
    shelf_ = nullptr;
    WriteBook(tree, views);
    book_.reset();
    OpenShelf();
}

void HighlightTest::OpenShelf() {
    ASSERT_TRUE(library_->CreateBookList());
    LxdBookDO* record = library_->GetBookDO(L"X1");
    ASSERT_NE(nullptr, record);
    shelf_ = record->GetBook();
    ASSERT_NE(nullptr, shelf_);
    highlighter_ = std::make_unique<LxdHighlight>(library_.get());
}

std::wstring HighlightTest::Render(DWORD id, bool merged) {
    LxdLQMediaDO article(Shelf(), LxdLocalMOID(id));
    article.SetDisplayMode(DM_DISPLAY | DM_OUTPUT_TO_WSTRING | (merged ? DM_MERGE_ONLY_CHILDREN : 0));
    std::wstring folder = OutputFolder().wstring(), page, extra;
    EXPECT_TRUE(article.PrepareData(folder, page, extra, false, nullptr));
    return page;
}

std::wstring HighlightTest::Marked(const std::wstring& page, const std::wstring& first, const std::wstring& last,
                                   std::size_t from) {
    const std::size_t start = page.find(first, from);
    const std::size_t end = start == std::wstring::npos ? start : page.find(last, start);
    EXPECT_NE(std::wstring::npos, end) << "no selection in the page";
    if (end == std::wstring::npos) return page;
    std::wstring selection = page.substr(start, end + last.size() - start);
    std::wstring marked = page;
    marked.replace(start, selection.size(), highlighter_->MarkSelection(selection));
    return marked;
}

std::wstring HighlightTest::MarkedWords(const std::wstring& page, const std::wstring& words) {
    return Marked(page, words, words, page.find(L"<EM CLASS = dotxt_s></EM>"));
}

bool HighlightTest::Run(std::wstring& page, DWORD id) {
    LxdLQMediaDO article(Shelf(), LxdLocalMOID(id));
    return highlighter_->Highlight(page, &Shelf(), &article);
}

void HighlightTest::SetColour(const std::wstring& colour) {
    std::wstring value = colour;
    ASSERT_TRUE(library_->GetUserPrefs()->SetHighlightColor(value));
}

bool HighlightTest::Updated(DWORD id, std::wstring& html, BYTE* location) {
    const fs::path table = BookDir() / "Update" / "viewdata";
    if (!fs::exists(fs::path(table.string() + ".dbf"))) return false;
    auto opened = libtest::OpenTable(table);
    if (!opened || opened->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return false;
    opened->GetField(lxd::fld::VIEWDATA, html);
    if (location) opened->GetField(lxd::fld::LOCATION, *location);
    return true;
}

std::wstring HighlightTest::Stored(DWORD id) {
    std::wstring html;
    auto opened = libtest::OpenTable(ViewdataPath());
    EXPECT_NE(nullptr, opened);
    if (opened && opened->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0)
        opened->GetField(lxd::fld::VIEWDATA, html);
    return html;
}

bool HighlightTest::AnythingWritten() {
    const fs::path table = BookDir() / "Update" / "viewdata";
    if (!fs::exists(fs::path(table.string() + ".dbf"))) return false;
    auto opened = libtest::OpenTable(table);
    return opened && opened->NumRecs() > 0;
}

} // namespace hltest
