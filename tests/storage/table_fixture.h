#pragma once
// Helpers of the table layer's tests: tables made through the factory in a temporary folder, the
// raw bytes of records and memo values as they are on disk, and the registry of open tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LxdFactory.h"
#include "LxdTableCodebase.h"
#include "lxu/codepage.h"
#include "lxu/process.h"
#include "test_support.h"
#include "xbase/engine.h"

namespace tabletest {

struct FieldDecl {
    const char* name;
    char type;
    std::uint32_t length;
};

struct TagDecl {
    const char* name;
    const char* expression;
    const char* filter = nullptr;
    bool unique = false;
    bool descending = false;
    bool caseInsensitive = false;
};

inline std::unique_ptr<LxdTable> NewTable() {
    LxdFactory factory;
    return std::unique_ptr<LxdTable>(factory.CreateTable(LXD_DB_CODEBASE));
}

// Declares the fields and tags and creates the file; the table is open afterwards.
inline std::unique_ptr<LxdTable> CreateTable(const std::wstring& path, const std::vector<FieldDecl>& fields,
                                             const std::vector<TagDecl>& tags = {}, bool general = false,
                                             bool shared = true) {
    auto table = NewTable();
    for (const FieldDecl& f : fields) EXPECT_EQ(0, table->AddField(f.name, f.type, f.length, 0));
    for (const TagDecl& t : tags)
        EXPECT_EQ(0, table->AddIndex(t.name, t.expression, t.filter, t.unique, t.descending, t.caseInsensitive));
    EXPECT_EQ(0, table->InitFile(path, true, false, general, shared));
    return table;
}

inline std::unique_ptr<LxdTable> OpenTable(const std::wstring& path, bool shared = true) {
    auto table = NewTable();
    EXPECT_EQ(0, table->InitFile(path, false, false, false, shared));
    return table;
}

// Appends one record whose fields `fill` sets.
inline void Append(LxdTable& table, const std::function<void(LxdTable&)>& fill) {
    ASSERT_EQ(0, table.StartAppend());
    ASSERT_EQ(0, table.Blank());
    fill(table);
    ASSERT_EQ(0, table.Append());
}

// The registry published for the process.
inline LxdTableManager* Registry() { return dynamic_cast<LxdTableManager*>(GetTableManager()); }

// Number of files the registry keeps parked under the lower-case path.
inline int ParkedUnder(const std::wstring& path) {
    LxdTableManager* registry = Registry();
    if (!registry) return 0;
    int n = 0;
    for (short i = 0; i < registry->GetCount(); ++i) {
        const std::wstring* p = registry->GetSlotPath(i);
        if (p && p->compare(0, path.size(), WstrToLower(path)) == 0) ++n;
    }
    return n;
}

// A temporary folder whose parked tables are closed before it goes.
class TableFolder {
public:
    TableFolder() = default;
    ~TableFolder() { CloseAllTablesFromPath(dir_.wstr()); }
    std::wstring Path(const std::wstring& name) const { return dir_.wstr() + L"/" + name; }
    std::string Os(const std::string& name) const { return dir_.str() + "/" + name; }
    const std::wstring Folder() const { return dir_.wstr(); }

private:
    lxdtest::TempDir dir_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Record n (from 1) of a .dbf as it is on disk, deletion byte first.
inline std::string RawRecord(const std::string& dbfPath, int n) {
    const std::string file = ReadFile(dbfPath);
    if (file.size() < 32) return {};
    auto le16 = [&](std::size_t at) { return unsigned(std::uint8_t(file[at])) | unsigned(std::uint8_t(file[at + 1])) << 8; };
    const std::size_t header = le16(8), length = le16(10);
    const std::size_t at = header + std::size_t(n - 1) * length;
    return at + length <= file.size() ? file.substr(at, length) : std::string();
}

// The stored memo value of a field of record n, read through an engine context of its own.
inline std::string RawMemo(const std::string& table, int n, const char* field) {
    CODE4 c4;
    if (code4init(&c4) != 0) return "<no context>";
    c4.errOff = 1;
    c4.errOpen = 0;
    c4.autoOpen = 0;
    std::string value = "<no file>";
    if (DATA4* d = d4open(&c4, table.c_str())) {
        value = "<no record>";
        if (d4go(d, n) == 0) {
            FIELD4* f = d4field(d, field);
            value = f ? std::string(f4memoPtr(f), f4memoLen(f)) : "<no field>";
        }
        d4close(d);
    }
    code4initUndo(&c4);
    return value;
}

} // namespace tabletest
