// The attribute record's rules beyond a key's default: heading fallbacks, the script, the server
// replacement, the recheck period, the original version, the open level, the copyright page, the
// packet versions, the protected password and the stored pictures.
#include "LxdBookAttribs.h"

#include "library/LxdBookAttribValues.h"
#include "LxdPreferences.h"
#include "lxu/numbers.h"
#include "lxu/text.h"
#include "preferences/LxdSettingStore.h"

using namespace lxd::attribs;

namespace {

// A heading level's own fragment: missing, false; stored but empty, the fragment of the same
// place shared by the levels 2 to 6.
bool HeadingFragment(LxdPreferences* store, Key own, Key shared, std::wstring& value) {
    if (!ReadStoredText(store, own, value)) return false;
    if (!value.empty()) return true;
    return ReadStoredText(store, shared, value);
}

// Puts `with` in place of every `what` (letter case aside); nothing when either is unset, so
// that an unconfigured replacement leaves the value alone.
void ReplaceServer(std::wstring& value, const std::wstring& what, const std::wstring& with) {
    if (what.empty() || with.empty()) return;
    ReplaceAll(value, what, with, true);
}

// A request template: stored or defaulted, the book server's redirect script is replaced by the
// replacement endpoint.
bool RequestTemplate(LxdPreferences* store, Key key, std::wstring& value) {
    if (!ReadText(store, key, value)) return false;
    const std::wstring base = BookServerBase();
    if (!base.empty()) ReplaceServer(value, base + RedirectScript(), ReplacementRedirectEndpoint());
    return true;
}

// A packet version: with no table open the value is 0.
bool PacketVersion(LxdPreferences* store, Key key, DWORD& value) {
    if (!store) {
        value = 0;
        return false;
    }
    return ReadNumber(store, key, value);
}

// The first number of the numbered pictures and the last.
constexpr WORD kFirstGif = 1;
constexpr WORD kLastGif = 20;

} // namespace

#define LXD_HEADING_GETTERS(level)                                                                           \
    bool LxdBookAttribs::GetHtmlBeforeH##level(std::wstring& value) {                                        \
        return HeadingFragment(m_pStore.get(), Key::BeforeH##level, Key::BeforeH2_6, value);                 \
    }                                                                                                        \
    bool LxdBookAttribs::GetHtmlAfterH##level(std::wstring& value) {                                         \
        return HeadingFragment(m_pStore.get(), Key::AfterH##level, Key::AfterH2_6, value);                   \
    }                                                                                                        \
    bool LxdBookAttribs::GetHtmlEndOfH##level(std::wstring& value) {                                         \
        return HeadingFragment(m_pStore.get(), Key::EndH##level, Key::EndH2_6, value);                       \
    }
LXD_HEADING_GETTERS(2)
LXD_HEADING_GETTERS(3)
LXD_HEADING_GETTERS(4)
LXD_HEADING_GETTERS(5)
LXD_HEADING_GETTERS(6)
#undef LXD_HEADING_GETTERS

bool LxdBookAttribs::GetJavaScript(std::wstring& value) {
    if (ReadStoredText(m_pStore.get(), Key::JavaPC, value)) return true;
    return ReadStoredText(m_pStore.get(), Key::Java, value);
}

bool LxdBookAttribs::GetUrlBase(std::wstring& value) {
    return RequestTemplate(m_pStore.get(), Key::UrlBase, value);
}

bool LxdBookAttribs::GetSubscriptionSite(std::wstring& value) {
    return RequestTemplate(m_pStore.get(), Key::SubscriptionSite, value);
}

bool LxdBookAttribs::GetUpdatesURL(std::wstring& value) {
    if (!ReadText(m_pStore.get(), Key::UpdatesURL, value)) return false;
    ReplaceServer(value, BookServerBase(), ReplacementServerBase());
    return true;
}

bool LxdBookAttribs::GetUpdateHowOftenToRecheck(std::wstring& value) {
    if (!ReadText(m_pStore.get(), Key::UpdateHowOftenToRecheck, value)) return false;
    // A period of no days would check on every start.
    if (WstrToWORD(value) == 0) value = L"1";
    return true;
}

bool LxdBookAttribs::GetBookOriginalVersion(std::wstring& value) {
    LxdPreferences* store = m_pStore.get();
    if (ReadStoredText(store, Key::BookOriginalVersion, value)) return true;
    if (!ReadStoredText(store, Key::UpdateVersion, value)) return false;
    // The first version seen stays the original one. The version found is the answer even when
    // it cannot be kept (a read-only book on a disk).
    WriteText(store, Key::BookOriginalVersion, value);
    return true;
}

bool LxdBookAttribs::GetOpenLevel(WORD& value) {
    const KeyRow& row = Row(Key::OpenLevel);
    DWORD stored = 0;
    if (!lxd::prefs::ReadNumber(m_pStore.get(), row.name, NumberForm(row.kind), stored))
        return ReadNumber(m_pStore.get(), Key::OpenLevel, value); // the default, or no table
    // Counted from 1 in the table; a stored 0 wraps to 65535.
    value = static_cast<WORD>(stored - 1);
    return true;
}

bool LxdBookAttribs::GetCopyrightsPageNum(std::wstring& value) {
    value.clear();
    DWORD page = 0;
    if (!ReadNumber(m_pStore.get(), Key::CopyrightsPageNum, page)) return false;
    DWordToWstrDec(value, page, true);
    if (!value.empty()) value.erase(0, 1);
    return true;
}

bool LxdBookAttribs::GetVersionOfLastUpdatePacketFound(DWORD& value) {
    return PacketVersion(m_pStore.get(), Key::LastPacketVersionFound, value);
}

bool LxdBookAttribs::GetCurrentUpdatePacketDownloadVersion(DWORD& value) {
    return PacketVersion(m_pStore.get(), Key::CurrentDownloadedPacketVersion, value);
}

bool LxdBookAttribs::GetUpdatesSitePassword(std::wstring& value) {
    // One protected with another user's key gives the configured default.
    if (lxd::prefs::ReadSecret(m_pStore.get(), Name(Key::UpdatesSitePassword), value, DefaultSitePassword))
        return true;
    return ReadText(m_pStore.get(), Key::UpdatesSitePassword, value); // the default, or no table
}

bool LxdBookAttribs::SetUpdatesSitePassword(const std::wstring& value) {
    return lxd::prefs::WriteSecret(m_pStore.get(), Name(Key::UpdatesSitePassword), value);
}

bool LxdBookAttribs::GetTableAttibuteTypes(std::vector<std::wstring>& first,
                                           std::vector<std::wstring>& second) {
    first.clear();
    second.clear();
    return m_pStore && m_pStore->GetPairList(Name(Key::TableAttributeTypes), first, second);
}

bool LxdBookAttribs::DumpBackgroundToFile(std::wstring path) {
    return m_pStore && m_pStore->DumpToFile(Name(Key::Background), path);
}

bool LxdBookAttribs::DumpGifToFile(std::wstring path) {
    return m_pStore && m_pStore->DumpToFile(Name(Key::GifFile), path);
}

bool LxdBookAttribs::DumpOtherGifs(std::wstring& prefix) {
    if (!m_pStore) return false;
    // Each picture on its own: one that cannot be written does not keep the others back.
    for (WORD n = kFirstGif; n <= kLastGif; ++n) {
        std::wstring number;
        WordToWstrDec(number, n, false);
        m_pStore->DumpToFile(Name(Key::OtherGifs) + number, prefix + number);
    }
    return true;
}
