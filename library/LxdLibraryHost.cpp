// The library's questions to the host (Internet test, disk prompt, data-message dialog) and what
// it does when a disk is removed or swapped.
#include "LxdLibrary.h"

#include <memory>

#include "LibraryOpen.h"
#include "LxdBook.h"
#include "LxdBooksVector.h"
#include "LxdDO.h"
#include "LxdListDS.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

void LxdLibrary::SetInetConnCallback(LxdInternetTestCallback test, void* context) {
    m_internetTest = test;
    m_internetTestContext = context;
}

bool LxdLibrary::IsThereInternetConnection() { return m_internetTest && m_internetTest(m_internetTestContext); }

void LxdLibrary::SetSwapCD_Callback(LxdSwapDiskCallback prompt, void* context) {
    m_swapDisk = prompt;
    m_swapDiskContext = context;
}

bool LxdLibrary::DisplaySwapCDMsg(std::wstring& text, eCdErrType reason, bool first, bool second, LxdBook* book) {
    if (!m_swapDisk) return false;
    if (!m_swapDisk(m_swapDiskContext, text, reason, first, second, book)) return false;
    OnCDRemoval();
    return true;
}

void LxdLibrary::SetDataMsgCallback(LxdDataMessageCallback callback, void* context) {
    m_dataMessage = callback;
    m_dataMessageContext = context;
}

void LxdLibrary::DisplayMessageDlg(eDataMsg message) {
    if (m_dataMessage) m_dataMessage(m_dataMessageContext, true, message);
}

void LxdLibrary::ClearMessageDlg() {
    if (m_dataMessage) m_dataMessage(m_dataMessageContext, false, LXD_MSG_NONE);
}

void LxdLibrary::SetFullTextInstallDiskSwap(bool on) { m_fullTextInstallDiskSwap = on; }
bool LxdLibrary::GetFullTextInstallDiskSwap() const { return m_fullTextInstallDiskSwap; }

// The location arrays never hold answers about the DVD, so the books' disk-version flags are all
// that a disk change makes stale.
void LxdLibrary::OnCDRemoval() {
    if (!m_books) return;
    for (LxdBook* book = m_books->GetFirst(); book; book = m_books->GetNext())
        book->NewCdInDrive();
}

void LxdLibrary::OnCDSwap() {
    // LEAD (media database): if (m_mediaDB) m_mediaDB->ReOpenTables();
    LxuTableManager* tables = GetTableManager();
    if (!tables || m_dvdDataFolder.empty()) return;
    // The folder with its separator, so that a sibling sharing its leading characters keeps its
    // tables.
    std::wstring folder = m_dvdDataFolder;
    AddDirSeparator(folder);
    tables->CloseTablesFromPath(folder);
}

std::wstring LxdLibrary::GetCDBookTitle(std::wstring isbn) {
    std::wstring path;
    if (!GetPath(path, LXD_FT_SWAP, LXD_DRIVE_HARD_DISK, false)) return {};
    LxdTagListDS swaps(static_cast<eDSType>(0));
    if (!lxd::OpenOrFail([&] { return swaps.SetTable(path, LXD_DB_CODEBASE, true, LXD_DO_NONE, true); })) return {};
    swaps.SetTag(lxd::tag::ISBN);
    std::unique_ptr<LxdDO> row{swaps.GetByKeyString(isbn)};
    return row ? row->GetName(0) : std::wstring();
}
