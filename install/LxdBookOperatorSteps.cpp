// The install steps of the book operator: a book unpacked or copied into its folder, its viewdata
// table and media folders copied or deleted apart, the package deleted and measured, a missing
// index of the tree or viewdata table rebuilt, and the book's tools handed to the user folder.
#include "LxdBookOperator.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "BookFolderReplacement.h"
#include "BookFolderSafety.h"
#include "LxdCompress.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "library/LibraryOpen.h"
#include "library/LxdBookFolderGuard.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/tree_copy.h"

namespace {

// The folders of an unpacked book that never go into a book folder.
const wchar_t* const kNeverCopied = L"<*>MAC QUERY<*>MAC FONTS<*>MAC TEMPLATE";
std::wstring Listed(const std::wstring& name) { return L"<*>" + name; }

// A book folder name the steps accept: an ISBN, or a full path of safe components, as a disk's
// or a custom folder's book or a compiled book in place is named, but none of the library's own
// folders.
bool IsAcceptableBookFolderName(LxdLibrary* library, const std::wstring& name) {
    const lxd::FullPathBookFolder rule{std::wstring::npos, library};
    return lxd::IsSafeBookFolder(name, &rule);
}

// The report a copy step makes before it copies.
void ReportStart(LxdProgressCallback progress, std::int32_t total) {
    if (progress) progress(0, static_cast<DWORD>(total), static_cast<eContextProgressIndicator>(0), 0, nullptr);
}

} // namespace

bool LxdBookOperator::GetWritableBookPath(std::wstring& path) {
    path.clear();
    if (!m_library || !IsAcceptableBookFolderName(m_library, m_bookFolder)) return false;
    std::wstring book;
    GetBookPath(book);
    if (book.empty() || !lxd::IsDeletableBookFolder(*m_library, book)) return false;
    path = book;
    return true;
}

bool LxdBookOperator::ReplaceBookFolder(const std::function<bool(const std::wstring& folder)>& fill) {
    std::wstring book;
    if (!GetWritableBookPath(book)) return false;
    lxd::BookFolderReplacement replacement;
    if (!replacement.Begin(book) || !fill(replacement.Folder()) || !replacement.Commit()) return false;
    // The library may have been told before that the folder is missing.
    m_library->UpdateLocationsArray(book, true);
    return true;
}

bool LxdBookOperator::DecompressArchive(bool makeFolder) {
    if (m_archivePath.empty()) return false;
    if (makeFolder)
        return ReplaceBookFolder([&](const std::wstring& folder) {
            LxdCompress compressor;
            return compressor.DecompressAll(m_archivePath, folder);
        });
    // The update road unpacks over the book as it stands.
    std::wstring book;
    if (!GetWritableBookPath(book)) return false;
    lxd::TidyBookFolderSiblings(book);
    if (!DirectoryExists(book)) return false;
    LxdCompress compressor;
    return compressor.DecompressAll(m_archivePath, book);
}

bool LxdBookOperator::CopyArchive(bool withMedia, std::int32_t total, std::int32_t* count) {
    const LxdProgressCallback progress = m_progress;
    ReportStart(progress, total);
    std::wstring folders = kNeverCopied;
    if (!withMedia) folders += Listed(GetConstStrVideosDir());
    return !m_archivePath.empty() && ReplaceBookFolder([&](const std::wstring& folder) {
               return CopyDirTreeContentsWithExclusions(m_archivePath, folder, L"", folders, true, progress, total,
                                                        count);
           });
}

bool LxdBookOperator::CopyBookExceptViewdataTable(std::int32_t total, std::int32_t* count) {
    const LxdProgressCallback progress = m_progress;
    ReportStart(progress, total);
    const std::wstring files = Listed(GetConstStrViewDataFileName());
    const std::wstring folders = Listed(GetConstStrVideosDir()) + kNeverCopied;
    return !m_archivePath.empty() && ReplaceBookFolder([&](const std::wstring& folder) {
               return CopyDirTreeContentsWithExclusions(m_archivePath, folder, files, folders, true, progress, total,
                                                        count);
           });
}

