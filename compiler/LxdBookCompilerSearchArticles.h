#pragma once
// The walks of the search-data stages over a book's tree: the supplier's objects taken as article
// objects, and the articles that count as the book's own (embedded objects and media-database
// items are counted and indexed with the articles that hold them).
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"

namespace lxd::compiler {

// The supplier's object as an article object; anything else is deleted and ends the walk.
inline LxdLQMediaDO* AsArticle(LxdDO* object) {
    auto* article = dynamic_cast<LxdLQMediaDO*>(object);
    if (!article) delete object;
    return article;
}

inline bool IsOwnArticle(LxdLQMediaDO& article) {
    const eMOType kind = article.GetMOType();
    return kind != LXD_MO_EMBEDDED && kind != LXD_MO_MB;
}

// From `article` on, the first of the book's own articles: every other object is deleted and the
// walk takes `step` (the supplier's next or previous object), counting each step in `visited`.
template <class Step>
LxdLQMediaDO* SkipToOwnArticle(LxdLQMediaDO* article, Step&& step, DWORD& visited) {
    while (article && !IsOwnArticle(*article)) {
        LxdLQMediaDO* following = AsArticle(step(*article));
        delete article;
        article = following;
        ++visited;
    }
    return article;
}

} // namespace lxd::compiler
