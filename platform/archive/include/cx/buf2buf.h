#pragma once
// Buffer compressor over zstd frames: the one buffer format of the archive library's entry
// points and of memo values. Header-only so that the library and the system's thread-safe
// front share the exact same code.
#include <cstdint>
// For ZSTD_c_literalCompressionMode; an unknown parameter is refused by the library and the
// frames stay standard either way.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>
#include <zstd_errors.h>

#include "cx_api.h"

// One buffer compressor; its contexts are reused from call to call. One thread at a time.
class CXBuf2Buf {
public:
    CXBuf2Buf() = default;
    ~CXBuf2Buf() {
        ZSTD_freeCCtx(m_compress);
        ZSTD_freeDCtx(m_expand);
    }
    CXBuf2Buf(const CXBuf2Buf&) = delete;
    CXBuf2Buf& operator=(const CXBuf2Buf&) = delete;

    // Makes the contexts when they do not exist yet; negative when they cannot be made.
    short cxBuf2BufInit() {
        if (!m_compress && (m_compress = ZSTD_createCCtx()) != nullptr) {
            ZSTD_CCtx_setParameter(m_compress, ZSTD_c_compressionLevel, kLevel);
            // Memo values are read far more often than written: literals left without Huffman
            // coding and matches of at least 7 bytes expand several times faster, for a somewhat
            // larger value.
            ZSTD_CCtx_setParameter(m_compress, ZSTD_c_literalCompressionMode, ZSTD_ps_disable);
            ZSTD_CCtx_setParameter(m_compress, ZSTD_c_minMatch, 7);
        }
        if (!m_expand) m_expand = ZSTD_createDCtx();
        return m_compress && m_expand ? cx::kOk : cx::kNoMemory;
    }

    // Compresses `length` bytes into at most `length` bytes of `destination`: the compressed
    // length, cx::kDoesNotFit when that is not shorter than the input, another negative result
    // on failure.
    std::int32_t cxBuf2BufCompress(const char* source, char* destination, std::int32_t length) {
        if (!source || !destination || length <= 0) return cx::kFailed;
        if (cxBuf2BufInit() < 0) return cx::kNoMemory;
        std::size_t n = ZSTD_compress2(m_compress, destination, std::size_t(length), source, std::size_t(length));
        if (ZSTD_isError(n))
            return ZSTD_getErrorCode(n) == ZSTD_error_dstSize_tooSmall ? cx::kDoesNotFit : cx::kFailed;
        if (n >= std::size_t(length)) return cx::kDoesNotFit;
        return static_cast<std::int32_t>(n);
    }

    // Expands exactly `compressedLength` bytes into `expandedLength` bytes: that length, or a
    // negative result when the data are not one whole value of exactly that length.
    std::int32_t cxBuf2BufExpand(const char* source, char* destination, std::int32_t expandedLength,
                                 std::int32_t compressedLength) {
        if (!source || !destination || expandedLength <= 0 || compressedLength <= 0) return cx::kFailed;
        if (cxBuf2BufInit() < 0) return cx::kNoMemory;
        // The frame's own size, when it states one, must agree before anything is written.
        unsigned long long stated = ZSTD_getFrameContentSize(source, std::size_t(compressedLength));
        if (stated == ZSTD_CONTENTSIZE_ERROR) return cx::kCorrupt;
        if (stated != ZSTD_CONTENTSIZE_UNKNOWN && stated != static_cast<unsigned long long>(expandedLength))
            return cx::kCorrupt;
        std::size_t n = ZSTD_decompressDCtx(m_expand, destination, std::size_t(expandedLength), source,
                                            std::size_t(compressedLength));
        if (ZSTD_isError(n) || n != std::size_t(expandedLength)) return cx::kCorrupt;
        return expandedLength;
    }

    // Ends a buffer session; the contexts are kept for the next one.
    void cxBuf2BufClose() {}

private:
    static constexpr int kLevel = 1;
    ZSTD_CCtx* m_compress = nullptr;
    ZSTD_DCtx* m_expand = nullptr;
};
