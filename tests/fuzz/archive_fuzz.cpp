// The archive library's reader on any bytes: entry headers are read, every name that passes the
// entry check stays below the destination, and extracting everything writes nothing outside the
// destination folder, never a link, and never crashes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <zip.h>

#include "platform/archive/src/archive_bytes.h"
#include "platform/archive/src/entry_path.h"
#include "platform/archive/src/extractor.h"
#include "platform/archive/src/zip_access.h"

namespace fs = std::filesystem;

namespace {

// Extraction of archives that claim more than this is skipped; their headers are still read.
constexpr std::uint64_t kMaxExtracted = 16u << 20;

// The folder extracted into, removed when the run ends.
struct ScratchFolder {
    fs::path root = fs::temp_directory_path() / ("archive-fuzz-" + std::to_string(getpid()));
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const fs::path& Scratch() {
    static const ScratchFolder scratch;
    return scratch.root;
}

void CheckSafe(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) std::abort();
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        if (part.empty() || part == "." || part == "..") std::abort();
        pos = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    short result = 0;
    zip_t* archive = cxm::OpenToRead(data, size, result);
    if (!archive) return 0;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t claimed = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        cxm::EntryInfo info;
        if (!cxm::ReadEntryInfo(archive, zip_uint64_t(i), info)) continue;
        claimed += info.size;
        if (auto path = cxm::SafeEntryPath(info.name)) CheckSafe(*path);
    }
    if (claimed <= kMaxExtracted) {
        std::error_code ec;
        const fs::path out = Scratch() / "out";
        fs::create_directories(out, ec);
        cxm::Progress progress(nullptr);
        std::vector<cxm::ExtractRequest> requests{{cxm::Wildcard("*"), out.string()}};
        cxm::ArchiveBytes bytes(data, size);
        cxm::Extract(archive, bytes, requests, progress);
        for (auto& e : fs::directory_iterator(Scratch()))
            if (e.path() != out) std::abort(); // written beside the destination
        for (auto& e : fs::recursive_directory_iterator(out, ec))
            if (e.is_symlink()) std::abort();
        fs::remove_all(out, ec);
    }
    zip_discard(archive);
    return 0;
}
