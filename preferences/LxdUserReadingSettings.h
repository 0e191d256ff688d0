#pragma once
// The user's reading, library and printing settings.
#include "preferences/LxdUserPrefsState.h"

namespace lxd::user {

using lxd::prefs::Between;

// The last article seen, written together.
inline constexpr NumberSetting kArticleID{L"ArticleID", Form::DWord, 0xFFFFFFFF};
inline constexpr NumberSetting kBookID{L"BookID", Form::DWord, 0xFFFFFFFF};
inline constexpr NumberSetting kLastMDBID{L"LastMDBID", Form::DWord, 0xFFFFFFFF};
inline constexpr NumberSetting kLastAnnotationID{L"LastAnnotationID", Form::DWord, 0xFFFFFFFF};
inline constexpr TextSetting kLastURL{L"LastURL", L""};
inline constexpr TextSetting kLastURLTitle{L"LastURLTitle", L""};

// Read-through.
inline constexpr NumberSetting kSaveArticle{L"SaveArticle", Form::DWord, 0};
inline constexpr NumberSetting kFirstTimeInLibrary{L"FirstTimeInLibrary", Form::DWord, 1};
inline constexpr NumberSetting kHistListSize{L"HistListSize", Form::DWord, 50, Between(5, 1000)};
inline constexpr TextSetting kLibraryName{L"LibraryName", nullptr};
inline constexpr NumberSetting kBrowserFontSize{L"BrowserFontSize", Form::DWord, 2, Between(0, 4)};
inline constexpr NumberSetting kTipTextLabel{L"TipTextLabel", Form::DWord, 1};
inline constexpr NumberSetting kToolButtonSounds{L"ToolButtonSounds", Form::DWord, 1};
inline constexpr NumberSetting kStartUpMode{L"StartUpMode", Form::DWord, 2, Between(0, 2)};
inline constexpr TextSetting kSiteUserID{L"SiteUserID", nullptr};
inline constexpr TextSetting kVersionNumber{L"VersionNumber", nullptr};
inline constexpr NumberSetting kBriefcaseVersion{L"BriefcaseVersion", Form::Word, 1};
inline constexpr NumberSetting kExportNumber{L"ExportNumber", Form::DWord, 1};
inline constexpr NumberSetting kSearchEngineType{L"Search Engine Type", Form::Byte, 1};
inline constexpr TextSetting kLastDataEngineSync{L"LastDataEngineSync", L"0"};
inline constexpr TextSetting kLastBookname{L"LastBookname", L""};
inline constexpr NumberSetting kSaveProfile{L"SaveProfile", Form::Byte, 1};
inline constexpr NumberSetting kDefaultBooksLocation{L"DefaultBooksLocation", Form::Byte, 1};
inline constexpr TextSetting kDfltBookCustomFolder{L"DfltBookCustomFolder", L""};
inline constexpr NumberSetting kShowIomegaDefaultDlg{L"ShowIomegaDefaultDlgOnStartup", Form::Bool, 1};

// Cached.
inline constexpr Cached<bool> kMediaHyperLinks{{L"MediaHyperLinks", Form::DWord, 0}, &State::mediaHyperLinks};
inline constexpr Cached<bool> kTextHyperLinks{{L"TextHyperLinks", Form::DWord, 1}, &State::textHyperLinks};
inline constexpr Cached<bool> kSubArticles{{L"SubArticles", Form::DWord, 0}, &State::subArticles};
inline constexpr Cached<bool> kUseLongNames{{L"UseLongNames", Form::DWord, 1}, &State::useLongNames};
inline constexpr Cached<bool> kAddToCurrentBinder{{L"AddToCurrentBinder", Form::DWord, 0},
                                                  &State::addToCurrentBinder};
inline constexpr Cached<bool> kPrintMedia{{L"PrintMedia", Form::DWord, 1}, &State::printMedia};
inline constexpr CachedText kLibrarian{{L"Librarian", L"ZaziRora"}, &State::librarian};
inline constexpr Cached<WORD> kPrintingApp{{L"PrintingApp", Form::Word, 1}, &State::printingApplication};
inline constexpr Cached<bool> kPrintHighlights{{L"PrintHighlights", Form::Bool, 1},
                                               &State::printingHighlights};

// Custom book folders: numbered entries "BookCustomFolder#0", "BkCustomFolderFl#0", ...
inline constexpr NumberSetting kTotalCustomFolders{L"TotalCustomFolders", Form::Word, 0};
inline constexpr const wchar_t* kBookCustomFolderPrefix = L"BookCustomFolder#";
inline constexpr const wchar_t* kCustomFolderFlagPrefix = L"BkCustomFolderFl#";

// The settings INI fallback of the librarian.
inline constexpr const char* kLibrarianSection = "2DLibrary";
inline constexpr const char* kLibrarianKey = "Librarian";

} // namespace lxd::user
