#pragma once
// What the process knows of the search languages: their names, which of them the engine has
// installed, and the report of books whose language is missing. Shared by every search control.
#include <cstdint>
#include <string>

enum eSearchLanguage : std::int32_t;

namespace lxd::search {

// The slot of the language in the per-language tables: the value itself for 0-16, 0 (English)
// for any other (a damaged stored value).
int LanguageSlot(eSearchLanguage language);

// The name used in the missing-language report ("undefined" for 0); empty outside 0-16.
std::wstring ReportName(eSearchLanguage language);
// The engine's locale of the language, also its folder's name under the engine home (language
// 0 reads as English); empty outside 0-16.
std::string LocaleName(eSearchLanguage language);

// Whether the locale folder of the language is installed. The first call that brings an engine
// home fixes the home for the process and forgets every answer; calls before it (with an empty
// home) answer true and keep nothing. Each language is asked of the disk once.
bool IsLocaleInstalled(eSearchLanguage language, const std::wstring& engineHome);

// The missing-language report: adding one language and book, and collecting (then clearing) it.
void AddMissingLanguage(eSearchLanguage language, const std::wstring& bookName);
std::wstring CollectMissingLanguages(std::wstring& books);

// Back to the state of a new process: no engine home, no answers, an empty report.
void ResetSearchLanguages();

} // namespace lxd::search
