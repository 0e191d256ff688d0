#pragma once
// Opening a table a stage only reads: through the table layer, on its first record.
#include <memory>
#include <string>

#include "LxdFactory.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"

namespace lxd {

// The table at `path` opened (not created) on its first record in natural order; null when it
// cannot be opened.
inline std::unique_ptr<LxdTable> OpenOnFirstRecord(const std::wstring& path, eDBType type) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(type));
    if (!table || !OpenOrFail([&] { return table->InitFile(path, false, true, false, true) == 0; })) return nullptr;
    table->GotoFirstRec(nullptr);
    return table;
}

} // namespace lxd
