// The user's reading, library and printing settings.
#include "LxdUserPreferences.h"

#include "lxu/codepage.h"
#include "lxu/paths.h"
#include "lxu/registry.h"
#include "preferences/LxdUserReadingSettings.h"

using namespace lxd::user;

namespace lxd::user {

void LoadLibrarian(State& s) {
    if (lxd::prefs::ReadText(s.store(), kLibrarian.setting.key, s.librarian)) return;
    std::string ini;
    if (SettingsIniValue(s, kLibrarianSection, kLibrarianKey, ini))
        s.librarian = PCharToWstring(ini);
    else
        s.librarian = kLibrarian.setting.byDefault;
}

void LoadPrintingApplication(State& s) {
    Load(s, kPrintingApp);
    // The word processor is used only while its web authoring tool is there.
    if (s.printingApplication == 0 && !LxuRegistryUser().IsMSWebAuthoringToolInstalled())
        s.printingApplication = 1;
}

} // namespace lxd::user

bool LxdUserPreferences::GetShouldSaveArticle(bool& value) {
    value = Get<bool>(*m_pState, kSaveArticle);
    return true;
}
bool LxdUserPreferences::SetShouldSaveArticle(bool value) {
    return Set(*m_pState, kSaveArticle, value);
}

bool LxdUserPreferences::GetFirstTimeInLibrary(bool& value) {
    value = Get<bool>(*m_pState, kFirstTimeInLibrary);
    return true;
}
bool LxdUserPreferences::SetFirstTimeInLibrary(bool value) {
    return Set(*m_pState, kFirstTimeInLibrary, value);
}

bool LxdUserPreferences::GetHistoryListSize(short& value) {
    value = Get<short>(*m_pState, kHistListSize);
    return true;
}
bool LxdUserPreferences::SetHistoryListSize(short value) {
    return Set(*m_pState, kHistListSize, value);
}

bool LxdUserPreferences::GetBrowserFontSize(eFontSize& value) {
    value = Get<eFontSize>(*m_pState, kBrowserFontSize);
    return true;
}
bool LxdUserPreferences::SetBrowserFontSize(eFontSize value) {
    return Set(*m_pState, kBrowserFontSize, value);
}

bool LxdUserPreferences::GetInfoVwBtnLabel() {
    return Get<bool>(*m_pState, kTipTextLabel);
}
bool LxdUserPreferences::SetInfoVwBtnLabel(bool value) {
    return Set(*m_pState, kTipTextLabel, value);
}
bool LxdUserPreferences::GetInfoVwBtnSound() {
    return Get<bool>(*m_pState, kToolButtonSounds);
}
bool LxdUserPreferences::SetInfoVwBtnSound(bool value) {
    return Set(*m_pState, kToolButtonSounds, value);
}

eStartUpMode LxdUserPreferences::GetStartUpMode() {
    return Get<eStartUpMode>(*m_pState, kStartUpMode);
}
bool LxdUserPreferences::SetStartUpMode(eStartUpMode value) {
    return Set(*m_pState, kStartUpMode, value);
}

WORD LxdUserPreferences::GetBriefcaseVersion() {
    return Get<WORD>(*m_pState, kBriefcaseVersion);
}
bool LxdUserPreferences::SetBriefcaseVersion(WORD value) {
    return Set(*m_pState, kBriefcaseVersion, value);
}
DWORD LxdUserPreferences::GetExportNumber() {
    return Get<DWORD>(*m_pState, kExportNumber);
}
bool LxdUserPreferences::SetExportNumber(DWORD value) {
    return Set(*m_pState, kExportNumber, value);
}

eQueryEngineType LxdUserPreferences::GetBriefCaseQryEngineType() {
    return Get<eQueryEngineType>(*m_pState, kSearchEngineType);
}
bool LxdUserPreferences::SetBriefCaseQryEngineType(eQueryEngineType value) {
    return Set(*m_pState, kSearchEngineType, value);
}

eLKSaveProfile LxdUserPreferences::GetSaveProfile() {
    return Get<eLKSaveProfile>(*m_pState, kSaveProfile);
}
void LxdUserPreferences::SetSaveProfile(eLKSaveProfile value) {
    Set(*m_pState, kSaveProfile, value);
}

eBookStorageLocation LxdUserPreferences::GetDefaultBooksLocation() {
    return Get<eBookStorageLocation>(*m_pState, kDefaultBooksLocation);
}
bool LxdUserPreferences::SetDefaultBooksLocation(eBookStorageLocation value) {
    return Set(*m_pState, kDefaultBooksLocation, value);
}

bool LxdUserPreferences::GetShowIomegaDefaultDlgOnStartup(bool& value) {
    value = Get<bool>(*m_pState, kShowIomegaDefaultDlg);
    return true;
}
void LxdUserPreferences::SetShowIomegaDefaultDlgOnStartup(bool value) {
    Set(*m_pState, kShowIomegaDefaultDlg, value);
}

