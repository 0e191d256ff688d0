// The search data's upkeep that other layers ask for: a book's collection optimised (the book's
// highlight count reaching its threshold, through the book's seams) and the briefcase's
// collection updated for the web items saved in binders (connected when the library is loaded).
// Both go through a query handler made for the moment.
#include "LxdSearchUpkeep.h"

#include <memory>

#include "LxdBriefCase.h"
#include "LxdFactory.h"
#include "LxdQryHandler.h"
#include "LxdSearchTypes.h"
#include "media/LxdBriefcaseCollection.h"

namespace lxd::qry {

bool OptimizeQuery(LxdBook& book) {
    std::unique_ptr<LxdQryHandler> handler(LxdFactory().CreateQryHandler(book.GetQueryEngineType(), &book, nullptr));
    return handler && handler->OptimizeCollection();
}

} // namespace lxd::qry

namespace {

bool UpdateBriefcase(LxdBriefCase* briefcase, LxdIdList& ids, eUpdateAction action) {
    if (!briefcase) return false;
    std::unique_ptr<LxdQryHandler> handler(
        LxdFactory().CreateQryHandler(LXD_QUERY_ENGINE_FULL_TEXT, briefcase, briefcase->GetQryControl()));
    return handler && handler->IndexIDList(ids, action, false);
}

[[maybe_unused]] const bool connected = [] {
    lxd::ConnectBriefcaseCollectionUpdate(&UpdateBriefcase);
    return true;
}();

} // namespace
