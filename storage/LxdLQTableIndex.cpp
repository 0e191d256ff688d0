// Rebuilding the production index, packing, and both together.
#include "LxdLQTable.h"

#include "LxdFactory.h"
#include "LxdLayoutConstants.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Opening a data file without its index is a process-wide option: it must be switched back on
// however the rebuild ends, or every later open in the process would lack its index.
class ProductionIndexOff {
public:
    explicit ProductionIndexOff(LxdTable& table) : m_table(table) { m_table.AutoOpenProductionIndex(false); }
    ~ProductionIndexOff() { m_table.AutoOpenProductionIndex(true); }
    ProductionIndexOff(const ProductionIndexOff&) = delete;
    ProductionIndexOff& operator=(const ProductionIndexOff&) = delete;

private:
    LxdTable& m_table;
};

std::wstring IndexFilePath(const std::wstring& tablePath) {
    std::wstring path = tablePath;
    StripOffExtension(path);
    path += GetConstStrIndexFileExtension();
    return lxu::ResolvePath(path);
}

void RemoveFile(const std::wstring& path) {
    std::error_code ignored;
    std::filesystem::remove(lxu::ToOsPath(path), ignored);
}

// Puts the new index in place of the old one in one step.
bool ReplaceFile(const std::wstring& from, const std::wstring& to) {
    std::error_code error;
    std::filesystem::rename(lxu::ToOsPath(from), lxu::ToOsPath(to), error);
    return !error;
}

} // namespace

bool LxdLQTable::ReBuildIndexFile(bool templateTable) {
    std::unique_ptr<LxdTable>& table = templateTable && m_pTemplateTable ? m_pTemplateTable : m_pTable;
    if (!table) return false;
    // A fresh object holds only the tags declared now: the old one may still hold the same tags
    // from creating the table, and an index cannot hold a tag twice.
    std::unique_ptr<LxdTable> fresh(LxdFactory().CreateTable(m_dbType));
    if (!fresh) return false;
    const bool wasOpen = table->IsTableOpen();
    if (wasOpen) table->CloseFile();
    table = std::move(fresh);
    if (&table == &m_pTemplateTable)
        CreateTemplateIndex();
    else
        CreateIndex();

    CloseAllTablesFromPath(m_tablePath);
    // The old index stays in place until the new one is complete, so that a failed rebuild
    // never leaves the table without its index.
    const std::wstring indexPath = IndexFilePath(m_tablePath);
    const std::wstring newIndexPath = indexPath + L".tmp";
    bool built = false;
    {
        ProductionIndexOff withoutIndex(*table);
        if (table->InitFile(m_tablePath, false, false, false, false) == 0) {
            // A refused exclusive open falls back to read-only, which cannot take an index.
            if (table->FlushFile() == 0) {
                RemoveFile(newIndexPath); // a leftover would lend its tags' collations
                built = table->CreateIndex(newIndexPath) == 0;
            }
            table->CloseFile();
        }
    }
    if (built) built = ReplaceFile(newIndexPath, indexPath);
    if (!built) RemoveFile(newIndexPath);
    // Reopened the ordinary (shared) way, so that other users can open the table again.
    if (wasOpen) table->InitFile(m_tablePath, false, false, false, true);
    return built;
}

bool LxdLQTable::PackTable() {
    if (!m_pTable) return false;
    const bool wasOpen = m_pTable->IsTableOpen();
    if (!wasOpen && m_pTable->InitFile(m_tablePath, false, false, false, true) != 0) return false;
    const bool packed = m_pTable->PackFile(true) == 0;
    if (!wasOpen) m_pTable->CloseFile();
    return packed;
}

bool LxdLQTable::OptimizeTable() {
    if (!m_pTable) return false;
    const bool wasOpen = m_pTable->IsTableOpen();
    if (!wasOpen && m_pTable->InitFile(m_tablePath, false, false, false, true) != 0) return false;
    const bool rebuilt = ReBuildIndexFile(false);
    const bool packed = PackTable();
    if (!wasOpen) CloseTable();
    return rebuilt && packed;
}
