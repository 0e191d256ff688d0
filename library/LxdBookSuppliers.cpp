// The data suppliers an opened book hands out over its own tables, and their release. The tree
// supplier (5) and the notes tree supplier (19) are built once and shared by reference count;
// every other supplier is new for each request and deleted by ReleaseDS.
#include "LxdBook.h"

#include "LibraryOpen.h"
#include "LxdAnnotationsTable.h"
#include "LxdBookDO.h"
#include "LxdBookSeams.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdHierarchicalListDS.h"
#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

namespace {

// The numbers are the supplier kinds themselves, cast to and from eDSType, so a changed value
// would direct requests to the wrong supplier.
enum Kind : std::int32_t {
    kQueryResults = 3,
    kTemplateQueries = 4,
    kTree = 5,
    kQueryValues = 11,
    kArticleLinks = 12,
    kTreeByName = 13,
    kNotes = 15,
    kNotesOfPacket = 16,
    kNotesOfArticle = 17,
    kPackets = 18,
    kNotesTree = 19,
};

constexpr eDSType Ds(Kind kind) { return static_cast<eDSType>(kind); }

// Creates the empty notes table at the path in the book's own database type. The table object is
// closed at the end of the call, and the supplier opens the file again by path.
bool CreateNotesTable(const std::wstring& path, LxdBook& book) {
    LxdAnnotationsTable table;
    table.Init(path, book.GetDBType(), nullptr);
    return lxd::OpenOrFail([&] { return table.CreateTable(); });
}

// With no creator in the entry the result is false, and the request for packets then ends with no
// supplier.
bool CreatePacketsTable(const std::wstring& path, LxdBook& book) {
    auto create = lxd::GetBookSeams().createPacketTable;
    return create && lxd::OpenOrFail([&] { return create(path, book.GetDBType(), book.GetLibrary()); });
}

// Gives the supplier a table by path; false (nothing thrown) when it cannot be opened.
bool SetTableByPath(LxdDS& supplier, const std::wstring& path, eDBType type, bool first, eDOType kind) {
    return lxd::OpenOrFail([&] { return supplier.SetTable(path, type, first, kind, true); });
}

} // namespace

// Builds the cached supplier at the first request and adds one to its count at every request, so
// each pointer handed out needs one ReleaseDS. Without a tree table nothing is cached and the next
// request tries again. The type_identity_t keeps the callback out of template deduction, which
// lets callers pass nullptr.
template <class DS>
LxdDS* LxdBook::Shared(std::unique_ptr<DS>& cache, eDSType kind, bool (*complete)(std::type_identity_t<DS>&)) {
    if (!cache) {
        LxdTable* tree = GetTreeTable(false);
        if (!tree) return nullptr;
        cache = std::make_unique<DS>(kind);
        Prepare(*cache);
        cache->SetTable(tree, LXD_DO_NONE);
        // A failed completion does not withdraw the supplier: it stays cached and is handed out as
        // it is.
        if (complete) lxd::OpenOrFail([&] { return complete(*cache); });
    }
    cache->IncRefCount();
    return cache.get();
}

// Ties a supplier to this book, so the book must outlive each supplier it has handed out.
void LxdBook::Prepare(LxdDS& supplier) {
    supplier.SetInitPointer(this);
    supplier.SetBookID(GetID());
}

// Asks for the path twice. The first time without a check, because the file may not exist yet and
// the creator needs to know where it belongs; the second time with the check, once the file is
// there. Empty when there is no path or the table can't be created.
std::wstring LxdBook::NotesTablePath(eFileType type, bool (*create)(const std::wstring&, LxdBook&)) {
    std::wstring path;
    GetPath(path, type, LXD_DRIVE_HARD_DISK, true);
    if (path.empty()) return {};
    if (!FileExists(path, false) && !create(path, *this)) return {};
    // Cleared so that the unchecked path can't remain as the answer if the second lookup finds
    // nothing.
    path.clear();
    GetPath(path, type, LXD_DRIVE_HARD_DISK, false);
    return path;
}

