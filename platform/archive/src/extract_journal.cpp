#include "extract_journal.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cx/cx_api.h"

namespace cxm {

namespace {

// A name in `folder` for this run only: ".cx-<process>-<n><suffix>".
std::string RunName(const std::string& folder, const char* suffix) {
    static std::atomic<unsigned> counter{0};
    return folder + "/.cx-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + suffix;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

} // namespace

ExtractJournal::~ExtractJournal() {
    if (!m_committed) Undo();
}

short ExtractJournal::MakeDestination(const std::string& folder) {
    std::vector<std::string> missing;
    std::string path = folder;
    struct stat st;
    while (!path.empty() && stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return cx::kIoError;
        missing.push_back(path);
        std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0) break;
        path.erase(slash);
    }
    if (missing.empty() && !S_ISDIR(st.st_mode)) return cx::kIoError;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (mkdir(it->c_str(), 0777) != 0) return cx::kIoError;
        m_folders.push_back(*it);
    }
    return cx::kOk;
}

short ExtractJournal::MakeFolders(const std::string& root, const std::string& rel) {
    std::string path = root;
    std::size_t pos = 0;
    while (pos < rel.size()) {
        std::size_t end = rel.find('/', pos);
        if (end == std::string::npos) end = rel.size();
        path += '/';
        path.append(rel, pos, end - pos);
        pos = end + 1;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) return cx::kUnsafeEntry;
            if (!S_ISDIR(st.st_mode)) return cx::kIoError;
        } else if (errno != ENOENT || mkdir(path.c_str(), 0777) != 0) {
            return cx::kIoError;
        } else {
            m_folders.push_back(path);
        }
    }
    return cx::kOk;
}

int ExtractJournal::CreateTemp(const std::string& folder, const std::string& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = RunName(folder, ".part");
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) m_files.push_back({temp, target, std::string(), false});
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

short ExtractJournal::PutInPlace() {
    for (Placed& file : m_files) {
        struct stat st;
        if (lstat(file.target.c_str(), &st) == 0) {
            std::string aside;
            do
                aside = RunName(FolderOf(file.target), ".old");
            while (lstat(aside.c_str(), &st) == 0);
            if (rename(file.target.c_str(), aside.c_str()) != 0) return cx::kIoError;
            file.replaced = aside;
        }
        if (rename(file.temp.c_str(), file.target.c_str()) != 0) return cx::kIoError;
        file.done = true;
    }
    return cx::kOk;
}

void ExtractJournal::Commit() {
    m_committed = true;
    for (const Placed& file : m_files)
        if (!file.replaced.empty()) unlink(file.replaced.c_str());
}

void ExtractJournal::Undo() {
    for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
        if (!it->done) unlink(it->temp.c_str());
        if (!it->replaced.empty())
            rename(it->replaced.c_str(), it->target.c_str());
        else if (it->done)
            unlink(it->target.c_str());
    }
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
        rmdir(it->c_str());
}

} // namespace cxm
