#pragma once
// The user's search settings.
#include <array>

#include "preferences/LxdUserPrefsState.h"

namespace lxd::user {

using lxd::prefs::Between;
using lxd::prefs::kNotZero;

inline constexpr Cached<bool> kPartMatSe{{L"PartMatSe", Form::DWord, 1}, &State::partialMatch};
inline constexpr Cached<eHyperSearchSortingOrder> kHyperSSortOrder{
    {L"HyperSSortOrder", Form::DWord, 0}, &State::hyperSearchSortingOrder, Missing::KeepMember};
inline constexpr Cached<eScoreMethod> kScoMeth{{L"ScoMeth", Form::DWord, 2, kNotZero}, &State::scoreMethod};
inline constexpr Cached<bool> kSearchTips{{L"SearchTips", Form::DWord, 1}, &State::searchTips};
inline constexpr Cached<bool> kPalmDialogBox{{L"PalmDialogBox", Form::DWord, 1}, &State::palmDialogBox};
inline constexpr Cached<bool> kWindowsCEDialogBox{{L"WindowsCEDialogBox", Form::DWord, 1},
                                                  &State::windowsCEDialogBox};
inline constexpr Cached<eSearchLanguage> kSearchMethodLanguage{
    {L"SearchMethodLanguage", Form::DWord, 2, kNotZero}, &State::searchMethodLanguage};
inline constexpr Cached<eHypersearchSearchType> kHypersearchSrchType{{L"HypersearchSrchType", Form::Byte, 3},
                                                                     &State::hypersearchSearchType};
inline constexpr CachedText kHyperSearchScript{{L"HyperSearchScript", L""}, &State::hyperSearchScript};

// Scoped: the prefix followed by the host's scope text.
inline constexpr Scoped<short> kMaxSeHits{{L"MaxSeHits", Form::DWord, 1000, Between(1, 5000)},
                                          &State::maximumHits};
inline constexpr Scoped<short> kTopNumHits{{L"TopNumHits", Form::DWord, 100, Between(1, 5000)},
                                           &State::topHits};
inline constexpr Scoped<eSortingOrder> kSO{{L"SO", Form::DWord, 2, kNotZero}, &State::sortingOrder};
inline constexpr Scoped<eMultipleWords> kMultWord{{L"MultWord", Form::DWord, 1, kNotZero},
                                                  &State::multipleWords};
inline constexpr Scoped<eSearchMethod> kSearchMeth{{L"SearchMeth", Form::DWord, 1, kNotZero},
                                                   &State::searchMethod};
inline constexpr Scoped<eSearchWithin> kSearchWithin{{L"SearchWithin", Form::DWord, 1, kNotZero},
                                                     &State::searchWithin};

// The seven language flags, in the order of eSearchLanguage 1 to 7.
inline constexpr std::array<NumberSetting, 7> kSearchLanguageFlags{{
    {L"SearchDutch", Form::DWord, 0},
    {L"SearchEnglish", Form::DWord, 0},
    {L"SearchFrench", Form::DWord, 0},
    {L"SearchGerman", Form::DWord, 0},
    {L"SearchItalian", Form::DWord, 0},
    {L"SearchPortuguese", Form::DWord, 0},
    {L"SearchSpanish", Form::DWord, 0},
}};

// The hyper-search book list, raw bytes.
inline constexpr const wchar_t* kHyperSearchBooks = L"HyperSearchBooks";

// The settings INI fallback of the hyper-search type.
inline constexpr const char* kHypersearchTypeSection = "UserOptions";
inline constexpr const char* kHypersearchTypeKey = "HypersearchType";

void LoadSearchLanguages(State& s);

} // namespace lxd::user
