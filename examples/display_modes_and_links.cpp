// The display-mode table as the host reads it, and an article page made ready for export: its
// links to other articles and to the outside world taken out, their texts kept.
#include "host_commands.h"

#include "LxdDisplayMode.h"
#include "LxdProcessHyperlinks.h"
#include "lxu/codepage.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

namespace host {
namespace {

bool ReadBytes(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

void PrintDisplayModes() {
    for (const LxdDisplayModeName& mode : LxdDisplayModeNames()) {
        char value[16];
        std::snprintf(value, sizeof value, "0x%08X", static_cast<unsigned>(mode.value));
        std::cout << "  " << value << "  " << (mode.combination ? "combination" : "bit        ") << "  "
                  << mode.name << (mode.hasAccessor ? "" : "  (no accessor)") << "\n";
    }
}

} // namespace

bool DisplayModesAndLinks(const HostContext& ctx) {
    PrintDisplayModes();

    const fs::path page = ctx.data / "article.htm";
    const fs::path expected = ctx.data / "article-export.htm";
    std::string source, wanted;
    if (!ReadBytes(page, source) || !ReadBytes(expected, wanted)) {
        std::cerr << "cannot read " << page << " or " << expected << "\n";
        return false;
    }
    // An export of the article page without any links: the bits the article object passes on.
    const DWORD mode = DM_EXPORT_ARTICLE_HTML | DM_NO_EXTERNAL_LINKS;
    std::wstring html = PCharToWstring(source);
    LxdProcessHyperlinks links;
    links.Process(html, lxd::HasAny(mode, DM_NO_EXTERNAL_LINKS), lxd::HasAny(mode, DM_NO_INTERNAL_LINKS),
                  lxd::HasAny(mode, DM_ONLINE), lxd::HasAny(mode, DM_CREATE_FILE_PER_ARTICLE), nullptr);
    const std::string result = WstringToPChar(html);
    std::cout << "  " << page.filename() << " for export:\n" << result;
    const bool match = result == wanted;
    std::cout << "  " << (match ? "as expected" : "NOT as expected") << " (" << expected.filename() << ")\n";
    return match;
}

} // namespace host
