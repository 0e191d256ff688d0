// Packing a book folder into its package and unpacking a package into a folder of its own.
#include "LxdLqbCompress.h"

#include <memory>

#include "BookFolderSafety.h"
#include "LxdCompress.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/book_suffix.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

const wchar_t kPackageExtension[] = L".lqb";
const wchar_t kLibEntryName[] = L"libentry";

// The width of the ISBN field of a library entry: the longest ISBN that names a package.
constexpr std::size_t kIsbnWidth = 30;

// The compressor given, or one made for the call and held in `own`.
LxdCompress& Compressor(LxdCompress* given, std::unique_ptr<LxdCompress>& own) {
    if (given) return *given;
    own = std::make_unique<LxdCompress>();
    return *own;
}

// The file name of the path without its extension (from the last "." of the name on).
std::wstring Stem(const std::wstring& path) {
    std::wstring name = GetFileNameFromPath(path);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0) name.erase(dot);
    return name;
}

} // namespace

LxdLqbCompress::LxdLqbCompress() = default;
LxdLqbCompress::LxdLqbCompress(const LxdLqbCompress&) = default;
LxdLqbCompress& LxdLqbCompress::operator=(const LxdLqbCompress&) = default;
LxdLqbCompress::~LxdLqbCompress() = default;

bool LxdLqbCompress::GetLexiquillID(std::wstring& bookFolder, std::wstring& isbn) {
    const std::wstring entry = JoinPath(bookFolder, kLibEntryName);
    if (!TableExists(entry, false)) return false;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table) return false;
    return lxd::OpenOrFail([&] { return table->InitFile(entry, false, false, false, true) == 0; }) &&
           table->GotoFirstRec(nullptr) == 0 && table->GetField(lxd::fld::ISBN, isbn) == 0;
}

bool LxdLqbCompress::CompressIntoLqb(std::wstring& bookFolder, std::wstring& target, LxdCompress* compressor) {
    if (!LBookSuffix(target)) {
        std::wstring isbn;
        if (!GetLexiquillID(bookFolder, isbn) || !lxd::IsSafeBookFolderName(isbn, kIsbnWidth)) return false;
        target = JoinPath(target, isbn + kPackageExtension);
    }
    std::unique_ptr<LxdCompress> own;
    return Compressor(compressor, own).CompressDir(bookFolder, target);
}

bool LxdLqbCompress::DeCompressLqbFile(std::wstring& packagePath, std::wstring& targetFolder, LxdCompress* compressor) {
    // The stem follows the last separator, so it is one component or none.
    const std::wstring name = Stem(packagePath);
    if (!lxu::IsSafeRelativeName(name)) return false;
    targetFolder = JoinPath(targetFolder, name);
    std::unique_ptr<LxdCompress> own;
    return Compressor(compressor, own).DecompressAll(packagePath, targetFolder);
}
