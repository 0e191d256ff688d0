// The tree table's layout: its fields (two more in update mode) and tags, the life of the
// object, and the write-back of one number into a record found by its ID.
#include "LxdTreeTable.h"

#include <string>

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

namespace f = lxd::fld;

// In declaration order. Numbers in C fields are big-endian bytes; NAMESORT, USERNOTE,
// EMBEDLIST and REFLIST are filled by later stages, never by the build.
constexpr lxd::FieldDecl kFields[] = {
    {f::ID, 'C', 4},        {f::NAMESORT, 'C', 80},  {f::NAME, 'M', 10},      {f::PARENTID, 'C', 4},
    {f::CHILDNUM, 'C', 4},  {f::NUMCHILD, 'C', 4},   {f::MOTYPE, 'C', 1},     {f::MEDIATYP, 'C', 1},
    {f::DOTYPE, 'C', 1},    {f::USERNOTE, 'M', 10},  {f::PARAGRPHNO, 'C', 1}, {f::HTMLLEVEL, 'C', 1},
    {f::LANG, 'C', 1},      {f::VERSION, 'C', 2},    {f::EMBEDLIST, 'M', 10}, {f::REFLIST, 'M', 10},
    {f::MEDIADBID, 'C', 4}, {f::DUPLICAT, 'C', 1},
};

constexpr lxd::FieldDecl kUpdateFields[] = {
    {f::UPDTSEQ, 'C', 4},
    {f::UPDTACTION, 'C', 1},
};

std::string Joined(const char* first, const char* second) { return std::string(first) + " + " + second; }

} // namespace

LxdTreeTable::LxdTreeTable() = default;

// The tables and level arrays are owned members; the content source is not owned.
LxdTreeTable::~LxdTreeTable() = default;

void LxdTreeTable::InitUpdate(bool updateMode, std::wstring suffix) {
    m_updateMode = updateMode;
    m_updateSuffix = std::move(suffix);
}

// MEDIADBID is declared only when the index is rebuilt (not inside CreateTable), so a newly
// created table lacks that tag; UMDBID and MEDIA take the records whose DUPLICAT is the
// character '0', which the build never writes (it stores the byte 1).
void LxdTreeTable::CreateIndex() {
    if (!m_pTable) return;
    const std::string notDeleted = ".NOT. DELETED()";
    const std::string notDuplicate = std::string(f::DUPLICAT) + " = '0'";
    m_pTable->AddIndex(lxd::tag::ID, f::ID, notDeleted.c_str(), true, false, false);
    m_pTable->AddIndex(lxd::tag::TREE, Joined(f::PARENTID, f::CHILDNUM).c_str(), notDeleted.c_str(), false, false,
                       false);
    m_pTable->AddIndex(lxd::tag::NAME, f::NAMESORT, nullptr, false, false, true);
    if (!m_creating) m_pTable->AddIndex(lxd::tag::MEDIADBID, f::MEDIADBID, nullptr, false, false, false);
    m_pTable->AddIndex(lxd::tag::UMDBID, f::MEDIADBID, notDuplicate.c_str(), false, false, false);
    m_pTable->AddIndex(lxd::tag::MEDIA, Joined(f::MEDIATYP, f::NAMESORT).c_str(), notDuplicate.c_str(), false,
                       false, false);
    if (m_updateMode) m_pTable->AddIndex(lxd::tag::UPDTSEQ, f::UPDTSEQ, nullptr, false, false, false);
}

bool LxdTreeTable::CreateTable() {
    SendDBGMsg(eLQMessage{14}, nullptr, nullptr, nullptr);
    if (!m_pTable) return false;
    m_creating = true;
    bool declared = lxd::DeclareFields(*m_pTable, kFields);
    if (declared && m_updateMode) declared = lxd::DeclareFields(*m_pTable, kUpdateFields);
    if (declared) CreateIndex();
    m_creating = false;
    if (!declared) return false;
    std::wstring path = m_tablePath;
    SendDBGMsg(eLQMessage{21}, &path, nullptr, nullptr);
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdTreeTable::SetFieldByID(DWORD id, const char* field, DWORD value) {
    if (m_pTable && m_pTable->Find(std::uint32_t{id}, lxd::tag::ID, true) == 0 &&
        m_pTable->SetField(field, std::uint32_t{value}) == 0)
        m_pTable->WriteRec();
    return true;
}
