// The list updater's walk over one article's references and the two lists it keeps.
#include "LxdListUpdater.h"

#include "LxdCompiler.h"
#include "LxdIdList.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

#include <algorithm>
#include <vector>

namespace f = lxd::fld;

namespace {

constexpr eLQMessage kNoViewdataRecord{41};

std::vector<char> ListBytes(const LxdIdList& list) {
    std::vector<char> bytes(list.GetByteCount());
    list.CopyTo(reinterpret_cast<BYTE*>(bytes.data()));
    return bytes;
}

} // namespace

bool LxdListUpdater::AddToLists(std::wstring& text, DWORD articleId, bool collect) {
    return UpdateLists(text, articleId, kAdd, collect);
}

bool LxdListUpdater::RemoveFromLists(std::wstring& text, DWORD articleId) {
    return UpdateLists(text, articleId, kRemove, false);
}

/* The walk. Every reference is checked, a bad one makes the result false and the walk goes on.
   A successful check leaves the tree table on the referenced record, which is where its REFLIST
   is changed. Collecting enters every id a check produced, also of a bad reference, so that a
   rebuilt EMBEDLIST shows what the text really refers to. */
bool LxdListUpdater::UpdateLists(std::wstring& text, DWORD articleId, DWORD action, bool collect) {
    if (!m_treeTable) return false;
    if (text.empty()) return true;
    bool ok = true;
    LxdIdList collected;
    collected.SetBuffer(nullptr, 0, 0, 64);
    DWORD position = 0, length = 0;
    while (FindNextReference(text, position, length)) {
        std::wstring reference = text.substr(position, length);
        DWORD referencedId = 0;
        if (!CheckReference(articleId, reference, referencedId)) {
            ok = false;
        } else if (referencedId != 0 && !m_checkOnly) {
            // Taking out an id that is not there is no failure; an add fails only when the list
            // cannot be stored.
            if (!UpdateRefList(articleId, referencedId, action) && action == kAdd) ok = false;
        }
        if (collect && referencedId != 0) collected.Add(referencedId);
    }
    if (collect) {
        if (!FindViewdataTable(articleId)) {
            if (m_compiler) m_compiler->SendMsg(kNoViewdataRecord, articleId);
            ok = false;
        } else if (!WriteEmbedList(articleId, collected)) {
            ok = false;
        }
    }
    return ok;
}

bool LxdListUpdater::FindMarkedReference(const std::wstring& text, DWORD& position, DWORD& length) {
    const std::wstring start = GetStartMarker(), end = GetEndMarker();
    if (start.empty()) return false;
    const std::size_t at = text.find(start, position);
    if (at == std::wstring::npos) return false;
    const std::size_t from = at + start.size();
    std::size_t stop = std::min(end.empty() ? std::wstring::npos : text.find(end, from), text.find(L' ', from));
    if (stop == std::wstring::npos) stop = text.size();
    position = static_cast<DWORD>(from);
    length = static_cast<DWORD>(stop - from);
    return true;
}

bool LxdListUpdater::UpdateRefList(DWORD articleId, DWORD, DWORD action) {
    const std::vector<char> bytes = ReadMemo(*m_treeTable, f::REFLIST);
    LxdIdList list;
    list.SetBuffer(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0, 64);
    if (!(action == kAdd ? list.Add(articleId) : list.Remove(articleId))) return false;
    return SetMemo(*m_treeTable, f::REFLIST, ListBytes(list)) && m_treeTable->WriteRec() == 0;
}

bool LxdListUpdater::WriteEmbedList(DWORD articleId, const LxdIdList& list) {
    if (m_treeTable->Find(static_cast<std::uint32_t>(articleId), f::ID, true) != 0) return false;
    return SetMemo(*m_treeTable, f::EMBEDLIST, ListBytes(list)) && m_treeTable->WriteRec() == 0;
}
