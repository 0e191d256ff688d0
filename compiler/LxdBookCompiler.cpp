// The book compiler's indexing progress.
#include "LxdBookCompiler.h"

void LxdBookCompiler::SetUpQueryProgress(unsigned long submitted, unsigned long visited, unsigned long total,
                                         long value) {
    m_submitted = submitted;
    m_visited = visited;
    m_progressTotal = total;
    m_progressValue = value;
}

void LxdBookCompiler::DocumentProcessed() {
    if (m_submitted == 0) return;
    ++m_processed;
    const double share = static_cast<double>(m_processed) / static_cast<double>(m_submitted);
    const auto current = static_cast<DWORD>(share * static_cast<double>(m_visited));
    if (m_progressTotal != 0)
        m_goOn = Progress(current, static_cast<DWORD>(m_progressTotal), eContextProgressIndicator{1},
                          static_cast<std::int32_t>(m_progressValue), nullptr);
}
