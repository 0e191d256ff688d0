// The book's packages: the full package (the book folder packed whole), the slim package (a copy
// of the book folder without what the reader's installation builds again) and the update packet,
// each one archive named after the book's ISBN.
//
// A package is never written in place: it is packed under a temporary name beside its final one
// and renamed over it only once complete, so a packing that fails, is cancelled or is killed
// leaves an older package of that name exactly as it was.
#include "LxdBookCompiler.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdCompress.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/process.h"

namespace fs = std::filesystem;

namespace {

const wchar_t kPackageSuffix[] = L".lqb";
const wchar_t kSlimSuffix[] = L"-Slim.lqb";
const wchar_t kUpdateMark[] = L"-U";
const wchar_t kUpdateSuffix[] = L".lqu";
const wchar_t kQueryFolder[] = L"query";
const wchar_t kTempFolder[] = L"Temp";

// A name that comes from the book (its ISBN) or the host (the packet number) becomes a file name
// only when it is one plain component: nothing that climbs out of or reaches past the folder.
bool IsOneFileName(const std::wstring& name) {
    return lxu::IsSafeRelativeName(name) && name.find(L'/') == std::wstring::npos;
}

// The folder as the file system names it, for comparing folders however they were spelled.
fs::path Canonical(const std::wstring& folder) {
    std::error_code ec;
    fs::path path = fs::weakly_canonical(lxu::ToOsPath(lxu::ResolvePathPrefix(folder)), ec);
    if (ec) return {};
    return path.has_filename() ? path : path.parent_path();
}

// Whether `inner` is `outer` or lies below it (both canonical).
bool IsSameOrBelow(const fs::path& inner, const fs::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

// An unused name in the folder of `package`, reserved by creating it empty; the packer replaces
// it. Empty when none can be made.
std::wstring ReserveTemporaryName(const std::wstring& package) {
    std::wstring folder, name;
    GetFileNameFromPath(package, folder, name);
    // Hidden and not ending in a package extension, so no listing of packages takes it for one.
    std::string pattern = lxu::ToOsPath(lxu::ResolvePathPrefix(folder + L"." + name + L".")).string() + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    ::close(fd);
    return lxu::FromOsPath(pattern);
}

} // namespace

bool LxdBookCompiler::PackFolder(LxdCompress& compressor, const std::wstring& folder, const std::wstring& package) {
    const std::wstring temporary = ReserveTemporaryName(package);
    if (temporary.empty()) return false;
    std::wstring written = temporary;
    bool packed = compressor.CompressDir(folder, written);
    if (packed) {
        std::error_code ec;
        fs::rename(lxu::ToOsPath(temporary), lxu::ToOsPath(lxu::ResolvePathPrefix(package)), ec);
        packed = !ec;
    }
    if (!packed) DeleteOneFile(temporary);
    return packed;
}

bool LxdBookCompiler::CompressBook(std::wstring source, std::wstring outDir, bool slim) {
    if (!m_library || !m_book) return false;
    // The attributes table of the folder may still be parked open in the registry of open tables.
    std::wstring attributes;
    m_library->GetPath(attributes, LXD_FT_BOOK_ATTRIBUTES, source, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    CloseAllTablesFromPath(attributes);
    return CompressBook(source, outDir, slim, m_library->GetCompressor(), m_book->GetBookDO(), m_updateMode,
                        m_updatePacket);
}

bool LxdBookCompiler::CompressBook(std::wstring& source, std::wstring& outDir, bool slim, LxdCompress* compressor,
                                   LxdBookDO* bookDO, bool update, std::wstring packetNumber) {
    if (!bookDO) return false;
    const std::wstring isbn = bookDO->GetISBN();
    std::wstring name = isbn;
    if (update)
        name += kUpdateMark + packetNumber + kUpdateSuffix;
    else
        name += slim ? kSlimSuffix : kPackageSuffix;
    if (!IsOneFileName(isbn) || !IsOneFileName(name)) return false;
    std::wstring package = outDir;
    AddDirSeparator(package);
    package += name;

    std::unique_ptr<LxdCompress> own;
    if (!compressor) {
        own = std::make_unique<LxdCompress>();
        compressor = own.get();
    }
    return PackFolder(*compressor, source, package);
}

bool LxdBookCompiler::CopyFilesForSlimBook(std::wstring dest) {
    if (!m_library || !m_book || dest.empty() || m_outputDir.empty()) return false;
    // The slim copy is made by deleting in `dest`: it must share nothing with the book itself.
    const fs::path book = Canonical(m_outputDir), copy = Canonical(dest);
    if (book.empty() || copy.empty() || IsSameOrBelow(copy, book) || IsSameOrBelow(book, copy)) return false;

    std::wstring attributes;
    m_library->GetPath(attributes, LXD_FT_BOOK_ATTRIBUTES, m_outputDir, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    CloseAllTablesFromPath(attributes);
    // Copies replace what an earlier slim copy left in `dest`.
    if (!CopyDirTreeContents(m_outputDir, dest, true)) return false;

    // The reader's installation rebuilds the two indexes and the query data.
    DeleteTable(dest, GetConstStrTreeFileName(), true);
    DeleteTable(dest, GetConstStrViewDataFileName(), true);
    std::wstring folder = dest;
    AddDirSeparator(folder);
    DeleteDirectory(folder + kQueryFolder);
    DeleteQryResultTable(dest);
    DeleteDirectory(folder + kTempFolder);
    return true;
}

bool LxdBookCompiler::MakeLQC(std::wstring&, std::wstring&, bool) { return true; }
