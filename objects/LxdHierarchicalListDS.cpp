// The grouped tree supplier: the notes list, children and the places of handed-out objects.
#include "LxdHierarchicalListDS.h"

#include "LxdAnnotationDO.h"
#include "LxdAnnotationsTable.h"
#include "LxdBook.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kNotesList = static_cast<eDSType>(15);
constexpr eFileType kNotesTable = static_cast<eFileType>(35);

// A note of the given article.
bool IsNoteOf(LxdDO* object, DWORD article) {
    auto* note = dynamic_cast<LxdAnnotationDO*>(object);
    return note && note->GetArticleID() == article;
}

} // namespace

LxdHierarchicalListDS::LxdHierarchicalListDS(eDSType kind) : LxdHierarchicalDS(kind) {}

LxdHierarchicalListDS::~LxdHierarchicalListDS() = default;

bool LxdHierarchicalListDS::CreateListDS() {
    auto* book = dynamic_cast<LxdBook*>(m_initPointer);
    if (!book) return false;
    std::wstring path;
    book->GetPath(path, kNotesTable, LXD_DRIVE_HARD_DISK, true);
    if (path.empty()) return false;
    if (!FileExists(path, false)) {
        LxdAnnotationsTable notesTable;
        notesTable.Init(path, book->GetDBType(), nullptr);
        if (!notesTable.CreateTable()) return false;
    }
    auto notes = std::make_unique<LxdTagListDS>(kNotesList);
    path.clear();
    book->GetPath(path, kNotesTable, LXD_DRIVE_HARD_DISK, false);
    if (!notes->SetTable(path, book->GetDBType(), false, LXD_DO_ANNOTATION, true)) return false;
    notes->SetTag(lxd::tag::ARTCLENAME);
    notes->SetInitPointer(book);
    notes->SetBookID(m_bookID);
    m_notes = std::move(notes);
    return true;
}

bool LxdHierarchicalListDS::AddChild(LxdDO&, LxdDO&, DWORD) { return false; }
bool LxdHierarchicalListDS::DeleteChild(LxdDO&, DWORD) { return false; }
bool LxdHierarchicalListDS::Delete(DWORD) { return false; }
bool LxdHierarchicalListDS::MoveDO(LxdDO*, DWORD) { return false; }
bool LxdHierarchicalListDS::AddChildAndChangeChildNumbers(LxdDO&, LxdDO&, DWORD, std::int32_t, std::int32_t&) {
    return false;
}
LxuDOList* LxdHierarchicalListDS::GetNextLeaf(LxdDO&) { return nullptr; }
LxuDOList* LxdHierarchicalListDS::GetPrevLeaf(LxdDO&) { return nullptr; }
LxdDO* LxdHierarchicalListDS::GetLeaf(DWORD, bool) { return nullptr; }

LxdDO* LxdHierarchicalListDS::GetChild(LxdDO& parent, DWORD childNumber) {
    DWORD parentId = 0;
    if (dynamic_cast<LxdAnnotationDO*>(&parent) || !IdOf(parent, parentId)) return nullptr;
    auto* mediaParent = dynamic_cast<LxdMediaDO*>(&parent);
    const DWORD notes = mediaParent ? mediaParent->GetNumberOfAnnotations() : 0;
    std::unique_ptr<LxdDO> child;
    if (childNumber > notes) {
        if (!SeekChild(parentId, childNumber - notes)) return nullptr;
        child.reset(LoadDO());
    } else {
        if (!m_notes || childNumber == 0) return nullptr;
        child.reset(m_notes->GetByKey(parentId));
        for (DWORD k = 1; k < childNumber && IsNoteOf(child.get(), parentId); ++k) child.reset(m_notes->GetNext());
        // A stale note count must not lead into the next article's notes.
        if (!IsNoteOf(child.get(), parentId)) return nullptr;
    }
    if (auto* media = dynamic_cast<LxdMediaDO*>(child.get())) {
        if (mediaParent) media->SetQryHandler(mediaParent->GetQryHandler());
        media->SetChildNum(childNumber);
    }
    return child.release();
}

