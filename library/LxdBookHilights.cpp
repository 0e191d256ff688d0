// The count of highlights saved since the book's search data was last optimised.
#include "LxdBook.h"

#include "LxdBookAttribs.h"

namespace {

constexpr WORD kOptimiseAt = 600;

// Optimises the book's full-text collection; false while there is no query handler to do it, so
// that the next saved highlight tries again.
bool OptimiseCollection(LxdBook&) { return false; }

} // namespace

void LxdBook::OptimizeHilightQry() {
    m_numOfHilights = static_cast<WORD>(m_numOfHilights + 1);
    if (m_numOfHilights < kOptimiseAt) return;
    if (OptimiseCollection(*this)) ResetNumOfHilights();
}

bool LxdBook::ResetNumOfHilights() {
    m_numOfHilights = 0;
    OpenAttributes();
    if (m_attribs) m_attribs->SetNumOfHilights(0);
    CloseAttributes();
    return true;
}
