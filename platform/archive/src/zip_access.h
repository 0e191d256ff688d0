#pragma once
// What the library's parts share of libzip: opening archives, entry facts, results.
#include <cstdint>
#include <string>
#include <zip.h>

#include "cx/cx_api.h"

namespace cxm {

// One entry as the library sees it.
struct EntryInfo {
    std::string name;          // UTF-8, as stored (a folder's ends in "/")
    std::uint64_t size = 0;    // uncompressed
    cx::EntryKind kind = cx::kFileEntry;
};

// The library's result for a libzip error code.
short ResultOfZipError(int zipError);
short ResultOfZipError(zip_error_t* error);
// The archive's last error as a negative result (kFailed when libzip recorded none).
short LastError(zip_t* archive);

// Opens an archive to read, with the password when one is set; null with `result` negative.
zip_t* OpenToRead(const std::string& path, const std::string& password, short& result);
// An archive read from memory (the fuzz targets); null with `result` negative.
zip_t* OpenToRead(const void* data, std::size_t size, short& result);

// Facts of the entry at `index`; false when the archive cannot tell them.
bool ReadEntryInfo(zip_t* archive, std::uint64_t index, EntryInfo& info);

// libzip writes no archive without entries; this writes the empty archive itself.
bool WriteEmptyArchive(const std::string& path);

} // namespace cxm
