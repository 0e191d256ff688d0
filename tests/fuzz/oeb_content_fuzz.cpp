// The OEB content source over random documents: the input is two HTML documents (split at the
// first zero byte) of a package that also lists a picture, a photo and a style sheet. Every walk
// must end, hand out no more items than its documents can hold, give levels inside the outline,
// article contents and names of code page 1252 only, and media paths inside the package.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "LxdLQTable.h"
#include "LxdOEBBookContent.h"
#include "lxu/codepage.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok) {
    if (!ok) std::abort();
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr char kPrefix[] = "oeb_content_fuzz_";

// libFuzzer may end without running the exit handlers: the folders of earlier runs whose process
// is gone are removed first.
void RemoveStaleFolders() {
    std::error_code error;
    for (fs::directory_iterator it(fs::temp_directory_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kPrefix)) continue;
        const long pid = std::atol(name.c_str() + sizeof kPrefix - 1);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(it->path(), error);
    }
}

// The package: its documents are written for each input.
const fs::path& Folder() {
    static const fs::path folder = [] {
        RemoveStaleFolders();
        const fs::path made = fs::temp_directory_path() / (kPrefix + std::to_string(getpid()));
        fs::create_directories(made);
        Write(made / "book.opf",
              "<?xml version=\"1.0\"?>\n<package><metadata><dc-metadata><dc:Title>T</dc:Title>"
              "<dc:Description>D</dc:Description></dc-metadata></metadata><manifest>"
              "<item id=\"c1\" href=\"c1.html\" media-type=\"text/x-oeb1-document\"/>"
              "<item id=\"c2\" href=\"c2.html\" media-type=\"text/x-oeb1-document\"/>"
              "<item id=\"p\" href=\"p.gif\" media-type=\"image/gif\"/>"
              "<item id=\"q\" href=\"q.jpg\" media-type=\"image/jpeg\"/>"
              "<item id=\"s\" href=\"s.css\" media-type=\"text/x-oeb1-css\"/>"
              "</manifest><spine><itemref idref=\"c1\"/><itemref idref=\"c2\"/></spine></package>\n");
        Write(made / "p.gif", "GIF89a");
        Write(made / "q.jpg", "JFIF");
        Write(made / "s.css", "body {}");
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Folder(), error);
        });
        return made;
    }();
    return folder;
}

bool InCodePage(const std::wstring& text) {
    for (wchar_t c : text)
        if (c != L'?' && lxu::WideToCp1252(c) == '?') return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    Write(Folder() / "c1.html", bytes.substr(0, split));
    Write(Folder() / "c2.html", split == std::string::npos ? std::string() : bytes.substr(split + 1));

    LxdOEBBookContent content;
    content.SetInputDir(Folder().wstring());
    Check(content.LoadContent());
    const std::size_t limit = 2 * size + 8;
    std::size_t items = 0;
    const std::wstring folder = fs::canonical(Folder()).wstring() + L"/";
    while (content.NextItem()) {
        Check(++items <= limit);
        const std::int16_t level = content.GetLevel();
        Check(level >= 0 && (level <= 12 || level == 300));
        Check(InCodePage(content.GetName()) && InCodePage(content.GetCaption()));
        const std::wstring view = content.GetViewData();
        const eLocation location = content.GetLocation();
        Check(location == LXD_LOC_TABLE || location == LXD_LOC_FILE);
        if (content.IsViewdataFileName()) {
            Check(content.GetMOType() == LXD_MO_AMI && view.starts_with(folder) && view == content.GetMediaFileName());
        } else {
            Check(InCodePage(view));
        }
    }
    Check(!content.NextItem());
    std::wstring unused;
    std::size_t handed = 0;
    while (content.GetNextUnusedItem(unused)) Check(++handed <= 5);
    return 0;
}
