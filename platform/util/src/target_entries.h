#pragma once
// Where the entries of one folder land in another that may hold them already under another
// letter case: copies and moves meet an existing entry instead of writing a second one.
#include <filesystem>
#include <string>
#include <unordered_map>

namespace lxu::detail {

class TargetEntries {
public:
    // Reads the entries `target` holds now.
    explicit TargetEntries(const std::filesystem::path& target);
    // The target's entry of the same name (code page 1252 case map) as `sourceEntry`, else the
    // new path in the target under the source's spelling.
    std::filesystem::path For(const std::filesystem::path& sourceEntry) const;

private:
    std::filesystem::path m_target;
    std::unordered_map<std::wstring, std::filesystem::path> m_byFoldedName;
};

} // namespace lxu::detail
