#pragma once
// An article object whose page-building steps a test may call one by one, over a real book.
#include <initializer_list>
#include <utility>

#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdTemplatePrefs.h"
#include "article_fixture.h"

namespace arttest {

class PagesArticle : public LxdLQMediaDO {
public:
    PagesArticle() = default;
    PagesArticle(LxdBook& book, DWORD id) : LxdLQMediaDO(book, LxdLocalMOID(id)) {}
    using LxdLQMediaDO::CreateFullScreenHTML;
    using LxdLQMediaDO::CreateHTML;
    using LxdLQMediaDO::EditGifSize;
    using LxdLQMediaDO::EditImageSize;
    using LxdLQMediaDO::EditJpegSize;
    using LxdLQMediaDO::GetImageWidth;
    LxdLQMediaState& State() { return m_lq; }
    void SetMediaTab(bool on) { m_mediaTab = on; }
    void UseID(DWORD id) { m_id = std::make_unique<LxdLocalMOID>(id); }
    bool MediaTab() const { return m_mediaTab; }
};

// The article book with its template's settings changed while a test runs.
class PagesBookTest : public ArticleBookTest {
protected:
    void ReloadTemplate() { Book().GetTemplatePrefs()->ReloadDefaultSettings(); }
    // A template with per-format settings for the formats up to 24, these among them.
    void UseFlexibleTemplate(std::initializer_list<std::pair<const wchar_t*, DWORD>> settings) {
        SetTemplate(L"FlexibleFormats", 1);
        SetTemplate(L"Max Media Format", 24);
        for (const auto& [key, value] : settings) SetTemplate(key, value);
        ReloadTemplate();
    }
};

} // namespace arttest
