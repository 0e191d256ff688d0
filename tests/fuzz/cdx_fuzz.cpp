// Opens arbitrary bytes as the production index of a small table and uses every tag: walks both
// ways, seeks, positions, an append and a rewrite that update the trees, and the structural
// check. Nothing may crash, hang, or read or write outside its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <xbase/engine.h>
#include <xbase/index.h>

#include "platform/xbase/src/cdx_check.h"
#include "platform/xbase/src/cdx_file.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/cdx_fuzz.XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}

std::string Slurp(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

void Put(const std::string& path, const void* data, std::size_t n) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (n) std::fwrite(data, 1, n, f);
    std::fclose(f);
}

CODE4& Context() {
    static CODE4 c4 = [] {
        CODE4 c{};
        code4init(&c);
        c.errOff = 1;
        c.errOpen = 0;
        c.safety = 0;
        c.singleOpen = 0;
        return c;
    }();
    return c4;
}

// The table the inputs are the index of: made once with the tags the system uses, its data
// file kept so that every input starts from the same records.
const std::string& DataFile() {
    static const std::string bytes = [] {
        char id[] = "ID", name[] = "NAME", parent[] = "PARENTID", child[] = "CHILDNUM";
        FIELD4INFO fields[] = {{id, 'C', 4, 0, 0}, {name, 'C', 20, 0, 0}, {parent, 'C', 4, 0, 0}, {child, 'C', 4, 0, 0}, {}};
        char t1[] = "ID", t2[] = "NAME", t3[] = "TREE";
        TAG4INFO tags[] = {{t1, "ID", nullptr, XB_UNIQUE, 0, 0},
                           {t2, "UPPER(NAME)", ".NOT. DELETED()", 0, 0, 0},
                           {t3, "PARENTID + CHILDNUM", nullptr, 0, XB_DESCENDING, 0},
                           {}};
        DATA4* d = d4create(&Context(), (Folder() + "/t").c_str(), fields, tags);
        if (!d) std::abort();
        for (std::uint32_t i = 1; i <= 40; ++i) {
            d4appendStart(d, 0);
            d4blank(d);
            const char idBytes[4] = {0, 0, char(i >> 8), char(i)};
            f4assignN(d4field(d, "ID"), idBytes, 4);
            f4assign(d4field(d, "NAME"), ("name" + std::to_string(i * 7 % 13)).c_str());
            f4assignN(d4field(d, "PARENTID"), idBytes, 4);
            d4append(d);
        }
        d4close(d);
        return Slurp(Folder() + "/t.dbf");
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dbf = DataFile();
    const std::string base = Folder() + "/t";
    Put(base + ".dbf", dbf.data(), dbf.size());
    Put(base + ".cdx", data, size);

    {
        std::string error;
        if (auto file = xbase_internal::cdx::File::Open(base + ".cdx", true, error))
            xbase_internal::cdx::CheckIndex(*file);
    }
    CODE4& c4 = Context();
    c4.autoOpen = 1;
    DATA4* d = d4open(&c4, base.c_str());
    if (!d) return 0;
    // Every entry takes at least one byte of the file: a walk with more steps is a loop.
    const std::size_t limit = size + 1;
    for (TAG4* tag = d4tagNext(d, nullptr); tag; tag = d4tagNext(d, tag)) {
        d4tagSelect(d, tag);
        std::size_t steps = 0;
        for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1))
            if (++steps > limit) std::abort();
        steps = 0;
        for (int rc = d4bottom(d); rc == 0; rc = d4skip(d, -1))
            if (++steps > limit) std::abort();
        steps = 0;
        const char key[4] = {0, 0, 0, 7};
        for (int rc = d4seekN(d, key, 4); rc == 0; rc = d4seekNextN(d, key, 4))
            if (++steps > limit) std::abort();
        d4seek(d, "NAME1");
        d4positionSet(d, 0.5);
        d4position(d);
        d4tagEntryCount(d);
    }
    d4tagSelect(d, nullptr);
    d4appendStart(d, 0);
    d4blank(d);
    d4append(d);
    if (d4go(d, 3) == 0) {
        f4assign(d4field(d, "NAME"), "changed");
        d4write(d, 3);
    }
    d4close(d);
    return 0;
}
