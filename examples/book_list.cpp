// The sample library's books as a reader's program sees them: the list of opened books, each
// book's record and what its opened book tells, then the purge of one book.
#include "host_commands.h"

#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <iostream>
#include <memory>
#include <vector>

namespace host {
namespace {

const char* LocationName(eBookStorageLocation location) {
    switch (location) {
    case LXD_BOOK_IN_LIBRARY: return "library";
    case LXD_BOOK_ON_IOMEGA: return "Iomega disk";
    case LXD_BOOK_IN_CUSTOM_DIR: return "custom folder";
    case LXD_BOOK_ON_CDRW: return "CD-RW";
    default: return "unknown";
    }
}

// The ISBNs of the opened books in slot order, printed with their records.
std::vector<std::wstring> PrintBooks(LxdLibrary& library) {
    // A result shorter than the supplier's rows is possible, because a row that is no book or
    // whose ISBN the library does not know is left out.
    std::vector<std::wstring> isbns;
    auto* records = dynamic_cast<LxdTagListDS*>(library.GetDS(static_cast<eDSType>(1), nullptr));
    if (!records) return isbns;
    std::cout << "  " << library.GetNumberOfBooks() << " books in " << library.GetBookListSize() << " slots\n";
    // Each row belongs to the unique_ptr. reset asks for the next row first and then deletes the
    // old one, and the first null ends the list.
    for (std::unique_ptr<LxdDO> row(records->GetStart()); row; row.reset(records->GetNext())) {
        auto* stored = dynamic_cast<LxdBookDO*>(row.get());
        // The supplier's row serves just for its ISBN. What is printed comes from the library's
        // own record, a plain pointer that must not be deleted here.
        LxdBookDO* record = stored ? library.GetBookDO(stored->GetISBN()) : nullptr;
        if (!record) continue;
        const DWORD id = record->GetBookID()->GetID();
        std::cout << "  slot " << id << ": id " << id << ", \"" << Narrow(record->GetName(0)) << "\", ISBN "
                  << Narrow(record->GetISBN()) << ", template " << Narrow(record->GetTemplateName())
                  << ", status " << static_cast<int>(record->GetActiveStatus()) << ", location "
                  << LocationName(record->GetStorageLocationType()) << " (" << Narrow(record->GetDirName()) << ")\n";
        // The string is copied, so the list stays usable after the supplier is released and after
        // a purge.
        isbns.push_back(record->GetISBN());
    }
    library.ReleaseDS(records);
    return isbns;
}

void PrintOpenedBook(LxdLibrary& library, const std::wstring& isbn) {
    LxdBookDO* record = library.GetBookDO(isbn);
    // A book that has a record but is not opened prints nothing, which is no failure for the
    // caller.
    if (!record || !record->GetBook()) return;
    std::wstring backgrounds;
    library.GetPath(backgrounds, LXD_FT_BACKGROUNDS, LXD_DRIVE_HARD_DISK, true);
    AddDirSeparator(backgrounds);
    // The file name is the bare ISBN with no extension, so the separator has to be in place before
    // it is appended.
    const std::wstring background = backgrounds + isbn;
    std::cout << "    author \"" << Narrow(record->GetAuthor()) << "\", version \"" << Narrow(record->GetBookVersion())
              << "\", minimum engine \"" << Narrow(record->GetMinPCEngineVersion()) << "\", background "
              << Narrow(background) << (FileExists(background, true) ? "" : " [not written]") << "\n";
}

} // namespace

// Succeeds when the purge of the last listed book shows twice: the second listing is one shorter
// and the folder is gone.
bool ListSampleBooks(const HostContext& ctx) {
    CloseAllTablesFromPath(lxu::FromOsPath(ctx.work / "library"));
    auto library = StartSampleLibrary(ctx, LXD_INIT_PREFERENCES);
    if (!library || !library->CreateBookList()) {
        std::cerr << "cannot build the list of books\n";
        return false;
    }
    const std::vector<std::wstring> isbns = PrintBooks(*library);
    for (const std::wstring& isbn : isbns)
        PrintOpenedBook(*library, isbn);
    // An empty list ends here, since back() below needs at least one element.
    if (isbns.empty()) return false;
    LxdBookDO* last = library->GetBookDO(isbns.back());
    // The folder name is copied before the purge, as it is needed for the check afterwards, when
    // the record is no longer read.
    const std::wstring folder = last->GetDirName();
    std::cout << "  purging \"" << Narrow(last->GetName(0)) << "\"\n";
    // Commit runs just when the tagging succeeded.
    if (!last->TagForPurge(true) || !last->Commit()) {
        std::cerr << "the purge failed\n";
        return false;
    }
    const std::vector<std::wstring> after = PrintBooks(*library);
    const bool gone = !DirectoryExists(folder);
    std::cout << "  its folder " << Narrow(folder) << (gone ? " is gone" : " is still there") << "\n";
    // With three books before, two must be left: 2 + 1 == 3.
    return after.size() + 1 == isbns.size() && gone;
}

} // namespace host
