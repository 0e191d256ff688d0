// Least forms of operations other areas own, so that this branch builds; removed at merge.
#include "LxdBook.h"
#include "LxdLQMediaDO.h"
#include "lxu/numbers.h"

// Gives a media record its type, id text, heading tags and file name, with fixed empty or false
// answers for the gallery, the relative path and the text around headings and embedded items.
eMOType LxdLQMediaDO::GetMOType() { return m_lq.moType; }

bool LxdLQMediaDO::AppearsInMediaGallery() const { return false; }

void LxdLQMediaDO::GetRelativePath(std::wstring&) {}

std::wstring LxdLQMediaDO::GetIDString(unsigned long id) {
    std::wstring text;
    // An id of 0 stands for the object's own id.
    DWordToWstrDec(text, id ? static_cast<DWORD>(id) : GetIDasDWORD(), true);
    return text.substr(1);
}

std::wstring LxdLQMediaDO::GetHeadingBeforeHtml(unsigned char, bool) { return {}; }

std::wstring LxdLQMediaDO::GetHeadingEndHtml(unsigned char, bool) { return {}; }

std::wstring LxdLQMediaDO::CreateHeadingTag(unsigned char level, bool closing) {
    // The level is written as a number: level 2 puts the digit 2 after the H, not the character
    // with code 2.
    return (closing ? L"</H" : L"<H") + std::to_wstring(level) + L">";
}

std::wstring LxdLQMediaDO::GetBeforeEmbeddedStr(const std::wstring&, unsigned long) { return {}; }

void LxdLQMediaDO::TranslateFileName(std::wstring& result, const std::wstring& path, bool flag) {
    if (lxd::HasAny(m_displayMode, DM_ONLINE))
        result = path;
    else
        LxdMediaDO::TranslateFileName(result, path, flag);
}
