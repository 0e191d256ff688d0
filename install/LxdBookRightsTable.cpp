/*
 * Lays out the "bookrights" table, creates it and writes its records as tab-separated text.
 * CreateBookRightsTable is the way in for the library: it sets up a table object with the path and
 * type, then runs CreateTable, which declares fields and tags, makes the file and resets a
 * registry value. The field names and widths are shared with LxdBookRightsDO, which reads and
 * writes the same fields. One column list drives both the dump's titles and its records, which
 * keeps them in the same order.
 */
#include "LxdBookRightsTable.h"

#include "LxdBookRightsSeams.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/numbers.h"
#include "lxu/registry.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// Numbers sit in 'C' fields as wide as their C++ type: 1, 2 or 4 bytes. The date fields are 10
// wide, which kDateWidth in LxdBookRightsDO.cpp has to match.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},          {lxd::fld::ISBN, 'C', 30},      {lxd::fld::PURCHTYPE, 'C', 1},
    {lxd::fld::NAME, 'C', 200},      {lxd::fld::BOOKSOURCE, 'C', 1}, {lxd::fld::PRSITEID, 'M', 10},
    {lxd::fld::PRSITENAME, 'M', 10}, {lxd::fld::PURCHDATE, 'C', 10}, {lxd::fld::PURCHNUM, 'M', 10},
    {lxd::fld::REDOWNLOAD, 'C', 1},  {lxd::fld::DNLOADURL, 'M', 10}, {lxd::fld::DNLOADSIZE, 'C', 4},
    {lxd::fld::DNLOADUSER, 'M', 10}, {lxd::fld::DNLOADPWD, 'M', 10}, {lxd::fld::NBRUPDATES, 'C', 2},
    {lxd::fld::UPDPERIOD, 'C', 10},  {lxd::fld::MAXUPDVERS, 'C', 2}, {lxd::fld::MAXUPDDATE, 'C', 10},
    {lxd::fld::BACKEDUP, 'C', 1},    {lxd::fld::INSTALLED, 'C', 1},
};

constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
};

// The registry value that holds the state of the purchase records, reset with a new table.
constexpr int kRightsStateValue = 6;

// The kind selects the variable that GetField reads into, so it has to fit the declared width:
// Byte for 1, Word for 2, DWord for 4.
enum class Column { Text, Byte, Word, DWord, Hidden };

struct DumpColumn {
    const char* title;
    const char* field;
    Column kind;
};

// The dump's columns in field order.
constexpr DumpColumn kColumns[] = {
    {"ID", lxd::fld::ID, Column::DWord},
    {"ISBN", lxd::fld::ISBN, Column::Text},
    {"PT", lxd::fld::PURCHTYPE, Column::Byte},
    {"NAME", lxd::fld::NAME, Column::Text},
    {"BS", lxd::fld::BOOKSOURCE, Column::Byte},
    {"PSiteID", lxd::fld::PRSITEID, Column::Text},
    {"PSiteNm", lxd::fld::PRSITENAME, Column::Text},
    {"PDate", lxd::fld::PURCHDATE, Column::Text},
    {"PNum", lxd::fld::PURCHNUM, Column::Text},
    {"RD", lxd::fld::REDOWNLOAD, Column::Byte},
    {"URL", lxd::fld::DNLOADURL, Column::Text},
    {"SIZE", lxd::fld::DNLOADSIZE, Column::DWord},
    {"USER", lxd::fld::DNLOADUSER, Column::Text},
    {"PASSWORD", lxd::fld::DNLOADPWD, Column::Hidden}, // a dump never shows the password
    {"#OFUPDS", lxd::fld::NBRUPDATES, Column::Word},
    {"PERIOD", lxd::fld::UPDPERIOD, Column::Text},
    {"UPDVERS", lxd::fld::MAXUPDVERS, Column::Word},
    {"UPDDATE", lxd::fld::MAXUPDDATE, Column::Text},
    {"BU", lxd::fld::BACKEDUP, Column::Byte},
    {"IN", lxd::fld::INSTALLED, Column::Byte},
};

// Numbers start at 0, so a read that leaves the variable alone is shown as 0; a text that cannot
// be read is shown as empty.
std::wstring ColumnText(LxdTable& table, const DumpColumn& column) {
    std::wstring text;
    switch (column.kind) {
    case Column::Text:
        if (table.GetField(column.field, text) != 0) text.clear();
        break;
    case Column::Byte: {
        unsigned char value = 0;
        table.GetField(column.field, value);
        BYTEToWstr(text, value);
        break;
    }
    case Column::Word: {
        unsigned short value = 0;
        table.GetField(column.field, value);
        WordToWstrDec(text, value, true);
        break;
    }
    case Column::DWord: {
        std::uint32_t value = 0;
        table.GetField(column.field, value);
        DWordToWstrDec(text, value, true);
        break;
    }
    // The field is not even read. The empty text still takes its place in the row, so the columns
    // after it stay under their titles.
    case Column::Hidden:
        break;
    }
    return text;
}

} // namespace

LxdBookRightsTable::LxdBookRightsTable() = default;

LxdBookRightsTable::~LxdBookRightsTable() = default;

void LxdBookRightsTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

// Fields and tags have to be declared before InitFile, which builds the file from them. There is
// no check here for a table already at the path.
bool LxdBookRightsTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    if (m_pTable->InitFile(m_tablePath, true, false, false, true) != 0) return false;
    // If the registry step fails the result is false although the file has been made; nothing here
    // removes it again.
    return ClearRegistry();
}

bool LxdBookRightsTable::ClearRegistry() {
    LxuRegistery key;
    // The value is the single character "0", passed with length 1 and so without its closing zero.
    // It is written only if the key could be opened; writing under the local machine branch
    // usually needs raised rights.
    return key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine, nullptr) && key.SetValueEx(kRightsStateValue, "0", 1, 0);
}

bool LxdBookRightsTable::DumpFieldTitles(std::ofstream& out) {
    for (const DumpColumn& column : kColumns)
        out << column.title << '\t';
    out << "\n\n";
    return true;
}

// Writes the current record of m_pTable, which has to be set and positioned beforehand. With 20
// columns last is 19, so columns 0 to 18 end in a tab and column 19 ends the line.
bool LxdBookRightsTable::DumpRecord(std::ofstream& out) {
    const std::size_t last = std::size(kColumns) - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        lxd::WriteDumpText(out, ColumnText(*m_pTable, kColumns[i]));
        out << (i == last ? '\n' : '\t');
    }
    return true;
}

namespace lxd::rights {

// The table object is local, so it lives only for the creation; a caller that wants to use the
// table has to open it anew.
bool CreateBookRightsTable(const std::wstring& path, eDBType type) {
    LxdBookRightsTable table;
    table.Init(path, type, nullptr);
    return lxd::OpenOrFail([&] { return table.CreateTable(); });
}

} // namespace lxd::rights