// Serves the kinds that need only the book. Query results, notes and packets are refused while the
// book is unavailable; the tree kinds and the template queries do not ask. Kinds that depend on an
// object, such as 12, 16 and 17, end in the default here and are served by the overload that takes
// one.
LxdDS* LxdBook::GetDS(eDSType kind, const LxdBookDO*) {
    switch (static_cast<Kind>(kind)) {
    case kQueryResults: {
        if (!m_isAvailable) return nullptr;
        auto supplier = std::make_unique<LxdQueryDS>(kind, this);
        Prepare(*supplier);
        // Without a tree table the supplier is still returned, only with no table set.
        if (LxdTable* tree = GetTreeTable(false)) supplier->SetTable(tree, LXD_DO_NONE);
        return supplier.release();
    }
    case kTemplateQueries: {
        std::wstring path;
        if (!GetPath(path, LXD_FT_TEMPLATE_QUERY, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return nullptr;
        auto supplier = std::make_unique<LxdTagListDS>(kind);
        Prepare(*supplier);
        // The outcome is not tested, so the caller gets a supplier even when the table could not
        // be opened.
        SetTableByPath(*supplier, path, LXD_DB_CODEBASE, true, LXD_DO_QRY_TYPE);
        supplier->SetTag(lxd::tag::QRYNAME);
        return supplier.release();
    }
    case kTreeByName: {
        auto supplier = std::make_unique<LxdTagListDS>(kind);
        Prepare(*supplier);
        if (LxdTable* tree = GetTreeTable(false)) supplier->SetTable(tree, LXD_DO_NONE);
        supplier->SetTag(lxd::tag::NAME);
        return supplier.release();
    }
    case kNotes:
    case kPackets: {
        if (!m_isAvailable) return nullptr;
        // Notes and packets take the same steps and differ only in the file, its creator, the
        // object type and the tag that orders the list.
        const bool notes = kind == Ds(kNotes);
        const std::wstring path = notes ? NotesTablePath(LXD_FT_BOOK_ANNOTATIONS, &CreateNotesTable)
                                        : NotesTablePath(LXD_FT_BOOK_ANNOTATION_PACKETS, &CreatePacketsTable);
        if (path.empty()) return nullptr;
        auto supplier = std::make_unique<LxdTagListDS>(kind);
        Prepare(*supplier);
        SetTableByPath(*supplier, path, m_dbType, false, notes ? LXD_DO_ANNOTATION : LXD_DO_ANNOTATION_PACKET);
        supplier->SetTag(notes ? lxd::tag::NAME : lxd::tag::NAMEAUTHOR);
        return supplier.release();
    }
    case kTree:
        return Shared(m_treeDS, kind, nullptr);
    case kNotesTree:
        return Shared<LxdHierarchicalListDS>(m_notesTreeDS, kind, [](LxdHierarchicalListDS& ds) { return ds.CreateListDS(); });
    default:
        return nullptr;
    }
}

// Picks the supplier by the kind that the object itself names. Everything but query values goes to
// the overload by kind; a query value request needs a query type object, whose name is also the
// name of the table file.
LxdDS* LxdBook::GetDS(const LxdDO& object, const LxdBookDO* record) {
    if (object.GetDSType() != Ds(kQueryValues)) return GetDS(object.GetDSType(), record);
    auto* queryType = dynamic_cast<const LxdQryTypeDO*>(&object);
    if (!queryType) return nullptr;
    const std::wstring name = queryType->GetQueryName();
    std::wstring folder, values;
    GetPath(folder, LXD_FT_BOOK_DIR, LXD_DRIVE_HARD_DISK_OR_DVD, true);
    values = folder + name;
    // The book's folder on the hard disk or the product disk is tried first, then the one on the
    // product disk alone. The second try matters when a folder is found on the hard disk but this
    // query's table is not in it.
    if (folder.empty() || !FileExists(values, false)) {
        folder.clear();
        GetPath(folder, LXD_FT_BOOK_DIR, LXD_DRIVE_DVD, true);
        values = folder + name;
        if (folder.empty() || !FileExists(values, false)) return nullptr;
    }
    const eQryImpType type = queryType->GetQueryImpType();
    std::unique_ptr<LxdDS> supplier;
    eDOType objects = LXD_DO_NONE;
    // Plain strings need only a list in name order. The tree and id types also need a table of the
    // same name in the template's language folder, and their supplier comes from an entry. Any
    // other type leaves the supplier null and the request fails.
    if (type == LXD_QRY_IMP_STRING) {
        auto list = std::make_unique<LxdTagListDS>(Ds(kQueryValues));
        list->SetTag(lxd::tag::NAME);
        supplier = std::move(list);
        objects = LXD_DO_QRY_STRING;
    } else if (type == LXD_QRY_IMP_HIERARCHICAL || type == LXD_QRY_IMP_ID || type == LXD_QRY_IMP_FAST_ID) {
        std::wstring templatePath;
        GetPath(templatePath, LXD_FT_TEMPLATE_LANGUAGE_DIR, LXD_DRIVE_HARD_DISK_OR_DVD, true);
        templatePath += name;
        if (!FileExists(templatePath, false)) return nullptr;
        auto make = lxd::GetBookSeams().querySupplier;
        supplier.reset(make ? make(Ds(kQueryValues), type, templatePath) : nullptr);
        objects = type == LXD_QRY_IMP_HIERARCHICAL ? LXD_DO_QRY_HIERARCHICAL : LXD_DO_QRY_ID;
    }
    if (!supplier) return nullptr;
    SetTableByPath(*supplier, values, LXD_DB_CODEBASE, true, objects);
    Prepare(*supplier);
    return supplier.release();
}

// Lists the notes whose field under the tag holds the object's id: for an article with id 42, the
// notes with key 42. An object without an id gives null; the false argument asks for the id
// without having one created.
LxdDS* LxdBook::NotesByObject(eDSType kind, const LxdDO& object, const char* tag) {
    LxdDOID* id = const_cast<LxdDO&>(object).GetID(nullptr, false);
    if (!id) return nullptr;
    const std::wstring path = NotesTablePath(LXD_FT_BOOK_ANNOTATIONS, &CreateNotesTable);
    if (path.empty()) return nullptr;
    auto supplier = std::make_unique<LxdTagValueListDS>(kind);
    Prepare(*supplier);
    SetTableByPath(*supplier, path, m_dbType, false, LXD_DO_ANNOTATION);
    supplier->SetTag(tag);
    supplier->SetKey(id->GetID(), LxdTagValueListDS::VALUE_DWORD);
    return supplier.release();
}

// Serves the kinds that depend on an object: the links of an article, the notes of a packet and
// the notes of an article. An object of the wrong class or type gives null.
LxdDS* LxdBook::GetDS(eDSType kind, const LxdDO& object, const LxdBookDO*) {
    const lxd::BookSeams& seams = lxd::GetBookSeams();
    std::wstring path;
    DWORD key = 0;
    switch (static_cast<Kind>(kind)) {
    case kArticleLinks: {
        // The key comes from the entry, so an empty entry or an article without a media item means
        // no supplier.
        if (!dynamic_cast<const LxdMediaDO*>(&object) || !seams.mediaDBID || !seams.mediaDBID(object, key))
            return nullptr;
        auto supplier = std::make_unique<LxdTagValueListDS>(kind);
        Prepare(*supplier);
        if (LxdTable* tree = GetTreeTable(false)) supplier->SetTable(tree, LXD_DO_NONE);
        supplier->SetTag(lxd::tag::MEDIADBID);
        supplier->SetKey(key, LxdTagValueListDS::VALUE_DWORD);
        return supplier.release();
    }
    case kNotesOfPacket: {
        if (!m_isAvailable || object.GetDOType() != LXD_DO_ANNOTATION_PACKET) return nullptr;
        // The notes of an import or export packet are not in the book's notes table but in the
        // library's export table, which is listed whole in id order, with no key set.
        if (seams.isImportExportPacket && seams.isImportExportPacket(object)) {
            if (!m_library) return nullptr;
            m_library->GetPath(path, LXD_FT_EXPORT_ANNOTATIONS, LXD_DRIVE_HARD_DISK, true);
            if (path.empty()) return nullptr;
            // A missing export table is created at the unchecked path; the path is then asked for
            // again with the check, as in NotesTablePath.
            if (!FileExists(path, false) &&
                !(seams.createPacketsOfExportTable &&
                  lxd::OpenOrFail([&] { return seams.createPacketsOfExportTable(path, m_dbType); })))
                return nullptr;
            path.clear();
            m_library->GetPath(path, LXD_FT_EXPORT_ANNOTATIONS, LXD_DRIVE_HARD_DISK, false);
            auto supplier = std::make_unique<LxdTagListDS>(kind);
            Prepare(*supplier);
            SetTableByPath(*supplier, path, m_dbType, false, LXD_DO_ANNOTATION);
            supplier->SetTag(lxd::tag::ID);
            return supplier.release();
        }
        return NotesByObject(kind, object, lxd::tag::PACKTNAME);
    }
    case kNotesOfArticle: {
        if (!m_isAvailable || !dynamic_cast<const LxdMediaDO*>(&object)) return nullptr;
        return NotesByObject(kind, object, lxd::tag::ARTCLENAME);
    }
    default:
        return nullptr;
    }
}

// Takes back a supplier from any GetDS overload. A shared one loses one reference, and any other
// is deleted at once, so the caller must not use or release it again. Null counts as released.
bool LxdBook::ReleaseDS(LxdDS* supplier) {
    if (!supplier) return true;
    // The cached suppliers are known by identity first, so that nothing of theirs is read
    // after the last release deleted them.
    const bool tree = supplier == m_treeDS.get();
    if (tree || supplier == m_notesTreeDS.get()) {
        supplier->DecRefCount();
        // At zero the cache is emptied, which deletes the supplier; the next request for that kind
        // builds a new one over the tree table.
        if (supplier->IsRefCountEqualZero()) {
            if (tree)
                m_treeDS.reset();
            else
                m_notesTreeDS.reset();
        }
        return true;
    }
    // A supplier of a cached kind that is not the cached one is not the book's to release.
    const eDSType kind = supplier->GetDSType();
    // Reached only when the pointer is neither of the cached suppliers. It is left alone, because
    // deleting it could destroy a supplier that another owner still counts references to.
    if (kind == Ds(kTree) || kind == Ds(kNotesTree)) return false;
    delete supplier;
    return true;
}
