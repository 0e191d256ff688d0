// The entries where the opened book meets classes of later subsystems: the native article's are
// filled, the others stay empty until their classes come.
#include "LxdBookSeams.h"

#include "media/LxdArticleSeams.h"

namespace lxd {

BookSeams& GetBookSeams() {
    static BookSeams seams = [] {
        BookSeams entries;
        entries.parentID = &article::ParentID;
        entries.onlineArticleDir = &article::OnlineArticleDir;
        entries.newArticle = &article::NewArticle;
        return entries;
    }();
    return seams;
}

} // namespace lxd
