// Least forms of operations other areas own, so that this branch builds; removed at merge.
#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "LxdTemplatePrefs.h"
#include "storage/LxdFieldNames.h"
#include "lxu/dolist.h"
#include "lxu/text.h"

#include <cwctype>

LxdBookDO* LxdLQMediaDO::GetBookDO() { return m_book ? m_book->GetBookDO() : nullptr; }

eMOType LxdLQMediaDO::GetMOType() { return m_lq.moType; }

// Builds a new object for the parent article, which the caller owns. One tree table serves both
// lookups: it stands first on this item's record, to read the parent's id, and is then moved to
// the parent's record, from which the new object loads.
LxdDO* LxdLQMediaDO::GetParent() {
    if (!m_id) return nullptr;
    std::unique_ptr<LxdTable> tree = TreeRecord(m_id->GetID());
    DWORD parent = 0;
    // A parent id of 0 means that there is no parent.
    if (!tree || tree->GetField(lxd::fld::PARENTID, parent) != 0 || parent == 0) return nullptr;
    if (tree->Find(static_cast<std::uint32_t>(parent), lxd::tag::ID, true) != 0) return nullptr;
    auto article = std::make_unique<LxdLQMediaDO>();
    article->Init(m_book);
    if (!article->LoadData(tree.get())) return nullptr;
    return article.release();
}

bool LxdLQMediaDO::SetSecondaryName(std::wstring& name) {
    m_lq.secondaryName = std::make_unique<std::wstring>(name);
    return true;
}

WORD LxdLQMediaDO::GetMyLevel() {
    // The level is kept once known. As 0 also stands for "not yet counted", an item without
    // ancestors is counted again on each call.
    if (m_lq.level) return m_lq.level;
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    if (!ancestors) return 0;
    return m_lq.level = static_cast<WORD>(ancestors->GetCount());
}

DWORD LxdLQMediaDO::GetNumberOfChildren(unsigned long id) {
    DWORD children = 0;
    // A missing record counts as no children, so HasTextChildren then has nothing to search.
    if (auto tree = TreeRecord(id)) tree->GetField(lxd::fld::NUMCHILD, children);
    return children;
}

LxdTableCodebase* LxdLQMediaDO::FindInBookMedia(unsigned long id, eDriveType& drive) {
    if (!m_book) return nullptr;
    std::wstring path;
    if (!m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK, false)) return nullptr;
    auto table = std::make_unique<LxdTableCodebase>();
    if (table->InitFile(path, false, false, false, true) != 0) return nullptr;
    if (table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return nullptr;
    drive = LXD_DRIVE_HARD_DISK;
    // The slot takes the new table only when the record was found, and its former table is
    // destroyed then. The returned pointer is borrowed from the slot.
    m_lq.tables[0] = std::move(table);
    return m_lq.tables[0].get();
}

WORD LxdLQMediaDO::GetMediaFormat() { return m_lq.mediaFormat; }

eSpecialMediaFormats LxdLQMediaDO::GetSpecialFormat(WORD format) {
    OpenPreferences();
    // Without preferences every format has kind 0.
    return m_lq.templatePrefs ? m_lq.templatePrefs->GetSpecialMediaFormat(format) : eSpecialMediaFormats(0);
}

bool LxdLQMediaDO::DumpMediaFile(LxdTableCodebase*, eLocation, const std::wstring&, const std::wstring&,
                                 const std::wstring&, std::wstring&, bool) {
    return true;
}

std::wstring LxdLQMediaDO::CreateFullScreenHTML(const std::wstring& mediaFile) { return L"<FS>" + mediaFile; }

// Looks for the tag in all lower case and in all upper case, not in mixed case, and gives the
// later hit that starts at or before `from`. In "<b>x<B>y" with tag "<b>" and from 7 the hits are
// 0 and 4, so the result is 4.
unsigned long LxdLQMediaDO::RFindTag(const std::wstring& text, const std::wstring& tag, unsigned long from) {
    std::wstring lower = tag, upper = tag;
    for (auto& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    for (auto& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    const auto a = text.rfind(lower, from), b = text.rfind(upper, from);
    // npos is the largest value, so without these two tests a missing spelling would win the
    // comparison below.
    if (a == std::wstring::npos) return static_cast<unsigned long>(b);
    if (b == std::wstring::npos) return static_cast<unsigned long>(a);
    return static_cast<unsigned long>(a > b ? a : b);
}

unsigned long LxdLQMediaDO::RFindParagraph(const std::wstring& html, unsigned long from) {
    std::size_t found = std::wstring::npos;
    // The space or ">" after the letter belongs to the search, so that tags such as <PRE> are not
    // taken for paragraphs.
    for (const wchar_t* tag : {L"<P ", L"<p ", L"<P>", L"<p>"}) {
        const auto at = html.rfind(tag, from);
        if (at != std::wstring::npos && (found == std::wstring::npos || at > found)) found = at;
    }
    // No hit gives npos cut to unsigned long, so callers must compare with the value cast in the
    // same way.
    return static_cast<unsigned long>(found);
}

void LxdLQMediaDO::CopyIconToOnlineSite(std::wstring& path) { path = L"/images/" + path; }

bool LxdLQMediaDO::HasTextChildren(unsigned long parentId) {
    const DWORD children = GetNumberOfChildren(parentId);
    std::unique_ptr<LxdTable> tree(m_book ? m_book->GetTreeTable(true) : nullptr);
    // Children are numbered from 1 up to the count, and the TREE tag finds each by parent id and
    // number. A number without a record ends the search with false, even if higher numbers exist.
    for (DWORD k = 1; tree && k <= children; ++k) {
        if (tree->Find(static_cast<std::uint32_t>(parentId), static_cast<std::uint32_t>(k), lxd::tag::TREE, true) != 0)
            return false;
        // Starts at 0 for each child, so that the type of the one before is not carried over.
        BYTE type = 0;
        tree->GetField(lxd::fld::MEDIATYP, type);
        if (type == 9) return true;
    }
    return false;
}
