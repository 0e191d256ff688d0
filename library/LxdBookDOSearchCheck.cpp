// The book record's check whether the search engine can read its book.
#include "LxdBookDO.h"

#include "LxdQryControlVerity.h"
#include "lxu/engine.h"

namespace {

constexpr eBookStatus kOffDesk = static_cast<eBookStatus>(1);
constexpr eSearchLanguage kUndefinedLanguage = static_cast<eSearchLanguage>(0);

} // namespace

bool LxdBookDO::CheckSearchLanguageAndBookVersion(std::wstring name) {
    if (!lxu::CheckBooks()) return true;
    eSearchLanguage language{};
    // A book whose language cannot be obtained passes, and its engine version is not checked
    // either.
    if (!GetSearchLanguage(language)) return true;
    LxdQryControlVerity control;
    if (name.empty()) {
        LxdBook* book = GetBook();
        if (book) name = book->GetBookName();
    }
    if (!control.CheckSearchLanguage(language, name)) return false;
    if (lxu::IsCompatibleToEngine(GetMinPCEngineVersion())) return true;
    // A too old engine is reported through the missing-language call, with the undefined language
    // in place of a real one.
    LxdQryControlVerity::GetMissingLanguage(kUndefinedLanguage, name, false);
    return false;
}

bool LxdBookDO::IsSearchLanguageAvailable() {
    eSearchLanguage language{};
    if (!GetSearchLanguage(language)) return true;
    return LxdQryControlVerity().IsLanguageAvailable(language);
}

void LxdBookDO::RemoveNewBookFromReserachDesk() {
    // The empty name makes the check use the opened book's name. Only a failed check changes the
    // stored status.
    if (!CheckSearchLanguageAndBookVersion(std::wstring())) UpdateStatusInTable(kOffDesk);
}
