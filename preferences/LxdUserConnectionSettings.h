#pragma once
// The user's connection and update settings.
#include "preferences/LxdUserPrefsState.h"

namespace lxd::user {

// Read-through.
inline constexpr NumberSetting kAutomaticUpdate{L"AutomaticUpdate", Form::DWord, 1};
inline constexpr NumberSetting kDisplayUpdateReport{L"DisplayUpdateReport", Form::Bool, 0};
inline constexpr NumberSetting kShowUpdatesFilterDlg{L"ShowUpdatesFilterDlg", Form::Bool, 1};
inline constexpr TextSetting kUpdateReportDate{L"UpdateReportDate", nullptr};
inline constexpr TextSetting kExeDownloadCGI{L"Exe Download CGI", nullptr};
// Its default depends on the on-line site: 3 when the site is off, else 0.
inline constexpr NumberSetting kConnectionType{L"Connection Type", Form::Byte, 0};
inline constexpr DWORD kConnectionTypeWithoutSite = 3;
inline constexpr NumberSetting kWhenToConnect{L"WhenToConnect", Form::Byte, 3};
inline constexpr NumberSetting kNumOfRedials{L"Num of Redials", Form::Byte, 3};
inline constexpr NumberSetting kPromptOnConnect{L"Prompt on Connect", Form::Bool, 1};
inline constexpr NumberSetting kDisconnectAfterDwnld{L"DisconnectAfterDwnld", Form::Bool, 0};
inline constexpr TextSetting kConnectionEntryNam{L"Connection Entry Nam", nullptr};

// Cached.
inline constexpr Cached<bool> kProgUpdateAutoCheck{{L"ProgUpdateAutoCheck", Form::Bool, 1},
                                                   &State::programUpdateAutoCheck};
inline constexpr Cached<bool> kShowDnloadBooksDlg{{L"ShowDnloadBooksDlg", Form::Bool, 1},
                                                  &State::dnloadBooksDlgOnStartUp};
inline constexpr Cached<bool> kShowProgramUpdateDlg{{L"ShowProgramUpdateDlg", Form::Bool, 1},
                                                    &State::updatePrgrmDlgOnStartup};
inline constexpr CachedText kMaxUpdatePeriod{{L"MaxUpdatePeriod", L"03/00/00"}, &State::maxUpdatePeriod};
inline constexpr CachedText kUpdateProgramPeriod{{L"UpdateProgramPeriod", L"00/30/00"},
                                                 &State::updateProgramPeriod};
inline constexpr CachedText kCheckedProgramUpdate{{L"CheckedProgramUpdate", L""},
                                                  &State::lastCheckedProgramUpdate};

// The settings INI switch of the on-line site.
inline constexpr const char* kOnlineSiteSection = "Features";
inline constexpr const char* kOnlineSiteKey = "OnlineSite";
inline constexpr const char* kOnlineSiteOff = "no";

} // namespace lxd::user
