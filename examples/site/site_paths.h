#pragma once
// Where the site writer may write: names checked against the settings' rules and targets checked
// to lie inside the site folder.
#include <filesystem>
#include <optional>
#include <string>

namespace site {

// "." and 1 to 8 ASCII letters and digits.
bool IsSafeExtension(const std::wstring& extension);

// Empty, or one or more safe relative components (no "..", "." or empty component, not absolute).
bool IsSafeFolder(const std::wstring& folder);

// The relative folder that GetOnlineArticleDir gave as a link target ("file:///" + folder, a name
// beginning with "." as it is, or empty), back as a folder name; nothing for an absolute name, a
// URL of another kind or any other form.
std::optional<std::wstring> FolderOfLinkTarget(const std::wstring& target);

// True when `target` lies strictly inside `root`: by its spelling with "." and ".." resolved, and
// again with the links and case-insensitive spellings that exist on disk resolved. `root` exists.
bool LiesInside(const std::filesystem::path& root, const std::filesystem::path& target);

// True when `folder` (inside `root`), or a link anywhere below it, leads outside `root`; a folder
// that does not exist leads nowhere.
bool LeadsOutside(const std::filesystem::path& root, const std::filesystem::path& folder);

} // namespace site
