#include "LxdCompress.h"

#include <new>

#include "cx/buf2buf.h"
#include "cx/memo_value.h"

namespace {

/* Each thread has a buffer compressor of its own, so that calls on different threads share
 * nothing; making its contexts anew for every memo would cost more than expanding the memo.
 * The thread keeps only a pointer to it (nothing to destroy), and a guard deletes the compressor
 * when the thread's objects are destroyed: a table written after that, as a library or book
 * ended by a static object's destructor at exit writes its records, gets a compressor anew
 * instead of one already destroyed. */
thread_local CXBuf2Buf* t_codec = nullptr;

struct CodecGuard {
    ~CodecGuard() {
        delete t_codec;
        t_codec = nullptr;
    }
};

CXBuf2Buf& Codec() {
    thread_local CodecGuard guard;
    if (!t_codec) t_codec = new CXBuf2Buf;
    return *t_codec;
}

} // namespace

bool LxdCompressThreadSafe::CompressBuf2Buf(char*& out, std::int32_t& outLength, const char* in,
                                            std::int32_t inLength) const {
    outLength = 0;
    if (!in || inLength <= 0) return true;
    CXBuf2Buf& codec = Codec();
    if (codec.cxBuf2BufInit() < 0) return false;
    char* buffer = new (std::nothrow) char[std::size_t(inLength)];
    if (!buffer) return false;
    std::int32_t c = codec.cxBuf2BufCompress(in, buffer, inLength);
    out = buffer;
    outLength = c > 0 && c < inLength ? c : 0;
    return true;
}

bool LxdCompressThreadSafe::ExpandBuf2Buf(char*& out, std::int32_t outLength, const char* in,
                                          std::int32_t inLength) const {
    CXBuf2Buf& codec = Codec();
    return cx::ExpandValue(out, outLength, in, inLength,
                           [&](const char* s, char* d, std::int32_t e, std::int32_t c) { return codec.cxBuf2BufExpand(s, d, e, c); });
}

bool LxdCompressThreadSafe::CompressToMemory(char*& out, std::uint32_t& outLength, const char* in,
                                             std::uint32_t inLength) const {
    CXBuf2Buf& codec = Codec();
    return cx::EncodeMemoValue(out, outLength, in, inLength,
                               [&](const char* s, char* d, std::int32_t n) { return codec.cxBuf2BufCompress(s, d, n); });
}

bool LxdCompressThreadSafe::DecompressFromMemory(char*& out, std::uint32_t& outLength, const char* in,
                                                 std::uint32_t dataLength) const {
    CXBuf2Buf& codec = Codec();
    return cx::DecodeMemoValue(out, outLength, in, dataLength, true,
                               [&](const char* s, char* d, std::int32_t e, std::int32_t c) { return codec.cxBuf2BufExpand(s, d, e, c); });
}
