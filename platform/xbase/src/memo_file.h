#pragma once
// The memo (.fpt) file: 512-byte header, then blocks; a memo is a big-endian type and length
// followed by its bytes, over as many consecutive blocks as it needs. Records hold the first
// block's number (10 digits, blank for an empty memo).
#include <cstdint>
#include <string>

#include "data4_internal.h"

namespace xbase_internal {

// Block size of new memo files for the context's option (1..32 count 512-byte units).
std::uint32_t MemoBlockSize(unsigned memSizeMemo);
// First block after the header.
std::uint32_t FirstMemoBlock(std::uint32_t blockSize);
// Writes a new, empty memo file's header at `fd`. 0 or an error code.
int MemoInitFile(int fd, std::uint32_t blockSize);
// Opens and checks a handle's memo file. 0, XB_NO_OPEN, or XB_ERR_MEMO.
int MemoOpen(DATA4* d, const std::string& path);
void MemoClose(DATA4* d);

// Block number in a field's record bytes: true with 0 for a blank (empty) reference, false for
// a reference that is no number.
bool ParseMemoRef(const FIELD4* f, const char* bytes, std::uint32_t& block);
void FormatMemoRef(const FIELD4* f, char* bytes, std::uint32_t block);

// Reads the memo at `block` of the handle's memo file into `out`. 0 or XB_ERR_MEMO.
int MemoReadBlock(DATA4* d, std::uint32_t block, std::string& out);
// Loads the field's memo from the reference in the record buffer (once per record).
int MemoLoad(FIELD4* f);
// Writes the field's changed memo and puts its reference into the record buffer. `reuse` lets
// it overwrite the old blocks when the new content fits; `allocLocked` says the caller holds
// the allocation lock. 0 or an error code.
int MemoStore(FIELD4* f, bool reuse, bool allocLocked);

} // namespace xbase_internal
