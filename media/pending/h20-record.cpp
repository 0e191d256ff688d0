// Least forms of operations other areas own, so that the record's code builds and its tests run
// until those areas land. Deleted at merge.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdTableCodebase.h"
#include "library/LibraryOpen.h"
#include "lxu/dolist.h"
#include "storage/LxdFieldNames.h"

// Finds a media record in the book's view data table, reads its format, location and content, and
// works out folder names, parent names and the merge root from ids and ancestors. FindInHDorDVD
// opens the table once, keeps it in m_lq.tables[0] and places it on the record; LoadMediaFormat
// builds on that, and ReadHtml runs the whole path and then closes the tables. The table pointers
// handed out stay owned by m_lq, so a caller must not delete them.
LxdTableCodebase* LxdLQMediaDO::FindInHDorDVD(eFileType type, unsigned long id, eDriveType& drive) {
    if (type != LXD_FT_BOOK_VIEWDATA || !m_book) return nullptr;
    drive = LXD_DRIVE_HARD_DISK;
    if (!m_lq.tables[0]) {
        std::wstring path;
        if (!m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK, false)) return nullptr;
        auto table = std::make_unique<LxdTableCodebase>();
        if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; })) return nullptr;
        // The table is kept only after it has opened, so a failed open leaves the slot empty and
        // the next call tries again.
        m_lq.tables[0] = std::move(table);
    }
    if (m_lq.tables[0]->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return nullptr;
    return m_lq.tables[0].get();
}

LxdTableCodebase* LxdLQMediaDO::LoadMediaFormat(unsigned long id, eLocation& location, eDriveType& drive) {
    LxdTableCodebase* table = FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, id, drive);
    if (!table) return nullptr;
    BYTE byte = 0;
    table->GetField(lxd::fld::FORMAT, byte);
    m_lq.mediaFormat = byte;
    // Cleared so that a LOCATION the table does not deliver is not taken from the FORMAT byte.
    byte = 0;
    table->GetField(lxd::fld::LOCATION, byte);
    location = static_cast<eLocation>(byte);
    return table;
}

bool LxdLQMediaDO::GetHTMLContent(LxdTableCodebase* table, eLocation location, std::wstring& folder, std::wstring&,
                                  std::wstring& html, unsigned long) {
    if (!table) return false;
    if (location == LXD_LOC_TABLE) return table->GetField(lxd::fld::VIEWDATA, html) == 0;
    if (location == LXD_LOC_FILE) {
        std::wstring name;
        table->GetField(lxd::fld::VIEWDATA, name);
        // Here VIEWDATA holds a file name, joined to the folder as it is, so the folder must end
        // in its separator.
        return ReadFromFile(folder + name, html);
    }
    return location != LXD_LOC_INTERNET;
}

bool LxdLQMediaDO::ReadHtml(std::wstring& html) {
    eLocation location = LXD_LOC_UNDEF;
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    LxdTableCodebase* table = m_id ? LoadMediaFormat(m_id->GetID(), location, drive) : nullptr;
    bool found = table && location == LXD_LOC_TABLE && table->GetField(lxd::fld::VIEWDATA, html) == 0;
    // The text is already copied into html, so the tables can be closed whether or not the record
    // was found.
    CloseAllTables();
    return found;
}

void LxdLQMediaDO::GetDirectoryNameByID(std::wstring& name) {
    const std::wstring id = m_id ? std::to_wstring(m_id->GetID()) : std::wstring();
    if (id.size() < 6) {
        name = id + L"a";
        return;
    }
    const std::wstring rest = id.substr(6, 3);
    // Digits seven to nine choose the half: 123456499 gives 123456a and 123456789 gives 123456b.
    // An id of exactly six digits has no rest, which counts as 0 and gives a.
    name = id.substr(0, 6) + ((rest.empty() ? 0 : std::stoul(rest)) < 500 ? L"a" : L"b");
}

void LxdLQMediaDO::LoadParentName(bool html) {
    auto& name = html ? m_lq.secondaryHtmlName : m_lq.secondaryName;
    // Set to an empty string first, so the name is non-null even when no ancestor supplies one.
    name = std::make_unique<std::wstring>();
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    const WORD level = m_book ? m_book->GetMergingLevel() : 0;
    if (!ancestors || ancestors->GetCount() <= level || level == 0) return;
    auto* ancestor = dynamic_cast<LxdMediaDO*>(ancestors->GetAt(level - 1));
    if (ancestor) *name = html ? ancestor->GetHtmlName(0) : ancestor->GetName(0, false);
}

// Returns a new object that the caller owns, or null. k counts ancestors from 1: with two leading
// LXD_MO_MG ancestors and a third of another type, k becomes 3, and if the list ends there, the
// third is returned only with includeSelf.
LxdMediaDO* LxdLQMediaDO::GetMergeRootLevelDO(bool firstAncestor, bool includeSelf) {
    if (m_lq.moType == LXD_MO_MC || m_lq.moType == LXD_MO_MG) return nullptr;
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    if (!ancestors) return nullptr;
    const std::size_t level = ancestors->GetCount();
    const std::size_t merging = m_book ? m_book->GetMergingLevel() : 0;
    std::size_t k = 1;
    if (!firstAncestor)
        while (k <= level) {
            auto* at = dynamic_cast<LxdLQMediaDO*>(ancestors->GetAt(k - 1));
            if (!at || (at->m_lq.moType != LXD_MO_MC && at->m_lq.moType != LXD_MO_MG)) break;
            ++k;
        }
    // The root never lies above the book's merging level.
    if (k < merging) k = merging;
    if (level < k || (level == k && !includeSelf)) return nullptr;
    auto* ancestor = dynamic_cast<LxdLQMediaDO*>(ancestors->GetAt(k - 1));
    if (!ancestor) return nullptr;
    auto* root = new LxdLQMediaDO(*ancestor);
    root->SetLevel(static_cast<WORD>(k));
    root->SetQryHandler(m_qryHandler);
    return root;
}
