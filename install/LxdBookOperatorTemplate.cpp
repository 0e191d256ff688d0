// The template steps of a book installation: the template a book brings in its folder becomes
// the library's (installed once, replaced only by a higher version), and its icon folders go
// where the reader looks for them.
#include "LxdBookOperator.h"

#include "InstallStepNames.h"
#include "library/LibraryOpen.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdTemplatePrefs.h"
#include "lxu/codepage.h"
#include "lxu/filemove.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/paths.h"
#include "lxu/userdata.h"

namespace {

using lxd::install_names::IsUsableTemplateName;

// Where the template's tree icons go: the program's data folder + the folder the settings name
// (one safe relative name), else the section's own name; empty without a data folder.
std::wstring TreeIconsTarget() {
    const std::wstring base = GetProgramDataPath();
    if (base.empty()) return {};
    std::string configured;
    GetIniValue(GetGraphicsSectionName(), GetInfoViewPath(), configured, eIniSettings, 0);
    std::wstring name = PCharToWstring(configured);
    if (!lxu::IsSafeRelativeName(name)) name = PCharToWstring(GetGraphicsSectionName());
    std::wstring target = JoinPath(base, name);
    AddDirSeparator(target);
    return target;
}

// Copies the files of `folder`/`name` into `target` and deletes that folder once they are all
// there; a failed copy leaves the icons in the template.
void MoveIcons(const std::wstring& folder, const std::wstring& name, const std::wstring& target) {
    std::wstring source = JoinPath(folder, name);
    AddDirSeparator(source);
    if (target.empty() || !DirectoryExists(source)) return;
    if (CopyDirContent(source, target, true, true)) DeleteDirectory(source);
}

// The template name and the folder names around it decide paths that are deleted or written:
// each is checked before a path is built from it.
bool TemplateNamesAreUsable(LxdLibrary* library, const std::wstring& bookFolder, const std::wstring& name,
                            const std::wstring* suffix) {
    if (!library || !IsUsableTemplateName(name)) return false;
    if (suffix && (!lxd::install_names::IsOneFolderName(*suffix, lxd::install_names::kTemplateNameWidth) ||
                   !lxd::install_names::IsOneFolderName(name + *suffix, std::wstring::npos)))
        return false;
    return lxd::install_names::IsUsableBookFolder(*library, bookFolder);
}

// The library's template `name` was written: the remembered answers about its files are
// forgotten and its cached preferences read from the new files.
void TemplateChanged(LxdLibrary& library, std::wstring& name) {
    for (eFileType type :
         {LXD_FT_TEMPLATE_DIR, LXD_FT_TEMPLATE_PREFERENCES, LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES})
        library.UpdateLocationsArray(type, name, false);
    LxdTemplatePrefs* prefs = library.GetTemplatePrefs(name);
    // A template cached before it was installed has no paths yet: they are formed again.
    if (prefs) lxd::OpenOrFail([&] { return prefs->Init(&library, name, nullptr, false); });
}

} // namespace

void LxdBookOperator::LoadTemplateName(std::wstring*) {
    m_templateName.clear();
    if (!m_entryTable || m_entryTable->GotoFirstRec(nullptr) != 0) return;
    if (m_entryTable->GetField("TEMPNAME", m_templateName) != 0) m_templateName.clear();
}

std::wstring LxdBookOperator::GetUpdateTemplatPath(std::wstring* suffix) {
    if (m_bookPath.empty()) GetBookPath(m_bookPath);
    const std::wstring path = JoinPath(m_bookPath, m_templateName);
    if (!suffix) return path;
    Rename(path, path + *suffix);
    return path + *suffix;
}

bool LxdBookOperator::VersionIsUptodate(bool& upToDate, std::wstring& name, std::wstring& folder) {
    if (!m_library) return false;
    LxdTemplatePrefs* installed = m_library->GetTemplatePrefs(name);
    DWORD installedVersion = 0, newVersion = 0;
    // A template that is not (or no longer) there cannot be opened: no version to compare.
    if (!installed || !lxd::OpenOrFail([&] { return installed->GetVersion(installedVersion); })) return false;
    LxdTemplatePrefs incoming;
    if (!lxd::OpenOrFail([&] { return incoming.Init(m_library, name, &folder, true); })) return false;
    if (!lxd::OpenOrFail([&] { return incoming.GetVersion(newVersion); })) return false;
    upToDate = newVersion <= installedVersion;
    return true;
}

bool LxdBookOperator::CopyMediaTypeIcons(std::wstring& folder) {
    MoveIcons(folder, GetConstStrTreeIconsDir(), TreeIconsTarget());
    std::wstring viewerIcons;
    if (m_library && m_library->GetPath(viewerIcons, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK, true)) {
        AddDirSeparator(viewerIcons);
        MoveIcons(folder, GetConstStrViewerIconsDir(), viewerIcons);
    }
    return true;
}

bool LxdBookOperator::TemplateFolders(std::wstring* suffix, std::wstring& source, std::wstring& target) {
    LoadTemplateName(suffix);
    if (!TemplateNamesAreUsable(m_library, m_bookFolder, m_templateName, suffix)) return false;
    if (!m_library->GetPath(target, LXD_FT_TEMPLATE_DIR, m_templateName, LXD_DRIVE_HARD_DISK, true))
        return false;
    source = GetUpdateTemplatPath(suffix);
    return true;
}

bool LxdBookOperator::InstallTemplate(std::wstring* suffix) {
    std::wstring source, target;
    if (!TemplateFolders(suffix, source, target) || !DirectoryExists(source, false)) return false;
    if (DirectoryExists(target, false)) return true;
    CopyMediaTypeIcons(source);

    // The template is built beside its place and takes it only when complete: a failed or cut
    // copy never counts as an installed template. What a killed run left there goes first.
    const std::wstring building = lxd::install_names::WithoutTrailingSeparators(target) + L".installing";
    if (DirectoryExists(building) && !DeleteDirectory(building)) return false;
    if (!CopyDirTreeContents(source, building, true) || !Rename(building, target)) {
        DeleteDirectory(building);
        return false;
    }
    DeleteDirectory(source);
    TemplateChanged(*m_library, m_templateName);
    return true;
}

bool LxdBookOperator::UpdateTemplate(std::wstring* suffix) {
    std::wstring source, target;
    if (!TemplateFolders(suffix, source, target)) return false;
    if (!DirectoryExists(source, false)) return true;
    bool upToDate = false;
    if (!VersionIsUptodate(upToDate, m_templateName, source)) return false;
    if (upToDate) {
        DeleteDirectory(source);
        return true;
    }
    CopyMediaTypeIcons(source);
    if (!MoveDirContent(source, target)) return false;
    // The emptied folder would otherwise count as a template the book still brings.
    DeleteDirectory(source);
    TemplateChanged(*m_library, m_templateName);
    return true;
}
