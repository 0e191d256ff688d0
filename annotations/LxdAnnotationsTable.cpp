#include "LxdAnnotationsTable.h"

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

struct Field {
    const char* name;
    char type;
    std::uint32_t width;
};

// In declaration order; MOID is the id of the article the note belongs to.
constexpr Field kFields[] = {
    {lxd::fld::ID, 'C', 4},         {lxd::fld::NAME, 'M', 10},      {lxd::fld::NAMESORT, 'C', 80},
    {lxd::fld::PACKETID, 'C', 4},   {lxd::fld::MOID, 'C', 4},       {lxd::fld::CREATDATE, 'C', 10},
    {lxd::fld::MODDATE, 'C', 10},   {lxd::fld::CONTENT, 'M', 10},   {lxd::fld::PARAGRPHNO, 'C', 1},
    {lxd::fld::RESERVED, 'M', 10},
};

struct Tag {
    const char* name;
    const char* expression;
    bool unique;
    bool caseless;
};

constexpr Tag kTags[] = {
    {lxd::tag::ID, "ID", true, false},
    {lxd::tag::NAME, "NAMESORT", false, true},
    {lxd::tag::PACKTNAME, "PACKETID + NAMESORT", false, false},
    {lxd::tag::ARTCLENAME, "MOID + NAMESORT", false, false},
};

} // namespace

LxdAnnotationsTable::LxdAnnotationsTable() = default;

LxdAnnotationsTable::~LxdAnnotationsTable() = default;

void LxdAnnotationsTable::CreateIndex() {
    if (!m_pTable) return;
    for (const Tag& t : kTags) m_pTable->AddIndex(t.name, t.expression, nullptr, t.unique, false, t.caseless);
}

bool LxdAnnotationsTable::CreateTable() {
    if (!m_pTable) return false;
    for (const Field& f : kFields)
        if (m_pTable->AddField(f.name, f.type, f.width, 0) != 0) return false;
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}
