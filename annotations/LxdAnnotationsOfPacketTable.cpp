/*
 * Lays out, creates and dumps a table of notes that belong to a single packet. Its records
 * therefore carry no PACKETID, unlike those of LxdAnnotationsTable, and no NAMESORT either.
 * CreateTable declares fields and tags before InitFile, which creates the file from them.
 */
#include "LxdAnnotationsOfPacketTable.h"

#include "LxdNoteTableDump.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},          {lxd::fld::NAME, 'M', 10},    {lxd::fld::MOID, 'C', 4},
    {lxd::fld::CREATDATE, 'C', 10},  {lxd::fld::MODDATE, 'C', 10}, {lxd::fld::CONTENT, 'M', 10},
    {lxd::fld::PARAGRPHNO, 'C', 1},
};

// ID is the only key: without a NAMESORT field there is no order by name here.
constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
};

using lxd::note::DumpKind;
// ID and MOID are character fields of width 4 that hold numbers, and PARAGRPHNO holds one byte, so
// each is dumped by its kind and not as text. The order follows the title line.
constexpr lxd::note::DumpColumn kDump[] = {
    {lxd::fld::ID, DumpKind::Number},       {lxd::fld::NAME, DumpKind::Text},
    {lxd::fld::MOID, DumpKind::Number},     {lxd::fld::CREATDATE, DumpKind::Text},
    {lxd::fld::MODDATE, DumpKind::Text},    {lxd::fld::CONTENT, DumpKind::Text},
    {lxd::fld::PARAGRPHNO, DumpKind::Byte},
};

} // namespace

LxdAnnotationsOfPacketTable::LxdAnnotationsOfPacketTable() = default;

LxdAnnotationsOfPacketTable::~LxdAnnotationsOfPacketTable() = default;

void LxdAnnotationsOfPacketTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdAnnotationsOfPacketTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdAnnotationsOfPacketTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID\tName\tMOID\tCre Date\tMod Date\tContent\tPar\t\n\n";
    return true;
}

bool LxdAnnotationsOfPacketTable::DumpRecord(std::ofstream& out) {
    lxd::note::DumpColumns(out, *m_pTable, kDump);
    return true;
}
