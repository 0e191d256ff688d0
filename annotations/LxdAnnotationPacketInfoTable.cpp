/*
 * Lays out, creates and dumps the table that describes a packet together with the ISBN and name of
 * its book, the layout LxdAnnotationPacketDO treats as import/export. It has neither an ID nor a
 * modification date. A new field has to go into kFields, kDump and the title line in the same
 * position, or the dump's columns no longer match their titles.
 */
#include "LxdAnnotationPacketInfoTable.h"

#include "LxdNoteTableDump.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// AUTHOR is a memo declared with the width 80 that files of this table have always carried.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::NAME, 'M', 10},       {lxd::fld::ISBN, 'C', 30},     {lxd::fld::BOOKNAME, 'M', 10},
    {lxd::fld::CREATDATE, 'C', 10},  {lxd::fld::DESCRIPT, 'M', 10}, {lxd::fld::AUTHOR, 'M', 80},
};

using lxd::note::DumpKind;
constexpr lxd::note::DumpColumn kDump[] = {
    {lxd::fld::NAME, DumpKind::Text},      {lxd::fld::ISBN, DumpKind::Text},
    {lxd::fld::BOOKNAME, DumpKind::Text},  {lxd::fld::CREATDATE, DumpKind::Text},
    {lxd::fld::DESCRIPT, DumpKind::Text},  {lxd::fld::AUTHOR, DumpKind::Text},
};

} // namespace

LxdAnnotationPacketInfoTable::LxdAnnotationPacketInfoTable() = default;

LxdAnnotationPacketInfoTable::~LxdAnnotationPacketInfoTable() = default;

// No tags are declared for this table, so CreateTable does not call this.
void LxdAnnotationPacketInfoTable::CreateIndex() {}

bool LxdAnnotationPacketInfoTable::CreateTable() {
    // The fields must be declared before InitFile creates the file from them. InitFile reports
    // success as 0.
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdAnnotationPacketInfoTable::DumpFieldTitles(std::ofstream& out) {
    out << "Name\tISBN\tBookName\tCre Date\tDescr\tAuthor\t\n\n";
    return true;
}

bool LxdAnnotationPacketInfoTable::DumpRecord(std::ofstream& out) {
    lxd::note::DumpColumns(out, *m_pTable, kDump);
    return true;
}
