#pragma once
// Reports a run's progress to the registered progress function, on the thread of the run, and
// remembers whether it asked to stop.
#include <cstdint>
#include <string_view>

#include "cx/cx_api.h"

namespace cxm {

class Progress {
public:
    explicit Progress(cxProgressFunction function) : m_function(function) {}
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // False once the function asked to stop.
    bool Begin(std::uint64_t total);
    // `entry`: UTF-8 name of the entry at work, or empty.
    bool Advance(std::uint64_t done, std::string_view entry = {});
    void End();
    bool Cancelled() const { return m_cancelled; }

private:
    bool Call(int event, std::uint64_t value);

    cxProgressFunction m_function;
    cxHeader_tag m_record{};
    std::uint64_t m_total = 0;
    bool m_cancelled = false;
};

} // namespace cxm
