// The folder road's list of items: one record per line "id|format name|file name" of the media
// folder's list file, found again by id.
#include "LxdMediaDBTempTable.h"

#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace f = lxd::fld;

namespace {

// The format name and the file name are kept as texts.
constexpr lxd::FieldDecl kFields[] = {{f::ID, 'C', 4}, {f::FORMAT, 'M', 10}, {f::LOCATION, 'M', 10}};

} // namespace

LxdMediaDBTempTable::LxdMediaDBTempTable() = default;

LxdMediaDBTempTable::~LxdMediaDBTempTable() = default;

// FindMediaFile searches by this tag, so it has to exist before the folder road looks up its first
// item.
void LxdMediaDBTempTable::CreateIndex() {
    if (m_pTable) m_pTable->AddIndex(lxd::tag::ID, f::ID, nullptr, true, false, false);
}

// The layout must be complete before InitFile is called, so fields come first, then the tag.
// InitFile reports success as 0, which becomes true here.
bool LxdMediaDBTempTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdMediaDBTempTable::CreateTemplateTable() {
    return false;
}

bool LxdMediaDBTempTable::CreateTemplateIndex() {
    return false;
}

// AddRecordFromDir calls this for each item it fetches. Both texts are written only when the id is
// found; on false they keep what the caller put in them.
bool LxdMediaDBTempTable::FindMediaFile(DWORD id, std::wstring& formatName, std::wstring& fileName) {
    if (!m_pTable || m_pTable->Find(std::uint32_t{id}, lxd::tag::ID, true) != 0) return false;
    m_pTable->GetField(f::FORMAT, formatName);
    m_pTable->GetField(f::LOCATION, fileName);
    return true;
}

// Each GetField call takes the next part of the input line, so the three reads must stay in the
// order of the list: "7|X|a.bin" gives id 7, format name "X" and file name "a.bin". The method
// only fills the fields and does not append the record itself.
bool LxdMediaDBTempTable::AddRecord() {
    if (!m_pInputFile || !m_pTable) return false;
    std::wstring id, formatName, fileName;
    m_pInputFile->GetField(id);
    m_pInputFile->GetField(formatName);
    m_pInputFile->GetField(fileName);
    m_pTable->SetField(f::ID, std::uint32_t{WstrToDWORD(id)});
    m_pTable->SetField(f::FORMAT, formatName);
    // LOCATION holds the file name as text here, while in the media table the same field is a
    // one-byte location code.
    m_pTable->SetField(f::LOCATION, fileName);
    return true;
}

bool LxdMediaDBTempTable::DumpFieldTitles(std::ofstream& out) {
    lxd::WriteDumpText(out, L"ID      \tFormat\tFileName\n");
    return true;
}

bool LxdMediaDBTempTable::DumpRecord(std::ofstream& out) {
    if (!m_pTable) return true;
    DWORD id = 0;
    std::wstring formatName, fileName, digits;
    m_pTable->GetField(f::ID, id);
    m_pTable->GetField(f::FORMAT, formatName);
    m_pTable->GetField(f::LOCATION, fileName);
    DWordToWstrDec(digits, id, false);
    lxd::WriteDumpText(out, digits + L"\t" + formatName + L"\t" + fileName + L"\n");
    return true;
}

bool LxdMediaDBTempTable::DumpTemplateFieldTitles(std::ofstream&) {
    return false;
}

bool LxdMediaDBTempTable::DumpTemplateRecord(std::ofstream&) {
    return false;
}
