// The list supplier over a merged list of suppliers that its owner adds.
#include "LxdDO.h"
#include "LxdSuppliersList.h"

LxdDSListDS::LxdDSListDS(eDSType kind, LxdDSFactory* factory)
    : LxdListDS(kind), m_list(std::make_unique<LxdSuppliersList>(factory, kind, nullptr, false)) {}

LxdDSListDS::~LxdDSListDS() = default;

void LxdDSListDS::AddDataSupplier(LxdDS* supplier) {
    if (m_list) m_list->AddDataSupplier(supplier);
}

bool LxdDSListDS::SaveDO(LxdDO*) { return false; }
bool LxdDSListDS::Delete(LxdDO&) { return false; }

LxdDO* LxdDSListDS::GetNext(LxdDO&) {
    if (!m_list) return nullptr;
    if (!m_list->IsGoingForward()) m_list->SwitchDirection();
    return m_list->GetNextDO(m_list->NumberOfLastRetrieved() + 1);
}

LxdDO* LxdDSListDS::GetPrevious(LxdDO&) {
    if (!m_list) return nullptr;
    if (m_list->IsGoingForward()) m_list->SwitchDirection();
    return m_list->GetNextDO(m_list->NumberOfLastRetrieved() - 1);
}

LxdDO* LxdDSListDS::GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) {
    return m_list ? m_list->GetDOByString(&text, first, last, false, toLast) : nullptr;
}

LxdDO* LxdDSListDS::GetByDO(LxdDO* object, DWORD, DWORD) {
    return m_list ? m_list->FindByObject(object, IR_RESTART_AND_PLACE) : nullptr;
}

LxdDO* LxdDSListDS::ResultOfLastIteration(eIterationResult result, LxdDO* object) {
    return m_list ? m_list->ResultOfLastIteration(result, object) : nullptr;
}

bool LxdDSListDS::SupportsIterating() { return m_list != nullptr; }

LxdDO* LxdDSListDS::DoIteration() { return m_list ? m_list->DoIteration() : nullptr; }

LxdDO* LxdDSListDS::GetByNumber(std::int32_t n) { return m_list ? m_list->FindByNumber(n - 1) : nullptr; }

DWORD LxdDSListDS::GetNumOfResults(DWORD& searched, DWORD& toSearch) {
    if (!m_list) return searched = toSearch = 0;
    searched = static_cast<DWORD>(m_list->m_itemsSearched);
    toSearch = static_cast<DWORD>(m_list->m_itemsToSearch);
    return static_cast<DWORD>(m_list->m_numberOfResults);
}

LxdDO* LxdDSListDS::GetStart() {
    if (!m_list) return nullptr;
    m_list->Reset(true);
    m_list->SortList();
    return m_list->GetNextDO(0);
}

LxdDO* LxdDSListDS::GetEnd() {
    if (!m_list) return nullptr;
    m_list->Reset(false);
    m_list->SortList();
    return m_list->GetNextDO(m_list->m_numberOfResults - 1);
}

DWORD LxdDSListDS::GetPosition() { return m_list ? m_list->GetPosition() : 0; }
