#pragma once
// A work copy of the sample native book for the native metadata's tests, and its files read back.
#include "LxdLQMetaData.h"
#include "file_bytes.h"
#include "test_support.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace lqmetatest {

namespace fs = std::filesystem;

using filebytes::ReadBytes;
using filebytes::WriteBytes;

// The lines of a file ended by CR LF (a last line without its end counts too).
inline std::vector<std::string> CrLfLines(const fs::path& path) {
    const std::string text = ReadBytes(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The names of the entries of a folder.
inline std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The temporary files of replacements left in a folder: a file's name with a suffix of six
// characters after a dot.
inline std::set<std::string> TemporariesIn(const fs::path& folder) {
    const std::set<std::string> names = NamesIn(folder);
    std::set<std::string> temporaries;
    for (const std::string& name : names)
        if (name.size() > 7 && name[name.size() - 7] == '.' && names.count(name.substr(0, name.size() - 7)))
            temporaries.insert(name);
    return temporaries;
}

// The sample native book copied into a temporary folder.
class SampleBook {
public:
    SampleBook() {
        fs::copy(fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books" / "native", In(),
                 fs::copy_options::recursive);
    }
    fs::path In() const { return dir_.path() / "native"; }
    std::wstring InW() const { return In().wstring(); }
    const fs::path& Root() const { return dir_.path(); }

private:
    lxdtest::TempDir dir_;
};

// A metadata object bound to `folder` and loaded.
inline bool Load(LxdLQMetaData& meta, const fs::path& folder) {
    std::wstring dir = folder.wstring();
    meta.SetInputDirs(dir);
    return meta.LoadMetaData();
}

} // namespace lqmetatest
