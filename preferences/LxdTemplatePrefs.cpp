// The template preference object: its two stores, loading, and the settings of the general and
// language stores.
#include "LxdTemplatePrefs.h"

#include "LxdLayoutConstants.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/registry.h"
#include "preferences/LxdTemplateSettings.h"

using namespace lxd::tmpl;

namespace {

using Loader = void (*)(State&);

void Load(State& s, const Text& d) {
    if (s.generalStore)
        s.generalStore->GetString(d.key, s.*d.member);
    else
        (s.*d.member).clear();
}

void Load(State& s, const Number& d) {
    if (s.generalStore) s.generalStore->GetDWORD(d.key, s.*d.member);
}

void Load(State& s, const LanguageText& d) {
    if (s.languageStore)
        s.languageStore->GetString(d.key, s.*d.member);
    else
        (s.*d.member).clear();
}

template <class T> void Load(State& s, const FormatList<T>& d) {
    std::vector<T>& list = s.*d.member;
    list.clear();
    LxdPreferences* store = d.store == StoreKind::General ? s.generalStore.get() : s.languageStore.get();
    if (!store) return;
    // A failed read leaves the list cut short; the getters treat the rest as out of range.
    if constexpr (std::is_same_v<T, std::wstring>) {
        store->GetStringList(d.prefix, list, s.maxMediaFormat);
    } else if constexpr (std::is_same_v<T, DWORD>) {
        store->GetDWORDList(d.prefix, list, s.maxMediaFormat);
    } else if constexpr (std::is_same_v<T, WORD>) {
        store->GetWORDList(d.prefix, list, s.maxMediaFormat);
    } else {
        std::vector<BYTE> bytes;
        store->GetBYTEList(d.prefix, bytes, s.maxMediaFormat, d.missing ? 1 : 0);
        list.assign(bytes.begin(), bytes.end());
    }
}

template <const auto& setting> void Read(State& s) {
    Load(s, setting);
}

void LoadMaxMediaFormat(State& s) {
    if (!s.generalStore) return;
    s.generalStore->GetWORD(kMaxMediaFormat, s.maxMediaFormat);
    BYTE present = 0;
    s.flexibleFormats = s.generalStore->GetBYTE(kFlexibleFormats, present);
    if (!s.flexibleFormats && s.maxMediaFormat == 0) s.maxMediaFormat = kBuiltInMaxMediaFormat;
}

void ResetPlayable(State& s) {
    InitMediaIsPlayableVector(s);
}

} // namespace

