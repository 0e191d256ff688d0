#pragma once
// Records, while it lives, every update of the briefcase's full-text collection: the briefcase,
// the ids and the action of each call (each answered true). The update connected before comes
// back at its end.
#include <ostream>
#include <vector>

#include "LxdIdList.h"
#include "media/LxdBriefcaseCollection.h"

namespace libtest {

struct CollectionCall {
    LxdBriefCase* briefcase;
    std::vector<DWORD> ids;
    eUpdateAction action;
    bool operator==(const CollectionCall&) const = default;
};

inline void PrintTo(const CollectionCall& call, std::ostream* out) {
    *out << "{action " << call.action << ", ids";
    for (DWORD id : call.ids) *out << ' ' << id;
    *out << '}';
}

class CollectionRecorder {
public:
    CollectionRecorder()
        : previous_(lxd::ConnectBriefcaseCollectionUpdate([this](LxdBriefCase* briefcase, LxdIdList& ids,
                                                                 eUpdateAction action) {
              CollectionCall call{briefcase, {}, action};
              for (DWORD id = ids.GetFirst(); id != 0; id = ids.GetNext()) call.ids.push_back(id);
              calls_.push_back(call);
              return true;
          })) {}
    ~CollectionRecorder() { lxd::ConnectBriefcaseCollectionUpdate(std::move(previous_)); }
    CollectionRecorder(const CollectionRecorder&) = delete;
    CollectionRecorder& operator=(const CollectionRecorder&) = delete;

    const std::vector<CollectionCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    lxd::BriefcaseCollectionUpdate previous_;
    std::vector<CollectionCall> calls_;
};

} // namespace libtest
