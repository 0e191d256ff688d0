// The packet loop of the book updater: packets version + 1, + 2, ... applied until a number is
// missing or a packet fails; the update version kept in the book's attributes; the indexing and
// reloading of the book at the end; the removal of a packet's entries from the book folder.
#include "LxdBookUpdater.h"

#include "LxdBook.h"
#include "LxdBookAttribs.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdLibrary.h"
#include "LxdQryHandler.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/process.h"

namespace {

// The loop never looks past the highest version the attribute can record.
constexpr DWORD kLastVersion = 0xFFFF;

} // namespace

bool LxdBookUpdater::Go(LxdProgressCallback progress) {
    m_progress = progress;
    // The run opens the book through a compiler of its own; without one nothing can be applied.
    if ((m_options & UPD_OWN_COMPILER) == 0) return false;
    if (!StartUpdate(nullptr)) {
        FinishUpdate(false);
        return false;
    }
    bool result = true;
    const WORD first = GetCurrentUpdateVersion();
    WORD version = first;
    bool found = false;
    do {
        found = false;
        if (version >= kLastVersion) break;
        std::wstring number;
        DWordToWstrDec(number, static_cast<DWORD>(version) + 1, false);
        if (!ProcessUpdatePacket(number, found)) {
            result = false;
            found = false;
        } else if (found) {
            ++version; // recorded inside the packet, before its commit
        }
        CleanUpdatedDirectory(number);
    } while (found);
    if (!FinishUpdate(version != first)) return false;
    return result;
}

WORD LxdBookUpdater::GetCurrentUpdateVersion() {
    LxdBookAttribs attributes;
    std::wstring text;
    if (!lxd::OpenOrFail([&] { return attributes.Init(m_library, m_bookFolder, LXD_DRIVE_HARD_DISK); })) return 0;
    attributes.GetUpdateVersion(text);
    return WstrToWORD(text);
}

bool LxdBookUpdater::SetCurrentUpdateVersion(WORD version) {
    LxdBookAttribs attributes;
    std::wstring text;
    WordToWstrDec(text, version, false);
    if (!lxd::OpenOrFail([&] { return attributes.Init(m_library, m_bookFolder, LXD_DRIVE_HARD_DISK); })) return false;
    return attributes.SetUpdateVersion(text);
}

void LxdBookUpdater::IndexUpdatedData() {
    if (m_compiler) m_compiler->IndexMedia();
    Progress(999, 1000, static_cast<eContextProgressIndicator>(9), 0);
    if (m_searchHandler) m_searchHandler->EndUpdate(false);
    Progress(1000, 1000, static_cast<eContextProgressIndicator>(9), 0);
}

bool LxdBookUpdater::UpdateBookAttribs() {
    LxdBookDO* own = BookRecord();
    const std::wstring isbn = own ? own->GetISBN() : m_isbn;
    if (!m_library || isbn.empty()) return false;
    LxdBookDO* record = m_library->GetBookDO(isbn);
    if (!record || record->GetISBN() != isbn) return false;
    LxdBook* book = record->GetBook();
    return book && book->ProcessUpdatedBook();
}

void LxdBookUpdater::CleanUpdatedDirectory(std::wstring number) {
    DeleteUpdateFile(L"tree", number, false);
    DeleteUpdateFile(L"attributes", number, false);
    DeleteUpdateFile(L"viewdata", number, false);
    DeleteUpdateFile(L"Fonts", number, true);
    if (m_templateName.empty()) LoadTemplateName(&number);
    if (!m_templateName.empty()) DeleteUpdateFile(m_templateName, number, true);
    DeleteUpdateFile(L"libentry", number, false);
}

void LxdBookUpdater::DeleteUpdateFile(std::wstring base, std::wstring& number, bool folder) {
    if (!m_library || m_bookFolder.empty()) return;
    const std::wstring name = base + number;
    std::wstring location;
    m_library->GetPath(location, LXD_FT_BOOK_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (location.empty()) return;
    AddDirSeparator(location);
    CloseAllTablesFromPath(location + name);
    if (folder) {
        if (DirectoryExists(location + name, false)) DeleteDirectory(location + name);
    } else {
        DeleteTable(name, location);
    }
}
