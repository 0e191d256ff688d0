// The library's part in searching: opening the books' collections one per call, closing one,
// the engine's languages, and preparing the books again when the engine has changed.
#include "LxdLibrary.h"

#include <memory>

#include "LibraryOpen.h"
#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBooksVector.h"
#include "LxdDOID.h"
#include "LxdQryControlVerity.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "lxu/engine.h"
#include "lxu/product.h"
#include "lxu/version.h"

namespace {

// The cursor of the collection walk once every slot had its call.
constexpr DWORD kWalkOver = 0xFFFFFFFF;

} // namespace

// The cursor is the next slot; the list's slots are read through its bounds-checked GetItem, so
// a cursor equal to the slot count costs a call without reading past the list.
bool LxdLibrary::InitQryControl() {
    if (!m_qryControl || m_qryControlCursor == kWalkOver) return false;
    if (m_qryControlCursor > GetBookListSize()) {
        m_qryControlCursor = kWalkOver;
        return false;
    }
    LxdBook* book = m_books ? m_books->GetItem(m_qryControlCursor) : nullptr;
    if (book && book->GetIsAvailable()) m_qryControl->OpenCollection(book);
    ++m_qryControlCursor;
    return true;
}

bool LxdLibrary::CloseQryControlForBook(LxdBook* book) {
    return m_qryControl ? m_qryControl->CloseCollection(book) : true;
}

bool LxdLibrary::IsLocaleAvailable(eSearchLanguage language) {
    if (m_qryControl) return m_qryControl->IsLanguageAvailable(language);
    return LxdQryControlVerity().IsLanguageAvailable(language);
}

bool LxdLibrary::SynchronizeDataWithEngine() {
    if (LxuProduct::GetNetworkEnabled() &&
        WstrToLower(m_networkUserName) != WstrToLower(LxuProduct::GetNetworkAdminUsername()))
        return true;
    if (!m_userPrefs) return true;
    std::wstring recorded;
    lxd::OpenOrFail([&] {
        recorded = m_userPrefs->GetLastDataEngineSync();
        return true;
    });
    std::wstring running;
    lxu::GetRunningEngineVersion(running);
    if (CompareVersions(recorded, running) != LXU_VERSION_LOWER) return true;

    // By slot rather than with the list's own cursor, which the books' operations may use.
    for (DWORD slot = 1; slot < GetBookListSize(); ++slot) {
        LxdBook* book = m_books->GetItem(slot);
        if (!book) continue;
        std::unique_ptr<LxdBookAdder> adder(lxd::MakeBookAdder(this));
        if (!adder) continue;
        const LxdBookID* id = book->GetID();
        adder->SetBookPathAndID(book->GetBookPath(LXD_DRIVE_HARD_DISK), id ? id->GetID() : 0);
        lxd::OpenOrFail([&] { return book->EditAttributes(); });
        lxd::OpenOrFail([&] { return adder->InitBookForQry(); });
    }
    lxd::OpenOrFail([&] {
        m_userPrefs->SetLastDataEngineSync(running);
        return true;
    });
    return true;
}
