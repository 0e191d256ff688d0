/*
 * Keeps a table that describes a book in one record, taken from its metadata, and prints such
 * records as tab-separated dump text. SetMetaData has to come before FillTable, which loads the
 * metadata and appends the record to a table that is already open. The metadata object is only
 * borrowed and is not deleted here. The dump prints the columns in its own order, not in that of
 * the field declarations.
 */
#include "LxdLibEntryTable.h"

#include "LxdMetaData.h"
#include "LxdTable.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// TEMPNAME, ISBN, BOOKTYPE and BOOKCHANGE as wide as the "library" table's columns.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::NAME, 'M', 10},    {lxd::fld::TEMPNAME, 'C', 20},  {lxd::fld::ISBN, 'C', 30},
    {lxd::fld::BOOKTYPE, 'C', 1}, {lxd::fld::BOOKCHANGE, 'C', 1},
};

} // namespace

LxdLibEntryTable::LxdLibEntryTable() = default;

LxdLibEntryTable::~LxdLibEntryTable() { m_pMetaData = nullptr; }

void LxdLibEntryTable::SetMetaData(LxdMetaData* metaData) { m_pMetaData = metaData; }

bool LxdLibEntryTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    // InitFile reports success as 0, which becomes true here.
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdLibEntryTable::FillTable() {
    if (!m_pTable || !m_pTable->IsTableOpen() || !m_pMetaData) return false;
    // A metadata that fails to load still gives what it holds.
    m_pMetaData->LoadMetaData();
    // The order is fixed: the record is started and blanked, AddRecord sets its fields, and Append
    // stores it. The counter rises only after Append has returned 0.
    if (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0) return false;
    AddRecord();
    if (m_pTable->Append() != 0) return false;
    ++m_recordCounter;
    return true;
}

// BOOKCHANGE is not set here, so it keeps what Blank left in the record.
bool LxdLibEntryTable::AddRecord() {
    m_pTable->SetField(lxd::fld::NAME, m_pMetaData->GetTitle());
    m_pTable->SetField(lxd::fld::TEMPNAME, m_pMetaData->GetTemplateName());
    m_pTable->SetField(lxd::fld::ISBN, m_pMetaData->GetLexiquillID());
    m_pTable->SetField(lxd::fld::BOOKTYPE, static_cast<unsigned char>(m_pMetaData->GetBookType()));
    return true;
}

bool LxdLibEntryTable::DumpFieldTitles(std::ofstream& out) {
    out << "LexiquillID\tBType\tBChange\tTEMPLATE\tNAME\t\n\n";
    return true;
}

bool LxdLibEntryTable::DumpRecord(std::ofstream& out) {
    std::wstring text;
    m_pTable->GetField(lxd::fld::ISBN, text);
    lxd::WriteDumpText(out, text);
    out << '\t';
    for (const char* field : {lxd::fld::BOOKTYPE, lxd::fld::BOOKCHANGE}) {
        if (m_pTable->IsFieldInTable(field)) {
            unsigned char value = 0;
            m_pTable->GetField(field, value);
            BYTEToWstr(text, value);
            lxd::WriteDumpText(out, text);
        } else {
            // Three blanks stand in for a field the table lacks, so the columns after it stay
            // under their titles.
            out << "   ";
        }
        out << '\t';
    }
    text.clear();
    m_pTable->GetField(lxd::fld::TEMPNAME, text);
    lxd::WriteDumpText(out, text);
    out << '\t';
    text.clear();
    m_pTable->GetField(lxd::fld::NAME, text);
    lxd::WriteDumpText(out, text);
    out << '\n';
    return true;
}
