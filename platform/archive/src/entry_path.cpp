#include "entry_path.h"

#include <algorithm>

namespace cxm {

std::optional<std::string> SafeEntryPath(std::string_view name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    bool refused = std::any_of(name.begin(), name.end(), [](char c) {
        return c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (refused) return std::nullopt;
    std::string out;
    std::size_t pos = 0;
    while (pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(pos, end - pos);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        pos = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

} // namespace cxm
