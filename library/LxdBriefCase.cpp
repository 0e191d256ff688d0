// The briefcase as a pseudo-book: its suppliers over "briefcase", its paths, and the removal of
// the nodes of a book or of one of its articles.
#include "LxdBriefCase.h"

#include <memory>
#include <vector>

#include "LibraryOpen.h"
#include "LxdBookDO.h"
#include "LxdCaseNodes.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdLayoutConstants.h"
#include "LxdListDS.h"
#include "LxdQueryDS.h"
#include "LxdUserPreferences.h"
#include "storage/LxdFieldNames.h"

namespace {

// Serves the briefcase table through suppliers chosen by kind. The tree supplier is made once,
// cached and shared by reference count, whereas each list or query request gets a new object;
// either way the caller hands it back through ReleaseDS. Paths and suppliers depend on the
// library, so Init has to run first. Deletion collects node IDs with a table of its own and then
// removes them through the shared tree.
constexpr eDSType kTreeKind = static_cast<eDSType>(7);
constexpr eDSType kSavedUrlsKind = static_cast<eDSType>(21);
constexpr eDSType kUrlsKind = static_cast<eDSType>(22);
constexpr eDSType kQueryKind = static_cast<eDSType>(23);
constexpr DWORD kBriefcaseID = 0xFFFFFFFF;
constexpr eQueryEngineType kFullText = static_cast<eQueryEngineType>(1);

// Relies on the order of the enum: a type placed between these two bounds counts as a template.
bool IsTemplateType(eFileType type) { return type >= LXD_FT_TEMPLATE_LANGUAGE_DIR && type <= LXD_FT_TEMPLATE_QUERY; }

} // namespace

LxdBriefCase::LxdBriefCase() : m_id(std::make_unique<LxdBookID>(kBriefcaseID)) { m_dbType = LXD_DB_CODEBASE; }

LxdBriefCase::~LxdBriefCase() {
    if (m_treeDS) ReleaseDS(m_treeDS);
}

LxdDS* LxdBriefCase::GetDS(eDSType, const LxdDO&, const LxdBookDO*) { return nullptr; }

LxdDS* LxdBriefCase::GetDS(const LxdDO&, const LxdBookDO*) { return nullptr; }

LxdDS* LxdBriefCase::GetDS(eDSType kind, const LxdBookDO*) {
    LxdLibrary* library = GetLibrary();
    if (!library) return nullptr;
    if (kind == kTreeKind) {
        if (!m_treeDS) {
            std::wstring path;
            if (!LivePath(path)) return nullptr;
            m_treeDS = lxd::MakeCaseTreeSupplier(kind, path, m_dbType, library);
        }
        // Every request adds a reference, also the one that created the supplier, so each needs
        // its own ReleaseDS.
        m_treeDS->IncRefCount();
        return m_treeDS;
    }
    if (kind == kSavedUrlsKind || kind == kUrlsKind) {
        // Without the table the list has none and answers empty.
        auto list = std::make_unique<LxdTagValueListDS>(kind);
        list->SetInitPointer(library);
        list->SetTable(OpenBriefCaseTable(), LXD_DO_NONE);
        list->SetTag(lxd::tag::BINDIMP);
        // Both URL kinds use the same tag and differ only in this one-byte key.
        list->SetKey(kind == kSavedUrlsKind ? LXD_DO_SAVED_URL_MEDIA : LXD_DO_URL_MEDIA, LxdTagValueListDS::VALUE_BYTE);
        return list.release();
    }
    if (kind == kQueryKind) {
        auto query = std::make_unique<LxdQueryDS>(kind, this);
        query->SetInitPointer(library);
        query->SetBookID(m_id.get());
        query->SetTable(OpenBriefCaseTable(), LXD_DO_NONE);
        return query.release();
    }
    return nullptr;
}

