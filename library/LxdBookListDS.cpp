// The kind-9 list of the library's readable books, each as the root of its tree.
#include "LxdBookListDS.h"

#include <memory>

#include "LxdBookDO.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"

namespace {

constexpr eDSType kRecordsSupplier = static_cast<eDSType>(1);
constexpr eDSType kTreeSupplier = static_cast<eDSType>(5);

} // namespace

LxdBookListDS::LxdBookListDS(eDSType kind) : LxdListDS(kind) {}

// The inner supplier belongs to the library, so it goes back through ReleaseDS and is not deleted
// here.
LxdBookListDS::~LxdBookListDS() {
    if (m_inner && m_library) m_library->ReleaseDS(m_inner);
}

// The old supplier is released while m_library still names the library that handed it out, so the
// pointer may change only afterwards. A null library leaves the list empty, and the other methods
// then answer with null or zero.
bool LxdBookListDS::SetLibrary(LxdLibrary* library) {
    if (m_inner && m_library) m_library->ReleaseDS(m_inner);
    m_inner = nullptr;
    m_library = library;
    if (!library) return false;
    LxdDS* supplier = library->GetDS(kRecordsSupplier, nullptr);
    m_inner = dynamic_cast<LxdTagListDS*>(supplier);
    // A supplier of another class can't serve as the inner list, but it was still handed out and
    // must be given back.
    if (!m_inner && supplier) library->ReleaseDS(supplier);
    return m_inner != nullptr;
}

// Takes ownership of the record and frees it on every path; what the caller gets is the root
// object from a tree supplier borrowed for this one call. Null when the record is no book or the
// library gives no hierarchical supplier.
LxdDO* LxdBookListDS::RootOf(LxdDO* taken) {
    std::unique_ptr<LxdDO> record(taken);
    auto* book = dynamic_cast<LxdBookDO*>(record.get());
    if (!book) return nullptr;
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(m_library->GetDS(kTreeSupplier, book));
    if (!tree) return nullptr;
    if (GetDOType() != LXD_DO_NONE) tree->SetDOType(GetDOType());
    LxdDO* root = tree->GetRoot();
    m_library->ReleaseDS(tree);
    return root;
}

// Owns the record it is given and steps the inner supplier until a book is available. With A
// unavailable and B available, going forwards frees A, fetches B and returns B's root. A record
// that is no book ends the walk, and so does an available book without a root.
LxdDO* LxdBookListDS::SkipUnavailable(LxdDO* taken, bool forwards) {
    std::unique_ptr<LxdDO> record(taken);
    while (record) {
        auto* book = dynamic_cast<LxdBookDO*>(record.get());
        if (!book) return nullptr;
        if (book->GetIsAvailable()) return RootOf(record.release());
        record.reset(forwards ? m_inner->GetNext() : m_inner->GetPrevious());
    }
    return nullptr;
}

// The list of opened books is indexed by book number: a number beyond its slots has no book.
bool LxdBookListDS::WithinBookList(LxdDO& object) {
    LxdBookID* id = object.GetBookID();
    return id && id->GetID() <= m_library->GetBookListSize();
}

bool LxdBookListDS::SaveDO(LxdDO*) { return false; }

LxdDO* LxdBookListDS::GetStart() { return m_inner ? SkipUnavailable(m_inner->GetStart(), true) : nullptr; }
LxdDO* LxdBookListDS::GetEnd() { return m_inner ? SkipUnavailable(m_inner->GetEnd(), false) : nullptr; }

// The inner supplier steps from the record it last handed out, which stands for `object`.
LxdDO* LxdBookListDS::GetNext(LxdDO& object) {
    if (!m_inner || !WithinBookList(object)) return nullptr;
    return SkipUnavailable(m_inner->GetNext(), true);
}

LxdDO* LxdBookListDS::GetPrevious(LxdDO& object) {
    if (!m_inner || !WithinBookList(object)) return nullptr;
    return SkipUnavailable(m_inner->GetPrevious(), false);
}

// The number counts records of the inner supplier, and the record found is not tested for
// availability as it is in the walk.
LxdDO* LxdBookListDS::GetByNumber(std::int32_t n) { return m_inner ? RootOf(m_inner->GetByNumber(n)) : nullptr; }

// The counts come straight from the inner supplier, without the availability test.
DWORD LxdBookListDS::GetNumOfResults(DWORD& first, DWORD& second) {
    if (m_inner) return m_inner->GetNumOfResults(first, second);
    first = second = 0;
    return 0;
}

bool LxdBookListDS::Delete(LxdDO&) { return false; }
DWORD LxdBookListDS::GetPosition() { return m_inner ? m_inner->GetPosition() : 0; }
