#include "zip_access.h"

#include <cstdio>
#include <sys/stat.h>

namespace cxm {

short ResultOfZipError(int zipError) {
    switch (zipError) {
    case ZIP_ER_OK: return cx::kOk;
    case ZIP_ER_NOENT: return cx::kNoSuchFile;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_ZLIB: return cx::kCorrupt;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return cx::kPasswordError;
    case ZIP_ER_MEMORY: return cx::kNoMemory;
    case ZIP_ER_CANCELLED: return cx::kCancelled;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_SEEK:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE: return cx::kIoError;
    default: return cx::kFailed;
    }
}

short ResultOfZipError(zip_error_t* error) { return ResultOfZipError(zip_error_code_zip(error)); }

short LastError(zip_t* archive) {
    short r = ResultOfZipError(zip_get_error(archive));
    return r < 0 ? r : cx::kFailed;
}

zip_t* OpenToRead(const std::string& path, const std::string& password, short& result) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        result = ResultOfZipError(error);
        if (result == cx::kOk) result = cx::kFailed;
        return nullptr;
    }
    if (!password.empty()) zip_set_default_password(archive, password.c_str());
    result = cx::kOk;
    return archive;
}

zip_t* OpenToRead(const void* data, std::size_t size, short& result) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source) zip_source_free(source);
        result = ResultOfZipError(&error);
        if (result == cx::kOk) result = cx::kFailed;
    } else {
        result = cx::kOk;
    }
    zip_error_fini(&error);
    return archive;
}

bool ReadEntryInfo(zip_t* archive, std::uint64_t index, EntryInfo& info) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0) return false;
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    if (!name) return false;
    info.name = name;
    info.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    info.kind = !info.name.empty() && info.name.back() == '/' ? cx::kFolderEntry : cx::kFileEntry;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        mode_t mode = attributes >> 16;
        if (S_ISLNK(mode)) info.kind = cx::kLinkEntry;
        else if (S_ISDIR(mode)) info.kind = cx::kFolderEntry;
    }
    return true;
}

bool WriteEmptyArchive(const std::string& path) {
    // The end-of-central-directory record alone: signature and eighteen zero bytes.
    static const unsigned char kEmpty[22] = {'P', 'K', 5, 6};
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(kEmpty, 1, sizeof kEmpty, f) == sizeof kEmpty;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

} // namespace cxm
