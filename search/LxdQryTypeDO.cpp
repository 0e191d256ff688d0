// The query type: its query name and value kind, their record in the query-type table, and the
// order of query types by query name.
#include "LxdQryTypeDO.h"

#include "LxdLayoutConstants.h"
#include "LxdQryValueKinds.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

namespace {

// Describes a query type by its query name and its implementation type, which tells how its values
// are kept. SetQryType fills both from the table of built-in kinds, while LoadData and SaveData
// move them from and to a table row. Compare and IsSameDO go by the query name alone, so two
// objects with the same name are equal even if their implementation types differ.
struct Kind {
    eQryType type;
    const std::wstring (*name)();
    eQryImpType impType;
};

// The names are held as functions and fetched when SetQryType runs. Each eQryType may appear once,
// because the lookup does not stop at a match and a later entry would win.
constexpr Kind kKinds[] = {
    {LXD_QRY_KEYWORD, &GetConstStrKeyword, LXD_QRY_IMP_STRING},
    {LXD_QRY_TEXT, &GetConstStrText, LXD_QRY_IMP_TEXT},
    {LXD_QRY_TITLE, &GetConstStrTitle, LXD_QRY_IMP_TITLE},
    {LXD_QRY_SUBJECT, &GetConstStrSubject, LXD_QRY_IMP_HIERARCHICAL},
    {LXD_QRY_MEDIA, &GetConstStrMedia, LXD_QRY_IMP_FAST_ID},
};

// Code unit by code unit; a prefix comes first.
eCompareResult Order(const std::wstring& a, const std::wstring& b) {
    // For example, "text" comes before "texts".
    const int c = a.compare(b);
    return c < 0 ? LXD_CMP_LESS : c > 0 ? LXD_CMP_GREATER : LXD_CMP_EQUAL;
}

} // namespace

LxdQryTypeDO::LxdQryTypeDO() {
    m_doType = LXD_DO_QRY_TYPE;
    m_dsType = lxd::qry::kQueryTypeSupplier;
}

LxdQryTypeDO::LxdQryTypeDO(eQryType type) : LxdQryTypeDO() { SetQryType(type); }

LxdQryTypeDO::LxdQryTypeDO(const LxdQryTypeDO& other) = default;
LxdQryTypeDO& LxdQryTypeDO::operator=(const LxdQryTypeDO& other) = default;
LxdQryTypeDO::~LxdQryTypeDO() = default;

LxdQryTypeDO* LxdQryTypeDO::clone() const { return new LxdQryTypeDO(*this); }

eCompareResult LxdQryTypeDO::Compare(LxdDO& other, bool) {
    auto* type = dynamic_cast<LxdQryTypeDO*>(&other);
    if (!type) return LXD_CMP_NOT_COMPARABLE;
    // Case is ignored first and decides only a tie, so the order stays definite: "Text" and "text"
    // are equal in lower case, then "T" (84) sorts before "t" (116). Equal is therefore answered
    // only for identical names, in step with IsSameDO.
    const eCompareResult lowered = Order(WstrToLower(m_queryName), WstrToLower(type->m_queryName));
    return lowered != LXD_CMP_EQUAL ? lowered : Order(m_queryName, type->m_queryName);
}

const char* LxdQryTypeDO::GetBitmap() { return nullptr; }

bool LxdQryTypeDO::IsSameDO(LxdDO& other) {
    auto* type = dynamic_cast<LxdQryTypeDO*>(&other);
    return type && type->m_queryName == m_queryName;
}

void LxdQryTypeDO::Init(LxdDSFactory*) {}

bool LxdQryTypeDO::LoadData(LxdTable* table) {
    if (table) {
        table->GetField(lxd::fld::QRYNAME, m_queryName);
        BYTE type = 0;
        // The type is taken over only when the field could be read; otherwise m_impType keeps its
        // earlier value.
        if (table->GetField(lxd::fld::QRYTYPE, type) == 0) m_impType = static_cast<eQryImpType>(type);
    }
    // Title and text can be recognised by name when the row gives no type, so the name has to be
    // read before this. Other names stay at LXD_QRY_IMP_NONE.
    if (m_impType == LXD_QRY_IMP_NONE) {
        if (m_queryName == GetConstStrTitle()) m_impType = LXD_QRY_IMP_TITLE;
        else if (m_queryName == GetConstStrText()) m_impType = LXD_QRY_IMP_TEXT;
    }
    LxdDO::LoadData(table);
    return true;
}

bool LxdQryTypeDO::SaveData(LxdTable* table) {
    if (!table) return LxdDO::SaveData(table);
    table->SetField(lxd::fld::QRYNAME, m_queryName);
    // The query-type table declares this field one byte wide, so only the low eight bits are
    // stored.
    table->SetField(lxd::fld::QRYTYPE, static_cast<unsigned char>(m_impType & 0xFF));
    LxdDO::SaveData(table);
    return true;
}

LxdDOID* LxdQryTypeDO::GetID(std::wstring*, bool) { return nullptr; }
bool LxdQryTypeDO::SetID(LxdDOID*) { return true; }
LxdBookID* LxdQryTypeDO::GetBookID() const { return nullptr; }
std::wstring LxdQryTypeDO::GetQueryData() { return {}; }

void LxdQryTypeDO::SetQryType(eQryType type) {
    // Both members are reset first, so a type that kKinds lacks ends with an empty name and
    // LXD_QRY_IMP_NONE, not with the values of the type before.
    m_queryName.clear();
    m_impType = LXD_QRY_IMP_NONE;
    for (const Kind& k : kKinds)
        if (k.type == type) {
            m_queryName = k.name();
            m_impType = k.impType;
        }
}

std::wstring LxdQryTypeDO::GetQueryName() const { return m_queryName; }
eQryImpType LxdQryTypeDO::GetQueryImpType() const { return m_impType; }
