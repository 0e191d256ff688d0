// The entries where the opened book meets classes of later subsystems: the native article's and
// the query value suppliers are filled, the others stay empty until their classes come.
#include "LxdBookSeams.h"

#include "media/LxdArticleSeams.h"
#include "search/LxdQryValueSuppliers.h"

namespace lxd {

BookSeams& GetBookSeams() {
    static BookSeams seams = [] {
        BookSeams entries;
        entries.parentID = &article::ParentID;
        entries.onlineArticleDir = &article::OnlineArticleDir;
        entries.newArticle = &article::NewArticle;
        entries.querySupplier = &qry::NewValueSupplier;
        return entries;
    }();
    return seams;
}

} // namespace lxd
