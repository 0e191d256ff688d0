// The entries where the opened book meets classes of later subsystems: the native article's, the
// query value suppliers and the query handler's optimisation are filled, the others stay empty
// until their classes come.
#include "LxdBookSeams.h"

#include "media/LxdArticleSeams.h"
#include "search/LxdQryValueSuppliers.h"
#include "search/LxdSearchUpkeep.h"

namespace lxd {

BookSeams& GetBookSeams() {
    static BookSeams seams = [] {
        BookSeams entries;
        entries.parentID = &article::ParentID;
        entries.onlineArticleDir = &article::OnlineArticleDir;
        entries.newArticle = &article::NewArticle;
        entries.querySupplier = &qry::NewValueSupplier;
        entries.optimizeQuery = &qry::OptimizeQuery;
        return entries;
    }();
    return seams;
}

} // namespace lxd
