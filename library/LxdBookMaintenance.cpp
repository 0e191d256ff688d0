// The opened book's care of its own files: the purge of its folder, the pictures its pages show,
// the reload after an update, the check of the product disk's copy and the upgrade of two page
// attributes.
#include "LxdBook.h"

#include <cwctype>

#include "LibraryOpen.h"
#include "LxdBookAttribs.h"
#include "LxdBookDO.h"
#include "LxdBookFolderGuard.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/process.h"

namespace {

// The leading space lets the text be appended directly to attributes that are already there.
const wchar_t kTextBlack[] = L" TEXT = black";

} // namespace

// Takes the book off the research desk, deletes its folder if the guard allows it, then makes the
// library forget the file locations. A refused or failed deletion gives false, yet the locations
// are still updated; a folder that doesn't exist counts as success.
bool LxdBook::Purge() {
    bool result = true;
    if (m_hyperQueryStatus == LXD_BOOK_STATUS_OK) {
        m_hyperQueryStatus = LXD_BOOK_STATUS_OFF_DESK;
        if (m_library) m_library->SaveHyperQueryStatuses(false, nullptr, nullptr);
    }
    // Without a library the status change above stays in memory and nothing else can be done.
    if (!m_library) return false;
    std::wstring folder;
    m_library->GetPath(folder, LXD_FT_BOOK_DIR, RecordDirName(), LXD_DRIVE_HARD_DISK, false);
    if (!folder.empty() && DirectoryExists(folder, false)) {
        if (!lxd::IsDeletableBookFolder(*m_library, folder)) {
            result = false;
        } else {
            // The cached tree table and every other table under the folder must be closed first,
            // because Windows does not normally delete files that are still open.
            m_treeTable.reset();
            CloseAllTablesFromPath(folder);
            if (!DeleteDirectory(folder)) result = false;
        }
    }
    UpdateLibraryOnPurge(folder);
    return result;
}

void LxdBook::UpdateLibraryOnPurge(std::wstring& folder) {
    (void)folder;
    static constexpr eFileType kTypes[] = {LXD_FT_BOOK_ATTRIBUTES, LXD_FT_BOOK_TREE, LXD_FT_BOOK_VIEWDATA,
                                           LXD_FT_BOOK_QUERY,      LXD_FT_BOOK_UPDATE_DIR,
                                           LXD_FT_BOOK_UPDATE_VIEWDATA, LXD_FT_LIBENTRY, LXD_FT_BOOK_DIR};
    std::wstring name = RecordDirName();
    for (eFileType type : kTypes)
        m_library->UpdateLocationsArray(type, name, false);
}

