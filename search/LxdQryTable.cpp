// The query table base: the template folder and flags, creating a table file, the template fill,
// the update protocol and the counting of rows shared by the table classes.
#include "LxdQryTable.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "library/LibraryOpen.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

// Whether the data file of a table path (without extension: ".dbf") is on disk.
bool DataFileExists(const std::wstring& tablePath) {
    std::wstring path = tablePath;
    const std::wstring name = GetFileNameFromPath(path);
    if (name.find(L'.') == std::wstring::npos) path += L".dbf";
    std::error_code ignored;
    return std::filesystem::exists(lxu::ToOsPath(lxu::ResolvePath(path)), ignored);
}

} // namespace

LxdQryTable::LxdQryTable() = default;

LxdQryTable::LxdQryTable(bool hasTemplateTable, bool hasTable)
    : m_hasTemplateTable(hasTemplateTable), m_hasTable(hasTable) {}

LxdQryTable::~LxdQryTable() = default;

void LxdQryTable::Init(std::wstring tablePath, eDBType type, LxdCompiler* compiler) {
    LxdLQTable::Init(std::move(tablePath), type, compiler);
}

void LxdQryTable::Init(std::wstring tablePath, std::wstring templateDir, eDBType type, LxdCompiler* compiler) {
    m_templateDir = std::move(templateDir);
    LxdLQTable::Init(std::move(tablePath), type, compiler);
}

bool LxdQryTable::CreateTable() {
    return false;
}

bool LxdQryTable::MakeTableFile(bool safety) {
    if (!m_pTable) return false;
    if (safety && DataFileExists(m_tablePath)) return true;
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

/*
 * The template fill appends one record per input line. A class may ask, while a line's record is
 * pending (started and blanked, not yet appended), to write a field of an earlier record: seeking
 * that record would give up the pending one, so such writes wait until the append is done.
 */
bool LxdQryTable::FillTemplateTable(std::wstring inputFile) {
    if (!m_pTable) return false;
    LxdInputFile input;
    StartTemplateFill();
    if (!input.Open(inputFile)) return true;
    while (input.NextLine()) {
        m_pTable->StartAppend();
        m_pTable->Blank();
        m_recordPending = true;
        AddTemplateRecord(input);
        m_pTable->Append();
        m_recordPending = false;
        for (const FieldWrite& write : m_deferredWrites) WriteFieldByID(write);
        m_deferredWrites.clear();
    }
    input.Close();
    FinishTemplateFill();
    return true;
}

bool LxdQryTable::StartTemplateFill() {
    return false;
}

bool LxdQryTable::FinishTemplateFill() {
    return false;
}

bool LxdQryTable::StartUpdateQryData(std::wstring) {
    if (!m_pTable) return false;
    if (m_pTable->IsTableOpen()) return true;
    return lxd::OpenOrFail([&] { return m_pTable->InitFile(m_tablePath, false, false, false, true) == 0; });
}

bool LxdQryTable::AddQryData(std::wstring) {
    return false;
}

bool LxdQryTable::DeleteQryData(std::wstring) {
    return false;
}

bool LxdQryTable::FinishUpdateQryData() {
    return true;
}

bool LxdQryTable::AddTemplateRecord(LxdInputFile&) {
    return false;
}

bool LxdQryTable::SetFieldByID(DWORD id, const char* field, DWORD value) {
    if (m_recordPending)
        m_deferredWrites.push_back({id, field, value});
    else
        WriteFieldByID({id, field, value});
    return true;
}

void LxdQryTable::WriteFieldByID(const FieldWrite& write) {
    if (FindId(m_pTable.get(), write.id) && m_pTable->SetField(write.field, write.value) == 0) m_pTable->WriteRec();
}

bool LxdQryTable::FindId(LxdTable* table, DWORD id) {
    return table && table->IsTableOpen() && table->Find(id, lxd::tag::ID, true) == 0;
}

bool LxdQryTable::CountCurrentRow() {
    DWORD count = 0;
    if (m_pTable->GetField(lxd::fld::COUNT, count) != 0) return false;
    return m_pTable->SetField(lxd::fld::COUNT, count + 1) == 0 && m_pTable->WriteRec() == 0;
}

bool LxdQryTable::UncountCurrentRow() {
    DWORD count = 0;
    if (m_pTable->GetField(lxd::fld::COUNT, count) != 0) return false;
    if (count > 1) return m_pTable->SetField(lxd::fld::COUNT, count - 1) == 0 && m_pTable->WriteRec() == 0;
    // The row exists while it counts at least once.
    return m_pTable->DeleteRec(-1) == 0 && m_pTable->PackFile(true) == 0;
}

bool LxdQryTable::AppendCountedId(DWORD id) {
    if (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0) return false;
    m_pTable->SetField(lxd::fld::ID, id);
    m_pTable->SetField(lxd::fld::COUNT, DWORD{1});
    return m_pTable->Append() == 0;
}
