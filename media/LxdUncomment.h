#pragma once
// Templates keep a player's fragment inside an HTML comment until it is used; removing the first
// "<!--" and the first "-->" makes it live HTML.
#include <string>

#include "lxu/text.h"
#include "media/LxdPageTexts.h"

namespace lxd {

inline void Uncomment(std::wstring& html) {
    SearchAndReplace(html, page::CommentOpen(), L"");
    SearchAndReplace(html, page::CommentClose(), L"");
}

} // namespace lxd
