// The "library" table's layout and dump.
#include "LxdLibraryTable.h"

#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "storage/LxdFieldNames.h"

namespace {

struct FieldSpec {
    const char* name;
    std::uint32_t width;
};

// CreateTable adds each row as a character field, including the ones that hold numbers. ID is four
// raw bytes, read back as a 32-bit value, and the one-byte fields are read back as a single
// unsigned char, so a changed width also needs a change in DumpRecord.
constexpr FieldSpec kFields[] = {
    {lxd::fld::ID, 4},       {lxd::fld::NAME, 200},    {lxd::fld::BOOKSTAT, 1}, {lxd::fld::NEWSTAT, 1},
    {lxd::fld::BOOKPATH, 30}, {lxd::fld::BOOKTYPE, 1}, {lxd::fld::BOOKCHANGE, 1}, {lxd::fld::DOTYPE, 1},
    {lxd::fld::TEMPNAME, 20}, {lxd::fld::TBLTYPE, 1},  {lxd::fld::ISBN, 30},
};

// The length is taken after the conversion to narrow text, because one wide character may become
// several bytes.
void Write(std::ofstream& out, const std::wstring& text) {
    const std::string narrow = WstringToPChar(text);
    out.write(narrow.data(), static_cast<std::streamsize>(narrow.size()));
}

} // namespace

LxdLibraryTable::LxdLibraryTable() = default;

LxdLibraryTable::~LxdLibraryTable() = default;

void LxdLibraryTable::CreateIndex() {
    if (!m_pTable) return;
    m_pTable->AddIndex(lxd::tag::ID, lxd::fld::ID, nullptr, true, false, false);
    // Book ids are binary numbers: the table's general collation (for NAME and ISBN, which are
    // found whatever the case of their letters) would fold their bytes as letters, making ids
    // such as 65 and 97 one key.
    if (auto* engine = dynamic_cast<LxdTableCodebase*>(m_pTable.get())) engine->MarkIndexBinary(lxd::tag::ID);
    m_pTable->AddIndex(lxd::tag::ISBN, lxd::fld::ISBN, nullptr, true, false, false);
    m_pTable->AddIndex(lxd::tag::NAME, lxd::fld::NAME, nullptr, true, false, true);
}

// Fields go in before the tags that refer to them, and InitFile comes last, once the whole layout
// is known to the table. Its result 0 counts as success.
bool LxdLibraryTable::CreateTable() {
    if (!m_pTable) return false;
    for (const FieldSpec& field : kFields)
        m_pTable->AddField(field.name, 'C', field.width, 0);
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, true, true) == 0;
}

bool LxdLibraryTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID      \tBS\tNS\tBType\tBChange\tDO\tTB\tPATH    \tTEMPLATE\tISBN\tNAME\t\n\n";
    return true;
}

// Writes the current record, so a table must be attached and positioned first. The columns have to
// keep the order of DumpFieldTitles: the id, six byte fields, then path, template, ISBN and name.
bool LxdLibraryTable::DumpRecord(std::ofstream& out) {
    std::uint32_t id = 0;
    m_pTable->GetField(lxd::fld::ID, id);
    std::wstring text;
    DWordToWstrDec(text, id, true);
    Write(out, text);
    const auto byteField = [&](const char* field) {
        out << '\t';
        // A column the table lacks is still written, as "absent", so later values stay under their
        // titles and a missing field is not mistaken for a stored 0.
        if (!m_pTable->IsFieldInTable(field)) {
            out << "absent";
            return;
        }
        unsigned char value = 0;
        m_pTable->GetField(field, value);
        BYTEToWstr(text, value);
        Write(out, text);
    };
    const auto textField = [&](const char* field) {
        out << '\t';
        // The buffer is shared by all columns; without clearing it, a failed read could print the
        // previous column's value again.
        text.clear();
        m_pTable->GetField(field, text);
        Write(out, text);
    };
    byteField(lxd::fld::BOOKSTAT);
    byteField(lxd::fld::NEWSTAT);
    byteField(lxd::fld::BOOKTYPE);
    byteField(lxd::fld::BOOKCHANGE);
    byteField(lxd::fld::DOTYPE);
    byteField(lxd::fld::TBLTYPE);
    textField(lxd::fld::BOOKPATH);
    textField(lxd::fld::TEMPNAME);
    textField(lxd::fld::ISBN);
    textField(lxd::fld::NAME);
    out << '\n';
    return true;
}
