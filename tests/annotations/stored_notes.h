// A book's notes table for the note tests: made by its table class and filled with records
// through the table layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LxdAnnotationsTable.h"
#include "LxdFactory.h"
#include "storage/LxdFieldNames.h"

namespace notetest {

// The defaults put a note on article 2 in packet 1, the reader's own, so {1, L"Old"} is enough for
// a test that cares about neither.
struct StoredNote {
    DWORD id;
    std::wstring name;
    DWORD article = 2;
    DWORD packet = 1;
    std::wstring content = L"";
    BYTE paragraph = 0;
    std::wstring created = L"";
};

// Opens an existing table and gives null if that fails, so callers have to check before use.
inline std::unique_ptr<LxdTable> OpenTable(const std::wstring& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (table->InitFile(path, false, false, false, true) != 0) return nullptr;
    return table;
}

inline void WriteNotes(const std::wstring& path, const std::vector<StoredNote>& notes) {
    LxdAnnotationsTable maker;
    maker.Init(path, LXD_DB_CODEBASE, nullptr);
    // Made anew on every call, so a test can call this once per case and find just the notes of
    // that case.
    ASSERT_TRUE(maker.CreateTable());
    auto table = OpenTable(path);
    ASSERT_NE(nullptr, table);
    for (const StoredNote& n : notes) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, n.id);
        table->SetField(lxd::fld::NAME, n.name);
        // The sort name is the plain name, not a normalised one. Tests that rely on the order pick
        // names such as "A" and "B".
        table->SetField(lxd::fld::NAMESORT, n.name);
        table->SetField(lxd::fld::MOID, n.article);
        table->SetField(lxd::fld::PACKETID, n.packet);
        table->SetField(lxd::fld::CONTENT, n.content);
        table->SetField(lxd::fld::PARAGRPHNO, n.paragraph);
        table->SetField(lxd::fld::CREATDATE, n.created);
        ASSERT_EQ(0, table->Append());
    }
    table->FlushFile();
}

} // namespace notetest