namespace lxd::tmpl {

void LoadFormatExtensionDefaults(State& s);
void LoadNotPlayableDefaults(State& s);

void LoadDefaultSettings(State& s) {
    static constexpr Loader kLoadOrder[] = {
        Read<kOnLoadFunction>,
        Read<kAlignmentDefault>,
        Read<kFlashJavaScript>,
        Read<kFlashHeight>,
        Read<kFlashWidth>,
        Read<kFlashEmbdHeight>,
        Read<kFlashEmbdWidth>,
        Read<kSoundHeight>,
        Read<kSoundWidth>,
        Read<kVideoHeight>,
        Read<kVideoWidth>,
        Read<kVideoEmbdHeight>,
        Read<kVideoEmbdWidth>,
        Read<kVobHeight>,
        Read<kVobWidth>,
        Read<kVobEmbdHeight>,
        Read<kVobEmbdWidth>,
        LoadMaxMediaFormat,
        Read<kFlPixVBScript>,
        Read<kSquareDefWidEmb>,
        Read<kLdscpeDefWidEmb>,
        Read<kPrtrtDefWidEmb>,
        Read<kSquareDefWidAmi>,
        Read<kLdscpeDefWidAmi>,
        Read<kPrtrtDefWidAmi>,
        Read<kMinJpgAmiWid>,
        Read<kFlashSFrHeight>,
        Read<kFlashSFrWidth>,
        Read<kFlashSFJavaScript>,
        Read<kEmbedded1>,
        Read<kEmbedded2>,
        Read<kEmbedAmi1>,
        Read<kEmbedAmi2>,
        Read<kLeftWrapS>,
        Read<kLeftWrapE>,
        Read<kBeforeEmbedded>,
        Read<kAfterEmbedded>,
        Read<kAmi1Html>,
        Read<kAmi2Html>,
        Read<kFlashObjHtml>,
        Read<kCopyrightText>,
        Read<kCopyrightHyperlink>,
        Read<kFullScreenHLink>,
        Read<kFullScreenHLink16>,
        Read<kFullScreenHLink18>,
        Read<kNotConnectedHtml>,
        ResetPlayable,
        Read<kMediaHtmls>,
        Read<kGalleryHtmls>,
        Read<kFullScreenHtmls>,
        Read<kWidths>,
        Read<kHeights>,
        Read<kEmbeddedWidths>,
        Read<kEmbeddedHeights>,
        Read<kPlayTT>,
        Read<kStopTT>,
        Read<kRewindTT>,
        Read<kFullScreenTT>,
        Read<kOrigSizeTT>,
        Read<kZoomInTT>,
        Read<kZoomOutTT>,
        Read<kSpecialFormats>,
        Read<kFormatExtensions>,
        LoadFormatExtensionDefaults,
        Read<kNeedExtension>,
        Read<kFSCapable>,
        Read<kUsesToolBar>,
        Read<kFullScreenButton>,
        Read<kIEPrintable>,
        Read<kWORDPrintable>,
        Read<kNotPlayableHtmls>,
        LoadNotPlayableDefaults,
        Read<kMediaFormatTexts>,
        Read<kOverridePlayable>,
    };
    for (Loader load : kLoadOrder)
        load(s);
}

bool CreateGeneralPreference(State& s) {
    s.generalStore.reset();
    // Before Init there is no path to open.
    if (s.generalPath.empty()) return false;
    // Kept only once open: a table that cannot be opened at all raises, and must leave nothing.
    auto store = std::make_unique<LxdPreferences>();
    if (!store->Init(s.generalPath)) return false;
    s.generalStore.reset(store.release());
    return true;
}

void DeleteGeneralPreference(State& s) {
    s.generalStore.reset();
}

bool CreateLanguagePreference(State& s) {
    s.languageStore.reset();
    if (s.languagePath.empty()) return false;
    auto store = std::make_unique<LxdPreferences>();
    if (!store->Init(s.languagePath)) return false;
    s.languageStore.reset(store.release());
    return true;
}

} // namespace lxd::tmpl

namespace {

// Opens both stores, loads unless told not to, and closes both again however it ends.
bool LoadFromStores(State& s, bool load) {
    GeneralStoreCall general(s);
    if (!general.open()) return false;
    LanguageStoreCall language(s);
    if (!language.open()) return false;
    if (load) LoadDefaultSettings(s);
    return true;
}

// A text of the general store, read for this one call.
bool ReadGeneralText(State& s, const wchar_t* key, std::wstring& value) {
    GeneralStoreCall general(s);
    if (!general.open()) {
        value.clear();
        return false;
    }
    return general.store()->GetString(key, value);
}

// Memory first, then the general store.
bool WriteGeneral(State& s, const Text& d, const std::wstring& value) {
    s.*d.member = value;
    GeneralStoreCall general(s);
    return general.open() && general.store()->SetString(d.key, value);
}

bool WriteGeneral(State& s, const Number& d, DWORD value) {
    s.*d.member = value;
    GeneralStoreCall general(s);
    return general.open() && general.store()->SetDWORD(d.key, value);
}

} // namespace

LxdTemplatePrefs::LxdTemplatePrefs() : m_pState(std::make_unique<LxdTemplatePrefsState>()) {}

LxdTemplatePrefs::LxdTemplatePrefs(const LxdTemplatePrefs& other)
    : m_pState(std::make_unique<LxdTemplatePrefsState>(*other.m_pState)) {}

