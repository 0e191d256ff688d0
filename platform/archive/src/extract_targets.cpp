#include "extract_targets.h"

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>

#include "cx/cx_api.h"

namespace cxm {

namespace {

enum class Found { kMissing, kFolder, kFile, kLink, kError };

// What stands at a path (a link as itself, never followed); each path is looked at once.
class DiskView {
public:
    Found At(const std::string& path) {
        auto it = m_seen.find(path);
        if (it != m_seen.end()) return it->second;
        struct stat st;
        Found f;
        if (lstat(path.c_str(), &st) == 0)
            f = S_ISLNK(st.st_mode) ? Found::kLink : S_ISDIR(st.st_mode) ? Found::kFolder : Found::kFile;
        else
            f = errno == ENOENT ? Found::kMissing : Found::kError;
        m_seen.emplace(path, f);
        return f;
    }

private:
    std::map<std::string, Found> m_seen;
};

} // namespace

short CheckTargets(const std::vector<ExtractJob>& jobs) {
    DiskView disk;
    std::set<std::string> folders, files; // what the jobs need, as full paths
    for (const ExtractJob& job : jobs) {
        switch (disk.At(job.destination)) {
        case Found::kMissing:
        case Found::kFolder:
        case Found::kLink:
            break; // the caller's own folder, which may be reached through a link
        default:
            return cx::kIoError;
        }
        std::string path = job.destination;
        std::size_t pos = 0;
        bool missing = disk.At(job.destination) == Found::kMissing;
        while (pos < job.path.size()) {
            std::size_t end = job.path.find('/', pos);
            if (end == std::string::npos) end = job.path.size();
            path += '/';
            path.append(job.path, pos, end - pos);
            pos = end + 1;
            const bool last = end == job.path.size();
            const bool folder = !last || job.folder;
            (folder ? folders : files).insert(path);
            if (missing) continue;
            switch (disk.At(path)) {
            case Found::kMissing:
                missing = true;
                break;
            case Found::kLink:
                if (folder) return cx::kUnsafeEntry;
                break;
            case Found::kFolder:
                if (!folder) return cx::kIoError;
                break;
            case Found::kFile:
                if (folder) return cx::kIoError;
                break;
            case Found::kError:
                return cx::kIoError;
            }
        }
    }
    for (const std::string& file : files)
        if (folders.count(file)) return cx::kIoError;
    return cx::kOk;
}

} // namespace cxm
