// The form of a media record's data file reference.
#include "mediadb/MediaDataFile.h"

#include "LxdLayoutConstants.h"
#include "lxu/files.h"

#include <cwctype>

namespace lxd::mediadb {

bool IsDataFileReference(const std::wstring& viewdata) {
    const std::wstring prefix = GetConstStrVideosDir(); // "data"
    constexpr std::size_t kDigits = 4;
    const std::size_t slash = prefix.size() + kDigits;
    // The length test comes first so that the index of the slash is valid, and it demands at least
    // one character after it: "data0001/a" has 10 characters against the required minimum of 10.
    // The prefix is compared case-sensitively.
    if (viewdata.size() <= slash + 1 || viewdata.compare(0, prefix.size(), prefix) != 0 || viewdata[slash] != L'/')
        return false;
    for (std::size_t i = prefix.size(); i < slash; ++i)
        if (!std::iswxdigit(viewdata[i])) return false;
    const std::wstring name = viewdata.substr(slash + 1);
    return name.find(L'/') == std::wstring::npos && lxu::IsSafeRelativeName(name);
}

} // namespace lxd::mediadb
