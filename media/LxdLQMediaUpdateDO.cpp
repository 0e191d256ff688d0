// The update form of an article: its change-carrying tree fields and its whole viewdata record,
// loaded from and saved into the book's tables or an update packet's.
#include "LxdLQMediaUpdateDO.h"

#include <new>

#include "LxdBook.h"
#include "LxdIdList.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdTableCodebase.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace f = lxd::fld;

// A format whose differences do not count, and one compared after cleaning.
constexpr WORD kAnyFormat = 32;
constexpr WORD kCleanedFormat = 8;

// A damaged memo may claim more than can be held: it then reads as empty.
std::vector<char> ReadBytes(LxdTable& table, const char* field) {
    std::vector<char> bytes;
    try {
        bytes.resize(table.GetFieldLength(field));
    } catch (const std::bad_alloc&) {
        return bytes;
    }
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

short WriteBytes(LxdTable& table, const char* field, const std::vector<char>& bytes) {
    static const char kNone = 0;
    return table.SetField(field, bytes.empty() ? &kNone : bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

BYTE ByteField(LxdTable& table, const char* field) {
    BYTE value = 0;
    table.GetField(field, value);
    return value;
}

bool Differ(const std::wstring& mine, const std::wstring& theirs, WORD format) {
    return format == kCleanedFormat ? CleanedStringsAreDifferent(mine, theirs) : mine != theirs;
}

std::unique_ptr<LxdTableCodebase> OpenTable(const std::wstring& path) {
    if (path.empty()) return nullptr;
    auto table = std::make_unique<LxdTableCodebase>();
    if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; })) return nullptr;
    return table;
}

} // namespace

LxdLQMediaUpdateDO::LxdLQMediaUpdateDO() { m_doType = LXD_DO_LQMEDIA_UPDATE; }

// An article kept in the briefcase reads briefcase rows; its update form reads tree records.
LxdLQMediaUpdateDO::LxdLQMediaUpdateDO(const LxdLQMediaDO& article) : LxdLQMediaDO(article) {
    m_doType = LXD_DO_LQMEDIA_UPDATE;
    m_lq.fromLibrary = false;
}

LxdLQMediaUpdateDO::LxdLQMediaUpdateDO(const LxdLQMediaUpdateDO& other) = default;
LxdLQMediaUpdateDO& LxdLQMediaUpdateDO::operator=(const LxdLQMediaUpdateDO& other) = default;
LxdLQMediaUpdateDO::~LxdLQMediaUpdateDO() = default;

LxdLQMediaUpdateDO* LxdLQMediaUpdateDO::clone() const { return new LxdLQMediaUpdateDO(*this); }

void LxdLQMediaUpdateDO::ChangeBook(LxdBook* book) {
    m_book = book;
    m_bookChanged = true;
}

