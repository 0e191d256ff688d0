#pragma once
// What the opened book asks of its native articles: the article whose page shows an article, the
// web-site folder of an article's page, and a new article object. The book reaches them through
// its seams (library/LxdBookSeams.h), where a test may stand in its own.
#include <string>

#include "lxu/types.h"

class LxdBook;
class LxdMediaDO;

namespace lxd::article {

// The id of the merged ancestor on whose page article `id` is shown; 0 for an AMI item and for
// an article at or above the book's merging level.
DWORD ParentID(LxdBook& book, DWORD id);
// The relative folder of the article's page in an on-line compile: "../" when `up` (twice when
// also `ownFolder` and not `sameLevel`), the book's media files folder for an AMI item and its
// article files folder otherwise, then with `ownFolder` the article's own folder; translated as
// a link target.
bool OnlineArticleDir(LxdBook& book, DWORD id, bool up, bool ownFolder, bool sameLevel, std::wstring& out);
// A new article object of the book for the id, owned by the caller (without an id when the tree
// lacks it).
LxdMediaDO* NewArticle(LxdBook& book, DWORD id);

} // namespace lxd::article
