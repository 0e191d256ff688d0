// The tree table's text dump: one tab-separated line per record, the codes as their words.
#include "LxdTreeTable.h"

#include "LxdTable.h"
#include "library/LxdCaseDump.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"

namespace f = lxd::fld;

// Writes the tree table as text, a title line and then one line for the record the table currently
// stands on. Both methods must keep the same columns in the same order, and both test
// m_updateMode, so the mode may not change between titles and records.
bool LxdTreeTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID       \t" << "Parent   \t" << "ChildNum \t";
    if (m_updateMode) out << "UpdateSeq\t" << "UpdateAct\t";
    out << "Num Child\t" << "MO\t" << "Media\t" << "MediaDBID\t" << "DU\t" << "Lan\t" << "Vrsn\t" << "Name\n";
    return true;
}

bool LxdTreeTable::DumpRecord(std::ofstream& out) {
    LxdTable& t = *m_pTable;
    lxd::DumpNumberColumn(out, t, f::ID);
    lxd::DumpNumberColumn(out, t, f::PARENTID);
    lxd::DumpNumberColumn(out, t, f::CHILDNUM);
    // These two fields are declared only for update tables, so an ordinary table has nothing to
    // read here.
    if (m_updateMode) {
        lxd::DumpNumberColumn(out, t, f::UPDTSEQ);
        lxd::DumpByteColumn(out, t, f::UPDTACTION);
    }
    lxd::DumpNumberColumn(out, t, f::NUMCHILD);
    // One byte and one string serve the three coded columns in turn, so each code must be
    // translated and written before the next GetField.
    unsigned char byte = 0;
    std::wstring text;
    t.GetField(f::MOTYPE, byte);
    MOTypeToString(text, static_cast<eMOType>(byte));
    lxd::WriteDumpText(out, text);
    out << '\t';
    t.GetField(f::MEDIATYP, byte);
    MediaTypeToString(text, byte);
    lxd::WriteDumpText(out, text);
    out << '\t';
    lxd::DumpNumberColumn(out, t, f::MEDIADBID);
    lxd::DumpByteColumn(out, t, f::DUPLICAT);
    t.GetField(f::LANG, byte);
    LanguageToString(text, static_cast<eLanguage>(byte));
    lxd::WriteDumpText(out, text);
    out << '\t';
    unsigned short version = 0;
    t.GetField(f::VERSION, version);
    WordToWstrDec(text, version, true);
    lxd::WriteDumpText(out, text);
    out << '\t';
    // The name comes last and its newline closes the record's line.
    lxd::DumpTextColumn(out, t, f::NAME, '\n');
    return true;
}
