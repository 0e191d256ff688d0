// The user's connection and update settings.
#include "LxdUserPreferences.h"

#include "lxu/ini.h"
#include "preferences/LxdUserConnectionSettings.h"

using namespace lxd::user;

namespace lxd::user {

bool SettingsIniValue(const State& s, const char* section, const char* key, std::string& value) {
    return GetIniValue(section, key, value, eIniSettings, static_cast<int>(s.initType));
}

bool OnlineSiteOff(const State& s) {
    std::string value;
    return SettingsIniValue(s, kOnlineSiteSection, kOnlineSiteKey, value) && value == kOnlineSiteOff;
}

void LoadProgramUpdateAutoCheck(State& s) {
    if (OnlineSiteOff(s))
        s.programUpdateAutoCheck = false;
    else
        Load(s, kProgUpdateAutoCheck);
}

} // namespace lxd::user

bool LxdUserPreferences::GetEnableAutomaticUpdate(bool& value) {
    value = !OnlineSiteOff(*m_pState) && Get<bool>(*m_pState, kAutomaticUpdate);
    return true;
}
bool LxdUserPreferences::SetEnableAutomaticUpdate(bool value) {
    return Set(*m_pState, kAutomaticUpdate, value);
}

bool LxdUserPreferences::GetDisplayUpdateReport(bool& value) {
    value = Get<bool>(*m_pState, kDisplayUpdateReport);
    return true;
}
bool LxdUserPreferences::SetDisplayUpdateReport(bool value) {
    return Set(*m_pState, kDisplayUpdateReport, value);
}

bool LxdUserPreferences::GetShowUpdatesFilterDlg(bool& value) {
    value = Get<bool>(*m_pState, kShowUpdatesFilterDlg);
    return true;
}
bool LxdUserPreferences::SetShowUpdatesFilterDlg(bool value) {
    return Set(*m_pState, kShowUpdatesFilterDlg, value);
}

bool LxdUserPreferences::GetUpdateReportDate(std::wstring& value) {
    return lxd::prefs::ReadText(m_pState->store(), kUpdateReportDate.key, value);
}
bool LxdUserPreferences::SetUpdateReportDate(const std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kUpdateReportDate.key, value);
}
bool LxdUserPreferences::GetExeDownload(std::wstring& value) {
    return lxd::prefs::ReadText(m_pState->store(), kExeDownloadCGI.key, value);
}
bool LxdUserPreferences::SetExeDownload(const std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kExeDownloadCGI.key, value);
}

eConnectionType LxdUserPreferences::GetConnectionType() {
    // A stored connection type wins over the INI's site switch.
    DWORD stored = 0;
    if (!lxd::prefs::ReadNumber(m_pState->store(), kConnectionType.key, kConnectionType.form, stored))
        stored = OnlineSiteOff(*m_pState) ? kConnectionTypeWithoutSite : kConnectionType.byDefault;
    return lxd::prefs::FromStored<eConnectionType>(stored);
}
bool LxdUserPreferences::SetConnectionType(eConnectionType value) {
    return Set(*m_pState, kConnectionType, value);
}

eWhenToConnect LxdUserPreferences::GetConnectionTime() {
    return Get<eWhenToConnect>(*m_pState, kWhenToConnect);
}
bool LxdUserPreferences::SetConnectionTime(eWhenToConnect value) {
    return Set(*m_pState, kWhenToConnect, value);
}

bool LxdUserPreferences::GetNumberOfRedials(unsigned char& value) {
    value = Get<unsigned char>(*m_pState, kNumOfRedials);
    return true;
}
bool LxdUserPreferences::SetNumberOfRedials(unsigned char value) {
    return Set(*m_pState, kNumOfRedials, value);
}

bool LxdUserPreferences::GetPromptOnConnection(bool& value) {
    value = Get<bool>(*m_pState, kPromptOnConnect);
    return true;
}
bool LxdUserPreferences::SetPromptOnConnection(bool value) {
    return Set(*m_pState, kPromptOnConnect, value);
}

bool LxdUserPreferences::GetDisconnectAfterDownloads(bool& value) {
    value = Get<bool>(*m_pState, kDisconnectAfterDwnld);
    return true;
}
bool LxdUserPreferences::SetDisconnectAfterDownloads(bool value) {
    return Set(*m_pState, kDisconnectAfterDwnld, value);
}

bool LxdUserPreferences::GetConnectionEntryName(std::wstring& value) {
    return lxd::prefs::ReadText(m_pState->store(), kConnectionEntryNam.key, value);
}
bool LxdUserPreferences::SetConnectionEntryName(std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kConnectionEntryNam.key, value);
}

bool LxdUserPreferences::GetProgramUpdateAutoCheck() {
    return m_pState->programUpdateAutoCheck;
}
bool LxdUserPreferences::SetProgramUpdateAutoCheck(bool value) {
    return Set(*m_pState, kProgUpdateAutoCheck, value);
}
bool LxdUserPreferences::GetDnloadBooksDlgOnStartUp() {
    return m_pState->dnloadBooksDlgOnStartUp;
}
bool LxdUserPreferences::SetDnloadBooksDlgOnStartUp(bool value) {
    return Set(*m_pState, kShowDnloadBooksDlg, value);
}
bool LxdUserPreferences::GetUpdatePrgrmDlgOnStartup() {
    return m_pState->updatePrgrmDlgOnStartup;
}
bool LxdUserPreferences::SetUpdatePrgrmDlgOnStartup(bool value) {
    return Set(*m_pState, kShowProgramUpdateDlg, value);
}
std::wstring LxdUserPreferences::GetMaxUpdatePeriod() {
    return m_pState->maxUpdatePeriod;
}
bool LxdUserPreferences::SetMaxUpdatePeriod(std::wstring& value) {
    return Set(*m_pState, kMaxUpdatePeriod, value);
}
std::wstring LxdUserPreferences::GetUpdateProgramPeriod() {
    return m_pState->updateProgramPeriod;
}
bool LxdUserPreferences::SetUpdateProgramPeriod(std::wstring& value) {
    return Set(*m_pState, kUpdateProgramPeriod, value);
}
std::wstring LxdUserPreferences::GetLastCheckedProgramUpdate() {
    return m_pState->lastCheckedProgramUpdate;
}
bool LxdUserPreferences::SetLastCheckedProgramUpdate(std::wstring& value) {
    return Set(*m_pState, kCheckedProgramUpdate, value);
}
