#pragma once
// A book folder's library entry ("libentry") as the book compiler leaves it: one row of title,
// template name, ISBN and the native book type, written through the table layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LxdLibEntryTable.h"
#include "LxdTable.h"
#include "library_fixture.h"

namespace libtest {

inline void MakeLibEntry(const std::filesystem::path& folder, const std::wstring& name, const std::wstring& templ,
                         const std::wstring& isbn) {
    const std::filesystem::path entry = folder / "libentry";
    {
        LxdLibEntryTable table;
        table.Init(entry.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    auto table = OpenTable(entry);
    ASSERT_TRUE(table);
    ASSERT_EQ(0, table->StartAppend());
    table->Blank();
    table->SetField("NAME", name);
    table->SetField("TEMPNAME", templ);
    table->SetField("ISBN", isbn);
    table->SetField("BOOKTYPE", static_cast<unsigned char>(1));
    ASSERT_EQ(0, table->Append());
}

} // namespace libtest