bool LxdBookOperator::CopyViewdataTable(bool withMedia, std::int32_t total, std::int32_t* count) {
    const LxdProgressCallback progress = m_progress;
    ReportStart(progress, total);
    std::wstring book;
    if (m_archivePath.empty() || !GetWritableBookPath(book)) return false;
    lxd::TidyBookFolderSiblings(book);
    if (!DirectoryExists(book)) return false;
    if (withMedia &&
        !CopySubDirsByWildcard(m_archivePath, book, GetConstStrVideosDir(), true, progress, total, count))
        return false;
    return CopyTable(GetConstStrViewDataFileName(), m_archivePath, book, progress, total, count);
}

bool LxdBookOperator::DeleteViewdataTable() {
    std::wstring book;
    if (!GetWritableBookPath(book)) return false;
    lxd::TidyBookFolderSiblings(book);
    DeleteFilesFromDir(book, Listed(GetConstStrVideosDir()), true);
    return DeleteTable(GetConstStrViewDataFileName(), book);
}

bool LxdBookOperator::DeleteCompressedFile() {
    if (!m_compressed) return true;
    return !m_archivePath.empty() && DeleteOneFile(m_archivePath);
}

bool LxdBookOperator::GetBookSize(std::uint32_t& size) {
    LxdCompress compressor;
    return !m_archivePath.empty() && compressor.GetTotalSize(m_archivePath, size);
}

std::int32_t LxdBookOperator::GetSizeOfDataSubDirs(bool) {
    std::wstring book;
    GetBookPath(book);
    if (book.empty()) return 0;
    std::uint64_t sum = 0;
    for (DWORD n = 1; n <= 0xFFFF; ++n) {
        std::wstring number;
        WORDToWstr(number, static_cast<WORD>(n), true);
        const std::wstring folder = JoinPath(book, GetConstStrVideosDir() + number);
        if (!DirectoryExists(folder)) break;
        sum += GetSizeOfDir(folder);
    }
    return static_cast<std::int32_t>(std::min<std::uint64_t>(sum, INT32_MAX));
}

bool LxdBookOperator::ReBuildIndexFile(eFileType kind) {
    if (kind != LXD_FT_BOOK_TREE && kind != LXD_FT_BOOK_VIEWDATA) return false;
    // Only an index is written, beside its table: a book folder in place anywhere (a compiled
    // book the library takes as it is) is rebuilt too, but never from a name that is unsafe.
    std::wstring path;
    if (!m_library || !IsAcceptableBookFolderName(m_library, m_bookFolder) ||
        !m_library->GetPath(path, kind, m_bookFolder, LXD_DRIVE_HARD_DISK, true) || path.empty())
        return false;
    if (FileExists(path + L".cdx", false)) return true;
    if (!TableExists(path)) return false;
    std::unique_ptr<LxdLQTable> table;
    if (kind == LXD_FT_BOOK_TREE)
        table = std::make_unique<LxdTreeTable>();
    else
        table = std::make_unique<LxdViewdataTable>();
    table->Init(path, m_tableEngine, nullptr);
    table->CreateIndex();
    return lxd::OpenOrFail([&] { return table->ReBuildIndexFile(false); });
}

bool LxdBookOperator::InstallTools() {
    std::wstring book, source, target;
    if (!GetWritableBookPath(book)) return false;
    m_library->GetPath(source, LXD_FT_BOOK_TOOLS_2, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (source.empty() || !DirectoryExists(source)) return false;
    m_library->GetPath(target, LXD_FT_ROOT_TOOLS, LXD_DRIVE_HARD_DISK, true);
    if (target.empty() || (!DirectoryExists(target) && !CreateDir(target))) return false;
    // The book keeps its tools until they are all in the user's folder.
    if (!CopyDirTree(source, target)) return false;
    DeleteDirectory(source);
    m_library->UpdateLocationsArray(source, false);
    return true;
}
