// The media object side of the last article: which values an object saves, and the object that
// saved values make again: articles of a book, web items, media-database items and notes.
#include "preferences/LxdLastArticle.h"

#include "LxdAnnotationDO.h"
#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdMediaDBDO.h"
#include "LxdUrlMediaDO.h"

namespace {

DWORD IdOf(LxdDO* object) {
    LxdDOID* id = object ? object->GetID(nullptr, false) : nullptr;
    return id ? id->GetID() : 0;
}

} // namespace

namespace lxd::user {

bool DescribeLastArticle(LxdMediaDO& object, LxdLastArticle& saved) {
    if (auto* article = dynamic_cast<LxdLQMediaDO*>(&object)) {
        saved.articleId = IdOf(article);
    } else if (auto* item = dynamic_cast<LxdMediaDBDO*>(&object)) {
        // A media-database item reopens as the article it is attached to.
        saved.mediaDBId = IdOf(item);
        saved.articleId = IdOf(item->GetMediaDO());
    } else if (auto* web = dynamic_cast<LxdUrlMediaDO*>(&object)) {
        saved.url = web->GetURL(false, true);
        saved.title = web->GetName(0, false);
    } else if (auto* note = dynamic_cast<LxdAnnotationDO*>(&object)) {
        // A note that was never stored has no id to reopen it by.
        saved.annotationId = IdOf(note);
        if (saved.annotationId == 0 || saved.annotationId == 0xFFFFFFFF) return false;
    } else {
        return false;
    }
    const LxdBookID* book = object.GetBookID();
    saved.bookId = book ? book->GetID() : 0;
    return true;
}

LxdMediaDO* MakeLastArticle(LastArticleKind kind, const LxdLastArticle& saved, LxdLibrary* library) {
    if (kind == LastArticleKind::WebItem) {
        auto* item = new LxdUrlMediaDO;
        item->SetURL(saved.url);
        item->SetName(saved.title);
        return item;
    }
    if ((kind != LastArticleKind::Article && kind != LastArticleKind::Note) || !library) return nullptr;
    const LxdBookID id(saved.bookId);
    LxdBook* book = library->GetBook(&id);
    if (!book || !book->GetIsAvailable()) return nullptr;
    if (kind == LastArticleKind::Note) {
        const LxdDOID note(saved.annotationId);
        return new LxdAnnotationDO(book, &note);
    }
    return new LxdLQMediaDO(*book, LxdLocalMOID(saved.articleId));
}

} // namespace lxd::user
