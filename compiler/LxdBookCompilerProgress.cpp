// The book compiler's relay of indexing progress.
#include "LxdBookCompiler.h"

#include <algorithm>

void LxdBookCompiler::SetUpQueryProgress(DWORD submitted, DWORD visited, DWORD total, std::int32_t value) {
    m_submitted = submitted;
    m_visited = visited;
    m_progressTotal = total;
    m_progressValue = value;
}

void LxdBookCompiler::DocumentProcessed() {
    if (m_submitted == 0) return;
    ++m_processed;
    const double share = static_cast<double>(m_processed) / static_cast<double>(m_submitted);
    // More reports than documents submitted must not run past the range of the count.
    const double scaled = std::min(share * static_cast<double>(m_visited), 4294967295.0);
    const auto current = static_cast<DWORD>(scaled);
    if (m_progressTotal != 0)
        m_goOn = Progress(current, m_progressTotal, eContextProgressIndicator{1}, m_progressValue, nullptr);
}
