#include "extractor.h"

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "entry_path.h"
#include "extract_job.h"
#include "extract_journal.h"
#include "extract_room.h"
#include "extract_targets.h"
#include "zip_access.h"
#include "zip_layout.h"

namespace cxm {

namespace {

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
    Extraction(zip_t* archive, Progress& progress, ExtractJournal& journal)
        : m_archive(archive), m_progress(progress), m_journal(journal) {}

    // Writes the entry to a temporary file beside its target, which the journal puts in place.
    short File(const ExtractJob& job) {
        const std::string target = job.Target();
        const std::size_t cut = job.path.rfind('/');
        if (cut != std::string::npos)
            if (short r = m_journal.MakeFolders(job.destination, job.path.substr(0, cut)); r < 0) return r;
        zip_file_t* in = zip_fopen_index(m_archive, job.index, 0);
        if (!in) return LastError(m_archive);
        int fd = m_journal.CreateTemp(target.substr(0, target.rfind('/')), target);
        if (fd < 0) {
            zip_fclose(in);
            return cx::kIoError;
        }
        short result = Copy(in, fd, job);
        int closed = zip_fclose(in);
        if (close(fd) != 0 && result == cx::kOk) result = cx::kIoError;
        if (result == cx::kOk && closed != 0) result = ResultOfZipError(closed);
        return result;
    }

    short Folder(const ExtractJob& job) { return m_journal.MakeFolders(job.destination, job.path); }

private:
    short Copy(zip_file_t* in, int fd, const ExtractJob& job) {
        if (!m_buffer) m_buffer = std::make_unique<char[]>(kBufferSize);
        std::uint64_t written = 0;
        for (;;) {
            zip_int64_t n = zip_fread(in, m_buffer.get(), kBufferSize);
            if (n < 0) {
                short r = ResultOfZipError(zip_file_get_error(in));
                return r < 0 ? r : cx::kCorrupt;
            }
            if (n == 0) break;
            // An entry never grows past the size it declared, which the room was checked for.
            if (std::uint64_t(n) > job.size - written) return cx::kCorrupt;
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
    ExtractJournal& m_journal;
    std::unique_ptr<char[]> m_buffer;
    std::uint64_t m_done = 0;
};

// The selected entries, one job per target (a later entry of the same path replaces an earlier
// one, as it would on disk); kNothingMatched or kUnsafeEntry.
short SelectJobs(zip_t* archive, const std::vector<ExtractRequest>& requests, std::vector<ExtractJob>& jobs) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return cx::kCorrupt;
    std::vector<EntryInfo> entries(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i)
        if (!ReadEntryInfo(archive, zip_uint64_t(i), entries[std::size_t(i)])) return cx::kCorrupt;
    bool matched = false;
    std::map<std::string, std::size_t> byTarget;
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
            ExtractJob job{zip_uint64_t(i), request.destination,       *path, e.name,
                           e.size,          e.kind == cx::kFolderEntry};
            auto [at, added] = byTarget.emplace(job.Target(), jobs.size());
            if (added)
                jobs.push_back(std::move(job));
            else
                jobs[at->second] = std::move(job);
        }
    }
    return matched ? cx::kOk : cx::kNothingMatched;
}

// A missing or wrong password shows at the first encrypted file, before anything is written;
// entries encrypted under other passwords fail later and are undone.
short ProbePassword(zip_t* archive, const std::vector<ExtractJob>& jobs) {
    for (const ExtractJob& job : jobs) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (job.folder || zip_stat_index(archive, job.index, 0, &st) != 0 ||
            st.encryption_method == ZIP_EM_NONE)
            continue;
        zip_file_t* probe = zip_fopen_index(archive, job.index, 0);
        if (!probe) return LastError(archive);
        zip_fclose(probe);
        break;
    }
    return cx::kOk;
}

} // namespace

short Extract(zip_t* archive, const ArchiveBytes& bytes, const std::vector<ExtractRequest>& requests,
              Progress& progress) {
    std::vector<ExtractJob> jobs;
    if (short r = SelectJobs(archive, requests, jobs); r != cx::kOk) return r;
    if (short r = CheckEntriesApart(archive, bytes); r < 0) return r;
    if (short r = CheckTargets(jobs); r < 0) return r;
    std::uint64_t total = 0;
    std::map<std::string, std::uint64_t> perDestination;
    for (const ExtractRequest& request : requests)
        perDestination[request.destination];
    for (const ExtractJob& job : jobs) {
        total = AddSaturated(total, job.size);
        perDestination[job.destination] = AddSaturated(perDestination[job.destination], job.size);
    }
    if (short r = CheckRoom({perDestination.begin(), perDestination.end()}); r < 0) return r;
    if (short r = ProbePassword(archive, jobs); r < 0) return r;
    if (!progress.Begin(total)) return cx::kCancelled;

    ExtractJournal journal;
    for (const auto& [destination, bytesBelow] : perDestination)
        if (short r = journal.MakeDestination(destination); r < 0) return r;
    Extraction extraction(archive, progress, journal);
    for (const ExtractJob& job : jobs)
        if (short r = job.folder ? extraction.Folder(job) : extraction.File(job); r < 0) return r;
    if (short r = journal.PutInPlace(); r < 0) return r;
    journal.Commit();
    progress.End();
    return cx::kOk;
}

} // namespace cxm
