#pragma once
// Saving and reopening the article, note or web item that the reader saw last. The table side
// (which six values are kept and what they reopen as) is here; telling a media object's kind and
// making the object again belong to the media object classes (LxdLastArticleObjects.cpp).
#include <string>

#include "preferences/LxdUserPrefsState.h"

namespace lxd::user {

// The six saved values; 0xFFFFFFFF marks an id that was never saved.
struct LxdLastArticle {
    DWORD articleId = 0;
    DWORD bookId = 0;
    DWORD mediaDBId = 0;
    DWORD annotationId = 0;
    std::wstring url;
    std::wstring title;
};

// What saved values reopen as.
enum class LastArticleKind { None, WebItem, Note, Article };

// Writes the six keys; true only when every write succeeded.
bool SaveLastArticle(State& s, const LxdLastArticle& saved);
// Reads the six keys (missing ids 0xFFFFFFFF, missing texts empty).
LxdLastArticle LoadLastArticle(State& s);
// A web item when a URL was saved (unless it names a file that is gone); else, with a book and a
// library, a note for a saved note id, an article for saved article and media ids; else none.
LastArticleKind ReopenKind(const LxdLastArticle& saved, bool haveLibrary);

// The media object side: the values of an object that can be saved (false for any other), and a
// new object for saved values of a kind (null when its book is not there or not available).
bool DescribeLastArticle(LxdMediaDO& object, LxdLastArticle& saved);
LxdMediaDO* MakeLastArticle(LastArticleKind kind, const LxdLastArticle& saved, LxdLibrary* library);

} // namespace lxd::user
