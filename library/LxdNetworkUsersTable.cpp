/*
 * Lays out the network users table, creates its file and writes its records as text. The table
 * object must be set up with a path and type first; CreateTable then declares the fields, lets
 * CreateIndex add the tags and has InitFile make the file.
 */
#include "LxdNetworkUsersTable.h"

#include "LxdTable.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},         {lxd::fld::NAME, 'C', 40},      {lxd::fld::NAMESORT, 'C', 40},
    {lxd::fld::LASTNAME, 'C', 40},  {lxd::fld::FIRSTNAME, 'C', 40}, {lxd::fld::PASSWORD, 'M', 10},
};

// The NAME tag is built on NAMESORT, so a record's place under it follows the sort form and not
// the NAME field.
constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
    {lxd::tag::NAME, "NAMESORT", true, true},
};

} // namespace

LxdNetworkUsersTable::LxdNetworkUsersTable() = default;

LxdNetworkUsersTable::~LxdNetworkUsersTable() = default;

void LxdNetworkUsersTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdNetworkUsersTable::CreateTable() {
    // A refused field declaration ends here, before a file is made.
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdNetworkUsersTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID\tUser\tSortedUser\tLastName\tFirstName\tPassword\n\n\n";
    return true;
}

bool LxdNetworkUsersTable::DumpRecord(std::ofstream& out) {
    DWORD id = 0;
    m_pTable->GetField(lxd::fld::ID, id);
    std::wstring text;
    DWordToWstrDec(text, id, true);
    lxd::WriteDumpText(out, text);
    out << '\t';
    // PASSWORD is deliberately not in this list: its title has a column, but the row leaves it
    // empty.
    for (const char* field : {lxd::fld::NAME, lxd::fld::NAMESORT, lxd::fld::LASTNAME, lxd::fld::FIRSTNAME}) {
        text.clear();
        m_pTable->GetField(field, text);
        lxd::WriteDumpText(out, text);
        out << '\t';
    }
    out << '\n';
    return true;
}
