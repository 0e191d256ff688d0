// The swap plan's places and its single rows.
#include "LxdSwap.h"

#include "LxdBookAttribs.h"
#include "LxdBookDO.h"
#include "LxdLayoutConstants.h"
#include "LxdListDS.h"
#include "LxdSwapDO.h"
#include "LxdSwapKeys.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

#include <algorithm>

namespace {

constexpr eDSType kListSupplier = static_cast<eDSType>(8);

// Only the two folders get a separator after them. The last part is appended bare, so the result
// can name a file as well as a folder.
std::wstring Below(const std::wstring& root, const std::wstring& first, const std::wstring& second) {
    std::wstring path = root;
    AddDirSeparator(path);
    path += first;
    AddDirSeparator(path);
    return path + second;
}

} // namespace

LxdSwap::LxdSwap() = default;

LxdSwap::~LxdSwap() = default;

void LxdSwap::SetDirs(const std::wstring& cdFolder, const std::wstring& hdFolder) {
    m_cdDir = cdFolder;
    m_hdDir = hdFolder;
}

std::wstring LxdSwap::GetCDDir() const { return m_cdDir; }

std::wstring LxdSwap::GetHDDir() const { return m_hdDir; }

std::wstring LxdSwap::GetSwapPath(const std::wstring& root) {
    return Below(root, GetConstStrDataDir(), GetConstStrSwapFileName());
}

std::wstring LxdSwap::GetBooksFolder(const std::wstring& root) {
    return Below(root, GetConstStrDataDir(), GetConstStrBooksDir());
}

std::wstring LxdSwap::GetLibraryPath(const std::wstring& root) {
    return Below(root, GetConstStrDataDir(), GetConstStrLibFileName());
}

// The supplier is opened on first use and then kept, so SetDirs has to come before the first
// access to a row: a later change of folder does not reopen it. A failed attempt keeps nothing,
// and the next call tries again. The object keeps ownership of the returned pointer.
LxdTagListDS* LxdSwap::CreateSwapTagListDS() {
    if (m_rowSupplier) return m_rowSupplier.get();
    const std::wstring path = GetSwapPath(m_hdDir);
    if (m_hdDir.empty() || !TableExists(path)) return nullptr;
    auto supplier = std::make_unique<LxdTagListDS>(kListSupplier);
    if (!supplier->SetTable(path, LXD_DB_CODEBASE, true, LXD_DO_SWAP, true)) return nullptr;
    supplier->SetTag(lxd::tag::ROWNUMBER);
    m_rowSupplier = std::move(supplier);
    return m_rowSupplier.get();
}

// Zero also stands for a plan that cannot be opened. The count is capped before it is narrowed:
// 65536 records give 65535, where a plain cast would give 0.
WORD LxdSwap::GetNumberOfBooks() {
    LxdTagListDS* rows = CreateSwapTagListDS();
    return rows ? static_cast<WORD>(std::min<DWORD>(rows->GetNumRecs(), 0xFFFF)) : 0;
}

// The index counts from 0 and the row numbers from 1, so index 0 reads row 1. The caller owns the
// returned row; a record of another type is freed here and gives null.
LxdSwapDO* LxdSwap::GetBook(WORD index) {
    LxdTagListDS* rows = CreateSwapTagListDS();
    if (!rows) return nullptr;
    std::unique_ptr<LxdDO> row(rows->GetByKey(static_cast<DWORD>(index) + 1));
    auto* swapRow = dynamic_cast<LxdSwapDO*>(row.get());
    if (swapRow) row.release();
    return swapRow;
}

// Uses the same shift as GetBook, so a row read at index 4 goes back under key 5.
bool LxdSwap::SaveBook(LxdSwapDO* row, WORD index) {
    LxdTagListDS* rows = CreateSwapTagListDS();
    return row && rows && rows->SaveDOByKey(row, static_cast<DWORD>(index) + 1);
}

// Looks the row's ISBN up in the library on the hard disk. The supplier lasts only for this call,
// while the book found passes to the caller.
LxdBookDO* LxdSwap::GetHDBookDOForSwapDO(LxdSwapDO* row) {
    std::wstring key;
    const std::wstring path = GetLibraryPath(m_hdDir);
    if (!row || m_hdDir.empty() || !lxd::swap::IsbnKey(row->GetISBN(), key) || !TableExists(path)) return nullptr;
    LxdTagListDS library(kListSupplier);
    if (!library.SetTable(path, LXD_DB_CODEBASE, true, LXD_DO_BOOK, true)) return nullptr;
    library.SetTag(lxd::tag::ISBN);
    std::unique_ptr<LxdDO> found(library.GetByKeyString(key));
    auto* book = dynamic_cast<LxdBookDO*>(found.get());
    if (book) found.release();
    return book;
}

// Both versions start at 0, which is also what the caller gets when the attributes cannot be
// opened or a value is absent.
void LxdSwap::OpenBookAttrib(const std::wstring& bookFolder, WORD& updateVersion, WORD& originalVersion) {
    updateVersion = originalVersion = 0;
    std::wstring path = bookFolder;
    AddDirSeparator(path);
    path += GetConstStrAttribsFileName();
    LxdBookAttribs attributes;
    if (!attributes.Init(path)) return;
    std::wstring text;
    if (attributes.GetUpdateVersion(text)) updateVersion = WstrToWORD(text);
    text.clear();
    if (attributes.GetBookOriginalVersion(text)) originalVersion = WstrToWORD(text);
}