// The viewdata of an article of an update packet is in the packet's table, numbered by the
// version; an article of the book is in the book's pending update table when that holds it, else
// in the book's own table.
bool LxdLQMediaUpdateDO::LoadData(LxdTable* table) {
    if (!table) return false;
    DWORD id = 0;
    table->GetField(f::ID, id);
    m_userNote.clear();
    table->GetField(f::USERNOTE, m_userNote);
    m_updateAction = static_cast<eUpdateAction>(table->IsFieldInTable(f::UPDTACTION) ? ByteField(*table, f::UPDTACTION) : 0);
    m_sequenceNumber = 0;
    if (table->IsFieldInTable(f::UPDTSEQ)) table->GetField(f::UPDTSEQ, m_sequenceNumber);
    m_embeddedList = ReadBytes(*table, f::EMBEDLIST);
    m_referenceList = ReadBytes(*table, f::REFLIST);
    m_paragraphNumbering = ByteField(*table, f::PARAGRPHNO);
    table->GetField(f::VERSION, m_lq.updateVersion);

    std::unique_ptr<LxdTableCodebase> views;
    bool found = false;
    if (m_book) {
        std::wstring path;
        if (m_updateAction != 0) {
            m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA_2, LXD_DRIVE_HARD_DISK, true);
            const std::wstring numbered = path + std::to_wstring(m_lq.updateVersion);
            views = OpenTable(TableExists(numbered) ? numbered : path);
        } else if (m_book->GetPath(path, LXD_FT_BOOK_UPDATE_VIEWDATA, LXD_DRIVE_HARD_DISK, false)) {
            views = OpenTable(path);
            found = views && views->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0;
            if (!found) {
                m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK_OR_DVD, false);
                views = OpenTable(path);
            }
        } else {
            m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA,
                            m_engineSession ? LXD_DRIVE_HARD_DISK_OR_DVD : LXD_DRIVE_HARD_DISK, false);
            views = OpenTable(path);
        }
    }
    m_viewdataUnread = !views;
    if (views && (found || views->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0)) {
        views->GetField(f::CAPTION, m_caption);
        views->GetField(f::HOTSPOT, m_hotSpot);
        m_format = ByteField(*views, f::FORMAT);
        m_location = static_cast<eLocation>(ByteField(*views, f::LOCATION));
        views->GetField(f::VIEWDATA, m_viewableData);
        m_secondFormat = ByteField(*views, f::FORMAT2);
        m_secondLocation = static_cast<eLocation>(ByteField(*views, f::LOCATION2));
        views->GetField(f::VIEWDATA2, m_secondViewableData);
    }
    views.reset();
    return LxdLQMediaDO::LoadData(table);
}

bool LxdLQMediaUpdateDO::SaveData(LxdTable* table) {
    if (!table) return false;
    DWORD id = 0;
    table->GetField(f::ID, id);
    const bool packetTree = table->IsFieldInTable(f::UPDTACTION);
    table->SetField(f::USERNOTE, m_userNote);
    if (packetTree) table->SetField(f::UPDTACTION, static_cast<unsigned char>(m_updateAction));
    if (table->IsFieldInTable(f::UPDTSEQ)) table->SetField(f::UPDTSEQ, static_cast<std::uint32_t>(m_sequenceNumber));
    WriteBytes(*table, f::EMBEDLIST, m_embeddedList);
    WriteBytes(*table, f::REFLIST, m_referenceList);
    table->SetField(f::PARAGRPHNO, static_cast<unsigned char>(m_paragraphNumbering));
    table->SetField(f::HTMLLEVEL, static_cast<unsigned char>(m_lq.htmlLevel));
    const bool viewdata = SaveViewableData(id, table);
    const bool saved = LxdLQMediaDO::SaveData(table);
    // In the book's own tree the record is an ordinary article again.
    if (!packetTree) table->SetField(f::DOTYPE, static_cast<unsigned char>(LXD_DO_LQMEDIA));
    return saved && viewdata;
}

// Writes the viewdata record into the book's pending update table, else its own table, or, for
// a packet's tree not moved to another book, the packet's table numbered by the version. False
// when that table cannot be opened or written, and when the object's viewdata could not be read.
bool LxdLQMediaUpdateDO::SaveViewableData(DWORD id, LxdTable* table) {
    if (m_viewdataUnread || !m_book || !table) return false;
    std::wstring path;
    if (!m_book->GetPath(path, LXD_FT_BOOK_UPDATE_VIEWDATA, LXD_DRIVE_HARD_DISK, false))
        m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA_2, LXD_DRIVE_HARD_DISK, true);
    if (table->IsFieldInTable(f::UPDTACTION) && !m_bookChanged) path += std::to_wstring(m_lq.updateVersion);
    std::unique_ptr<LxdTableCodebase> views = OpenTable(path);
    if (!views) return false;
    const bool added = views->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0;
    if (added && (views->StartAppend() != 0 || views->Blank() != 0 ||
                  views->SetField(f::ID, static_cast<std::uint32_t>(id)) != 0))
        return false;
    const short writes[] = {
        views->SetField(f::CAPTION, m_caption),
        views->SetField(f::HOTSPOT, m_hotSpot),
        views->SetField(f::FORMAT, static_cast<unsigned char>(m_format)),
        views->SetField(f::LOCATION, static_cast<unsigned char>(m_location)),
        views->SetField(f::VIEWDATA, m_viewableData),
        views->SetField(f::FORMAT2, static_cast<unsigned char>(m_secondFormat)),
        views->SetField(f::LOCATION2, static_cast<unsigned char>(m_secondLocation)),
        views->SetField(f::VIEWDATA2, m_secondViewableData),
    };
    bool written = true;
    for (short result : writes) written = written && result == 0;
    if (!written) return false;
    return (added ? views->Append() : views->WriteRec()) == 0 && views->FlushFile() == 0;
}

