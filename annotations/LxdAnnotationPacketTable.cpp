/*
 * Creates the table of a book's packets and appends the user's own packet as its first record.
 * CreateTable declares the fields and tags, creates the file and only then adds the record,
 * stopping at the first failure. SetLibrary has to come before it, because the own packet's title
 * is read from the library's preferences.
 */
#include "LxdAnnotationPacketTable.h"

#include <string>

#include "LxdLibrary.h"
#include "LxdNoteTableDump.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "lxu/date.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// AUTHOR is a character field here, not a memo as in the packet info table, and it forms part of
// the NAMEAUTHOR key.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},          {lxd::fld::NAME, 'M', 10},    {lxd::fld::NAMESORT, 'C', 80},
    {lxd::fld::CREATDATE, 'C', 10},  {lxd::fld::MODDATE, 'C', 10}, {lxd::fld::DESCRIPT, 'M', 10},
    {lxd::fld::AUTHOR, 'C', 80},     {lxd::fld::RESERVED, 'M', 10},
};

// Packets with the same NAMESORT are ordered by AUTHOR. With two fields of 80 the key is 160
// characters wide.
constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
    {lxd::tag::NAMEAUTHOR, "NAMESORT + AUTHOR", false, true},
};

using lxd::note::DumpKind;
constexpr lxd::note::DumpColumn kDump[] = {
    {lxd::fld::ID, DumpKind::Number},       {lxd::fld::NAME, DumpKind::Text},
    {lxd::fld::NAMESORT, DumpKind::Text},   {lxd::fld::CREATDATE, DumpKind::Text},
    {lxd::fld::MODDATE, DumpKind::Text},    {lxd::fld::DESCRIPT, DumpKind::Text},
    {lxd::fld::AUTHOR, DumpKind::Text},     {lxd::fld::RESERVED, DumpKind::Text},
};

constexpr DWORD kOwnPacket = 1;

} // namespace

LxdAnnotationPacketTable::LxdAnnotationPacketTable() = default;

LxdAnnotationPacketTable::~LxdAnnotationPacketTable() = default;

// Only declares the tags, so it must run before InitFile.
void LxdAnnotationPacketTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdAnnotationPacketTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    if (m_pTable->InitFile(m_tablePath, true, false, false, true) != 0) return false;
    return AddMyAnnotationPacket();
}

void LxdAnnotationPacketTable::SetLibrary(LxdLibrary* library) { m_library = library; }

// Blank clears the new record, so DESCRIPT, AUTHOR and RESERVED stay empty. Without preferences
// the record is still appended, but without a name, and the result is false, which makes
// CreateTable fail too.
bool LxdAnnotationPacketTable::AddMyAnnotationPacket() {
    std::wstring today;
    LxuDate(true).GetDate(today, false);
    if (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0) return false;
    m_pTable->SetField(lxd::fld::ID, kOwnPacket);
    LxdUserPreferences* prefs = m_library ? m_library->GetUserPrefs() : nullptr;
    if (prefs) m_pTable->SetField(lxd::fld::NAME, prefs->GetAnnotationMyTitle());
    // LxdAnnotationPacketDO::SetName gives every other packet a key that is not empty.
    m_pTable->SetField(lxd::fld::NAMESORT, std::wstring());
    m_pTable->SetField(lxd::fld::CREATDATE, today);
    m_pTable->SetField(lxd::fld::MODDATE, today);
    return m_pTable->Append() == 0 && prefs;
}

bool LxdAnnotationPacketTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID\tName\tSortedName\tCre Date\tMod Date\tDescr\tAuthor\tReserved\n\n\n";
    return true;
}

bool LxdAnnotationPacketTable::DumpRecord(std::ofstream& out) {
    lxd::note::DumpColumns(out, *m_pTable, kDump);
    return true;
}
