#include "target_entries.h"

#include "fileops.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"

#include <vector>

namespace lxu::detail {

TargetEntries::TargetEntries(const fs::path& target) : m_target(target) {
    std::vector<fs::path> present;
    ListEntries(target, present);
    for (auto& entry : present)
        m_byFoldedName.emplace(WstrToUpper(lxu::FromOsPath(entry.filename())), entry);
}

fs::path TargetEntries::For(const fs::path& sourceEntry) const {
    const auto found = m_byFoldedName.find(WstrToUpper(lxu::FromOsPath(sourceEntry.filename())));
    return found != m_byFoldedName.end() ? found->second : m_target / sourceEntry.filename();
}

} // namespace lxu::detail
