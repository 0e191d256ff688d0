// The two layouts of the disk-swap table and their dump.
#include "LxdSwapTable.h"

#include "LxdTable.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

using lxd::FieldDecl;
namespace fld = lxd::fld;

// The reader's plan.
constexpr FieldDecl kHardDiskFields[] = {
    {fld::NAME, 'M', 10},       {fld::ISBN, 'C', 30},      {fld::DISKNAME, 'M', 10},   {fld::INSTACTION, 'C', 1},
    {fld::INSTSTATUS, 'C', 1},  {fld::FULLSIZE, 'C', 4},   {fld::COMPCTSIZE, 'C', 4},  {fld::COPYMEDIA, 'C', 1},
    {fld::VDATASIZE, 'C', 4},   {fld::DATADIRSIZ, 'C', 4}, {fld::DISKNUM, 'C', 1},     {fld::ROWNUM, 'C', 4},
    {fld::DOTYPE, 'C', 1},      {fld::NAMESORT, 'C', 200}, {fld::RESERVED, 'M', 10},
};

// The product disk's list.
constexpr FieldDecl kDiskFields[] = {
    {fld::NAME, 'M', 10},      {fld::ISBN, 'C', 30},      {fld::DISKNAME, 'M', 10},  {fld::ROWNUM, 'C', 4},
    {fld::FULLSIZE, 'C', 4},   {fld::COMPCTSIZE, 'C', 4}, {fld::COPYMEDIA, 'C', 1},  {fld::VDATASIZE, 'C', 4},
    {fld::DATADIRSIZ, 'C', 4}, {fld::DISKNUM, 'C', 1},    {fld::VERSION, 'C', 2},    {fld::NAMESORT, 'C', 200},
    {fld::DOTYPE, 'C', 1},     {fld::RESERVED, 'M', 10},
};

// Every tag compares bytes as stored (the table is made with the machine collation), so the
// binary ROWNUM keys stay apart; NAME folds the sort name to upper case itself.
constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ISBN, fld::ISBN, true, false},
    {lxd::tag::NAME, fld::NAMESORT, false, true},
    {lxd::tag::ROWNUMBER, fld::ROWNUM, true, false},
};

} // namespace

LxdSwapTable::LxdSwapTable() = default;

LxdSwapTable::~LxdSwapTable() = default;

// Only declares the tags; the table is made by InitFile afterwards, so this has to run before it.
void LxdSwapTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdSwapTable::CreateTable() { return Create(true); }

bool LxdSwapTable::CreateTableForCD() { return Create(false); }

// Declares the fields, then the tags that refer to them, and creates the table last. Init must
// have been called before, since without m_pTable the result is false and nothing is created.
bool LxdSwapTable::Create(bool hardDiskVariant) {
    if (!m_pTable) return false;
    // The arrays hold 15 and 14 fields and so differ in type. Choosing between them inside a
    // single call would reduce both to plain pointers and lose their lengths.
    const bool declared = hardDiskVariant ? lxd::DeclareFields(*m_pTable, kHardDiskFields)
                                          : lxd::DeclareFields(*m_pTable, kDiskFields);
    if (!declared) return false;
    CreateIndex();
    // InitFile reports success as 0, which is turned into true here.
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

// The titles must stay in the order in which DumpRecord writes its columns. A hard disk's table
// has 12 columns and a product disk's 11, because VERSION takes the place of STATUS and ACTION.
// Without a table the product disk's titles are written.
bool LxdSwapTable::DumpFieldTitles(std::ofstream& out) {
    out << "ISBN\tFULL\tCOMPACT\tCOPYMEDIA\tVIEWDATA\tDATASUBDIRS\t";
    if (m_pTable && m_pTable->IsFieldInTable(fld::INSTACTION))
        out << "STATUS\tACTION\t";
    else
        out << "VERSION\t";
    out << "NAME\tDISK\tDISK#\tROW#\t\n\n";
    return true;
}

// Writes the current record as one line separated by tabs; the table must be open and stand on a
// record. The helpers below share one text buffer to hold each column in turn.
bool LxdSwapTable::DumpRecord(std::ofstream& out) {
    std::wstring text;
    const auto textField = [&](const char* field) {
        // Emptied first, so that a field that yields nothing does not repeat the text of the
        // column before it.
        text.clear();
        m_pTable->GetField(field, text);
        lxd::WriteDumpText(out, text);
    };
    const auto dwordField = [&](const char* field) {
        DWORD value = 0;
        m_pTable->GetField(field, value);
        DWordToWstrDec(text, value, false);
        lxd::WriteDumpText(out, text);
    };
    // Bytes are written as decimal numbers, not as characters: a status byte of 4 appears as the
    // digit 4.
    const auto byteField = [&](const char* field) {
        unsigned char value = 0;
        m_pTable->GetField(field, value);
        BYTEToWstrDec(text, value, false);
        lxd::WriteDumpText(out, text);
    };
    textField(fld::ISBN);
    out << '\t';
    dwordField(fld::FULLSIZE);
    out << '\t';
    dwordField(fld::COMPCTSIZE);
    out << '\t';
    byteField(fld::COPYMEDIA);
    out << '\t';
    dwordField(fld::VDATASIZE);
    out << '\t';
    dwordField(fld::DATADIRSIZ);
    out << '\t';
    // The same test as in DumpFieldTitles, so that values stay under their titles. Status comes
    // before action here, although the layout declares them the other way round.
    if (m_pTable->IsFieldInTable(fld::INSTACTION)) {
        byteField(fld::INSTSTATUS);
        out << '\t';
        byteField(fld::INSTACTION);
    } else {
        WORD version = 0;
        m_pTable->GetField(fld::VERSION, version);
        WORDToWstr(text, version, false);
        lxd::WriteDumpText(out, text);
    }
    out << '\t';
    textField(fld::NAME);
    out << '\t';
    textField(fld::DISKNAME);
    out << '\t';
    byteField(fld::DISKNUM);
    out << '\t';
    // Both layouts declare ROWNUM, so this column needs no test for the variant.
    dwordField(fld::ROWNUM);
    out << '\n';
    return true;
}
