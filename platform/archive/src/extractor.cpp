#include "extractor.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "entry_path.h"
#include "zip_access.h"

namespace fs = std::filesystem;

namespace cxm {

namespace {

struct Job {
    zip_uint64_t index;
    std::string destination;  // UTF-8 folder
    std::string path;         // safe relative path
    std::string name;         // as stored, for progress
    std::uint64_t size;
    bool folder;
};

// Makes the folders of `rel` below `root` one by one, never through a link: kUnsafeEntry when a
// part is a link, kIoError when it is a file or cannot be made.
short MakeFolders(const std::string& root, const std::string& rel, std::set<std::string>& made) {
    std::string path = root;
    std::size_t pos = 0;
    while (pos < rel.size()) {
        std::size_t end = rel.find('/', pos);
        if (end == std::string::npos) end = rel.size();
        path += '/';
        path.append(rel, pos, end - pos);
        pos = end + 1;
        if (made.count(path)) continue;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) return cx::kUnsafeEntry;
            if (!S_ISDIR(st.st_mode)) return cx::kIoError;
        } else if (errno != ENOENT || (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)) {
            return cx::kIoError;
        }
        made.insert(path);
    }
    return cx::kOk;
}

// A new file beside `target`, only for this run; its name is given back in `temp`.
int CreateTemp(const std::string& folder, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + "/.cx-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const char* data, std::size_t n) {
    while (n) {
        ssize_t w = write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= std::size_t(w);
    }
    return true;
}

class Extraction {
public:
    Extraction(zip_t* archive, Progress& progress) : m_archive(archive), m_progress(progress) {}

    short File(const Job& job) {
        std::string target = job.destination + "/" + job.path;
        std::size_t slash = target.rfind('/');
        std::string folder = target.substr(0, slash);
        std::string parentRel = job.path.find('/') == std::string::npos ? std::string()
                                                                         : job.path.substr(0, job.path.rfind('/'));
        if (short r = MakeFolders(job.destination, parentRel, m_made); r < 0) return r;
        zip_file_t* in = zip_fopen_index(m_archive, job.index, 0);
        if (!in) return LastError(m_archive);
        std::string temp;
        int fd = CreateTemp(folder, temp);
        if (fd < 0) {
            zip_fclose(in);
            return cx::kIoError;
        }
        short result = Copy(in, fd, job);
        int closed = zip_fclose(in);
        if (close(fd) != 0 && result == cx::kOk) result = cx::kIoError;
        if (result == cx::kOk && closed != 0) result = ResultOfZipError(closed);
        if (result == cx::kOk && rename(temp.c_str(), target.c_str()) != 0) result = cx::kIoError;
        if (result != cx::kOk) unlink(temp.c_str());
        return result;
    }

    short Folder(const Job& job) { return MakeFolders(job.destination, job.path, m_made); }

private:
    short Copy(zip_file_t* in, int fd, const Job& job) {
        if (!m_buffer) m_buffer = std::make_unique<char[]>(kBufferSize);
        std::uint64_t written = 0;
        for (;;) {
            zip_int64_t n = zip_fread(in, m_buffer.get(), kBufferSize);
            if (n < 0) {
                short r = ResultOfZipError(zip_file_get_error(in));
                return r < 0 ? r : cx::kCorrupt;
            }
            if (n == 0) break;
            if (!WriteAll(fd, m_buffer.get(), std::size_t(n))) return cx::kIoError;
            written += std::uint64_t(n);
            m_done += std::uint64_t(n);
            if (!m_progress.Advance(m_done, job.name)) return cx::kCancelled;
        }
        return written == job.size ? cx::kOk : cx::kCorrupt;
    }

    static constexpr std::size_t kBufferSize = 256 * 1024;
    zip_t* m_archive;
    Progress& m_progress;
    std::unique_ptr<char[]> m_buffer;
    std::set<std::string> m_made;
    std::uint64_t m_done = 0;
};

} // namespace

short Extract(zip_t* archive, const std::vector<ExtractRequest>& requests, Progress& progress) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return cx::kCorrupt;
    std::vector<EntryInfo> entries(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i)
        if (!ReadEntryInfo(archive, zip_uint64_t(i), entries[std::size_t(i)])) return cx::kCorrupt;

    // Every selected entry is checked before the first byte is written.
    std::vector<Job> jobs;
    bool matched = false;
    std::uint64_t total = 0;
    for (const ExtractRequest& request : requests) {
        for (zip_int64_t i = 0; i < count; ++i) {
            const EntryInfo& e = entries[std::size_t(i)];
            std::string_view name = e.name;
            if (!name.empty() && name.back() == '/') name.remove_suffix(1);
            if (!request.wildcard.Matches(name)) continue;
            matched = true;
            if (e.kind == cx::kLinkEntry) continue;
            std::optional<std::string> path = SafeEntryPath(e.name);
            if (!path) return cx::kUnsafeEntry;
            jobs.push_back({zip_uint64_t(i), request.destination, *path, e.name, e.size, e.kind == cx::kFolderEntry});
            total += e.size;
        }
    }
    if (!matched) return cx::kNothingMatched;
    // A missing or wrong password shows at the first encrypted file, before anything is written.
    for (const Job& job : jobs) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (job.folder || zip_stat_index(archive, job.index, 0, &st) != 0 || st.encryption_method == ZIP_EM_NONE)
            continue;
        zip_file_t* probe = zip_fopen_index(archive, job.index, 0);
        if (!probe) return LastError(archive);
        zip_fclose(probe);
        break;
    }

    std::error_code ec;
    for (const ExtractRequest& request : requests) {
        fs::create_directories(request.destination, ec);
        if (!fs::is_directory(request.destination, ec)) return cx::kIoError;
    }
    if (!progress.Begin(total)) return cx::kCancelled;
    // Files first: a failing file leaves no empty folders of the entries after it.
    Extraction extraction(archive, progress);
    for (bool folders : {false, true}) {
        for (const Job& job : jobs) {
            if (job.folder != folders) continue;
            short r = job.folder ? extraction.Folder(job) : extraction.File(job);
            if (r < 0) return r;
        }
    }
    progress.End();
    return cx::kOk;
}

} // namespace cxm
