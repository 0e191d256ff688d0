/*
 * Keeps the outcome of updates in a table of the library's data folder, one row for each
 * successful SetStatus call. The constructor settles the path; when it cannot, the path stays
 * empty and creating, opening and deleting all return false. CreateTable or OpenTable must succeed
 * before rows are written or read, as each sets up m_pTable anew. Rows are read back through the
 * NAMESEQ tag, GetFirstRecord first and then GetNextRecord until it returns false. The numbers
 * that order the rows of one name come from a counter shared by every object in the process.
 */
#include "LxdUpdateSchedulingTable.h"

#include <string>

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "UpdateTestReset.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

const std::wstring& TableName() {
    static const std::wstring name = L"updschedl";
    return name;
}

// Width-1 and width-4 character fields hold their numbers as raw big-endian bytes.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::NAME, 'C', 200},     {lxd::fld::UPDSTATUS, 'C', 1}, {lxd::fld::SUCCEEDED, 'C', 1},
    {lxd::fld::ISBN, 'C', 30},      {lxd::fld::REPORTSEQ, 'C', 1}, {lxd::fld::COUNT, 'C', 4},
};

// The sequence number of the last row written by this process. It belongs to the process, not
// to a table or an object: it starts at 0 with the library, restarts with every new table, and
// an opened table goes on from where the process stands. Eight bits, so the 256th row after a
// new table is numbered 0.
std::uint8_t& ReportCounter() {
    static std::uint8_t counter = 0;
    return counter;
}

} // namespace

namespace lxd::update {

void ResetReportCounter() { ReportCounter() = 0; }

} // namespace lxd::update

LxdUpdateSchedulingTable::LxdUpdateSchedulingTable(LxdLibrary* library) {
    if (!library || !library->GetPath(m_folder, LXD_FT_DATA_DIR, LXD_DRIVE_HARD_DISK, true) || m_folder.empty()) {
        m_folder.clear();
        return;
    }
    AddDirSeparator(m_folder);
    m_path = m_folder + TableName();
}

LxdUpdateSchedulingTable::~LxdUpdateSchedulingTable() = default;

// The old table object is dropped before anything is checked, so a failure leaves m_pTable null,
// the state the other methods test for.
bool LxdUpdateSchedulingTable::NewTableObject() {
    m_pTable.reset();
    if (m_path.empty()) return false;
    m_pTable.reset(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    return m_pTable != nullptr;
}

bool LxdUpdateSchedulingTable::TableExists() { return !m_path.empty() && ::TableExists(m_path, false); }

bool LxdUpdateSchedulingTable::CreateTable() {
    // This comes before any step that can fail, so even a failed creation restarts the numbering.
    ReportCounter() = 0;
    if (!NewTableObject()) return false;
    if (!lxd::DeclareFields(*m_pTable, kFields)) {
        m_pTable.reset();
        return false;
    }
    // The tag is declared on the table object, like the fields, before InitFile makes the file.
    CreateIndex();
    if (m_pTable->InitFile(m_path, true, false, false, true) != 0) {
        m_pTable.reset();
        return false;
    }
    return true;
}

void LxdUpdateSchedulingTable::CreateIndex() {
    // The key is the name followed by the sequence number, so rows of one name are read together.
    // As the number wraps after 255, their order within a name matches the order of writing only
    // until the counter wraps.
    const std::string expression = std::string(lxd::fld::NAME) + "+" + lxd::fld::REPORTSEQ;
    m_pTable->AddIndex(lxd::tag::NAMESEQ, expression.c_str(), nullptr, true, false, false);
}

bool LxdUpdateSchedulingTable::OpenTable() {
    if (!NewTableObject()) return false;
    if (m_pTable->InitFile(m_path, false, false, false, true) != 0) {
        m_pTable.reset();
        return false;
    }
    return true;
}

bool LxdUpdateSchedulingTable::IsTableEmpty() { return !m_pTable || m_pTable->NumRecs() == 0; }

// The table object is released first, so this object no longer holds the files when they are
// deleted.
bool LxdUpdateSchedulingTable::DeleteTable() {
    m_pTable.reset();
    return !m_folder.empty() && ::DeleteTable(TableName(), m_folder);
}

bool LxdUpdateSchedulingTable::SetStatus(const std::wstring& name, const std::uint8_t& updateStatus,
                                         const std::uint8_t& succeeded, const std::wstring& isbn,
                                         std::uint32_t count) {
    if (!m_pTable || !m_pTable->IsTableOpen()) return false;
    // The counter moves on before the row is written, so a failed append uses up its number: after
    // row 5, a failed row takes 6 and the next one gets 7. The first row of a new table is
    // numbered 1.
    const std::uint8_t sequence = ++ReportCounter();
    // PadField changes its argument, so it works on a copy of the caller's name. The chain below
    // stops at the first failure, and Append comes last so that a row is added only with every
    // field set.
    std::wstring padded = name;
    return m_pTable->PadField(lxd::fld::NAME, padded) && m_pTable->StartAppend() == 0 && m_pTable->Blank() == 0 &&
           m_pTable->SetField(lxd::fld::NAME, padded) == 0 && m_pTable->SetField(lxd::fld::UPDSTATUS, updateStatus) == 0 &&
           m_pTable->SetField(lxd::fld::SUCCEEDED, succeeded) == 0 && m_pTable->SetField(lxd::fld::ISBN, isbn) == 0 &&
           m_pTable->SetField(lxd::fld::REPORTSEQ, sequence) == 0 && m_pTable->SetField(lxd::fld::COUNT, count) == 0 &&
           m_pTable->Append() == 0;
}

bool LxdUpdateSchedulingTable::GetFirstRecord(std::wstring& name, std::uint8_t& updateStatus, std::uint8_t& succeeded,
                                              std::wstring& isbn, std::uint32_t& count) {
    // Both strings are emptied up front, so a failed move leaves no text of an earlier record
    // behind; the numbers keep their old values.
    name.clear();
    isbn.clear();
    if (!m_pTable || m_pTable->GotoFirstRec(lxd::tag::NAMESEQ) != 0) return false;
    return GetRecord(name, updateStatus, succeeded, isbn, count);
}

bool LxdUpdateSchedulingTable::GetNextRecord(std::wstring& name, std::uint8_t& updateStatus, std::uint8_t& succeeded,
                                             std::wstring& isbn, std::uint32_t& count) {
    name.clear();
    isbn.clear();
    if (!m_pTable || m_pTable->SkipRecs(lxd::tag::NAMESEQ, 1) != 0) return false;
    return GetRecord(name, updateStatus, succeeded, isbn, count);
}

// Callers must have checked m_pTable and placed it on a record. Reading stops at the first failing
// field, so after false some outputs may already be filled.
bool LxdUpdateSchedulingTable::GetRecord(std::wstring& name, std::uint8_t& updateStatus, std::uint8_t& succeeded,
                                         std::wstring& isbn, std::uint32_t& count) {
    return m_pTable->GetField(lxd::fld::NAME, name) == 0 && m_pTable->GetField(lxd::fld::UPDSTATUS, updateStatus) == 0 &&
           m_pTable->GetField(lxd::fld::SUCCEEDED, succeeded) == 0 && m_pTable->GetField(lxd::fld::ISBN, isbn) == 0 &&
           m_pTable->GetField(lxd::fld::COUNT, count) == 0;
}
