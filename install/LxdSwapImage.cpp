// The publishing side of the swap plan: the disk table of a disk image, one row per book folder
// of each disk of the set.
#include "LxdSwap.h"

#include "LxdFactory.h"
#include "LxdLayoutConstants.h"
#include "LxdListDS.h"
#include "LxdSwapDO.h"
#include "LxdSwapKeys.h"
#include "LxdSwapTable.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/codepage.h"
#include "lxu/dir_sizes.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

#include <memory>
#include <vector>

namespace {

constexpr eDSType kListSupplier = static_cast<eDSType>(8);
constexpr eLQMessage kMsgTableNotCreated{31};
constexpr eLQMessage kMsgNoBookFolders{159};
constexpr eLQMessage kMsgBookAdded{160};
constexpr eLQMessage kMsgBookNotAdded{161};
constexpr eLQMessage kMsgIsbnDiffers{162};
constexpr eLQMessage kMsgNoDiskName{163};
constexpr eLQMessage kMsgBookListed{164};
constexpr WORD kCannotList = 0xFFFF;

const char kProductSection[] = "ProductInformation";
const char kDiskNameKey[] = "Disk_Name";
const char kDiskCountKey[] = "No_of_disks";
// Values of "Product.ini" are read into a buffer of this many bytes.
constexpr std::size_t kIniValueBytes = 256;

// Folders of a book that only another platform's reader uses.
const wchar_t* const kMacFolders[] = {L"MAC QUERY", L"MAC FONTS", L"MAC TEMPLATE"};

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    std::wstring path = folder;
    AddDirSeparator(path);
    return path + name;
}

// a - b, never below 0: sizes read from folders that changed between two reads may not add up.
DWORD LessOrZero(DWORD a, DWORD b) { return a > b ? a - b : 0; }

} // namespace

bool LxdSwap::CreateSwapTableOnImage(const std::wstring& imageFolder) {
    m_imageDir = imageFolder;
    m_imageSwapPath = GetSwapPath(imageFolder);
    DeleteTable(m_imageSwapPath);
    LxdSwapTable table;
    table.Init(m_imageSwapPath, LXD_DB_CODEBASE, nullptr);
    const bool created = table.CreateTableForCD();
    if (!created) {
        std::wstring none;
        SendMsg(kMsgTableNotCreated, &none, nullptr, nullptr);
    }
    return created;
}

bool LxdSwap::GetProductIniValue(const std::wstring& cdFolder, const char* key, std::wstring& value) {
    value.clear();
    const std::wstring file = Join(Join(cdFolder, L"Setup"), L"Product.ini");
    char buffer[kIniValueBytes] = {};
    if (!GetIniValue(file, kProductSection, key, buffer, sizeof buffer)) return false;
    PCharToWstring(value, buffer);
    return true;
}

std::wstring LxdSwap::GetDiskName(const std::wstring& cdFolder) {
    std::wstring name;
    if (!GetProductIniValue(cdFolder, kDiskNameKey, name) || name.empty()) {
        SendMsg(kMsgNoDiskName, nullptr, nullptr, nullptr);
        name.clear();
    }
    return name;
}

WORD LxdSwap::GetNumberOfDisks(const std::wstring& cdFolder) {
    std::wstring count;
    if (!GetProductIniValue(cdFolder, kDiskCountKey, count)) return 1;
    return WstrToWORD(count);
}

