// The book record as far as the merged supplier list uses it.
#include "LxdBookDO.h"

#include "LxdLibrary.h"

LxdBookDO::LxdBookDO() { m_doType = LXD_DO_BOOK; }

LxdBookDO::LxdBookDO(const LxdBookDO& other)
    : LxdHierarchicalDO(other), m_bookID(other.m_bookID ? other.m_bookID->clone() : nullptr),
      m_isbn(other.m_isbn), m_library(other.m_library), m_status(other.m_status) {}

LxdBookDO& LxdBookDO::operator=(const LxdBookDO& other) {
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_bookID.reset(other.m_bookID ? other.m_bookID->clone() : nullptr);
    m_isbn = other.m_isbn;
    m_library = other.m_library;
    m_status = other.m_status;
    return *this;
}

LxdBookDO::~LxdBookDO() = default;

LxdBookDO* LxdBookDO::clone() const { return new LxdBookDO(*this); }

bool LxdBookDO::IsSameDO(LxdDO& other) {
    auto* book = dynamic_cast<LxdBookDO*>(&other);
    return book && book->m_isbn == m_isbn && LxdDO::IsSameDO(other);
}

void LxdBookDO::Init(LxdDSFactory* factory) {
    if (auto* library = dynamic_cast<LxdLibrary*>(factory)) m_library = library;
}

LxdDOID* LxdBookDO::GetID(std::wstring*, bool) { return m_bookID.get(); }
LxdBookID* LxdBookDO::GetBookID() const { return m_bookID.get(); }
eBookStatus LxdBookDO::GetActiveStatus() { return m_status; }

LxdBook* LxdBookDO::GetBook() { return m_library && m_bookID ? m_library->GetBook(m_bookID.get()) : nullptr; }
