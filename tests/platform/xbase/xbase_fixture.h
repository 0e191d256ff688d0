#pragma once
// Helpers of the engine's tests: a context with the options the table layer runs with, and
// small tables made from a field list.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>
#include <xbase/engine.h>

#include "tests/support/test_support.h"

namespace xbtest {

struct Field {
    const char* name;
    char type;
    unsigned short len;
};

// A context set up as the table layer sets it.
class Engine {
public:
    Engine() {
        code4init(&c4);
        c4.accessMode = XB_DENY_NONE;
        c4.codePage = 3;
        c4.errOff = 1;
        c4.errOpen = 0;
        c4.memSizeMemo = 33;
        c4.optimize = 0;
        c4.optimizeWrite = 0;
        c4.safety = 0;
        c4.singleOpen = 0;
    }
    ~Engine() { code4initUndo(&c4); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    DATA4* Create(const std::string& path, std::initializer_list<Field> fields) {
        std::vector<std::string> names;
        for (const Field& f : fields)
            names.emplace_back(f.name);
        std::vector<FIELD4INFO> info;
        std::size_t i = 0;
        for (const Field& f : fields)
            info.push_back({names[i++].data(), static_cast<short>(f.type), f.len, 0, 0});
        info.push_back({});
        return d4create(&c4, path.c_str(), info.data(), nullptr);
    }
    DATA4* Open(const std::string& path) { return d4open(&c4, path.c_str()); }

    CODE4 c4{};
};

// The standard table of these tests: a 4-byte id, an 80-byte name, a memo and a 1-byte kind.
inline std::initializer_list<Field> BookFields() {
    static const std::initializer_list<Field> fields = {
        {"ID", 'C', 4}, {"NAME", 'C', 80}, {"NOTES", 'M', 10}, {"KIND", 'C', 1}};
    return fields;
}

inline std::string Value(DATA4* d, const char* name) {
    FIELD4* f = d4field(d, name);
    if (!f) return "<none>";
    return std::string(f4memoPtr(f), f4memoLen(f));
}

inline void Set(DATA4* d, const char* name, const std::string& value) {
    FIELD4* f = d4field(d, name);
    ASSERT_NE(f, nullptr) << name;
    ASSERT_EQ(f4memoAssignN(f, value.data(), static_cast<unsigned>(value.size())), 0) << name;
}

// Appends one record of the standard table.
inline void AppendBook(DATA4* d, std::uint32_t id, const std::string& name, const std::string& notes,
                       char kind = 'a') {
    ASSERT_EQ(d4appendStart(d, 0), 0);
    ASSERT_EQ(d4blank(d), 0);
    char idBytes[4] = {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
    Set(d, "ID", std::string(idBytes, 4));
    Set(d, "NAME", name);
    Set(d, "NOTES", notes);
    Set(d, "KIND", std::string(1, kind));
    ASSERT_EQ(d4append(d), 0);
}

inline std::uint32_t IdOf(DATA4* d) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(f4ptr(d4field(d, "ID")));
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace xbtest
