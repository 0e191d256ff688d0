// Opens arbitrary bytes as a table (data file, then memo file) and reads every record and memo;
// some inputs also write, append and pack. Input: 4-byte little-endian length of the data file,
// the data file, then the memo file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <xbase/engine.h>

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/dbf_fuzz.XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}

void Put(const std::string& path, const std::uint8_t* data, std::size_t n) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (n) std::fwrite(data, 1, n, f);
    std::fclose(f);
}

// Touches every byte the engine hands out, so that a read past a buffer shows.
unsigned Sum(const char* p, unsigned n) {
    unsigned s = 0;
    for (unsigned i = 0; i < n; ++i)
        s += static_cast<unsigned char>(p[i]);
    return s;
}

unsigned ReadRecord(DATA4* d) {
    unsigned s = static_cast<unsigned>(d4deleted(d));
    for (int j = 1; j <= d4numFields(d); ++j) {
        FIELD4* f = d4fieldJ(d, j);
        s += Sum(f4ptr(f), f4len(f));
        s += Sum(f4memoPtr(f), f4memoLen(f));
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::size_t dbfLen = data[0] | data[1] << 8 | data[2] << 16 | std::size_t(data[3]) << 24;
    data += 4;
    size -= 4;
    if (dbfLen > size) dbfLen = size;
    const std::string base = Folder() + "/t";
    Put(base + ".dbf", data, dbfLen);
    if (size > dbfLen)
        Put(base + ".fpt", data + dbfLen, size - dbfLen);
    else
        ::unlink((base + ".fpt").c_str());

    CODE4 c4;
    code4init(&c4);
    c4.errOff = 1;
    c4.errOpen = 0;
    c4.safety = 0;
    c4.singleOpen = 0;
    c4.lockWaitMs = 0;
    volatile unsigned sink = 0;
    if (DATA4* d = d4open(&c4, base.c_str())) {
        std::int32_t count = d4recCount(d);
        for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1))
            sink = sink + ReadRecord(d);
        for (int i = 0, rc = d4bottom(d); rc == 0 && i < 3; rc = d4skip(d, -1), ++i)
            sink = sink + ReadRecord(d);
        d4go(d, count + 1);
        d4go(d, -1);
        // The last byte decides whether this input also changes the table.
        if (size > 0 && (data[size - 1] & 1) && count > 0 && d4go(d, 1) == 0) {
            for (int j = 1; j <= d4numFields(d); ++j)
                f4memoAssignN(d4fieldJ(d, j), "fuzz", 4);
            d4delete(d);
            d4write(d, 1);
            d4appendStart(d, 1);
            d4append(d);
            d4pack(d);
            for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1))
                sink = sink + ReadRecord(d);
        }
        d4close(d);
    }
    code4initUndo(&c4);
    (void)sink;
    return 0;
}
