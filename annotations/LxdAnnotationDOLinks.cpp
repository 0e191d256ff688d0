// What ties a note to its article and its packet: the article as an object, its name for
// display, the article's note count in its tree record, and what a note does before its record
// is deleted (an imported packet that loses its last note goes with it).
#include "LxdAnnotationDO.h"

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "media/MediaInfoValue.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kNotesSupplier = static_cast<eDSType>(15);
constexpr eDSType kNotesOfPacketSupplier = static_cast<eDSType>(16);
constexpr eDSType kPacketSupplier = static_cast<eDSType>(18);
constexpr DWORD kOwnPacket = 1;

// Opens a supplier's table by path; false (nothing thrown) when it cannot be opened.
bool OpenSupplier(LxdDS& supplier, const std::wstring& path, eDBType type, eDOType kind) {
    try {
        return supplier.SetTable(path, type, false, kind, true);
    } catch (...) {
        return false;
    }
}

} // namespace

LxdDO* LxdAnnotationDO::GetParent() {
    if (!m_book) return nullptr;
    DWORD article = GetArticleID();
    if (article == 0 && m_noteID) {
        // A note known only by its id: its stored record names the article.
        std::wstring path;
        m_book->GetPath(path, LXD_FT_BOOK_ANNOTATIONS, LXD_DRIVE_HARD_DISK, false);
        LxdTagListDS notes(kNotesSupplier);
        notes.SetInitPointer(m_book);
        notes.SetBookID(m_bookID.get());
        if (path.empty() || !FileExists(path, false) ||
            !OpenSupplier(notes, path, m_book->GetDBType(), LXD_DO_ANNOTATION))
            return nullptr;
        notes.SetTag(lxd::tag::ID);
        std::unique_ptr<LxdDO> stored(notes.GetByKey(m_noteID->GetID()));
        auto* note = dynamic_cast<LxdAnnotationDO*>(stored.get());
        if (!note) return nullptr;
        article = note->GetArticleID();
    }
    if (article == 0 || !m_book->GetIsAvailable()) return nullptr;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(false));
    if (!tree || tree->Find(article, lxd::tag::ID, true) != 0) return nullptr;
    auto parent = std::make_unique<LxdLQMediaDO>();
    parent->Init(m_book);
    parent->LoadData(tree.get());
    return parent.release();
}

bool LxdAnnotationDO::IsChildOf(LxdMediaDO* parent) {
    if (!parent || !m_bookID || !m_parentID) return false;
    const LxdBookID* other = parent->GetBookID();
    const LxdDOID* id = parent->GetID(nullptr, false);
    if (!other || !id) return false;
    return other->GetID() == m_bookID->GetID() && m_parentID->GetID() == id->GetID();
}

std::wstring LxdAnnotationDO::GetDisplayName(bool articleOnly) {
    // The article is looked up once per note object; a later rename is not seen by it.
    if (m_articleName.empty()) {
        std::unique_ptr<LxdDO> article(GetParent());
        if (!article) return GetName(0, false);
        m_articleName = article->GetName(0);
    }
    if (articleOnly) return m_articleName;
    std::wstring name = GetName(0, false);
    if (!m_articleName.empty()) name += L" - " + m_articleName;
    return name;
}

bool LxdAnnotationDO::UpdateNumberOfAnnotations(bool add) {
    if (!m_book || !m_id) return false;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(false));
    if (!tree || tree->Find(m_id->GetID(), lxd::tag::ID, true) != 0) return false;
    std::wstring text;
    tree->GetField(lxd::fld::USERNOTE, text);
    // The count stops at 256: a further increment does not pack and leaves the text as read.
    MediaInfoValue value(text);
    if (add)
        value.IncrementNumberOfAnnotations();
    else
        value.DecrementNumberOfAnnotations();
    return tree->SetField(lxd::fld::USERNOTE, value.m_text) == 0;
}

bool LxdAnnotationDO::AboutToDeleteDOFromDB() {
    const bool counted = UpdateNumberOfAnnotations(false);
    // The reader's own packet (1) and notes without a packet (0) are never removed.
    if (m_packetID > kOwnPacket) CheckIfAreDeletingLastAnnotationOfPacket();
    return counted;
}

LxdDS* LxdAnnotationDO::GetPacketDS() {
    if (!m_book) return nullptr;
    std::wstring path;
    m_book->GetPath(path, LXD_FT_BOOK_ANNOTATION_PACKETS, LXD_DRIVE_HARD_DISK, false);
    if (path.empty() || !FileExists(path, false)) return nullptr;
    auto packets = std::make_unique<LxdTagValueListDS>(kPacketSupplier);
    packets->SetInitPointer(m_book);
    packets->SetBookID(m_bookID.get());
    if (!OpenSupplier(*packets, path, m_book->GetDBType(), LXD_DO_ANNOTATION_PACKET)) return nullptr;
    packets->SetTag(lxd::tag::ID);
    packets->SetKey(m_packetID, LxdTagValueListDS::VALUE_DWORD);
    return packets.release();
}

bool LxdAnnotationDO::CheckIfAreDeletingLastAnnotationOfPacket() {
    std::unique_ptr<LxdDS> supplier(GetPacketDS());
    auto* packets = dynamic_cast<LxdListDS*>(supplier.get());
    if (!packets) return false;
    std::unique_ptr<LxdDO> packet(packets->GetStart());
    if (!packet) return false;
    auto* notes = dynamic_cast<LxdListDS*>(m_book->GetDS(kNotesOfPacketSupplier, *packet, nullptr));
    if (!notes) return false;
    // The note being deleted is still in the table: a packet with no note after the first is
    // one whose last note is this one.
    std::unique_ptr<LxdDO> first(notes->GetStart());
    std::unique_ptr<LxdDO> next(first ? notes->GetNext(*first) : nullptr);
    if (!first || !next) {
        // The packet supplier stands on the packet's record again before it deletes it.
        std::unique_ptr<LxdDO> again(packets->GetStart());
        if (again) packets->Delete(*again);
    }
    m_book->ReleaseDS(notes);
    return true;
}