WORD LxdSwap::AddToSwapTableOnImage(const std::wstring& cdFolder, WORD diskNumber) {
    const std::wstring diskName = GetDiskName(cdFolder);
    if (m_imageSwapPath.empty()) return 0;
    LxdTagListDS table(kListSupplier);
    if (!table.SetTable(m_imageSwapPath, LXD_DB_CODEBASE, true, LXD_DO_SWAP, true)) return 0;
    table.SetTag(lxd::tag::ISBN);
    const std::wstring booksFolder = GetBooksFolder(cdFolder);
    std::vector<std::wstring> folders;
    if (!GetListOfSubdirectories(folders, booksFolder)) return kCannotList;
    if (folders.empty()) {
        SendMsg(kMsgNoBookFolders, &m_imageSwapPath, nullptr, nullptr);
        return 0;
    }
    WORD added = 0;
    for (const std::wstring& listed : folders) {
        std::wstring folderName = WstrToUpper(listed);
        LxdSwapDO row;
        if (!GetSwapDOForCDBook(booksFolder, folderName, row)) continue;
        row.SetDiskName(diskName);
        row.SetDiskNumber(static_cast<unsigned char>(diskNumber & 0xFF));
        std::wstring title = row.GetName(0), key;
        std::unique_ptr<LxdDO> present;
        if (lxd::swap::IsbnKey(row.GetISBN(), key)) present.reset(table.GetByKeyString(key));
        if (present) {
            SendMsg(kMsgBookListed, &title, &folderName, nullptr);
        } else if (table.AddDO(row)) {
            SendMsg(kMsgBookAdded, &title, &folderName, nullptr);
            ++added;
        } else {
            SendMsg(kMsgBookNotAdded, &title, &folderName, nullptr);
        }
    }
    return added;
}

bool LxdSwap::GetSwapDOForCDBook(const std::wstring& booksFolder, const std::wstring& folderName, LxdSwapDO& row) {
    // The folder is named by the upper case of its name; the table layer looks up only a
    // file's own name in any letter case, so the folders are found here.
    const std::wstring bookFolder = lxu::ResolvePath(Join(booksFolder, folderName));
    std::wstring title, isbn;
    if (!GetBookDataFromLibEntry(bookFolder, title, isbn)) return false;
    if (isbn != folderName) {
        std::wstring folder = folderName;
        SendMsg(kMsgIsbnDiffers, &folder, &isbn, nullptr);
        return false;
    }
    row.SetISBN(isbn);
    row.SetName(title);
    WORD updateVersion = 0, originalVersion = 0;
    OpenBookAttrib(bookFolder, updateVersion, originalVersion);
    row.SetVersion(updateVersion);
    DWORD compact = 0, full = 0, viewData = 0, dataFolders = 0;
    GetSizesOfBook(bookFolder, compact, full, viewData, dataFolders);
    row.SetSizes(compact, full, viewData, dataFolders);
    return true;
}

bool LxdSwap::GetBookDataFromLibEntry(const std::wstring& bookFolder, std::wstring& title, std::wstring& isbn) {
    std::unique_ptr<LxdTable> entry(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!entry) return false;
    // A table that cannot be opened at all raises the table layer's exception to the caller; a
    // refused lock is an ordinary failure.
    if (entry->InitFile(Join(bookFolder, GetConstStrLibEntryFileName()), false, true, false, true) != 0) return false;
    if (entry->GotoFirstRec(nullptr) != 0) return false;
    entry->GetField(lxd::fld::NAME, title);
    entry->GetField(lxd::fld::ISBN, isbn);
    CapitalizeWords(isbn);
    return true;
}

/* Sizes of a book folder as the plan counts them. Full: the whole tree without the folders of
 * the other platform's reader. Compact: full without the viewdata table, the numbered media
 * folders and "ExternalFiles". Each size is held at 0xFFFFFFFF, and a difference never goes
 * below 0, so a large or changing folder gives a size too large rather than one that wrapped. */
void LxdSwap::GetSizesOfBook(const std::wstring& bookFolder, DWORD& compact, DWORD& full, DWORD& viewData,
                             DWORD& dataFolders) {
    full = LessOrZero(GetDirTreeSize(bookFolder), SizeOfMacStuff(bookFolder));
    viewData = GetSizeOfTable(Join(bookFolder, GetConstStrViewDataFileName()));
    dataFolders = SizeOfDataSubDirs(bookFolder);
    const DWORD external = GetSizeOfSubDirsByWildcard(bookFolder, L"ExternalFiles");
    compact = LessOrZero(LessOrZero(LessOrZero(full, viewData), dataFolders), external);
}

DWORD LxdSwap::SizeOfDataSubDirs(const std::wstring& bookFolder) {
    return GetSizeOfSubDirsByWildcard(bookFolder, GetConstStrVideosDir());
}

DWORD LxdSwap::SizeOfMacStuff(const std::wstring& bookFolder) {
    std::uint64_t total = 0;
    for (const wchar_t* folder : kMacFolders)
        total += GetSizeOfSubDirsByWildcard(bookFolder, folder);
    return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(total);
}
