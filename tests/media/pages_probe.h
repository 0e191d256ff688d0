#pragma once
// An article object whose page-building steps a test may call one by one, over a real book.
#include "LxdDOID.h"
#include "LxdLQMediaDO.h"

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

} // namespace arttest
