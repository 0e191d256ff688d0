#include "lxu/rcstring.h"

#include "lxu/config.h"

#include <charconv>
#include <fstream>

namespace lxu {

std::map<std::int32_t, std::string> ReadMessageTexts(std::istream& in) {
    std::map<std::int32_t, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        std::int32_t code = 0;
        const char* first = line.data();
        const char* last = line.data() + tab;
        auto [end, error] = std::from_chars(first, last, code);
        if (error != std::errc() || end != last) continue;
        texts[code] = line.substr(tab + 1);
    }
    return texts;
}

} // namespace lxu

std::string LxuRCString::GetString(eLQMessage code) {
    // Loaded once; a function-local static makes the first load thread-safe.
    static const std::map<std::int32_t, std::string> texts = [] {
        std::ifstream in(lxu::ConfigFile("messages.txt"), std::ios::binary);
        return in ? lxu::ReadMessageTexts(in) : std::map<std::int32_t, std::string>{};
    }();
    auto it = texts.find(static_cast<std::int32_t>(code));
    return it == texts.end() ? std::string() : it->second;
}
