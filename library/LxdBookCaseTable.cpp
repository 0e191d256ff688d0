// The "bookcase" table: its layout, its seed rows and its dump.
#include "LxdBookCaseTable.h"

#include <string>

#include "LxdCaseDump.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdIndexExpressions.h"
#include "storage/LxdTableDeclare.h"

namespace {

// The widths must suit the types InitTable passes to SetField: ID, PARENTID, CHILDNUM and NUMCHILD
// are 4 wide and take DWORDs, DOTYPE is 1 wide and takes an unsigned char.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},       {lxd::fld::NAME, 'C', 200},    {lxd::fld::INTRNAME, 'M', 10},
    {lxd::fld::PARENTID, 'C', 4}, {lxd::fld::NUMCHILD, 'C', 4},  {lxd::fld::CHILDNUM, 'C', 4},
    {lxd::fld::DOTYPE, 'C', 1},   {lxd::fld::BOOKID, 'C', 4},    {lxd::fld::DELETEABLE, 'C', 1},
    {lxd::fld::SHELFTYP, 'C', 2}, {lxd::fld::DESCRIPT, 'M', 10},
};

// LxdBookCase::DeleteBook walks the BOOKID tag to gather the nodes of one book, so that tag must
// stay even though nothing in this table's code seeks by it.
constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
    {lxd::tag::BOOKID, "BOOKID", false, false},
    {lxd::tag::TREE, lxd::TreeIndexExpression(), true, false},
};

// The tree links are written as given and nothing computes them, so the rows must agree among
// themselves. Row 1 says it has 2 children; rows 2 and 3 name parent 1 and number themselves 1 and
// 2. A further shelf under the root would need child number 3 and a root count of 3.
struct SeedRow {
    DWORD id, parent, childNumber, children;
    unsigned char doType, shelfType; // shelf type 0: left blank
    const wchar_t* name;             // null: left blank
};

// The root shelf and its two children, the "Librarian" before the "Recycle Bin".
constexpr SeedRow kSeedRows[] = {
    {1, 0, 1, 2, 3, 0, nullptr},
    {2, 1, 1, 0, 3, 2, L"Librarian"},
    {3, 1, 2, 0, 3, 3, L"Recycle Bin"},
};

} // namespace

LxdBookCaseTable::LxdBookCaseTable() = default;

LxdBookCaseTable::~LxdBookCaseTable() = default;

void LxdBookCaseTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

// Fields and tags are declared before InitFile because it creates the file from them; the seed
// rows come last because InitTable needs the table open.
bool LxdBookCaseTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    if (m_pTable->InitFile(m_tablePath, true, false, false, true) != 0) return false;
    return InitTable();
}

// A table without its seed rows has no "Librarian" for new books: a refused row is a failure.
bool LxdBookCaseTable::InitTable() {
    if (!m_pTable || !m_pTable->IsTableOpen()) return false;
    for (const SeedRow& row : kSeedRows) {
        // Blank clears the new record first, so columns not set below, such as BOOKID and
        // DELETEABLE, stay blank.
        if (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0) return false;
        m_pTable->SetField(lxd::fld::ID, row.id);
        m_pTable->SetField(lxd::fld::PARENTID, row.parent);
        m_pTable->SetField(lxd::fld::CHILDNUM, row.childNumber);
        m_pTable->SetField(lxd::fld::NUMCHILD, row.children);
        m_pTable->SetField(lxd::fld::DOTYPE, row.doType);
        if (row.shelfType) m_pTable->SetField(lxd::fld::SHELFTYP, row.shelfType);
        if (row.name) {
            m_pTable->SetField(lxd::fld::NAME, std::wstring(row.name));
            m_pTable->SetField(lxd::fld::INTRNAME, std::wstring(row.name));
        }
        if (m_pTable->Append() != 0) return false;
    }
    return true;
}

bool LxdBookCaseTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID       \t" << "Parent   \t" << "ChildNum \t" << "Num Child\t" << "DO\t" << "BookID   \t" << "De\t"
        << "Name\n";
    return true;
}

// The column order must match DumpFieldTitles. The name goes last because its column ends the
// line.
bool LxdBookCaseTable::DumpRecord(std::ofstream& out) {
    for (const char* field : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::CHILDNUM, lxd::fld::NUMCHILD})
        lxd::DumpNumberColumn(out, *m_pTable, field);
    lxd::DumpByteColumn(out, *m_pTable, lxd::fld::DOTYPE);
    lxd::DumpNumberColumn(out, *m_pTable, lxd::fld::BOOKID);
    lxd::DumpByteColumn(out, *m_pTable, lxd::fld::DELETEABLE);
    lxd::DumpTextColumn(out, *m_pTable, lxd::fld::NAME, '\n');
    return true;
}
