// The query date value: its kind and its own copies of one or two dates.
#include "LxdQryDateDO.h"

#include "LxdQryValueKinds.h"

namespace {

// Holds a date condition as a kind and up to two dates, each copied on the way in, so the caller's
// dates may go afterwards. Copying the value copies the dates too, as their unique pointers cannot
// be shared. It has no table record, id or book behind it.
std::unique_ptr<LxuDate> CopyOf(const LxuDate* date) { return date ? std::make_unique<LxuDate>(*date) : nullptr; }

} // namespace

LxdQryDateDO::LxdQryDateDO() {
    m_doType = LXD_DO_QRY_DATE;
    m_dsType = lxd::qry::kValueSupplier;
}

LxdQryDateDO::LxdQryDateDO(const LxdQryDateDO& other)
    : LxdDO(other), m_kind(other.m_kind), m_from(CopyOf(other.m_from.get())), m_to(CopyOf(other.m_to.get())) {}

LxdQryDateDO& LxdQryDateDO::operator=(const LxdQryDateDO& other) {
    if (this == &other) return *this;
    LxdDO::operator=(other);
    m_kind = other.m_kind;
    m_from = CopyOf(other.m_from.get());
    m_to = CopyOf(other.m_to.get());
    return *this;
}

LxdQryDateDO::~LxdQryDateDO() = default;

LxdQryDateDO* LxdQryDateDO::clone() const { return new LxdQryDateDO(*this); }
const char* LxdQryDateDO::GetBitmap() { return nullptr; }
bool LxdQryDateDO::LoadData(LxdTable*) { return false; }
bool LxdQryDateDO::SaveData(LxdTable*) { return true; }
LxdDOID* LxdQryDateDO::GetID(std::wstring*, bool) { return nullptr; }
bool LxdQryDateDO::SetID(LxdDOID*) { return true; }
LxdBookID* LxdQryDateDO::GetBookID() const { return nullptr; }
std::wstring LxdQryDateDO::GetQueryData() { return {}; }

void LxdQryDateDO::SetDate(eQryDateType kind, const LxuDate* from, const LxuDate* to) {
    m_kind = kind;
    m_from = CopyOf(from);
    // The second date is kept for a range only; with any other kind it is dropped, even when the
    // caller passes one.
    m_to = kind == LXD_DATE_RANGE ? CopyOf(to) : nullptr;
}

// With no kind set the arguments stay untouched. Otherwise the pointers are lent, stay valid until
// the next SetDate or assignment, and may be null.
bool LxdQryDateDO::GetDate(eQryDateType& kind, LxuDate*& from, LxuDate*& to) {
    if (m_kind == LXD_DATE_NONE) return false;
    kind = m_kind;
    from = m_from.get();
    to = m_to.get();
    return true;
}
