// The template's table of query types, one row per query type.
#include "LxdQryTable.h"

#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// Lists a template's query types, each with a name, a query name and a type number.
// CreateTemplateTable declares fields and tags and then makes the file, unless it is already
// there. The base class's FillTemplateTable then calls AddTemplateRecord for each input line, with
// a blank record already started, and appends the record afterwards.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::NAME, 'C', 35},
    {lxd::fld::QRYNAME, 'C', 35},
    {lxd::fld::QRYTYPE, 'C', 1},
};

constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::NAME, lxd::fld::NAME, true, true},
    {lxd::tag::QRYNAME, lxd::fld::QRYNAME, false, true},
};

} // namespace

LxdQryTypeTable::LxdQryTypeTable() : LxdQryTable(true, false) {}

LxdQryTypeTable::~LxdQryTypeTable() = default;

bool LxdQryTypeTable::CreateTemplateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    // The tags are declared before MakeTableFile, so that the table knows them when its file is
    // initialised.
    CreateTemplateIndex();
    // A template's list of query types, once made, is kept.
    return MakeTableFile(true);
}

bool LxdQryTypeTable::CreateTemplateIndex() {
    if (!m_pTable) return false;
    lxd::DeclareTags(*m_pTable, kTags);
    return true;
}

bool LxdQryTypeTable::AddTemplateRecord(LxdInputFile& input) {
    if (!m_pTable) return false;
    ++m_recordCounter;
    std::wstring field;
    // Each GetField call takes the next field of the line, so the order of the calls is the column
    // order of the input: name, query name, type.
    input.GetField(field);
    m_pTable->SetField(lxd::fld::NAME, field);
    input.GetField(field);
    m_pTable->SetField(lxd::fld::QRYNAME, field);
    input.GetField(field);
    m_pTable->SetField(lxd::fld::QRYTYPE, WstrToBYTE(field));
    return true;
}

bool LxdQryTypeTable::DumpTemplateFieldTitles(std::ofstream& out) {
    out << "Name\tQuery Name\tType\n\n";
    return true;
}

bool LxdQryTypeTable::DumpTemplateRecord(std::ofstream& out) {
    std::wstring text;
    unsigned char type = 0;
    m_pTable->GetField(lxd::fld::NAME, text);
    lxd::WriteDumpText(out, text);
    out << '\t';
    // Emptied so that a failed read of the query name cannot print the name a second time.
    text.clear();
    m_pTable->GetField(lxd::fld::QRYNAME, text);
    lxd::WriteDumpText(out, text);
    m_pTable->GetField(lxd::fld::QRYTYPE, type);
    // Without the cast the stream would write the byte as a character: type 4 has to appear as the
    // digit 4, not as control character 4.
    out << '\t' << static_cast<unsigned>(type) << '\n';
    return true;
}
