#pragma once
// Layout of the engine's data handles, shared by the data, memo and index layers.
//
// Each handle owns its own descriptors (so share modes and record locks are per handle, as the
// locks are per open file description) and its own record buffer. Nothing read from the files
// is kept between calls except through shared maps, which always show the file's current bytes:
// the record count is read from the mapped header on every use.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>
#include <xbase/engine.h>

#include "file_map.h"

namespace xbase_internal {

// The memo (.fpt) file of a handle.
struct MemoFile {
    int fd = -1;
    std::string path; // OS path
    std::uint32_t blockSize = 0;
    std::uint64_t size = 0; // file size as last seen; refreshed before reading past it
    HeaderMap header;       // the 512-byte header: next free block (BE32 at 0), block size
    MapWindow window;
    // A handle with the file to itself grows it ahead of its writes and writes new blocks
    // through a map; the close cuts the file back to its last block.
    GrowingTail tail;
};

// In-process state of one data file (by device and inode): every handle open on it.
struct DataShared {
    dev_t dev = 0;
    ino_t ino = 0;
    std::vector<DATA4*> handles;
};

constexpr std::size_t kMemoHeaderSize = 512;
constexpr std::uint32_t kMemoTypePicture = 0; // binary content (B, G)
constexpr std::uint32_t kMemoTypeText = 1;    // M

} // namespace xbase_internal

struct FIELD4 {
    DATA4* data = nullptr;
    char name[11] = {}; // upper case as stored
    char type = 'C';
    std::uint16_t len = 0;
    std::uint16_t dec = 0;
    std::uint32_t offset = 0; // in the record buffer; byte 0 is the deletion mark
    bool isMemo = false;      // M, B or G with a block reference (10 digits, or 4 bytes)
    bool binaryRef = false;   // 4-byte little-endian block number (tables of later versions)
    // The memo of the current record buffer: read on first use, replaced by assignment.
    std::string memo;
    bool memoLoaded = false;
    bool memoChanged = false;
};

struct DATA4 {
    CODE4* c4 = nullptr;
    std::string alias;    // narrow: file name without folder and extension
    std::string basePath; // OS path without extension (companion files: .fpt, .cdx)
    std::string dbfPath;  // OS path of the data file
    int fd = -1;
    bool readOnly = false;
    bool exclusive = false; // share mode held: no other open of the file exists
    unsigned char version = 0;
    std::uint32_t headerLen = 0;
    std::uint32_t recordLen = 0;      // with the deletion mark
    std::uint64_t fileSize = 0;       // as last seen; refreshed before reading past it
    xbase_internal::HeaderMap header; // first 32 bytes: date, record count, flags
    xbase_internal::MapWindow window;
    // Appends of a handle with the file to itself go through a map over the file's end; flushes
    // and the close cut the file back to its end mark.
    xbase_internal::GrowingTail tail;

    std::vector<FIELD4> fields;
    std::vector<FIELD4INFO> fieldInfo; // d4fieldInfo, ended by a zeroed entry

    // The record buffer: recordLen bytes, then the end-of-file mark (written with appends).
    std::vector<char> record;
    std::vector<char> oldImage; // a rewritten record as it was, for the index layer
    std::int32_t recNo = 0;     // current record; 0 on none
    bool bof = false;
    bool eof = false;
    bool changed = false;   // the buffer differs from the file
    bool appending = false; // between d4appendStart and d4append
    bool dirty = false;     // written since the last d4flush
    bool dateDirty = false; // records rewritten; the header date is due

    std::vector<std::int32_t> lockedRecords; // explicit record locks (d4lock)
    bool hasMemo = false;
    xbase_internal::MemoFile memo;
    xbase_internal::DataShared* shared = nullptr;

    // Index layer: every index open on the handle, and the tag giving the order (null: record
    // order). Appends, record writes and packs run an IndexUpdate while RecordHooksWanted says
    // so (packs always).
    std::vector<INDEX4*> indexes;
    TAG4* selectedTag = nullptr;
};

namespace xbase_internal {

// Records an error or condition in the context (printed when errOff is 0); gives the code.
int SetError(CODE4* c4, int code);
// The record count, read from the file's header now.
std::int32_t HeaderRecordCount(const DATA4* d);
// File offset of record n (from 1).
inline std::uint64_t RecordOffset(const DATA4* d, std::int32_t n) {
    return d->headerLen + std::uint64_t(n - 1) * d->recordLen;
}
// Reads record n's image (recordLen bytes) without moving the handle. 0 or an error code.
int ReadRecordImage(DATA4* d, std::int32_t n, char* out);
// Cuts the data file back to its end mark when appends grew it ahead. False on failure.
bool TrimDataFile(DATA4* d);
// Writes a changed record buffer (d4write of the current record); 0 when nothing is due.
int FlushRecord(DATA4* d);
// Loads record n into the buffer and stands on it (no pending change is written). 0 or a code.
int GoRecord(DATA4* d, std::int32_t n);
// Stands past the end / before the start with a blank buffer (recNo 0).
void SetEofPosition(DATA4* d);
void SetBofPosition(DATA4* d);
// Blanks the record buffer and forgets the memo contents.
void BlankBuffer(DATA4* d);
// Sets or clears the header's structural-index flag.
int SetProductionIndexFlag(DATA4* d, bool on);
// The OS path of a companion file (ext such as ".cdx"): an existing file in any letter case,
// else the path as the engine would create it.
std::string CompanionPath(const DATA4* d, const char* ext);

} // namespace xbase_internal
