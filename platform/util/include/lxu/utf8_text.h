#pragma once
// UTF-8 text and wide text, for the readers of files that other tools write in UTF-8 (an OEB
// package through its XML parser). Narrow text of the system's own stays code page 1252.
#include "lxu/export.h"

#include <string>

namespace lxu {

// Each byte that does not begin a valid UTF-8 sequence becomes U+FFFD; the text is never read
// past its end.
LXU_API std::wstring Utf8ToWide(const std::string& utf8);
// A character that UTF-8 cannot hold (a surrogate, a value above U+10FFFF) is written as U+FFFD.
LXU_API std::string WideToUtf8(const std::wstring& wide);

} // namespace lxu
