#pragma once
// The book table that counts ids (ID C 4, COUNT C 4, tag "ID"), shared by the id and tree query
// tables: its declaration and its dump.
#include <fstream>

class LxdTable;

namespace lxd {

// Declares the fields ID and COUNT; false when the table refuses one.
bool DeclareIdCountFields(LxdTable& table);
// Declares the tag "ID" over ID, unique.
void DeclareIdTag(LxdTable& table);
// "Id\tCount\n\n", then per record ID, tab, COUNT, line end.
void DumpIdCountTitles(std::ofstream& out);
void DumpIdCountRecord(LxdTable& table, std::ofstream& out);

} // namespace lxd