LxdTemplatePrefs& LxdTemplatePrefs::operator=(const LxdTemplatePrefs& other) {
    if (this != &other) m_pState = std::make_unique<LxdTemplatePrefsState>(*other.m_pState);
    return *this;
}

LxdTemplatePrefs::~LxdTemplatePrefs() = default;

bool LxdTemplatePrefs::Init(LxdLibrary* library, std::wstring name, std::wstring* folder, bool skipLoad) {
    if (!library) return false;
    State& s = *m_pState;
    s.templateName = name;
    if (name.empty()) return false;
    if (!folder) {
        if (!library->GetPath(s.generalPath, LXD_FT_TEMPLATE_PREFERENCES, name, LXD_DRIVE_HARD_DISK_OR_DVD,
                              false))
            return false;
        if (!library->GetPath(s.languagePath, LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES, name,
                              LXD_DRIVE_HARD_DISK_OR_DVD, false))
            return false;
    } else {
        std::wstring base = *folder;
        AddDirSeparator(base);
        s.generalPath = base + GetConstStrPreferencesFile();
        // The registry's language names a folder: anything but a plain name falls back too.
        std::wstring language = LxuRegistryUser().GetLanguage();
        if (!lxu::IsSafeRelativeName(language) || !DirectoryExists(base + language)) language = L"English";
        s.languagePath = base + language + GetDirSeparator() + GetConstStrPreferencesFile();
    }
    return LoadFromStores(s, !skipLoad);
}

bool LxdTemplatePrefs::ReloadDefaultSettings() {
    return LoadFromStores(*m_pState, true);
}

std::wstring LxdTemplatePrefs::GetTemplateName() {
    return m_pState->templateName;
}

