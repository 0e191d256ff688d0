// The ids a tree packet deleted, added and updated, handed to the book's search handler: the
// deleted first, then the added, then the updated. The lists are used up, so the next packet of
// the run starts with new ones.
#include "LxdBookUpdater.h"

#include <ctime>
#include <memory>

#include "LxdBookCompiler.h"
#include "LxdIdList.h"
#include "LxdLQTable.h"
#include "LxdQryHandler.h"

namespace {

DWORD Count(const std::unique_ptr<LxdIdList>& list) { return list ? list->GetByteCount() / 4 : 0; }

} // namespace

void LxdBookUpdater::SubmitIDLists() {
    if (!m_searchHandler || !m_compiler) return;
    const DWORD total = Count(m_deletedIds) + Count(m_addedIds) + Count(m_updatedIds);
    m_compiler->SetUpQueryProgress(total, total, total, static_cast<std::int32_t>(std::time(nullptr)));
    const std::pair<std::unique_ptr<LxdIdList>*, std::int32_t> lists[] = {
        {&m_deletedIds, LXD_UPD_DELETE}, {&m_addedIds, LXD_UPD_ADD}, {&m_updatedIds, LXD_UPD_UPDATE}};
    for (auto [list, mode] : lists) {
        if (*list) m_searchHandler->IndexIDList(**list, mode, false);
        list->reset();
    }
}
