// Book packages (".lqb", named by ISBN) lying in a "Books" folder without being installed, and
// the registry's notice of downloadable books waiting to be installed.
#include "LxdLibrary.h"

#include <memory>

#include "LibraryOpen.h"
#include "LxdBookAdder.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/registry.h"
#include "storage/LxdFieldNames.h"

namespace {

const std::wstring& PackageExtension() {
    static const std::wstring extension = L".lqb";
    return extension;
}

const std::wstring& LibEntryName() {
    static const std::wstring name = L"libentry";
    return name;
}

// What the registry's number of downloadable books holds beyond the number itself; shared with
// the writer of the value.
constexpr int kDownloadableBooksOffset = 1;
constexpr int kDownloadableBooksValue = 21;

// A package is complete when the adder can read the size recorded in it at packing time and its
// present size is that size. Without an adder no package can be judged complete.
bool IsCompletePackage(LxdLibrary* library, std::wstring& package) {
    // The unique_ptr owns the adder, so each early return frees it. Both sizes are read from the
    // archive set here: with 5000 recorded and 4200 present, the package is judged incomplete.
    std::unique_ptr<LxdBookAdder> adder{lxd::MakeBookAdder(library)};
    if (!adder) return false;
    adder->Initialize();
    adder->SetArchivePath(package);
    DWORD recorded = 0, present = 0;
    if (!adder->GetOriginalBookFileSize(recorded)) return false;
    return adder->GetBookFileSize(present, nullptr) && present == recorded;
}

} // namespace

// The result is all or nothing: one failure on either drive empties both lists, including what the
// caller had in them. On success the findings are added behind what was there.
bool LxdLibrary::GetUninstalledBooks(std::vector<std::wstring>& paths, std::vector<std::wstring>& titles) {
    std::wstring libraryPath;
    bool listed = GetPath(libraryPath, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    std::unique_ptr<LxdTable> library{listed ? LxdFactory().CreateTable(GetDBType()) : nullptr};
    listed = library && lxd::OpenOrFail([&] { return library->InitFile(libraryPath, false, false, false, true) == 0; });
    for (eDriveType drive : {LXD_DRIVE_HARD_DISK, LXD_DRIVE_DVD}) {
        if (!listed) break;
        std::wstring folder;
        GetPath(folder, LXD_FT_BOOK_DIR, std::wstring(), drive, true);
        std::vector<std::wstring> names;
        // A missing folder holds no packages.
        GetFileList(names, folder, PackageExtension(), true);
        // The helper takes titles before paths, the reverse of this method's order. Both have the
        // same type, so a mix-up would still compile.
        listed = ListUninstalledBooks(titles, paths, names, folder, library.get());
    }
    library.reset();
    if (listed) return true;
    paths.clear();
    titles.clear();
    return false;
}

// Unpacks each package's entry table into the user folder, reads its ISBN and lists the package
// when the library table has no such book. Names are taken from the back and the list ends empty,
// so results come in reverse order.
bool LxdLibrary::ListUninstalledBooks(std::vector<std::wstring>& titles, std::vector<std::wstring>& paths,
                                      std::vector<std::wstring>& names, std::wstring folder, LxdTable* library) {
    std::wstring userFolder = m_userFolder;
    AddDirSeparator(userFolder);
    const std::wstring entryPath = userFolder + LibEntryName();
    AddDirSeparator(folder);
    bool result = true;
    for (; !names.empty(); names.pop_back()) {
        std::wstring package = folder + names.back();
        // An incomplete package is passed over without failing the listing, unlike a complete one
        // that cannot be unpacked or read.
        if (!IsCompletePackage(this, package)) continue;
        if (!m_compressor.DecompressTable(package, LibEntryName(), userFolder)) {
            result = false;
            continue;
        }
        std::unique_ptr<LxdTable> entry{TableExists(entryPath) ? LxdFactory().CreateTable(GetDBType()) : nullptr};
        std::wstring isbn, title;
        const bool read = entry && lxd::OpenOrFail([&] {
            return entry->InitFile(entryPath, false, true, false, true) == 0 && entry->GotoFirstRec(nullptr) == 0 &&
                   entry->GetField(lxd::fld::ISBN, isbn) == 0;
        });
        if (!read) {
            result = false;
            // The same temporary table name serves every package, so it is deleted before the next
            // round. Releasing the pointer hands over ownership and prevents a second delete.
            DeleteTempLibEntryTable(entry.release());
            continue;
        }
        // The ISBN is padded by the library table's own field before it serves as the search key.
        library->PadField(lxd::fld::ISBN, isbn);
        if (library->Find(isbn, lxd::tag::ISBN, true) == 0) { // installed already
            DeleteTempLibEntryTable(entry.release());
            continue;
        }
        // The title has to be read before the entry table is deleted below.
        const bool named = lxd::OpenOrFail([&] { return entry->GetField(lxd::fld::NAME, title) == 0; });
        DeleteTempLibEntryTable(entry.release());
        if (!named) {
            result = false;
            continue;
        }
        // Both lists grow together, so one index describes one package.
        paths.push_back(package);
        titles.push_back(title);
    }
    return result;
}

// Takes ownership of the table and destroys it before its files are deleted. Null is accepted, and
// the files are deleted then too.
bool LxdLibrary::DeleteTempLibEntryTable(LxdTable* table) {
    delete table;
    return DeleteTable(LibEntryName(), m_userFolder);
}

// With 4 in the registry, exactly three subfolders give true; two or four give false. Zero ends
// the method before the folder is set.
bool LxdLibrary::NeedToInstallDownloadableBooks(std::wstring& folder, std::vector<std::wstring>& subfolders) {
    subfolders.clear();
    const int announced = LxuRegistryUser().GetNumberOfDownloadableBooksToInstall();
    if (announced == 0) return false;
    // An existing folder on either drive is preferred; failing that, the hard disk's path is built
    // without a check.
    if (!GetPath(folder, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK_OR_DVD, false))
        GetPath(folder, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    AddDirSeparator(folder);
    if (!GetListOfSubdirectories(subfolders, folder)) return false;
    return announced - kDownloadableBooksOffset == static_cast<int>(subfolders.size());
}

bool LxdLibrary::CompleteInstallationOfDownloadableBooks() {
    LxuRegistery key;
    if (!key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine)) return false;
    return key.DeleteValue(kDownloadableBooksValue);
}