std::wstring LxdTemplatePrefs::GetOnLoadFunction() {
    return m_pState->onLoadFunction;
}
std::wstring LxdTemplatePrefs::GetDefaultAlignment() {
    return m_pState->defaultAlignment;
}
std::wstring LxdTemplatePrefs::GetFlashJavaScript() {
    return m_pState->flashJavaScript;
}
DWORD LxdTemplatePrefs::GetDefaultFlashHeight() {
    return m_pState->flashHeight;
}
DWORD LxdTemplatePrefs::GetDefaultFlashWidth() {
    return m_pState->flashWidth;
}
DWORD LxdTemplatePrefs::GetDfltEmbeddedFlashHeight() {
    return m_pState->flashEmbdHeight;
}
DWORD LxdTemplatePrefs::GetDfltEmbeddedFlashWidth() {
    return m_pState->flashEmbdWidth;
}
DWORD LxdTemplatePrefs::GetDefaultSoundHeight() {
    return m_pState->soundHeight;
}
DWORD LxdTemplatePrefs::GetDefaultSoundWidth() {
    return m_pState->soundWidth;
}
DWORD LxdTemplatePrefs::GetDefaultVideoHeight() {
    return m_pState->videoHeight;
}
DWORD LxdTemplatePrefs::GetDefaultVideoWidth() {
    return m_pState->videoWidth;
}
DWORD LxdTemplatePrefs::GetDfltEmbeddedVideoHeight() {
    return m_pState->videoEmbdHeight;
}
DWORD LxdTemplatePrefs::GetDfltEmbeddedVideoWidth() {
    return m_pState->videoEmbdWidth;
}
DWORD LxdTemplatePrefs::GetDefaultVobHeight() {
    return m_pState->vobHeight;
}
DWORD LxdTemplatePrefs::GetDefaultVobWidth() {
    return m_pState->vobWidth;
}
DWORD LxdTemplatePrefs::GetDfltEmbeddedVobHeight() {
    return m_pState->vobEmbdHeight;
}
DWORD LxdTemplatePrefs::GetDfltEmbeddedVobWidth() {
    return m_pState->vobEmbdWidth;
}
std::wstring LxdTemplatePrefs::GetFlPixVBS() {
    return m_pState->flPixVBScript;
}
DWORD LxdTemplatePrefs::GetSquareDefWidthEmb() {
    return m_pState->squareDefWidthEmb;
}
DWORD LxdTemplatePrefs::GetLandscapeDefWidthEmb() {
    return m_pState->landscapeDefWidthEmb;
}
DWORD LxdTemplatePrefs::GetPortraitDefWidthEmb() {
    return m_pState->portraitDefWidthEmb;
}
DWORD LxdTemplatePrefs::GetSquareDefWidthAmi() {
    return m_pState->squareDefWidthAmi;
}
DWORD LxdTemplatePrefs::GetLandscapeDefWidthAmi() {
    return m_pState->landscapeDefWidthAmi;
}
DWORD LxdTemplatePrefs::GetPortraitDefWidthAmi() {
    return m_pState->portraitDefWidthAmi;
}
DWORD LxdTemplatePrefs::GetDefMinimunWidth() {
    return m_pState->minJpgAmiWidth;
}
std::wstring LxdTemplatePrefs::GetFlashSFHeight() {
    return m_pState->flashSFrHeight;
}
std::wstring LxdTemplatePrefs::GetFlashSFWidth() {
    return m_pState->flashSFrWidth;
}
std::wstring LxdTemplatePrefs::GetFlashSFJavaScript() {
    return m_pState->flashSFJavaScript;
}
std::wstring LxdTemplatePrefs::GetEmbedded1Str() {
    return m_pState->embedded1;
}
std::wstring LxdTemplatePrefs::GetEmbedded2Str() {
    return m_pState->embedded2;
}
std::wstring LxdTemplatePrefs::GetEmbeddedAmi1Str() {
    return m_pState->embeddedAmi1;
}
std::wstring LxdTemplatePrefs::GetEmbeddedAmi2Str() {
    return m_pState->embeddedAmi2;
}
std::wstring LxdTemplatePrefs::GetLeftWrapS() {
    return m_pState->leftWrapS;
}
std::wstring LxdTemplatePrefs::GetLeftWrapE() {
    return m_pState->leftWrapE;
}
std::wstring LxdTemplatePrefs::GetBeforeEmbeddedStr() {
    return m_pState->beforeEmbedded;
}
std::wstring LxdTemplatePrefs::GetAfterEmbeddedStr() {
    return m_pState->afterEmbedded;
}
std::wstring LxdTemplatePrefs::GetAMI1Html() {
    return m_pState->ami1Html;
}
std::wstring LxdTemplatePrefs::GetAMI2Html() {
    return m_pState->ami2Html;
}
std::wstring LxdTemplatePrefs::GetFlashObjHtml() {
    return m_pState->flashObjHtml;
}
std::wstring LxdTemplatePrefs::GetCopyrightsStr() {
    return m_pState->copyrightText;
}
std::wstring LxdTemplatePrefs::GetCopyrightsHL() {
    return m_pState->copyrightHyperlink;
}
std::wstring LxdTemplatePrefs::GetFullScreenHL() {
    return m_pState->fullScreenHL;
}
std::wstring LxdTemplatePrefs::GetFullScreenHLmfFlashSF() {
    return m_pState->fullScreenHL16;
}
std::wstring LxdTemplatePrefs::GetFullScreenHLmfFlashHL() {
    return m_pState->fullScreenHL18;
}
std::wstring LxdTemplatePrefs::GetNoConnectionHTML() {
    return m_pState->noConnectionHtml;
}
std::wstring LxdTemplatePrefs::GetPlayTT() {
    return m_pState->playTT;
}
std::wstring LxdTemplatePrefs::GetStopTT() {
    return m_pState->stopTT;
}
std::wstring LxdTemplatePrefs::GetRewindTT() {
    return m_pState->rewindTT;
}
std::wstring LxdTemplatePrefs::GetFullScreenTT() {
    return m_pState->fullScreenTT;
}
std::wstring LxdTemplatePrefs::GetOrigSizeTT() {
    return m_pState->origSizeTT;
}
std::wstring LxdTemplatePrefs::GetZoomInTT() {
    return m_pState->zoomInTT;
}
std::wstring LxdTemplatePrefs::GetZoomOutTT() {
    return m_pState->zoomOutTT;
}

