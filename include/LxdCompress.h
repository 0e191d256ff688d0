#pragma once
// Front of the archive library, a module loaded at run time by name: packs a folder tree into an
// archive and unpacks it, extracts one table, totals an archive's contents, copies an archive,
// compresses and expands buffers and memo values. Buffers handed out are allocated with new[]
// and belong to the caller (delete[]).
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "lxw/windows.h"

class LXD_API LxdCompress {
public:
    // Loads a copy of the archive library: "VoDizav.dll", or "VoDizav2.dll" while another live
    // compressor holds the first. A third live compressor, or one whose copy cannot be loaded,
    // holds none and every operation of it fails.
    LxdCompress();
    // Ends and unloads the copy and frees its slot for the next compressor.
    virtual ~LxdCompress();
    LxdCompress(const LxdCompress&) = delete;
    LxdCompress& operator=(const LxdCompress&) = delete;

    // The copy held: 0 for the first, 1 for the second, -1 for none.
    std::int32_t GetSlot() const;

    // Packs the whole tree of `folder` into a new archive at `archive`; an existing file there is
    // deleted first. False when the folder is missing, the old archive cannot be deleted, or the
    // packing fails or is cancelled through the progress receiver.
    bool CompressDir(std::wstring folder, std::wstring& archive);
    // Extracts the files of one table (`table` with any extension, at the archive's top) into
    // `folder`. False when the archive cannot be read, no entry matches, or extraction fails.
    bool DecompressTable(const std::wstring& archive, const std::wstring& table, const std::wstring& folder);
    // Extracts every entry into `folder` (created when missing). False when the archive cannot be
    // read, an entry would leave the folder or meet a link on its way, entries share bytes of the
    // archive, or they declare more than the free space less LXD_ARCHIVE_FREE_MARGIN_MB (then
    // nothing is written), or when extraction fails; a failed extraction, like DecompressTable's,
    // leaves the folder as it was.
    bool DecompressAll(const std::wstring& archive, const std::wstring& folder);
    // The total of the entries' uncompressed sizes, held at 0xFFFFFFFF when it does not fit 32
    // bits; false when the archive cannot be read.
    bool GetTotalSize(std::wstring archive, std::uint32_t& total);
    // The same total in 64 bits, for callers that can hold it.
    bool GetTotalSize64(std::wstring archive, std::uint64_t& total);
    // The password of the archives written (AES-256) and read from now on, kept only in memory
    // for this compressor's life; empty for none.
    bool SetPassword(std::wstring password);
    // Copies every entry of the archive `from` into a new archive `to`.
    bool CopyFileA(std::wstring from, std::wstring to);

    // Compresses into a new `out` of `inLength` bytes; `outLength` 0 when the compressed form
    // would not be shorter. Null input or length 0: `outLength` 0 and `out` unchanged.
    bool CompressBuf2Buf(char*& out, std::int32_t& outLength, const char* in, std::int32_t inLength) const;
    // Expands `inLength` bytes into a new `out` of exactly `outLength` bytes; false (and `out`
    // null) when the data do not expand to that length.
    bool ExpandBuf2Buf(char*& out, std::int32_t outLength, const char* in, std::int32_t inLength) const;
    // Builds the memo value of the input: 4-byte big-endian length then the compressed data, or
    // length 0 then the data as they are when compression gives nothing.
    bool CompressToMemory(char*& out, std::uint32_t& outLength, const char* in, std::uint32_t inLength) const;
    // Reads a memo value whose data after the 4-byte header are `dataLength` bytes (the memo's
    // length minus 4). `dataLength` 0 gives null and 0. False, with `out` null, for a value that
    // is too long or does not decode.
    bool DecompressFromMemory(char*& out, std::uint32_t& outLength, const char* in, std::uint32_t dataLength) const;

private:
    struct EntryPoints;

    std::int32_t m_slot = -1;
    HMODULE m_module = nullptr;
    std::unique_ptr<EntryPoints> m_cx; // the entry points, looked up by name; null without a copy
};

// The buffer and memo operations without shared state and without loading a library (each
// thread keeps a buffer compressor of its own); any number of threads may use them at once, and
// the values are the same as LxdCompress's. Same results as LxdCompress's, except that
// DecompressFromMemory reads the header also when `dataLength` is 0 (a stored empty value then
// gives a new empty buffer and length 0).
class LXD_API LxdCompressThreadSafe {
public:
    LxdCompressThreadSafe() = default;
    LxdCompressThreadSafe(const LxdCompressThreadSafe&) = default;
    LxdCompressThreadSafe& operator=(const LxdCompressThreadSafe&) = default;
    virtual ~LxdCompressThreadSafe() = default;

    bool CompressBuf2Buf(char*& out, std::int32_t& outLength, const char* in, std::int32_t inLength) const;
    bool ExpandBuf2Buf(char*& out, std::int32_t outLength, const char* in, std::int32_t inLength) const;
    bool CompressToMemory(char*& out, std::uint32_t& outLength, const char* in, std::uint32_t inLength) const;
    bool DecompressFromMemory(char*& out, std::uint32_t& outLength, const char* in, std::uint32_t dataLength) const;
};
