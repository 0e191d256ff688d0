/*
 * Keeps the field and tag declarations as constant arrays passed to the shared declare helpers, so
 * the id and tree query tables get one layout. The dump reads ID and COUNT from the row the table
 * currently stands on.
 */
#include "search/LxdQryIdBookTable.h"

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace lxd {

namespace {

constexpr FieldDecl kFields[] = {{fld::ID, 'C', 4}, {fld::COUNT, 'C', 4}};
constexpr TagDecl kTags[] = {{tag::ID, fld::ID, true, false}};

} // namespace

bool DeclareIdCountFields(LxdTable& table) { return DeclareFields(table, kFields); }

void DeclareIdTag(LxdTable& table) { DeclareTags(table, kTags); }

void DumpIdCountTitles(std::ofstream& out) { out << "Id\tCount\n\n"; }

void DumpIdCountRecord(LxdTable& table, std::ofstream& out) {
    std::uint32_t id = 0;
    std::uint32_t count = 0;
    table.GetField(fld::ID, id);
    table.GetField(fld::COUNT, count);
    out << id << '\t' << count << '\n';
}

} // namespace lxd
