// The last article seen: six keys written together and read back as one object.
#include "LxdUserPreferences.h"

#include "lxu/files.h"
#include "lxu/paths.h"
#include "preferences/LxdLastArticle.h"
#include "preferences/LxdUserReadingSettings.h"

using namespace lxd::user;

namespace {

constexpr DWORD kNoValue = 0xFFFFFFFF;

} // namespace

namespace lxd::user {

bool SaveLastArticle(State& s, const LxdLastArticle& saved) {
    LxdPreferences* store = s.store();
    // Every write is made even after one fails, so that the keys stay together where they can.
    bool ok = lxd::prefs::WriteNumber(store, kArticleID.key, kArticleID.form, saved.articleId);
    ok = lxd::prefs::WriteNumber(store, kBookID.key, kBookID.form, saved.bookId) && ok;
    ok = lxd::prefs::WriteNumber(store, kLastMDBID.key, kLastMDBID.form, saved.mediaDBId) && ok;
    ok = lxd::prefs::WriteText(store, kLastURL.key, saved.url) && ok;
    ok = lxd::prefs::WriteText(store, kLastURLTitle.key, saved.title) && ok;
    ok = lxd::prefs::WriteNumber(store, kLastAnnotationID.key, kLastAnnotationID.form, saved.annotationId) &&
         ok;
    return ok;
}

LxdLastArticle LoadLastArticle(State& s) {
    LxdLastArticle saved;
    LxdPreferences* store = s.store();
    saved.articleId = lxd::prefs::NumberOr(store, kArticleID);
    saved.bookId = lxd::prefs::NumberOr(store, kBookID);
    saved.mediaDBId = lxd::prefs::NumberOr(store, kLastMDBID);
    saved.annotationId = lxd::prefs::NumberOr(store, kLastAnnotationID);
    saved.url = lxd::prefs::TextOr(store, kLastURL);
    saved.title = lxd::prefs::TextOr(store, kLastURLTitle);
    return saved;
}

LastArticleKind ReopenKind(const LxdLastArticle& saved, bool haveLibrary) {
    if (!saved.url.empty())
        return IsFullPath(saved.url) && !FileExists(saved.url) ? LastArticleKind::None
                                                               : LastArticleKind::WebItem;
    if (saved.bookId == kNoValue || !haveLibrary) return LastArticleKind::None;
    if (saved.annotationId != kNoValue && saved.annotationId != 0) return LastArticleKind::Note;
    if (saved.articleId != kNoValue && saved.mediaDBId != kNoValue) return LastArticleKind::Article;
    return LastArticleKind::None;
}

} // namespace lxd::user

bool LxdUserPreferences::SetLastArticle(LxdMediaDO* object) {
    LxdLastArticle saved;
    if (!object || !DescribeLastArticle(*object, saved)) return false;
    return SaveLastArticle(*m_pState, saved);
}

LxdMediaDO* LxdUserPreferences::GetLastArticle() {
    const LxdLastArticle saved = LoadLastArticle(*m_pState);
    const LastArticleKind kind = ReopenKind(saved, m_pState->library != nullptr);
    return kind == LastArticleKind::None ? nullptr : MakeLastArticle(kind, saved, m_pState->library);
}
