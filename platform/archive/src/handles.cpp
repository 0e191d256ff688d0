#include "handles.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <zip.h>

#include "os_text.h"
#include "zip_access.h"

namespace cxm {

struct OpenArchive {
    zip_t* zip = nullptr;
    bool writing = false;
    bool failed = false;  // a copy into it failed: it is dropped, not written
    std::string path;
    // Archives whose entries a created archive reads when it is written.
    std::vector<std::shared_ptr<OpenArchive>> sources;
    ~OpenArchive() {
        if (zip) zip_discard(zip);
    }
};

namespace {

// Streams one entry of another archive, decrypted and expanded, for an entry that cannot be
// copied as it is stored (an encrypted one).
struct EntryStream {
    std::shared_ptr<OpenArchive> source;
    zip_uint64_t index;
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    zip_error_t error;
};

zip_int64_t StreamEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* s = static_cast<EntryStream*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        s->file = zip_fopen_index(s->source->zip, s->index, 0);
        if (!s->file) {
            zip_error_set(&s->error, zip_error_code_zip(zip_get_error(s->source->zip)), 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        zip_int64_t n = zip_fread(s->file, data, length);
        if (n < 0) zip_error_set(&s->error, zip_error_code_zip(zip_file_get_error(s->file)), 0);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        if (s->file) zip_fclose(s->file);
        s->file = nullptr;
        return 0;
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->size = s->stat.size;
        st->mtime = s->stat.mtime;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        if (s->file) zip_fclose(s->file);
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

zip_source_t* EntrySource(zip_t* destination, const std::shared_ptr<OpenArchive>& source, zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(source->zip, index, 0, &st) != 0) return nullptr;
    if (st.encryption_method == ZIP_EM_NONE) return zip_source_zip(destination, source->zip, index, 0, 0, -1);
    auto* state = new EntryStream{source, index, st, nullptr, {}};
    zip_error_init(&state->error);
    zip_source_t* s = zip_source_function(destination, StreamEntry, state);
    if (!s) {
        zip_error_fini(&state->error);
        delete state;
    }
    return s;
}

} // namespace

HandleTable::HandleTable() = default;
HandleTable::~HandleTable() = default;

std::shared_ptr<OpenArchive> HandleTable::Find(std::int32_t handle, bool writing) const {
    auto it = m_open.find(handle);
    if (it == m_open.end() || it->second->writing != writing) return nullptr;
    return it->second;
}

std::int32_t HandleTable::Open(const std::string& path, int mode, const std::string& password) {
    auto archive = std::make_shared<OpenArchive>();
    archive->path = path;
    if (mode == cx::kModeRead) {
        short result = cx::kFailed;
        archive->zip = OpenToRead(path, password, result);
        if (!archive->zip) return result;
    } else if (mode == cx::kModeCreate) {
        int error = 0;
        archive->zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive->zip) return error == ZIP_ER_OK ? cx::kFailed : ResultOfZipError(error);
        if (!password.empty()) zip_set_default_password(archive->zip, password.c_str());
        archive->writing = true;
    } else {
        return cx::kFailed;
    }
    if (m_next == INT32_MAX) return cx::kFailed;
    std::int32_t handle = m_next++;
    m_open[handle] = std::move(archive);
    return handle;
}

short HandleTable::Close(std::int32_t handle) {
    auto it = m_open.find(handle);
    if (it == m_open.end()) return cx::kNotOpen;
    std::shared_ptr<OpenArchive> archive = std::move(it->second);
    m_open.erase(it);
    if (!archive->writing) return cx::kOk;  // gone once no created archive reads from it
    zip_t* zip = std::exchange(archive->zip, nullptr);
    if (archive->failed) {
        zip_discard(zip);
        return cx::kFailed;
    }
    if (zip_get_num_entries(zip, 0) == 0) {
        zip_discard(zip);
        return WriteEmptyArchive(archive->path) ? cx::kOk : cx::kIoError;
    }
    if (zip_close(zip) != 0) {
        short r = LastError(zip);
        zip_discard(zip);
        return r < 0 ? r : cx::kFailed;
    }
    return cx::kOk;
}

std::int8_t HandleTable::Read(cxHeader_tag* record, bool first) {
    if (!record) return cx::kFailed;
    auto archive = Find(static_cast<std::int32_t>(cx::GetField32(record, cx::kSourceHandle)), false);
    if (!archive) return cx::kNotOpen;
    std::uint32_t position = first ? 0 : cx::GetField32(record, cx::kPosition);
    zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    EntryInfo info;
    if (zip_int64_t(position) >= count || !ReadEntryInfo(archive->zip, position, info)) return 1;
    cx::SetField32(record, cx::kPosition, position + 1);
    cx::SetField32(record, cx::kEntryIndex, position);
    record->bytes[cx::kEntryKind] = info.kind;
    cx::SetField32(record, cx::kEntrySize, static_cast<std::uint32_t>(std::min<std::uint64_t>(info.size, 0xFFFFFFFFu)));
    cx::SetEntryName(record, OsToNarrow(info.name).c_str());
    return 0;
}

std::int64_t HandleTable::EntrySize(const cxHeader_tag* record) const {
    if (!record) return cx::kFailed;
    auto archive = Find(static_cast<std::int32_t>(cx::GetField32(record, cx::kSourceHandle)), false);
    if (!archive) return cx::kNotOpen;
    zip_uint64_t index = cx::GetField32(record, cx::kEntryIndex);
    EntryInfo info;
    if (zip_int64_t(index) >= zip_get_num_entries(archive->zip, 0) || !ReadEntryInfo(archive->zip, index, info))
        return cx::kFailed;
    return static_cast<std::int64_t>(std::min<std::uint64_t>(info.size, INT64_MAX));
}

short HandleTable::Copy(std::int32_t source, std::int32_t destination, const cxHeader_tag* record,
                        const std::string& password) {
    auto from = Find(source, false);
    auto to = Find(destination, true);
    if (!from || !to || !record) return cx::kNotOpen;
    zip_uint64_t index = cx::GetField32(record, cx::kEntryIndex);
    EntryInfo info;
    if (zip_int64_t(index) >= zip_get_num_entries(from->zip, 0) || !ReadEntryInfo(from->zip, index, info)) {
        to->failed = true;
        return cx::kFailed;
    }
    short result = cx::kOk;
    if (info.kind == cx::kFolderEntry && info.size == 0 && info.name.back() == '/') {
        if (zip_dir_add(to->zip, info.name.c_str(), ZIP_FL_ENC_UTF_8) < 0 &&
            zip_error_code_zip(zip_get_error(to->zip)) != ZIP_ER_EXISTS)
            result = LastError(to->zip);
    } else if (zip_source_t* s = EntrySource(to->zip, from, index)) {
        zip_int64_t added = zip_file_add(to->zip, info.name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (added < 0) {
            zip_source_free(s);
            result = LastError(to->zip);
        } else if (!password.empty() &&
                   zip_file_set_encryption(to->zip, zip_uint64_t(added), ZIP_EM_AES_256, nullptr) != 0) {
            result = LastError(to->zip);
        }
    } else {
        result = LastError(to->zip);
    }
    if (result < 0) {
        to->failed = true;
        return result;
    }
    if (std::find(to->sources.begin(), to->sources.end(), from) == to->sources.end()) to->sources.push_back(from);
    return cx::kOk;
}

short HandleTable::WriteHeader(const cxHeader_tag* record) {
    if (!record) return cx::kFailed;
    auto archive = Find(static_cast<std::int32_t>(cx::GetField32(record, cx::kDestHandle)), true);
    if (!archive) return cx::kNotOpen;
    // The archive's own header is the central directory, written when the handle closes.
    return cx::GetEntryName(record)[0] == 0 ? cx::kOk : cx::kFailed;
}

void HandleTable::Clear() { m_open.clear(); }

} // namespace cxm
