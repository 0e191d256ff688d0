// The table class of a book's "viewdata" table: its fields and its one tag.
#include "LxdViewdataTable.h"

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// In declaration order. LOCATION and LOCATION2 hold an eLocation, FORMAT and FORMAT2 a media
// format code; the contents are memos because their size is not bounded.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},         {lxd::fld::VIEWDATA, 'M', 10}, {lxd::fld::CAPTION, 'M', 10},
    {lxd::fld::HOTSPOT, 'M', 10},   {lxd::fld::FORMAT, 'C', 1},    {lxd::fld::LOCATION, 'C', 1},
    {lxd::fld::VIEWDATA2, 'M', 10}, {lxd::fld::FORMAT2, 'C', 1},   {lxd::fld::LOCATION2, 'C', 1},
};

constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
};

} // namespace

LxdViewdataTable::LxdViewdataTable() = default;

LxdViewdataTable::~LxdViewdataTable() = default;

void LxdViewdataTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdViewdataTable::CreateTable() {
    SendDBGMsg(eLQMessage{15}, nullptr, nullptr, nullptr);
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    std::wstring path = m_tablePath;
    SendDBGMsg(eLQMessage{21}, &path, nullptr, nullptr);
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}
