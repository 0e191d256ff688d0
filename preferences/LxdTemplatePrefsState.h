#pragma once
// What a template preference object holds, the declaration forms of its settings and the
// helpers that open and close its stores.
#include <string>
#include <type_traits>
#include <vector>

#include "LxdTemplatePrefs.h"
#include "preferences/LxdSettingStore.h"

struct LxdTemplatePrefsState {
    using Store = lxd::prefs::OwnedStore<lxd::prefs::OnCopy::Leave>;

    std::wstring templateName;
    Store languageStore;
    std::wstring languagePath;
    Store generalStore;
    std::wstring generalPath;
    DWORD portraitDefWidthEmb = 0;
    DWORD landscapeDefWidthEmb = 0;
    DWORD squareDefWidthEmb = 0;
    DWORD portraitDefWidthAmi = 0;
    DWORD landscapeDefWidthAmi = 0;
    DWORD squareDefWidthAmi = 0;
    DWORD minJpgAmiWidth = 0;
    std::vector<std::wstring> mediaHtml;
    std::vector<std::wstring> galleryHtml;
    std::vector<std::wstring> fullScreenHtml;
    std::wstring noConnectionHtml;
    std::wstring onLoadFunction;
    std::wstring embedded1;
    std::wstring embedded2;
    std::wstring embeddedAmi1;
    std::wstring embeddedAmi2;
    std::wstring leftWrapS;
    std::wstring leftWrapE;
    std::wstring beforeEmbedded;
    std::wstring afterEmbedded;
    std::wstring ami1Html;
    std::wstring ami2Html;
    std::wstring flashObjHtml;
    std::wstring copyrightText;
    std::wstring copyrightHyperlink;
    std::wstring fullScreenHL;
    std::wstring fullScreenHL16;
    std::wstring fullScreenHL18;
    std::wstring defaultAlignment;
    WORD maxMediaFormat = 0;
    std::vector<DWORD> widths;
    std::vector<DWORD> heights;
    std::vector<DWORD> embeddedWidths;
    std::vector<DWORD> embeddedHeights;
    bool flexibleFormats = false;
    std::vector<WORD> specialFormats;
    std::vector<std::wstring> formatExtensions;
    std::vector<bool> needExtension;
    std::vector<bool> fullScreenCapable;
    std::vector<bool> usesToolBar;
    std::vector<bool> fullScreenButton;
    std::vector<bool> ieprintable;
    std::vector<bool> wordPrintable;
    // Per format: 0 not checked yet, 1 playable, 2 not playable.
    std::vector<DWORD> playable;
    std::vector<std::wstring> notPlayableHtml;
    std::vector<std::wstring> mediaFormatText;
    std::vector<bool> overridePlayable;
    DWORD videoWidth = 0;
    DWORD videoHeight = 0;
    DWORD videoEmbdWidth = 0;
    DWORD videoEmbdHeight = 0;
    DWORD vobWidth = 0;
    DWORD vobHeight = 0;
    DWORD vobEmbdWidth = 0;
    DWORD vobEmbdHeight = 0;
    DWORD soundWidth = 0;
    DWORD soundHeight = 0;
    std::wstring flPixVBScript;
    DWORD flashWidth = 0;
    DWORD flashHeight = 0;
    DWORD flashEmbdWidth = 0;
    DWORD flashEmbdHeight = 0;
    std::wstring flashJavaScript;
    std::wstring flashSFrWidth;
    std::wstring flashSFrHeight;
    std::wstring flashSFJavaScript;
    std::wstring playTT;
    std::wstring stopTT;
    std::wstring rewindTT;
    std::wstring fullScreenTT;
    std::wstring origSizeTT;
    std::wstring zoomInTT;
    std::wstring zoomOutTT;
};

namespace lxd::tmpl {

using State = LxdTemplatePrefsState;

// Which of the two stores holds a setting.
enum class StoreKind { General, Language };

// A loaded text or number of the general store (a missing number keeps its member).
struct Text {
    const wchar_t* key;
    std::wstring State::*member;
};
struct Number {
    const wchar_t* key;
    DWORD State::*member;
};
// A loaded text of the language store.
struct LanguageText {
    const wchar_t* key;
    std::wstring State::*member;
};

// A per-format list: entries under the prefix followed by the format number, read for formats
// 0 to the highest one; a missing entry gives `missing`.
template <class T> struct FormatList {
    // Texts give their missing value as a literal, so that the declaration stays a constant.
    using Missing = std::conditional_t<std::is_same_v<T, std::wstring>, const wchar_t*, T>;
    const wchar_t* prefix;
    StoreKind store;
    Missing missing;
    std::vector<T> State::*member;
};

// Opens the general store afresh (closing one still open); false, with none kept, on failure.
bool CreateGeneralPreference(State& s);
void DeleteGeneralPreference(State& s);
// Opens the language store; false, with none kept, on failure.
bool CreateLanguagePreference(State& s);

// A store opened for one operation and closed when it ends, whatever way it ends.
template <LxdTemplatePrefsState::Store LxdTemplatePrefsState::*Member, bool (*Open)(State&)> class StoreCall {
public:
    explicit StoreCall(State& s) : m_state(s), m_open(Open(s)) {}
    ~StoreCall() { (m_state.*Member).reset(); }
    StoreCall(const StoreCall&) = delete;
    StoreCall& operator=(const StoreCall&) = delete;
    bool open() const { return m_open; }
    LxdPreferences* store() const { return (m_state.*Member).get(); }

private:
    State& m_state;
    bool m_open;
};

using GeneralStoreCall = StoreCall<&State::generalStore, &CreateGeneralPreference>;
using LanguageStoreCall = StoreCall<&State::languageStore, &CreateLanguagePreference>;

// Loads every setting from both open stores and resets the player checks.
void LoadDefaultSettings(State& s);
// Forgets every player check: one entry per format, not checked.
void InitMediaIsPlayableVector(State& s);
// The check itself, without the cache.
bool CheckForRequiredDLL(State& s, WORD format);

// The entry of a format, or `none` above the highest format or past the list's end.
template <class T> T Entry(const State& s, const std::vector<T>& list, WORD format, T none) {
    return format <= s.maxMediaFormat && format < list.size() ? T(list[format]) : none;
}

// Splits a text at every separator (pieces not trimmed, empty ones kept, none after a final
// separator); false, with the list empty, for an empty text.
bool BuildList(const std::wstring& text, const std::wstring& separator, std::vector<std::wstring>& list);

} // namespace lxd::tmpl
