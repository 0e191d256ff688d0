// The library as a supplier factory: its three shared suppliers over its own tables, the list
// of book records, and requests passed on to the opened book that a record names.
#include "LxdLibrary.h"

#include <memory>

#include "LibraryOpen.h"
#include "LxdBook.h"
#include "LxdBookCase.h"
#include "LxdBookDO.h"
#include "LxdBookListDS.h"
#include "LxdBookSeams.h"
#include "LxdBooksVector.h"
#include "LxdBriefCase.h"
#include "LxdDO.h"
#include "LxdListDS.h"
#include "LxdNetworkUsersTable.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType Kind(int kind) { return static_cast<eDSType>(kind); }

// Kinds the bookcase (2) and the briefcase (7, 21-23) serve.
bool IsCaseKind(eDSType kind) { return kind == Kind(2) || kind == Kind(7) || (kind >= Kind(21) && kind <= Kind(23)); }

} // namespace

// A shared tag-list supplier over one of the library's tables, made on first request; its
// reference count is its number of holders. `create` makes the missing table (null: it is not
// made and nothing is served).
LxdDS* LxdLibrary::SharedSupplier(LxdDS*& cached, eDSType kind, eFileType file, eDriveType drive, bool check,
                                  eDOType shown, bool (*create)(const std::wstring&, eDBType)) {
    if (!cached) {
        std::wstring path;
        if (!GetPath(path, file, drive, !check) || path.empty()) return nullptr;
        if (!check && !FileExists(path, false)) {
            if (!create || !create(path, m_dbType)) return nullptr;
            // A path checked before the table was made is known as missing: known now as there.
            UpdateLocationsArray(path, true);
        }
        auto supplier = std::make_unique<LxdTagListDS>(kind);
        if (!lxd::OpenOrFail([&] { return supplier->SetTable(path, m_dbType, false, shown, true); })) return nullptr;
        supplier->SetTag(lxd::tag::ID);
        supplier->SetInitPointer(this);
        cached = supplier.release();
    }
    cached->IncRefCount();
    return cached;
}

LxdDS* LxdLibrary::GetDS(eDSType kind, const LxdBookDO* book) {
    switch (static_cast<int>(kind)) {
    case 1:
        return book ? nullptr : SharedSupplier(m_libraryBooksDS, kind, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, true, LXD_DO_NONE, nullptr);
    case 9: {
        auto* list = new LxdBookListDS(kind);
        list->SetLibrary(this);
        return list;
    }
    case 14: {
        // A missing "bookrights" is made by the installation side's table class.
        if (book) return nullptr;
        auto create = [](const std::wstring& path, eDBType type) {
            auto make = lxd::GetBookSeams().createBookRightsTable;
            return make && make(path, type);
        };
        return SharedSupplier(m_bookRightsDS, kind, LXD_FT_BOOK_RIGHTS, LXD_DRIVE_HARD_DISK, false, LXD_DO_BOOK_RIGHTS, create);
    }
    case 20:
        return nullptr; // the packet-information table comes with the annotations subsystem
    case 24: {
        if (book) return nullptr;
        auto create = [](const std::wstring& path, eDBType type) {
            LxdNetworkUsersTable table;
            std::wstring name = path;
            table.Init(name, type, nullptr);
            return lxd::OpenOrFail([&] { return table.CreateTable(); });
        };
        LxdDS* users = SharedSupplier(m_networkUsersDS, kind, LXD_FT_NETWORK_USERS, LXD_DRIVE_HARD_DISK, false, LXD_DO_NONE, create);
        if (users) users->SetDOType(LXD_DO_NETWORK_USER);
        return users;
    }
    default:
        break;
    }
    if (IsCaseKind(kind)) {
        if (book) return nullptr;
        if (kind == Kind(2)) return m_bookCase ? m_bookCase->GetDS(kind, nullptr) : nullptr;
        return m_briefCase ? m_briefCase->GetDS(kind, nullptr) : nullptr;
    }
    if (!book || !book->GetBookID()) return nullptr;
    LxdBook* opened = GetBook(book->GetBookID());
    return opened ? opened->GetDS(kind, book) : nullptr;
}

LxdDS* LxdLibrary::GetDS(const LxdDO& object, const LxdBookDO* book) {
    const eDSType kind = object.GetDSType();
    if (kind == Kind(1) || kind == Kind(9) || IsCaseKind(kind)) return GetDS(kind, book);
    if (kind == Kind(10)) return nullptr;
    const LxdBookID* id = book ? book->GetBookID() : object.GetBookID();
    if (!id || id->GetID() == 0) return nullptr;
    LxdBook* opened = GetBook(id);
    if (!opened) return nullptr;
    return kind == Kind(16) ? opened->GetDS(kind, object, book) : opened->GetDS(object, book);
}

LxdDS* LxdLibrary::GetDS(eDSType kind, const LxdDO& object, const LxdBookDO* book) {
    if (!book || (kind != Kind(12) && kind != Kind(17))) return nullptr;
    LxdBook* opened = GetBook(book->GetBookID());
    return opened ? opened->GetDS(kind, object, nullptr) : nullptr;
}

bool LxdLibrary::ReleaseDS(LxdDS* supplier) {
    if (!supplier) return false;
    const eDSType kind = supplier->GetDSType();
    LxdDS** cached = kind == Kind(1) ? &m_libraryBooksDS : kind == Kind(14) ? &m_bookRightsDS
                                                          : kind == Kind(24) ? &m_networkUsersDS : nullptr;
    if (cached) {
        if (supplier != *cached) return false;
        supplier->DecRefCount();
        if (supplier->IsRefCountEqualZero()) {
            delete supplier;
            *cached = nullptr;
        }
        return true;
    }
    if (kind == Kind(2)) return m_bookCase && m_bookCase->ReleaseDS(supplier);
    if (IsCaseKind(kind)) return m_briefCase && m_briefCase->ReleaseDS(supplier);
    if (kind == Kind(9) || kind == Kind(20)) {
        delete supplier;
        return true;
    }
    if (kind == Kind(10)) return true;
    LxdBook* opened = supplier->GetBookID() ? GetBook(supplier->GetBookID()) : nullptr;
    return opened && opened->ReleaseDS(supplier);
}
