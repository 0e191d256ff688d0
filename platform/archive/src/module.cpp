// The exported entry points: each takes the copy's lock and hands the work to its part.
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <zip.h>

#include "archive_bytes.h"
#include "cx/cx_api.h"
#include "extractor.h"
#include "module_state.h"
#include "os_text.h"
#include "packer.h"
#include "zip_access.h"

using namespace cxm;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The folder part and the wildcard part of a file pattern.
std::pair<std::string, std::string> SplitFileSpec(const char* fileSpec) {
    std::string s = fileSpec;
    std::size_t cut = s.find_last_of("/\\");
    if (cut == std::string::npos) return {std::string(), s};
    return {s.substr(0, cut), s.substr(cut + 1)};
}

enum class FileKind { kMissing, kFolder, kFile, kOther };

FileKind KindOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FileKind::kMissing : FileKind::kOther;
    if (S_ISDIR(st.st_mode)) return FileKind::kFolder;
    return S_ISREG(st.st_mode) ? FileKind::kFile : FileKind::kOther;
}

short CheckArchive(const std::string& path) {
    switch (KindOf(path)) {
    case FileKind::kMissing: return cx::kNoSuchFile;
    case FileKind::kFile: break;
    default: return cx::kNotAnArchive;
    }
    short result = cx::kFailed;
    zip_t* archive = OpenToRead(path, std::string(), result);
    if (!archive) return result == cx::kNoSuchFile ? result : cx::kNotAnArchive;
    zip_discard(archive);
    return cx::kOk;
}

} // namespace

void cxInit() { State(); }

void cxCleanup() {
    ModuleState& s = State();
    Lock lock(s.mutex);
    s.password.Clear();
    s.progress = nullptr;
    s.run = Run();
    s.handles.Clear();
}

short cxRegisterFunction(int id, cxProgressFunction function) {
    if (id != cx::kProgressFunctionId) return cx::kFailed;
    ModuleState& s = State();
    Lock lock(s.mutex);
    s.progress = function;
    return cx::kOk;
}

short cxIsArchive(const char* path) {
    if (!path || !*path) return cx::kFailed;
    return CheckArchive(NarrowToOs(path));
}

short cxOpenArchive(const char* path, int mode) {
    if (!path || !*path || mode != cx::kModeProcess) return cx::kFailed;
    ModuleState& s = State();
    Lock lock(s.mutex);
    s.run = Run();
    std::string archive = NarrowToOs(path);
    // A missing archive is made by the run's adds; an existing file must be an archive.
    short check = CheckArchive(archive);
    if (check < 0 && check != cx::kNoSuchFile) return check;
    s.run.open = true;
    s.run.archive = archive;
    return cx::kOk;
}

short cxAdd(const char* fileSpec) {
    if (!fileSpec) return cx::kFailed;
    ModuleState& s = State();
    Lock lock(s.mutex);
    if (!s.run.open) return cx::kNotOpen;
    auto [folder, pattern] = SplitFileSpec(fileSpec);
    if (folder.empty() || pattern.empty()) return cx::kFailed;
    std::string os = NarrowToOs(folder);
    if (KindOf(os) != FileKind::kFolder) return cx::kNoSuchFile;
    s.run.adds.push_back({os, Wildcard(pattern)});
    return cx::kOk;
}

short cxExtract(const char* fileSpec, const char* destination) {
    if (!fileSpec || !destination || !*destination) return cx::kFailed;
    ModuleState& s = State();
    Lock lock(s.mutex);
    if (!s.run.open) return cx::kNotOpen;
    if (KindOf(s.run.archive) != FileKind::kFile) return cx::kNoSuchFile;
    std::string pattern = SplitFileSpec(fileSpec).second;
    if (pattern.empty()) return cx::kFailed;
    std::string folder = NarrowToOs(destination);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    s.run.extracts.push_back({Wildcard(pattern), folder});
    return cx::kOk;
}

short cxProcessArchive() {
    ModuleState& s = State();
    Lock lock(s.mutex);
    if (!s.run.open) return cx::kNotOpen;
    Run& run = s.run;
    short result = cx::kOk;
    if (!run.adds.empty()) {
        Progress progress(s.progress);
        result = Pack(run.archive, run.adds, s.password.Get(), progress);
        run.adds.clear();
    }
    if (result >= 0 && !run.extracts.empty()) {
        zip_t* archive = OpenToRead(run.archive, s.password.Get(), result);
        if (archive) {
            Progress progress(s.progress);
            ArchiveBytes bytes(run.archive);
            result = Extract(archive, bytes, run.extracts, progress);
            zip_discard(archive);
        }
    }
    run.extracts.clear();
    return result;
}

short cxCloseArchive() {
    ModuleState& s = State();
    Lock lock(s.mutex);
    s.run = Run();
    return cx::kOk;
}

std::int32_t cxOpenFile(const char* path, int mode) {
    if (!path || !*path) return cx::kFailed;
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.Open(NarrowToOs(path), mode, s.password.Get());
}

std::int8_t cxFirst(cxHeader_tag* header) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.Read(header, true);
}

std::int8_t cxNext(cxHeader_tag* header) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.Read(header, false);
}

std::int64_t cxEntrySize64(const cxHeader_tag* header) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.EntrySize(header);
}

short cxReadHeader(cxHeader_tag* header) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.Read(header, false) == 0 ? cx::kOk : cx::kFailed;
}

short cxCopyFile(std::int32_t source, std::int32_t destination, cxHeader_tag* header) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.Copy(source, destination, header, s.password.Get());
}

short cxWriteHeader(cxHeader_tag* header) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.WriteHeader(header);
}

short cxCloseFile(std::int32_t handle) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.handles.Close(handle);
}

short cxBuf2BufInit() {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.buffers.cxBuf2BufInit();
}

std::int32_t cxBuf2BufCompress(const char* source, char* destination, std::int32_t length) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.buffers.cxBuf2BufCompress(source, destination, length);
}

std::int32_t cxBuf2BufExpand(const char* source, char* destination, std::int32_t expandedLength,
                             std::int32_t compressedLength) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    return s.buffers.cxBuf2BufExpand(source, destination, expandedLength, compressedLength);
}

void cxBuf2BufClose() {
    ModuleState& s = State();
    Lock lock(s.mutex);
    s.buffers.cxBuf2BufClose();
}

short cxSetPassword(const char* password) {
    ModuleState& s = State();
    Lock lock(s.mutex);
    s.password.Set(password);
    return cx::kOk;
}
