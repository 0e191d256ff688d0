// Memo values as the table layer reads them: any bytes, with the length the layer derives from
// the memo (its length minus the 4-byte header, wrapping for memos shorter than that), must be
// refused or decoded without reading or writing outside the buffers; whatever decodes encodes
// and decodes again to the same value, and every input survives a round trip.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cx/buf2buf.h"
#include "cx/memo_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > cx::kMaxMemoLength) return 0;
    CXBuf2Buf codec;
    auto expand = [&](const char* s, char* d, std::int32_t e, std::int32_t c) { return codec.cxBuf2BufExpand(s, d, e, c); };
    auto compress = [&](const char* s, char* d, std::int32_t n) { return codec.cxBuf2BufCompress(s, d, n); };

    // An exact copy, so that reading past the input is caught.
    std::vector<char> memo(data, data + size);
    const char* in = memo.empty() ? nullptr : memo.data();
    const auto dataLength = static_cast<std::uint32_t>(size) - cx::kMemoHeaderSize;
    for (bool emptyGivesBuffer : {false, true}) {
        char* out = nullptr;
        std::uint32_t n = 0;
        if (cx::DecodeMemoValue(out, n, in, dataLength, emptyGivesBuffer, expand)) {
            if (n > cx::kMaxMemoLength) std::abort();
            char* again = nullptr;
            std::uint32_t againLength = 0;
            char* back = nullptr;
            std::uint32_t backLength = 0;
            if (!cx::EncodeMemoValue(again, againLength, out, n, compress) ||
                !cx::DecodeMemoValue(back, backLength, again, againLength - cx::kMemoHeaderSize, true, expand) ||
                backLength != n || (n && std::memcmp(back, out, n) != 0))
                std::abort();
            delete[] again;
            delete[] back;
        } else if (out || n) {
            std::abort();
        }
        delete[] out;
    }

    // The input as a value to store.
    char* encoded = nullptr;
    std::uint32_t encodedLength = 0;
    char* decoded = nullptr;
    std::uint32_t decodedLength = 0;
    if (!cx::EncodeMemoValue(encoded, encodedLength, in, static_cast<std::uint32_t>(size), compress) ||
        encodedLength > size + cx::kMemoHeaderSize ||
        !cx::DecodeMemoValue(decoded, decodedLength, encoded, encodedLength - cx::kMemoHeaderSize, true, expand) ||
        decodedLength != size || (size && std::memcmp(decoded, data, size) != 0))
        std::abort();
    delete[] encoded;
    delete[] decoded;
    return 0;
}
