// The count of highlights saved since the book's search data was last optimised. At the
// threshold the book's query handler optimises the collection while the host shows message 1;
// until an optimisation succeeds every further highlight tries again.
#include "LxdBook.h"

#include "LxdBookAttribs.h"
#include "LxdBookSeams.h"

namespace {

constexpr WORD kOptimiseAt = 600;

// False while no query handler can be made for the book.
bool OptimiseCollection(LxdBook& book) {
    auto optimise = lxd::GetBookSeams().optimizeQuery;
    return optimise && optimise(book);
}

} // namespace

void LxdBook::OptimizeHilightQry() {
    m_numOfHilights = static_cast<WORD>(m_numOfHilights + 1);
    if (m_numOfHilights < kOptimiseAt) return;
    if (m_library) m_library->DisplayMessageDlg(LXD_MSG_OPTIMISING_HIGHLIGHTS);
    const bool optimised = OptimiseCollection(*this);
    if (m_library) m_library->ClearMessageDlg();
    if (optimised) ResetNumOfHilights();
}

bool LxdBook::ResetNumOfHilights() {
    m_numOfHilights = 0;
    OpenAttributes();
    if (m_attribs && m_attribs->SetNumOfHilights(0)) m_storedHilights = 0;
    CloseAttributes();
    return true;
}
