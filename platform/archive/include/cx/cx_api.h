#pragma once
// The archive library's entry points, result codes and header record, shared by the library and
// its callers. Narrow texts are zero-terminated code page 1252; the library turns paths into the
// operating system's form itself.
#include <cstdint>
#include <cstring>

// The header record: the caller allocates kSize zeroed bytes; the offsets below are the fields.
struct cxHeader_tag {
    unsigned char bytes[350];
};

namespace cx {

// Field offsets of the header record.
enum HeaderField : std::size_t {
    kPosition = 0,      // 32-bit: the next entry cxNext / cxReadHeader read (library's own)
    kSourceHandle = 4,  // 32-bit: archive read from
    kDestHandle = 8,    // 32-bit: archive written to by cxWriteHeader
    kEntryIndex = 12,   // 32-bit: the archive's index of the entry in the record (library's own)
    kEntryKind = 16,    // 8-bit: EntryKind of the entry in the record (library's own)
    kEntrySize = 42,    // 32-bit: uncompressed size of the entry, saturated at 0xFFFFFFFF
    kEntryName = 81,    // zero-terminated name of the entry, "/"-separated
};
constexpr std::size_t kHeaderSize = sizeof(cxHeader_tag::bytes);
constexpr std::size_t kEntryNameCapacity = kHeaderSize - kEntryName; // zero included

enum EntryKind : std::uint8_t { kFileEntry = 0, kFolderEntry = 1, kLinkEntry = 2 };

inline std::uint32_t GetField32(const cxHeader_tag* h, std::size_t offset) {
    const unsigned char* p = h->bytes + offset;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
inline void SetField32(cxHeader_tag* h, std::size_t offset, std::uint32_t value) {
    unsigned char* p = h->bytes + offset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(value >> (8 * i));
}
inline const char* GetEntryName(const cxHeader_tag* h) {
    return reinterpret_cast<const char*>(h->bytes + kEntryName);
}
// Writes the name cut to the record's room, always zero-terminated.
inline void SetEntryName(cxHeader_tag* h, const char* name) {
    std::size_t n = name ? std::strlen(name) : 0;
    if (n >= kEntryNameCapacity) n = kEntryNameCapacity - 1;
    if (n) std::memcpy(h->bytes + kEntryName, name, n);
    h->bytes[kEntryName + n] = 0;
}

// Results. Negative results are failures; 0 is done; kNothingMatched is a done run whose
// extraction requests matched no entry.
constexpr short kOk = 0;
constexpr short kNothingMatched = 1;
constexpr short kFailed = -1;
constexpr short kNoSuchFile = -4;
constexpr short kNotAnArchive = -5;
constexpr short kNotOpen = -6; // no archive open, or an unknown handle
constexpr short kIoError = -7;
constexpr short kPasswordError = -8; // an encrypted entry without the right password
constexpr short kUnsafeEntry = -9; // an entry whose path would leave the destination folder
constexpr short kCancelled = -10; // the progress function asked to stop
constexpr short kCorrupt = -11; // the archive or a buffer does not decode
constexpr short kNoMemory = -12;
constexpr short kNoRoom = -13; // the entries would not fit the destination's free space less the margin
constexpr short kDoesNotFit = -16; // cxBuf2BufCompress: the compressed form is not shorter than the room

// Modes of cxOpenArchive and cxOpenFile.
enum Mode : int { kModeProcess = 1, kModeRead = 1, kModeCreate = 3 };

// cxRegisterFunction id of the progress function.
constexpr int kProgressFunctionId = 100;

// Events of the progress function: its `value` is the run's total bytes at kProgressBegin, the
// bytes done so far at kProgressAdvance; the record holds the total at kEntrySize and names the
// entry at work when one is known.
// A zero answer to kProgressBegin or kProgressAdvance cancels the run.
enum ProgressEvent : int { kProgressBegin = 1, kProgressAdvance = 2, kProgressEnd = 3 };

} // namespace cx

#include "cx_export.h"

extern "C" {
// The progress function registered under kProgressFunctionId.
using cxProgressFunction = int (*)(cxHeader_tag* header, int event, std::uint32_t value);

// Start and end of the library's use: the end forgets the password, open archives and handles.
CX_ENTRY void cxInit();
CX_ENTRY void cxCleanup();
// Registers (or with null removes) the function of an id; only kProgressFunctionId is known.
CX_ENTRY short cxRegisterFunction(int id, cxProgressFunction function);
// kOk for a readable archive, kNoSuchFile when no file of that path exists, else negative.
CX_ENTRY short cxIsArchive(const char* path);

// A run: open an archive (kModeProcess; created by the run when the file does not exist), ask
// for adds and extractions, run them, close. A file pattern is a path whose last part is a
// wildcard over the entries' "/"-separated paths ("*.*" is every entry, "name.*" also "name").
CX_ENTRY short cxOpenArchive(const char* path, int mode);
// Asks to pack the files below the file pattern's folder that its wildcard matches.
CX_ENTRY short cxAdd(const char* fileSpec);
// Asks to unpack the entries the file pattern's wildcard matches into `destination`.
CX_ENTRY short cxExtract(const char* fileSpec, const char* destination);
// Runs what was asked: kOk, kNothingMatched, or a negative result.
CX_ENTRY short cxProcessArchive();
CX_ENTRY short cxCloseArchive();

// Entry-wise access: a handle of an archive to read (kModeRead) or a new one (kModeCreate).
CX_ENTRY std::int32_t cxOpenFile(const char* path, int mode);
// Read the first / next entry of the record's source handle into the record: 0 while one was
// read, 1 past the last, negative for an unknown handle.
CX_ENTRY std::int8_t cxFirst(cxHeader_tag* header);
CX_ENTRY std::int8_t cxNext(cxHeader_tag* header);
// The uncompressed size of the entry last read into the record, not cut to 32 bits as the
// record's field is; negative for an unknown handle or entry.
CX_ENTRY std::int64_t cxEntrySize64(const cxHeader_tag* header);
// Reads the next entry into the record: not negative while one was read.
CX_ENTRY short cxReadHeader(cxHeader_tag* header);
// Copies the record's entry from one handle into a handle opened with kModeCreate.
CX_ENTRY short cxCopyFile(std::int32_t source, std::int32_t destination, cxHeader_tag* header);
// With an empty name: the destination's own header, which closing writes; nothing to do.
CX_ENTRY short cxWriteHeader(cxHeader_tag* header);
// Closes a handle; a created archive is written now (negative when it cannot be), and one
// whose copy failed is dropped.
CX_ENTRY short cxCloseFile(std::int32_t handle);

// Buffer compression (zstd frames).
CX_ENTRY short cxBuf2BufInit();
// The compressed length, at most `length` bytes written; kDoesNotFit when it would not be
// shorter than that.
CX_ENTRY std::int32_t cxBuf2BufCompress(const char* source, char* destination, std::int32_t length);
// The expanded length, which must be exactly `expandedLength`; negative otherwise.
CX_ENTRY std::int32_t cxBuf2BufExpand(const char* source, char* destination, std::int32_t expandedLength,
                             std::int32_t compressedLength);
CX_ENTRY void cxBuf2BufClose();

// The password of archives written (AES-256) and read from now on; empty or null for none.
CX_ENTRY short cxSetPassword(const char* password);
}