bool LxdLQMediaUpdateDO::GetLocalFilePath(bool first, std::wstring& path) {
    const eLocation location = first ? m_location : m_secondLocation;
    const std::wstring& name = first ? m_viewableData : m_secondViewableData;
    // The name comes from packages and update packets: one that would leave the book's folder
    // is no file of the book.
    if (location != LXD_LOC_FILE || !m_book || !lxu::IsSafeRelativeName(name)) return false;
    std::wstring folder;
    m_book->GetPath(folder, LXD_FT_BOOK_DIR, LXD_DRIVE_HARD_DISK_OR_DVD, true);
    if (folder.empty()) return false;
    AddDirSeparator(folder);
    path = folder + name;
    return true;
}

bool LxdLQMediaUpdateDO::HaveSameContent(LxdDO* other, LxdContentDifference* difference) {
    if (!difference) return false;
    if (!LxdLQMediaDO::HaveSameContent(other, difference)) return false;
    auto differs = [difference](DWORD code) {
        difference->code = code;
        return false;
    };
    auto* o = dynamic_cast<LxdLQMediaUpdateDO*>(other);
    if (!o) return differs(88);
    if (m_userNote != o->m_userNote) return differs(89);
    if (m_furtherText1 != o->m_furtherText1) return differs(90);
    if (m_furtherText2 != o->m_furtherText2) return differs(91);
    if (m_furtherText3 != o->m_furtherText3) return differs(92);
    if (m_furtherValue != o->m_furtherValue) return differs(93);
    if (m_caption != o->m_caption) return differs(94);
    if (m_hotSpot != o->m_hotSpot) return differs(95);
    if (m_paragraphNumbering != o->m_paragraphNumbering) return differs(96);
    if (m_location != o->m_location) return differs(97);
    if (m_format != kAnyFormat && m_format != o->m_format) return differs(98);
    if (Differ(m_viewableData, o->m_viewableData, m_format)) return differs(99);
    if (m_secondLocation != o->m_secondLocation) return differs(100);
    if (m_secondFormat != kAnyFormat && m_secondFormat != o->m_secondFormat) return differs(101);
    if (Differ(m_secondViewableData, o->m_secondViewableData, m_secondFormat)) return differs(102);
    // The files that the two viewable data name, first and second.
    for (bool first : {true, false}) {
        const DWORD base = first ? 109 : 112;
        std::wstring mine, theirs;
        const bool haveMine = GetLocalFilePath(first, mine);
        const bool haveTheirs = o->GetLocalFilePath(first, theirs);
        if (haveMine && !haveTheirs) return differs(base);
        if (haveMine && haveTheirs && !FilesHaveSameContent(mine, theirs)) return differs(base + 1);
        if (!haveMine && haveTheirs) return differs(base + 2);
    }
    return true;
}

bool LxdLQMediaUpdateDO::IsNotMainArticle() {
    if (m_referenceList.empty() || !m_book) return true;
    LxdIdList referrers;
    referrers.SetBuffer(reinterpret_cast<const BYTE*>(m_referenceList.data()),
                        static_cast<DWORD>(m_referenceList.size()), 0, 4);
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
    if (!tree) return true;
    for (DWORD id = referrers.GetFirst(); id != 0; id = referrers.GetNext()) {
        DWORD parent = 0;
        if (tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0 &&
            tree->GetField(f::PARENTID, parent) == 0 && parent == 1)
            return false;
    }
    return true;
}
