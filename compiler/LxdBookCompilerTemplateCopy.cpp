// The copies of the book's template that travel with the book: the PC template, and the Mac
// template kept beside the library's templates or made from the PC one.
#include "LxdBookCompiler.h"
#include "LxdCompilerTableOpen.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "LxdBook.h"
#include "LxdBookCompilerTexts.h"
#include "LxdBookDO.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdTemplatePrefs.h"
#include "library/LibraryOpen.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eLQMessage kMsgNoMacTemplate{218};

// The rows of a template's general preferences whose name holds the Mac marker (any letter
// case), with their own values, in row order. Rows are read one by one because two of them may
// differ only in letter case, and a look-up by name finds the first of them for both.
std::vector<std::pair<std::wstring, std::wstring>> MacRows(const std::wstring& templateFolder) {
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    std::unique_ptr<LxdTable> table =
        lxd::OpenOnFirstRecord(JoinPath(templateFolder, GetConstStrPreferencesFile()), LXD_DB_CODEBASE);
    if (!table) return rows;
    for (short at = 0; at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
        std::wstring name, value;
        table->GetField(lxd::fld::NAME, name);
        if (WstrToLower(name).find(GetConstStrMacMarker()) == std::wstring::npos) continue;
        table->GetField(lxd::fld::VALUE, value);
        rows.emplace_back(std::move(name), std::move(value));
    }
    return rows;
}

// Opens a template's preferences on `folder`; false when they cannot be read.
bool OpenPrefs(LxdTemplatePrefs& prefs, LxdLibrary* library, const std::wstring& name, std::wstring folder) {
    return lxd::OpenOrFail([&] { return prefs.Init(library, name, &folder, true); });
}

} // namespace

/*
 * The template name comes from the book's metadata, which is outside input, and names both the
 * library folder that is copied and the folder of the copy: only one plain folder name is
 * accepted, so no name can copy another folder of the disk or write outside the output folder.
 */
bool LxdBookCompiler::CopiedTemplateName(std::wstring& name) {
    if (!m_book || !m_book->GetBookDO()) return false;
    name = m_book->GetBookDO()->GetTemplateName();
    return lxu::IsSafeRelativeName(name) && name.find(L'/') == std::wstring::npos;
}

bool LxdBookCompiler::CopyPCTemplate() {
    std::wstring name, source;
    if (!CopiedTemplateName(name) || !m_book->GetPath(source, LXD_FT_TEMPLATE_DIR, LXD_DRIVE_HARD_DISK, true))
        return false;
    const std::wstring target = BookItemPath(name);
    CreateDir(target);
    return CopyDirTreeContents(source, target, true);
}

bool LxdBookCompiler::DoesMacTemplateDirExist(std::wstring& folder) {
    return DirectoryExists(folder, false) && GetDirTreeSize(folder) != 0;
}

bool LxdBookCompiler::CopyMacTemplate() {
    std::wstring name, pcTemplate, dataFolder;
    if (!CopiedTemplateName(name) || !m_book->GetPath(pcTemplate, LXD_FT_TEMPLATE_DIR, LXD_DRIVE_HARD_DISK, true))
        return false;
    LxdLibrary* library = m_book->GetLibrary();
    // The library keeps Mac templates in a folder of their own beside "Template".
    std::wstring macTemplate;
    if (library && library->GetPath(dataFolder, LXD_FT_DATA_DIR, LXD_DRIVE_HARD_DISK, true))
        macTemplate = JoinPath(JoinPath(dataFolder, GetConstStrMacTemplateDirName()), name);
    CreateDir(JoinPath(m_outputDir, GetConstStrMacTemplateDirName()));
    const std::wstring copy = BookItemPath(JoinPath(GetConstStrMacTemplateDirName(), name));
    LxdTemplatePrefs prefs;
    const bool marked = OpenPrefs(prefs, library, name, pcTemplate) && prefs.GetCompileForMac();
    CreateDir(copy);
    if (!marked) {
        if (macTemplate.empty() || !DoesMacTemplateDirExist(macTemplate)) {
            SendMsg(kMsgNoMacTemplate, &macTemplate, nullptr, nullptr);
            return false;
        }
        CopyDirTreeContents(macTemplate, copy, true);
        return true;
    }
    CopyDirTreeContents(pcTemplate, copy, true);
    // Each Mac value becomes the value of its plain preference in the copy; the Mac rows stay.
    const auto rows = MacRows(copy);
    LxdTemplatePrefs copied;
    if (!OpenPrefs(copied, library, name, copy) || !copied.InitBeforeScroll()) return true;
    for (const auto& [macName, value] : rows) {
        std::wstring plain = macName;
        ReplaceAll(plain, GetConstStrMacMarker(), L"", true);
        copied.SetGeneralPreference(plain, value);
    }
    copied.InitAfterScroll();
    return true;
}