void LxdHierarchicalListDS::SetDOAttributes(LxdDO* object, eDSType kind) {
    if (!object) return;
    object->SetDSType(kind);
    auto* media = dynamic_cast<LxdMediaDO*>(object);
    if (!media) return;
    if (auto* note = dynamic_cast<LxdAnnotationDO*>(object)) {
        const DWORD article = note->GetArticleID();
        if (article == 0 || !m_notes) return;
        std::unique_ptr<LxdDO> looked(m_notes->GetByKey(article));
        for (DWORD count = 1; IsNoteOf(looked.get(), article); ++count) {
            if (looked->IsSameDO(*note)) {
                note->SetChildNum(count);
                return;
            }
            looked.reset(m_notes->GetNext());
        }
        return;
    }
    std::unique_ptr<LxdDO> parent(media->GetParent());
    if (auto* mediaParent = dynamic_cast<LxdMediaDO*>(parent.get()))
        media->SetChildNum(media->GetChildNum() + mediaParent->GetNumberOfAnnotations());
}

LxdDO* LxdHierarchicalListDS::FindNote(LxdAnnotationDO& note) {
    const LxdDOID* id = note.GetID(nullptr, false);
    if (!m_notes || !id) return nullptr;
    m_notes->SetTag(lxd::tag::ID);
    LxdDO* found = m_notes->GetByKey(id->GetID());
    m_notes->SetTag(lxd::tag::ARTCLENAME);
    return found;
}

LxdDO* LxdHierarchicalListDS::GetDO(LxdDO* object) {
    if (!object) return nullptr;
    std::unique_ptr<LxdDO> loaded;
    if (auto* note = dynamic_cast<LxdAnnotationDO*>(object)) {
        loaded.reset(FindNote(*note));
    } else {
        DWORD id = 0;
        if (IdOf(*object, id) && SeekID(id)) loaded.reset(LoadDO());
    }
    if (!loaded) return nullptr;
    CarrySearchData(*object, *loaded);
    SetDOAttributes(loaded.get(), object->GetDSType());
    return loaded.release();
}

LxuDOList* LxdHierarchicalListDS::GetAncestors(LxdDO& object) {
    // Collected from the object upwards, handed out from the root down.
    std::vector<std::unique_ptr<LxdDO>> upwards;
    DWORD parent = 0;
    if (auto* note = dynamic_cast<LxdAnnotationDO*>(&object)) {
        std::unique_ptr<LxdDO> found(FindNote(*note));
        if (!found) return nullptr;
        SetDOAttributes(found.get(), object.GetDSType());
        parent = static_cast<LxdAnnotationDO&>(*found).GetArticleID();
        upwards.push_back(std::move(found));
    } else {
        DWORD id = 0;
        std::unique_ptr<LxdDO> copy(object.clone());
        if (!copy || !IdOf(object, id) || !SeekID(id)) return nullptr;
        parent = Read(lxd::fld::PARENTID);
        upwards.push_back(std::move(copy));
    }
    for (DWORD steps = StepLimit(); parent != 0; --steps) {
        if (steps == 0 || !SeekID(parent)) return nullptr;
        std::unique_ptr<LxdDO> ancestor(LoadDO());
        if (!ancestor) return nullptr;
        parent = Read(lxd::fld::PARENTID);
        SetDOAttributes(ancestor.get(), upwards.back()->GetDSType());
        upwards.push_back(std::move(ancestor));
    }
    auto list = std::make_unique<LxuDOList>();
    for (auto it = upwards.rbegin(); it != upwards.rend(); ++it) list->Add(it->release());
    return list.release();
}

bool LxdHierarchicalListDS::SaveDO(LxdDO* object) {
    if (!object) return false;
    if (dynamic_cast<LxdAnnotationDO*>(object)) return m_notes && m_notes->SaveDO(object);
    return LxdHierarchicalDS::SaveDO(object);
}
