// The library's bookcase and briefcase: made at start-up, and the briefcase's one-time conversion.
#include "LxdLibrary.h"

#include "LxdBookCase.h"
#include "LxdBriefCase.h"

bool LxdLibrary::CreateBookCaseAndBriefCase() {
    delete m_bookCase;
    m_bookCase = new LxdBookCase();
    if (!m_bookCase->Init(this)) return false;
    delete m_briefCase;
    m_briefCase = new LxdBriefCase();
    return m_briefCase->Init(this);
}

bool LxdLibrary::InitialBriefcaseProcessing() { return m_briefCase && m_briefCase->InitialBriefcaseProcessing(); }