// Prefers the picture stored in the book's attributes and falls back on the library's general
// background picture. True means that a file name could be formed; the outcome of the fallback
// copy is not reported.
bool LxdBook::DumpBackground() {
    const std::wstring file = GetBackgroundFilename();
    if (file.empty()) return false;
    if (m_attribs && m_attribs->DumpBackgroundToFile(file)) return true;
    std::wstring picture;
    if (m_library) m_library->GetPath(picture, LXD_FT_BACKGROUND_PICTURE, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    if (!picture.empty()) CopyOneFile(picture, file, false);
    return true;
}

// The suffixes must match those of Get2ndGifFileName and GetOtherGifFilesName, which build the
// same names for readers of the files. An ISBN of 123 gives "123-line" for the one picture and the
// prefix "123-" for the others.
bool LxdBook::DumpGif() {
    const std::wstring base = GetBackgroundFilename();
    if (base.empty() || !m_attribs) return false;
    m_attribs->DumpGifToFile(base + L"-line");
    std::wstring prefix = base + L"-";
    m_attribs->DumpOtherGifs(prefix);
    return true;
}

// Reloads the record from the library table and the book's tree, then the template preferences and
// attributes that depend on it. The order matters: the template name is read only after the record
// has been reloaded.
bool LxdBook::ProcessUpdatedBook() {
    if (!m_library) return false;
    std::wstring path;
    m_library->GetPath(path, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    std::unique_ptr<LxdTable> library(LxdFactory().CreateTable(m_dbType));
    if (!library || path.empty() ||
        !lxd::OpenOrFail([&] { return library->InitFile(path, false, true, false, true) == 0; }))
        return false;
    std::unique_ptr<LxdTable> tree(GetTreeTable(false));
    ResetAttribs();
    const bool reloaded = m_record && m_record->ReloadAttributes(library.get(), tree.get());
    // Both tables are closed before the outcome is looked at, so neither is still held when the
    // attributes are loaded again.
    tree.reset();
    library.reset();
    if (!reloaded) return false;
    const std::wstring templateName = RecordTemplateName();
    // A book without a template name drops its old preferences instead of keeping those of the
    // former template.
    m_templatePrefs = templateName.empty() ? nullptr : m_library->GetTemplatePrefs(templateName);
    LoadMinimalAttributes();
    return true;
}

// Only a match is remembered. After any other result the next call reads the disk again, so a disk
// changed in the meantime gets a fresh comparison.
eCompareResult LxdBook::VersionOnCD_IsCorrect() {
    if (m_diskVersionChecked) return LXD_CMP_EQUAL;
    LxdBookAttribs disk;
    std::wstring folder = RecordDirName();
    if (!lxd::OpenOrFail([&] { return disk.Init(m_library, folder, LXD_DRIVE_DVD); })) return LXD_CMP_NOT_COMPARABLE;
    if (!CompareBookVersions(&disk)) return LXD_CMP_NOT_COMPARABLE;
    const eCompareResult result = CompareUpdateVersions(&disk);
    if (result == LXD_CMP_EQUAL) m_diskVersionChecked = true;
    return result;
}

bool LxdBook::CompareBookVersions(LxdBookAttribs* disk) {
    const std::wstring mine = GetBookVersion();
    std::wstring theirs;
    disk->GetBookVersion(theirs);
    const std::size_t a = mine.find_first_of(L" (");
    const std::size_t b = theirs.find_first_of(L" (");
    if (a != b) return false;
    return mine.substr(0, a) == theirs.substr(0, b);
}

// The disk matches when its update number lies between the book's original version and its current
// update, both included. With original 3 and update 7, a disk at 5 is equal, at 8 greater and at 2
// less.
eCompareResult LxdBook::CompareUpdateVersions(LxdBookAttribs* disk) {
    std::wstring text;
    disk->GetUpdateVersion(text);
    const WORD onDisk = WstrToWORD(text);
    if (onDisk > WstrToWORD(GetUpdateVersion())) return LXD_CMP_GREATER;
    return onDisk >= WstrToWORD(GetBookOriginalVersion()) ? LXD_CMP_EQUAL : LXD_CMP_LESS;
}

// Makes sure that the body attributes name a text colour and that the first percentage in the HTML
// before the heading is quoted. Both texts are edited in their cache slots through references, so
// the cached copy and the one written to the attributes stay the same. Every way out closes the
// attributes opened here.
bool LxdBook::EditAttributes() {
    OpenAttributes();
    bool result = true;
    auto& body = m_cachedTexts[kSlot_GetBodyAttributes];
    bool bodyStored = true;
    if (!body) {
        body = std::make_unique<std::wstring>();
        bodyStored = m_attribs && m_attribs->GetBodyAttributes(*body);
    }
    if (!bodyStored) {
        *body = kTextBlack;
        result = m_attribs && m_attribs->SetBodyAttributes(*body);
    } else {
        // The lower-case copy serves only the search; the stored text keeps its own case. The
        // appended text contains "TEXT =", which the second pattern finds, so another run adds
        // nothing.
        const std::wstring lower = WstrToLower(*body);
        if (lower.find(L"text=") == std::wstring::npos && lower.find(L"text =") == std::wstring::npos) {
            *body += kTextBlack;
            if (!m_attribs || !m_attribs->SetBodyAttributes(*body)) result = false;
        }
    }
    auto& heading = m_cachedTexts[kSlot_GetHtmlBeforeH1];
    if (!heading) {
        heading = std::make_unique<std::wstring>();
        // A book without this text has nothing to quote, so the result of the body step stands.
        if (!m_attribs || !m_attribs->GetHtmlBeforeH1(*heading)) {
            CloseAttributes();
            return result;
        }
    }
    std::wstring& html = *heading;
    const std::size_t zero = html.find(L"0%");
    // A quote right after the percent sign means the value is already quoted, which keeps a second
    // run from quoting it again.
    if (zero == std::wstring::npos || (zero + 2 < html.size() && html[zero + 2] == L'"')) {
        CloseAttributes();
        return result;
    }
    // Walks back over the digits to the start of the number. In width=100% the match is at 8 and
    // the walk stops at 6, so the four characters "100%" are replaced by the same value in quotes.
    std::size_t first = zero;
    while (first > 0 && std::iswdigit(html[first - 1]))
        --first;
    html.replace(first, zero + 2 - first, L"\"100%\"");
    if (!m_attribs || !m_attribs->SetHtmlBeforeH1(html)) result = false;
    CloseAttributes();
    return result;
}
