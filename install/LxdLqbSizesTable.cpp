// The package-sizes table: its layout and its dump.
#include "LxdLqbSizesTable.h"

#include <cstdint>
#include <string>

#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::NAME, 'C', 40},
    {lxd::fld::SIZEVAL, 'C', 4},
    {lxd::fld::RIGHTSID, 'C', 4},
};

constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::NAME, lxd::fld::NAME, false, true},
    {lxd::tag::ID, lxd::fld::RIGHTSID, true, false},
};

} // namespace

LxdLqbSizesTable::LxdLqbSizesTable() = default;

LxdLqbSizesTable::~LxdLqbSizesTable() = default;

void LxdLqbSizesTable::CreateIndex() {
    if (!m_pTable) return;
    lxd::DeclareTags(*m_pTable, kTags);
    // Rights ids are binary numbers: the table's general collation, which finds NAME whatever
    // the case of its letters, would fold their bytes as letters.
    if (auto* engine = dynamic_cast<LxdTableCodebase*>(m_pTable.get())) engine->MarkIndexBinary(lxd::tag::ID);
}

bool LxdLqbSizesTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, true, true) == 0;
}

bool LxdLqbSizesTable::DumpFieldTitles(std::ofstream& out) {
    out << "Name\tSize\tID\n\n";
    return true;
}

bool LxdLqbSizesTable::DumpRecord(std::ofstream& out) {
    std::wstring text;
    m_pTable->GetField(lxd::fld::NAME, text);
    lxd::WriteDumpText(out, text);
    for (const char* field : {lxd::fld::SIZEVAL, lxd::fld::RIGHTSID}) {
        std::uint32_t value = 0;
        m_pTable->GetField(field, value);
        DWordToWstrDec(text, value, true);
        out << '\t';
        lxd::WriteDumpText(out, text);
    }
    out << '\n';
    return true;
}
