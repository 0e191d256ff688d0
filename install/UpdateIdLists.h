#pragma once
// The id lists of an update run: made with room for 1000 ids, growing by 1000, and turned into
// plain vectors for the journal and back.
#include <memory>
#include <vector>

#include "LxdIdList.h"
#include "lxu/types.h"

namespace lxd::update {

inline std::unique_ptr<LxdIdList> NewIdList(const std::vector<DWORD>& ids = {}) {
    constexpr DWORD kBytes = 4000;
    auto list = std::make_unique<LxdIdList>();
    list->SetBuffer(nullptr, 0, kBytes, kBytes);
    for (DWORD id : ids) list->Add(id);
    return list;
}

inline std::vector<DWORD> IdsOf(LxdIdList* list) {
    std::vector<DWORD> ids;
    if (!list) return ids;
    for (DWORD id = list->GetFirst(); id != 0; id = list->GetNext()) ids.push_back(id);
    return ids;
}

} // namespace lxd::update
