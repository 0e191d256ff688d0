// The library's cache of template preferences and the copy of a template into the library.
#include "LxdLibrary.h"

#include "LibraryOpen.h"
#include "LxdLayoutConstants.h"
#include "LxdTemplatePrefs.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

// A template name is one folder name: it is joined to folders that are then deleted.
bool IsTemplateFolderName(const std::wstring& name) {
    return lxu::IsSafeRelativeName(name) && name.find(GetDirSeparator()) == std::wstring::npos;
}

// Replaces `target` by a copy of `source`. The copy is made beside the target first and takes
// its place only when complete, so a failed copy leaves the old target as it was, and nothing is
// deleted when there is no source.
bool ReplaceFolderWithCopy(const std::wstring& source, const std::wstring& target) {
    if (!DirectoryExists(source)) return false;
    std::wstring parent, name;
    GetFileNameFromPath(target, parent, name);
    if (!CreateFullDir(parent)) return false;
    const std::wstring incoming = target + L".incoming";
    if (DirectoryExists(incoming) && !DeleteDirectory(incoming)) return false;
    if (!CopyDirTreeContents(source, incoming, true)) {
        DeleteDirectory(incoming);
        return false;
    }
    if (DirectoryExists(target) && !DeleteDirectory(target)) {
        DeleteDirectory(incoming);
        return false;
    }
    return Rename(incoming, target);
}

} // namespace

LxdTemplatePrefs* LxdLibrary::GetTemplatePrefs(std::wstring name) {
    for (const auto& cached : m_templatePrefs)
        if (cached->GetTemplateName() == name) return cached.get();
    auto prefs = std::make_unique<LxdTemplatePrefs>();
    // Kept whatever Init says: a template that cannot be opened answers with its defaults.
    lxd::OpenOrFail([&] { return prefs->Init(this, name, nullptr, false); });
    m_templatePrefs.push_back(std::move(prefs));
    return m_templatePrefs.back().get();
}

void LxdLibrary::FlushTemplatePrefs() {
    m_templatePrefs.clear();
}

bool LxdLibrary::CopyTemplateLocal(std::wstring name, std::wstring sourceRoot) {
    if (!IsTemplateFolderName(name) || sourceRoot.empty()) return false;
    std::wstring target;
    if (!GetPath(target, LXD_FT_TEMPLATE_DIR, name, LXD_DRIVE_HARD_DISK, true)) return false;
    const bool copied = ReplaceFolderWithCopy(JoinPath(sourceRoot, name), target);
    // Built from the data folder rather than by renaming a part of the path, which could meet
    // "Template" earlier in the data root.
    const std::wstring macTarget = JoinPath(JoinPath(m_dataFolder, GetConstStrMacTemplateDirName()), name);
    const bool macCopied =
        ReplaceFolderWithCopy(JoinPath(JoinPath(sourceRoot, GetConstStrMacTemplateDirName()), name), macTarget);
    return copied && macCopied;
}
