#pragma once
// How the file operations of the utility layer select entries by name: the "<*>" name lists, the
// numbered media folders that the list name "data" stands for, and "*" wildcards.
#include <string>
#include <vector>

namespace lxu::detail {

// The names of a list with "<*>" before each name; empty names are dropped.
std::vector<std::wstring> SplitNameList(const std::wstring& list);
// "data" followed by four hexadecimal digits, then nothing or an update suffix "-U...".
bool IsNumberedMediaFolder(const std::wstring& name);
// Whether `name` matches `pattern`, "*" standing for any run of characters; letters compared
// folded.
bool MatchesWildcard(const std::wstring& name, const std::wstring& pattern);
// Whether a folder of that name is one a name of a list names: the same name (letter case aside),
// or a numbered media folder for the list name "data".
bool IsListedFolder(const std::wstring& name, const std::wstring& listed);
// Whether a subfolder of that name is one a pattern selects: "data" for the numbered media
// folders, else a name with "*" wildcards.
bool IsSelectedSubfolder(const std::wstring& name, const std::wstring& pattern);

} // namespace lxu::detail
