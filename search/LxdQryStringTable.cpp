// The string query table: a book table that counts values by their cleaned form.
#include "LxdQryTable.h"

#include <utility>

#include "LxdTable.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// Counts how often each string value occurs, one row per cleaned key. AddQryData and DeleteQryData
// both reduce the value with KeyOf and seek it with FindValue, which leaves the table on the
// matching row for the base class to count up or down. The key width is shared by the field
// declaration and the length checks, so the two cannot drift apart.
constexpr std::size_t kKeyWidth = 35;

constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::NAME, 'M', 10},
    {lxd::fld::NAMESORT, 'C', kKeyWidth},
    {lxd::fld::COUNT, 'C', 4},
};

// The tag is called NAME but indexes NAMESORT, so seeks have to use the cleaned key, not the
// displayed name.
constexpr lxd::TagDecl kTags[] = {{lxd::tag::NAME, lxd::fld::NAMESORT, true, true}};

// The form a value is counted under: lower case, without punctuation, extended characters and
// HTML tags.
std::wstring KeyOf(std::wstring value) {
    // Values that differ only in these respects share a row: "Tax" and "tax!" are both counted
    // under "tax".
    CleanString(value, Get_const_CS_LOWERCASE() | Get_const_CS_PUNCTUATION() | Get_const_CS_EXTENDED() |
                           Get_const_CS_HTML_TAGS());
    return value;
}

} // namespace

LxdQryStringTable::LxdQryStringTable() : LxdQryTable(false, true) {}

LxdQryStringTable::~LxdQryStringTable() = default;

void LxdQryStringTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdQryStringTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    // The counts of an earlier compile are kept.
    return MakeTableFile(true);
}

bool LxdQryStringTable::FindValue(const std::wstring& key) {
    if (key.size() > kKeyWidth || !m_pTable) return false;
    std::wstring sought = WstrToUpper(key);
    // The key is padded to the field's width before the seek, since the stored keys fill a
    // fixed-width field.
    return m_pTable->PadField(lxd::fld::NAMESORT, sought) && m_pTable->Find(sought, lxd::tag::NAME, true) == 0;
}

bool LxdQryStringTable::AddQryData(std::wstring value) {
    const std::wstring key = KeyOf(value);
    // FindValue also answers false for an overlong key, so without this check a key of 36
    // characters would be taken for a new value and appended.
    if (key.size() > kKeyWidth || !m_pTable) return false;
    if (FindValue(key)) return CountCurrentRow();
    if (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0) return false;
    m_pTable->SetField(lxd::fld::NAMESORT, key);
    // The name is written only when the row is made, so the first spelling added is the one that
    // stays.
    m_pTable->SetField(lxd::fld::NAME, value);
    m_pTable->SetField(lxd::fld::COUNT, DWORD{1});
    return m_pTable->Append() == 0;
}

bool LxdQryStringTable::DeleteQryData(std::wstring value) {
    // A count of 3 becomes 2, while a count of 1 removes the row. A value that was never counted
    // answers false.
    return FindValue(KeyOf(std::move(value))) && UncountCurrentRow();
}

bool LxdQryStringTable::DumpFieldTitles(std::ofstream& out) {
    out << "Name\tCount\n\n";
    return true;
}

bool LxdQryStringTable::DumpRecord(std::ofstream& out) {
    std::wstring name;
    DWORD count = 0;
    m_pTable->GetField(lxd::fld::NAME, name);
    m_pTable->GetField(lxd::fld::COUNT, count);
    lxd::WriteDumpText(out, name);
    out << '\t' << count << '\n';
    return true;
}