bool LxdUserPreferences::GetLibraryName(std::wstring& value) {
    return lxd::prefs::ReadText(m_pState->store(), kLibraryName.key, value);
}
bool LxdUserPreferences::SetLibraryName(const std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kLibraryName.key, value);
}
bool LxdUserPreferences::GetSiteUserID(std::wstring& value) {
    return lxd::prefs::ReadText(m_pState->store(), kSiteUserID.key, value);
}
bool LxdUserPreferences::SetSiteUserID(const std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kSiteUserID.key, value);
}
bool LxdUserPreferences::GetLexiquillVersionNumber(std::wstring& value) {
    return lxd::prefs::ReadText(m_pState->store(), kVersionNumber.key, value);
}
bool LxdUserPreferences::SetLexiquillVersionNumber(const std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kVersionNumber.key, value);
}

std::wstring LxdUserPreferences::GetLastDataEngineSync() {
    return lxd::prefs::TextOr(m_pState->store(), kLastDataEngineSync);
}
void LxdUserPreferences::SetLastDataEngineSync(std::wstring& value) {
    lxd::prefs::WriteText(m_pState->store(), kLastDataEngineSync.key, value);
}
std::wstring LxdUserPreferences::GetLastBookname() {
    return lxd::prefs::TextOr(m_pState->store(), kLastBookname);
}
void LxdUserPreferences::SetLastBookname(std::wstring& value) {
    lxd::prefs::WriteText(m_pState->store(), kLastBookname.key, value);
}
std::wstring LxdUserPreferences::GetDefaultBookCustomFolder() {
    return lxd::prefs::TextOr(m_pState->store(), kDfltBookCustomFolder);
}
bool LxdUserPreferences::SetDefaultBookCustomFolder(std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kDfltBookCustomFolder.key, value);
}

bool LxdUserPreferences::GetMediaHyperLinks() {
    return m_pState->mediaHyperLinks;
}
bool LxdUserPreferences::SetMediaHyperLinks(bool value) {
    return Set(*m_pState, kMediaHyperLinks, value);
}
bool LxdUserPreferences::GetTextHyperLinks() {
    return m_pState->textHyperLinks;
}
bool LxdUserPreferences::SetTextHyperLinks(bool value) {
    return Set(*m_pState, kTextHyperLinks, value);
}
bool LxdUserPreferences::GetSubArticles() {
    return m_pState->subArticles;
}
bool LxdUserPreferences::SetSubArticles(bool value) {
    return Set(*m_pState, kSubArticles, value);
}
bool LxdUserPreferences::GetUseLongNames() {
    return m_pState->useLongNames;
}
bool LxdUserPreferences::SetUseLongNames(bool value) {
    return Set(*m_pState, kUseLongNames, value);
}
bool LxdUserPreferences::GetAddToCurrentBinder() {
    return m_pState->addToCurrentBinder;
}
bool LxdUserPreferences::SetAddToCurrentBinder(bool value) {
    return Set(*m_pState, kAddToCurrentBinder, value);
}
bool LxdUserPreferences::GetPrintMedia() {
    return m_pState->printMedia;
}
bool LxdUserPreferences::SetPrintMedia(bool value) {
    return Set(*m_pState, kPrintMedia, value);
}
std::wstring LxdUserPreferences::GetLibrarian() {
    return m_pState->librarian;
}
bool LxdUserPreferences::SetLibrarian(const std::wstring& value) {
    return Set(*m_pState, kLibrarian, value);
}
WORD LxdUserPreferences::GetPrintingApplication() {
    return m_pState->printingApplication;
}
bool LxdUserPreferences::SetPrintingApplication(WORD value) {
    return Set(*m_pState, kPrintingApp, value);
}
bool LxdUserPreferences::GetIsPrintingHighlights() {
    return m_pState->printingHighlights;
}
bool LxdUserPreferences::SetIsPrintingHighlights(bool value) {
    return Set(*m_pState, kPrintHighlights, value);
}

eBookStorageLocation LxdUserPreferences::GetCurrentBooksLocation() {
    return m_pState->currentBooksLocation == 0 ? eBookStorageLocation{1} : m_pState->currentBooksLocation;
}
void LxdUserPreferences::SetCurrentBooksLocation(eBookStorageLocation location) {
    m_pState->currentBooksLocation = location;
}
std::wstring LxdUserPreferences::GetCurrentBooksCustomFolder() {
    return m_pState->currentBooksCustomFolder;
}
void LxdUserPreferences::SetCurrentBooksCustomFolder(std::wstring& folder) {
    m_pState->currentBooksCustomFolder = folder;
    AddDirSeparator(m_pState->currentBooksCustomFolder);
}
