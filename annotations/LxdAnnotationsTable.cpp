/*
 * Lays out, creates and dumps the table that holds the notes of all packets together. Each record
 * names its packet in PACKETID and its article in MOID, and the tags use these to reach the notes
 * of either one. CreateTable declares the fields first, then the tags built on them, and lets
 * InitFile create the file last.
 */
#include "LxdAnnotationsTable.h"

#include "LxdNoteTableDump.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// In declaration order; MOID is the id of the article the note belongs to.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},         {lxd::fld::NAME, 'M', 10},      {lxd::fld::NAMESORT, 'C', 80},
    {lxd::fld::PACKETID, 'C', 4},   {lxd::fld::MOID, 'C', 4},       {lxd::fld::CREATDATE, 'C', 10},
    {lxd::fld::MODDATE, 'C', 10},   {lxd::fld::CONTENT, 'M', 10},   {lxd::fld::PARAGRPHNO, 'C', 1},
    {lxd::fld::RESERVED, 'M', 10},
};

// In the two combined keys the 4 characters of the id come before the 80 of NAMESORT, 84 in all.
// The notes of one packet or article thus lie next to each other, sorted by name within the group.
constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
    {lxd::tag::NAME, "NAMESORT", false, true},
    {lxd::tag::PACKTNAME, "PACKETID + NAMESORT", false, false},
    {lxd::tag::ARTCLENAME, "MOID + NAMESORT", false, false},
};

using lxd::note::DumpKind;
// Keep this order equal to the titles in DumpFieldTitles, where PkID stands for PACKETID and Par
// for PARAGRPHNO.
constexpr lxd::note::DumpColumn kDump[] = {
    {lxd::fld::ID, DumpKind::Number},        {lxd::fld::NAME, DumpKind::Text},
    {lxd::fld::NAMESORT, DumpKind::Text},    {lxd::fld::PACKETID, DumpKind::Number},
    {lxd::fld::MOID, DumpKind::Number},      {lxd::fld::CREATDATE, DumpKind::Text},
    {lxd::fld::MODDATE, DumpKind::Text},     {lxd::fld::CONTENT, DumpKind::Text},
    {lxd::fld::PARAGRPHNO, DumpKind::Byte},  {lxd::fld::RESERVED, DumpKind::Text},
};

} // namespace

LxdAnnotationsTable::LxdAnnotationsTable() = default;

LxdAnnotationsTable::~LxdAnnotationsTable() = default;

void LxdAnnotationsTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdAnnotationsTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdAnnotationsTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID\tName\tSortedName\tPkID\tMOID\tCre Date\tMod Date\tContent\tPar\tReserved\n\n\n";
    return true;
}

bool LxdAnnotationsTable::DumpRecord(std::ofstream& out) {
    lxd::note::DumpColumns(out, *m_pTable, kDump);
    return true;
}
