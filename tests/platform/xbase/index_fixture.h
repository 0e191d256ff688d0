#pragma once
// Helpers of the index layer's tests: tables with tags, records from field values, walks in
// tag order, and the structural check of a table's .cdx.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <xbase/index.h>

#include "platform/xbase/src/cdx_check.h"
#include "tests/platform/xbase/xbase_fixture.h"

namespace ixtest {

using xbtest::Engine;
using xbtest::Field;

struct Tag {
    const char* name;
    const char* expression;
    const char* filter = nullptr;
    short unique = 0;
    unsigned short descending = 0;
};

// Tag declarations as the engine takes them, ended by a zeroed entry.
struct TagList {
    std::vector<std::string> names;
    std::vector<TAG4INFO> info;
    const TAG4INFO* data() const { return info.data(); }
};

inline TagList TagInfoOf(const std::vector<Tag>& tags) {
    TagList list;
    for (const Tag& t : tags) list.names.emplace_back(t.name);
    for (std::size_t i = 0; i < tags.size(); ++i)
        list.info.push_back({list.names[i].data(), tags[i].expression, tags[i].filter, tags[i].unique, tags[i].descending, 0});
    list.info.push_back({});
    return list;
}

// Creates a table with fields and the production index of `tags`.
inline DATA4* Create(Engine& e, const std::string& path, std::initializer_list<Field> fields, const std::vector<Tag>& tags) {
    std::vector<std::string> fieldNames;
    for (const Field& f : fields) fieldNames.emplace_back(f.name);
    std::vector<FIELD4INFO> info;
    std::size_t i = 0;
    for (const Field& f : fields) info.push_back({fieldNames[i++].data(), static_cast<short>(f.type), f.len, 0, 0});
    info.push_back({});
    const TagList tagInfo = TagInfoOf(tags);
    return d4create(&e.c4, path.c_str(), info.data(), tags.empty() ? nullptr : tagInfo.data());
}

inline std::string Be32(std::uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return std::string(b, 4);
}

inline std::string Padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

using Values = std::map<std::string, std::string>;

inline void Assign(DATA4* d, const Values& values) {
    for (const auto& [name, value] : values) {
        FIELD4* f = d4field(d, name.c_str());
        ASSERT_NE(f, nullptr) << name;
        ASSERT_EQ(f4assignN(f, value.data(), static_cast<unsigned>(value.size())), 0) << name;
    }
}

inline void Append(DATA4* d, const Values& values) {
    ASSERT_EQ(d4appendStart(d, 0), 0);
    ASSERT_EQ(d4blank(d), 0);
    Assign(d, values);
    ASSERT_EQ(d4append(d), 0);
}

// Rewrites record n with the values.
inline void Write(DATA4* d, std::int32_t n, const Values& values) {
    ASSERT_EQ(d4go(d, n), 0);
    Assign(d, values);
    ASSERT_EQ(d4write(d, n), 0);
}

inline std::string Get(DATA4* d, const char* field) {
    FIELD4* f = d4field(d, field);
    return f ? std::string(f4ptr(f), f4len(f)) : "<none>";
}

// Record numbers in the order of `tag` (record order for null), walked with top and skip.
inline std::vector<std::int32_t> Walk(DATA4* d, TAG4* tag, bool backward = false) {
    d4tagSelect(d, tag);
    std::vector<std::int32_t> out;
    int rc = backward ? d4bottom(d) : d4top(d);
    while (rc == 0 && out.size() < 100000) {
        out.push_back(d4recNo(d));
        rc = d4skip(d, backward ? -1 : 1);
    }
    EXPECT_EQ(rc, backward ? (out.empty() ? XB_EOF : XB_BOF) : XB_EOF);
    return out;
}

// The structural check of the table's production index.
inline void ExpectSound(const std::string& tablePath, std::vector<xbase_internal::cdx::TagCheck>* tags = nullptr) {
    std::string error;
    auto file = xbase_internal::cdx::File::Open(tablePath + ".cdx", true, error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(xbase_internal::cdx::CheckIndex(*file, tags), 0) << file->Error();
}

} // namespace ixtest
