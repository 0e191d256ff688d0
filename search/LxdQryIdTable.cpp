// The id query tables: a template table that names each id and a book table that counts them;
// the media variant's book rows also carry the media handler's id list and location.
#include "LxdQryTable.h"

#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/numbers.h"
#include "search/LxdQryIdBookTable.h"
#include "search/LxdQryTableMessages.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// ID and COUNT are declared just as in the plain book table, so code that reads or counts by these
// two fields fits both layouts.
constexpr lxd::FieldDecl kMediaBookFields[] = {
    {lxd::fld::IDLIST, 'M', 10},
    {lxd::fld::LOCATION, 'C', 1},
    {lxd::fld::ID, 'C', 4},
    {lxd::fld::COUNT, 'C', 4},
};

constexpr lxd::FieldDecl kTemplateFields[] = {{lxd::fld::ID, 'C', 4}, {lxd::fld::NAME, 'C', 20}};

// LxdQryIDDS relies on both tags: it finds a value's entry through ID and then walks the template
// in NAME order.
constexpr lxd::TagDecl kTemplateTags[] = {
    {lxd::tag::ID, lxd::fld::ID, true, false},
    {lxd::tag::NAME, lxd::fld::NAME, true, true},
};

} // namespace

LxdQryIdTable::LxdQryIdTable() : LxdQryTable(true, true) {}

LxdQryIdTable::~LxdQryIdTable() = default;

void LxdQryIdTable::CreateIndex() {
    if (m_pTable) lxd::DeclareIdTag(*m_pTable);
}

bool LxdQryIdTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareIdCountFields(*m_pTable)) return false;
    // The tag is declared after the field it is built on and before MakeTableFile is called.
    CreateIndex();
    return MakeTableFile(false);
}

bool LxdQryIdTable::CreateTemplateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kTemplateFields)) return false;
    CreateTemplateIndex();
    return MakeTableFile(false);
}

bool LxdQryIdTable::CreateTemplateIndex() {
    if (!m_pTable) return false;
    lxd::DeclareTags(*m_pTable, kTemplateTags);
    return true;
}

// A value already in the book only has its row counted again; a new one gets a row. Adding 7 twice
// appends a row for 7 the first time and counts that same row the second time. CountCurrentRow
// works on the row FindId found, so nothing may move the table between the two calls. Unlike the
// tree table, this one does not turn down id 0.
bool LxdQryIdTable::AddQryData(std::wstring value) {
    const DWORD id = WstrToDWORD(value);
    if (FindId(m_pTable.get(), id)) return CountCurrentRow();
    return m_pTable && AppendCountedId(id);
}

// Returns false when the id has no row; the short circuit matters, because UncountCurrentRow would
// otherwise work on whatever row the table stands on.
bool LxdQryIdTable::DeleteQryData(std::wstring value) {
    return FindId(m_pTable.get(), WstrToDWORD(value)) && UncountCurrentRow();
}

bool LxdQryIdTable::AddTemplateRecord(LxdInputFile& input) {
    if (!m_pTable) return false;
    // Counted before the fields are checked, so the messages below carry the number of the line
    // being read.
    const DWORD line = ++m_recordCounter;
    std::wstring field;
    input.GetField(field);
    const DWORD id = WstrToDWORD(field);
    // A zero id or an empty name is only reported: the row is still filled and the result is still
    // true. The fields must be read in file order, id first and then name.
    if (id == 0) SendMsg(lxd::qrymsg::kZeroId, line, 0, field);
    m_pTable->SetField(lxd::fld::ID, id);
    input.GetField(field);
    if (field.empty()) SendMsg(lxd::qrymsg::kEmptyName, line, id);
    m_pTable->SetField(lxd::fld::NAME, field);
    return true;
}

bool LxdQryIdTable::DumpFieldTitles(std::ofstream& out) {
    lxd::DumpIdCountTitles(out);
    return true;
}

bool LxdQryIdTable::DumpRecord(std::ofstream& out) {
    lxd::DumpIdCountRecord(*m_pTable, out);
    return true;
}

bool LxdQryIdTable::DumpTemplateFieldTitles(std::ofstream& out) {
    out << "Id\tName\n\n";
    return true;
}

// Reads the current row. The name goes through WriteDumpText, and a tab follows it before the line
// end, as in the tree template's dump.
bool LxdQryIdTable::DumpTemplateRecord(std::ofstream& out) {
    DWORD id = 0;
    std::wstring name;
    m_pTable->GetField(lxd::fld::ID, id);
    m_pTable->GetField(lxd::fld::NAME, name);
    out << id << '\t';
    lxd::WriteDumpText(out, name);
    out << "\t\n";
    return true;
}

LxdQryFastIdTable::LxdQryFastIdTable() = default;

LxdQryFastIdTable::~LxdQryFastIdTable() = default;

// Follows the same steps as LxdQryIdTable::CreateTable and differs only in the field list, which
// adds IDLIST and LOCATION.
bool LxdQryFastIdTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kMediaBookFields)) return false;
    CreateIndex();
    return MakeTableFile(false);
}