bool LxdTemplatePrefs::SetDefaultAlignment(std::wstring& value) {
    return WriteGeneral(*m_pState, kAlignmentDefault, value);
}
bool LxdTemplatePrefs::SetFlashJavaScript(std::wstring& value) {
    return WriteGeneral(*m_pState, kFlashJavaScript, value);
}
bool LxdTemplatePrefs::SetDefaultVideoWidth(DWORD& value) {
    return WriteGeneral(*m_pState, kVideoWidth, value);
}
bool LxdTemplatePrefs::SetDefaultVideoHeight(DWORD& value) {
    return WriteGeneral(*m_pState, kVideoHeight, value);
}
bool LxdTemplatePrefs::SetDefaultSoundWidth(DWORD& value) {
    return WriteGeneral(*m_pState, kSoundWidth, value);
}
bool LxdTemplatePrefs::SetDefaultSoundHeight(DWORD& value) {
    return WriteGeneral(*m_pState, kSoundHeight, value);
}
bool LxdTemplatePrefs::SetDefaultFlashWidth(DWORD& value) {
    return WriteGeneral(*m_pState, kFlashWidth, value);
}
bool LxdTemplatePrefs::SetDefaultFlashHeight(DWORD& value) {
    return WriteGeneral(*m_pState, kFlashHeight, value);
}

bool LxdTemplatePrefs::GetVersion(DWORD& version) {
    GeneralStoreCall general(*m_pState);
    return general.open() && general.store()->GetDWORD(kVersion, version);
}

bool LxdTemplatePrefs::SetVersion(DWORD& version) {
    GeneralStoreCall general(*m_pState);
    return general.open() && general.store()->SetDWORD(kVersion, version);
}

bool LxdTemplatePrefs::GetDefaultBookshelf(std::wstring& name) {
    LanguageStoreCall language(*m_pState);
    if (!language.open()) {
        name.clear();
        return false;
    }
    return language.store()->GetString(kDefaultBookshelf, name);
}

bool LxdTemplatePrefs::SetDefaultBookshelf(std::wstring& name) {
    LanguageStoreCall language(*m_pState);
    return language.open() && language.store()->SetString(kDefaultBookshelf, name);
}

bool LxdTemplatePrefs::GetDefaultBookshelfInternalName(std::wstring& name) {
    return ReadGeneralText(*m_pState, kDefaultBookshelf, name);
}

bool LxdTemplatePrefs::GetCompileForMac() {
    std::wstring value;
    return ReadGeneralText(*m_pState, kCompileForMAC, value) && !value.empty();
}

bool LxdTemplatePrefs::DumpNoConnectionGif(std::wstring& path) {
    LanguageStoreCall language(*m_pState);
    return language.open() && language.store()->DumpToFile(kNoConnectionGif, path);
}

bool LxdTemplatePrefs::DumpNoSwapMsgGif(std::wstring& path) {
    LanguageStoreCall language(*m_pState);
    return language.open() && language.store()->DumpToFile(kNoSwapGif, path);
}

bool LxdTemplatePrefs::InitBeforeScroll() {
    return CreateGeneralPreference(*m_pState);
}

bool LxdTemplatePrefs::GetAllPreferencesFields(std::wstring unused, std::vector<std::wstring>& names) {
    if (!m_pState->generalStore) return false;
    return m_pState->generalStore->GetAllNames(unused, names);
}

bool LxdTemplatePrefs::GetGeneralPreference(const std::wstring& name, std::wstring& value) {
    if (!m_pState->generalStore) return false;
    return m_pState->generalStore->GetString(name, value);
}

bool LxdTemplatePrefs::SetGeneralPreference(const std::wstring& name, const std::wstring& value) {
    if (!m_pState->generalStore) return false;
    return m_pState->generalStore->SetString(name, value);
}

bool LxdTemplatePrefs::InitAfterScroll() {
    DeleteGeneralPreference(*m_pState);
    return true;
}