bool LxdBriefCase::ReleaseDS(LxdDS* supplier) {
    if (!supplier) return true;
    const eDSType kind = supplier->GetDSType();
    // The comparison also covers an empty cache: supplier is not null here, so a match proves that
    // m_treeDS is set. It is passed by reference and becomes null with the last reference, after
    // which GetDS builds a new tree.
    if (kind == kTreeKind) return supplier == m_treeDS && lxd::ReleaseCaseTreeSupplier(m_treeDS);
    // Lists and queries were made for one request, so they are deleted at once. A supplier of a
    // kind not made here is left alone, and the result is still true.
    if (kind == kSavedUrlsKind || kind == kUrlsKind || kind == kQueryKind) delete supplier;
    return true;
}

bool LxdBriefCase::Init(LxdLibrary* library) {
    SetLibrary(library);
    LxdUserPreferences* prefs = library ? library->GetUserPrefs() : nullptr;
    SetQueryEngineType(prefs ? prefs->GetBriefCaseQryEngineType() : kFullText);
    return true;
}

eBookType LxdBriefCase::GetBookType() { return static_cast<eBookType>(3); }

LxdBookID* LxdBriefCase::GetID() const { return m_id.get(); }

bool LxdBriefCase::GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck) const {
    LxdLibrary* library = const_cast<LxdBriefCase*>(this)->GetLibrary();
    if (!library) return false;
    const std::wstring name = IsTemplateType(type) ? L"Reference" : GetBinderImportDir_constant();
    return library->GetPath(path, type, name, drive, noCheck);
}

std::wstring LxdBriefCase::GetQryPath(eDriveType drive, bool noCheck) const {
    std::wstring path;
    if (LxdLibrary* library = const_cast<LxdBriefCase*>(this)->GetLibrary())
        library->GetPath(path, LXD_FT_BINDER_IMPORTS_QUERY, drive, noCheck);
    return path;
}

// The caller takes over the open table; null stands for a missing path or a failed open.
LxdTable* LxdBriefCase::OpenBriefCaseTable() {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(m_dbType));
    std::wstring path;
    if (!table || !LivePath(path)) return nullptr;
    if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; })) return nullptr;
    return table.release();
}

bool LxdBriefCase::LivePath(std::wstring& path) {
    LxdLibrary* library = GetLibrary();
    return library && library->GetPath(path, LXD_FT_BRIEFCASE, LXD_DRIVE_HARD_DISK_OR_DVD, false);
}

// The null article selects every node of the book. Unlike in DeleteReferencesToDO, a missing table
// path is a failure here.
bool LxdBriefCase::DeleteBook(LxdBookDO* book) {
    std::wstring path;
    if (!book || !book->GetBookID() || !LivePath(path)) return false;
    return DeleteNodes(path, book->GetBookID()->GetID(), nullptr);
}

bool LxdBriefCase::DeleteReferencesToDO(DWORD articleID, DWORD bookID) {
    std::wstring path;
    // Without the table nothing refers to the article.
    if (!LivePath(path)) return true;
    return DeleteNodes(path, bookID, &articleID);
}

// The nodes are found on BOOKID and, for one article, picked by MOID: the unique tag FULLMOID
// holds only the first of several references to one article. They are gathered before the first
// is removed, since a removal renumbers their siblings.
bool LxdBriefCase::DeleteNodes(const std::wstring& path, DWORD bookID, const DWORD* articleID) {
    std::vector<DWORD> nodes;
    {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(m_dbType));
        if (!table || !lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; }))
            return false;
        // For one article the other rows are skipped, and continue still runs first = false, so
        // the next Find moves on. If book 12 has nodes 3, 8 and 11 for articles 5, 9 and 5, asking
        // for article 5 gathers 3 and 11.
        for (bool first = true; table->Find(bookID, lxd::tag::BOOKID, first) == 0; first = false) {
            DWORD id = 0, article = 0;
            if (articleID && (table->GetField(lxd::fld::MOID, article) != 0 || article != *articleID)) continue;
            if (table->GetField(lxd::fld::ID, id) == 0) nodes.push_back(id);
        }
    }
    // The table used for the search is destroyed with its scope before the tree changes the same
    // file. An empty list counts as success.
    return lxd::DeleteCaseNodes(*this, kTreeKind, path, m_dbType, nodes);
}
