#include "progress.h"

#include <algorithm>
#include <string>

#include "os_text.h"

namespace cxm {

bool Progress::Call(int event, std::uint64_t value) {
    if (!m_function || m_cancelled) return !m_cancelled;
    auto v = static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xFFFFFFFFu));
    if (m_function(&m_record, event, v) == 0 && event != cx::kProgressEnd) m_cancelled = true;
    return !m_cancelled;
}

bool Progress::Begin(std::uint64_t total) {
    m_total = total;
    cx::SetField32(&m_record, cx::kEntrySize, static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu)));
    return Call(cx::kProgressBegin, total);
}

bool Progress::Advance(std::uint64_t done, std::string_view entry) {
    if (!entry.empty()) cx::SetEntryName(&m_record, OsToNarrow(entry).c_str());
    return Call(cx::kProgressAdvance, std::min(done, m_total));
}

void Progress::End() {
    if (m_function && !m_cancelled) m_function(&m_record, cx::kProgressEnd, 0);
}

} // namespace cxm
