// The "briefcase" table: its layout, its root row, its dump and the copy of a table of the
// previous layout (which had no NAMESORT).
#include "LxdBriefCaseTable.h"

#include <memory>
#include <string>

#include "LibraryOpen.h"
#include "LxdCaseDump.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdIndexExpressions.h"
#include "storage/LxdTableDeclare.h"

namespace {

// Defines the briefcase table and fills a new one in either of two ways. CreateTable makes it and
// adds the root row; a conversion calls CreateEmptyTable and then ConvertToNewFormat, which copies
// the rows of the old table. Fields and tags have to be declared before InitFile creates the table
// from them. Appending and dumping both work on the current record of m_pTable.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},       {lxd::fld::NAME, 'M', 10},    {lxd::fld::PARENTID, 'C', 4},
    {lxd::fld::NUMCHILD, 'C', 4}, {lxd::fld::CHILDNUM, 'C', 4}, {lxd::fld::DOTYPE, 'C', 1},
    {lxd::fld::BOOKID, 'C', 4},   {lxd::fld::MOID, 'C', 4},     {lxd::fld::DESCRIPT, 'M', 10},
    {lxd::fld::URL, 'M', 10},     {lxd::fld::NAMESORT, 'C', 80},
};

// The third value marks a unique tag. BOOKID is not unique because one book can have several
// nodes, which DeleteNodes finds through it. The NAME tag orders by NAMESORT, not by the stored
// NAME.
constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::NAME, "NAMESORT", false, true},
    {lxd::tag::ID, "ID", true, false},
    {lxd::tag::BOOKID, "BOOKID", false, false},
    {lxd::tag::TREE, lxd::TreeIndexExpression(), true, false},
    {lxd::tag::FULLMOID, lxd::BookItemIndexExpression(), true, false},
    {lxd::tag::BINDIMP, lxd::TypeNameIndexExpression(), false, false},
};

// The fields both layouts share, by their kind of value.
constexpr const char* kNumberFields[] = {lxd::fld::ID,     lxd::fld::PARENTID, lxd::fld::NUMCHILD,
                                         lxd::fld::CHILDNUM, lxd::fld::BOOKID, lxd::fld::MOID};
constexpr const char* kTextFields[] = {lxd::fld::NAME, lxd::fld::DESCRIPT, lxd::fld::URL};

// Copies the old table's current record into the new table's blank record. A field the old
// record cannot give stays blank.
void CopyRecord(LxdTable& from, LxdTable& to) {
    for (const char* field : kNumberFields) {
        DWORD value = 0;
        if (from.GetField(field, value) == 0) to.SetField(field, static_cast<std::uint32_t>(value));
    }
    unsigned char kind = 0;
    if (from.GetField(lxd::fld::DOTYPE, kind) == 0) to.SetField(lxd::fld::DOTYPE, kind);
    for (const char* field : kTextFields) {
        std::wstring text;
        if (from.GetField(field, text) == 0) to.SetField(field, text);
    }
    // The old layout has no NAMESORT, so it is derived from the name; without this step the NAME
    // tag would have a blank key for the row.
    std::wstring name;
    from.GetField(lxd::fld::NAME, name);
    to.SetField(lxd::fld::NAMESORT, GetNormalizedLowerCaseName(name));
}

} // namespace

LxdBriefCaseTable::LxdBriefCaseTable() = default;

LxdBriefCaseTable::~LxdBriefCaseTable() = default;

void LxdBriefCaseTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdBriefCaseTable::CreateEmptyTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    // CreateIndex only declares the tags, so it must come before InitFile, whose first flag is
    // true here to create the table.
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdBriefCaseTable::CreateTable() { return CreateEmptyTable() && InitTable(); }

bool LxdBriefCaseTable::InitTable() {
    if (!m_pTable || !m_pTable->IsTableOpen()) return false;
    if (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0) return false;
    // The root has ID 1, parent 0 and child number 1. Fields not set here keep their blanks, so
    // its BOOKID reads as 0x20202020 and not as 0.
    m_pTable->SetField(lxd::fld::ID, static_cast<std::uint32_t>(1));
    m_pTable->SetField(lxd::fld::PARENTID, static_cast<std::uint32_t>(0));
    m_pTable->SetField(lxd::fld::NUMCHILD, static_cast<std::uint32_t>(0));
    m_pTable->SetField(lxd::fld::CHILDNUM, static_cast<std::uint32_t>(1));
    m_pTable->SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(2));
    return m_pTable->Append() == 0;
}

// A copy that stops short is reported, so that the caller keeps the old table.
bool LxdBriefCaseTable::ConvertToNewFormat(std::wstring& oldPath, WORD version) {
    if (!m_pTable || !m_pTable->IsTableOpen()) return false;
    std::unique_ptr<LxdTable> old(LxdFactory().CreateTable(m_dbType));
    if (!old) return false;
    if (!lxd::OpenOrFail([&] { return old->InitFile(oldPath, false, false, false, true) == 0; })) return false;
    // Another version copies nothing and still gives true; InitialBriefcaseProcessing gets here
    // with 1 only.
    if (version != 1) return true;
    for (short at = old->GotoFirstRec(nullptr); at == 0 && !old->IsEndOfFile(); at = old->SkipRecs(nullptr, 1)) {
        // Each row is started, blanked, filled and then stored by Append. On a failure the rows
        // copied so far stay in the new table, which InitialBriefcaseProcessing then deletes.
        if (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0) return false;
        CopyRecord(*old, *m_pTable);
        if (m_pTable->Append() != 0) return false;
    }
    return true;
}

bool LxdBriefCaseTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID       \t" << "ParentID \t" << "ChildNum \t" << "NumOfChil\t" << "DO\t" << "BookID   \t"
        << "MOID     \t" << "URL\t" << "Name\n";
    return true;
}

// The columns follow the order of DumpFieldTitles, so a change to one needs the same change in the
// other. NAME comes last because its newline ends the row. The table must be set and stand on a
// record.
bool LxdBriefCaseTable::DumpRecord(std::ofstream& out) {
    for (const char* field : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::CHILDNUM, lxd::fld::NUMCHILD})
        lxd::DumpNumberColumn(out, *m_pTable, field);
    lxd::DumpByteColumn(out, *m_pTable, lxd::fld::DOTYPE);
    lxd::DumpNumberColumn(out, *m_pTable, lxd::fld::BOOKID);
    lxd::DumpNumberColumn(out, *m_pTable, lxd::fld::MOID);
    lxd::DumpTextColumn(out, *m_pTable, lxd::fld::URL, '\t');
    lxd::DumpTextColumn(out, *m_pTable, lxd::fld::NAME, '\n');
    return true;
}
