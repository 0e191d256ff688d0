#include "os_text.h"

#include <filesystem>

#include "lxu/codepage.h"
#include "lxu/paths.h"

namespace cxm {

std::string NarrowToOs(std::string_view narrow) {
    std::wstring wide;
    PCharToWstring(wide, narrow.data(), narrow.size());
    return lxu::ToOsPath(wide).native();
}

std::wstring OsToWide(std::string_view name) { return lxu::FromOsPath(std::filesystem::path(std::string(name))); }

std::string OsToNarrow(std::string_view name) { return WstringToPChar(OsToWide(name)); }

} // namespace cxm
