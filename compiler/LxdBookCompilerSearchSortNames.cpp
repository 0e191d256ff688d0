// The sort names of the book's tree records: NAMESORT filled from each record's cleaned NAME, then
// the indexes of the tree and viewdata tables rebuilt over them.
#include "LxdBookCompiler.h"

#include <cstdint>
#include <memory>
#include <string>

#include "LxdFactory.h"
#include "LxdLayoutConstants.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "library/LibraryOpen.h"
#include "lxu/clean.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eLQMessage kMsgSortNamesStart{54};
constexpr eLQMessage kMsgSortNameTooLong{53};
constexpr eLQMessage kMsgSortNamesEnd{154};
constexpr eContextProgressIndicator kSortNamesProgress{11};
// Counted in characters of the cleaned name, not of the original one.
constexpr std::size_t kSortNameWidth = 80;

// Takes a copy because CleanString changes its argument in place; the caller's name stays as read.
std::wstring SortName(std::wstring name) {
    CleanString(name, static_cast<unsigned short>(Get_const_CS_PUNCTUATION() | Get_const_CS_EXTENDED() |
                                                  Get_const_CS_HTML_TAGS() | Get_const_CS_REMOVE_REDUNDANT_SPACES() |
                                                  Get_const_CS_LOWERCASE()));
    return name;
}

} // namespace

// Writes the sort names in one pass, then rebuilds both indexes. It returns false without a book,
// when the tree table does not open, or when the host stops the pass; after a stop, records
// already written keep their new sort names and neither index is rebuilt here.
bool LxdBookCompiler::FillSortName() {
    if (!m_book) return false;
    SendMsg(kMsgSortNamesStart, nullptr, nullptr, nullptr);
    const std::wstring treePath = BookItemPath(GetConstStrTreeFileName());
    {
        std::unique_ptr<LxdTable> tree(LxdFactory().CreateTable(m_dbType));
        // InitFile reports success as 0, so the comparison turns it into the true that OpenOrFail
        // expects.
        if (!tree || !lxd::OpenOrFail([&] { return tree->InitFile(treePath, false, false, false, true) == 0; }))
            return false;
        tree->GotoFirstRec(nullptr);
        const auto n = static_cast<DWORD>(tree->NumRecs());
        m_progressTotal = n;
        Progress(1, n, kSortNamesProgress, 0, nullptr);
        DWORD i = 0;
        while (!tree->IsEndOfFile()) {
            // Progress is asked before the record is touched, so a stop at record 5 leaves records
            // 1 to 4 written and the fifth unchanged.
            if (!Progress(++i, n, kSortNamesProgress, 0, nullptr)) {
                m_progressTotal = 0;
                return false;
            }
            std::wstring name;
            tree->GetField(lxd::fld::NAME, name);
            const std::wstring sortName = SortName(name);
            // A name of exactly 80 characters passes quietly; one of 81 is reported by its record
            // ID but still stored.
            if (sortName.size() > kSortNameWidth) {
                std::int32_t id = 0;
                tree->GetField(lxd::fld::ID, id);
                SendMsg(kMsgSortNameTooLong, static_cast<DWORD>(id));
            }
            // The field keeps its first 80 characters.
            tree->SetField(lxd::fld::NAMESORT, sortName);
            tree->WriteRec();
            // A nonzero result from the skip ends the pass, as the end of the file does.
            if (tree->SkipRecs(nullptr, 1) != 0) break;
        }
        Progress(n, n, kSortNamesProgress, 0, nullptr);
        m_progressTotal = 0;
    }
    {
        // The handle used for writing was released at the end of the block above, before the same
        // file is opened again for its index.
        LxdTreeTable tree;
        tree.Init(treePath, LXD_DB_CODEBASE, this);
        if (m_updateMode) tree.InitUpdate(true, m_updatePacket);
        lxd::OpenOrFail([&] { return tree.ReBuildIndexFile(false); });
    }
    {
        std::unique_ptr<LxdViewdataTable> viewdata(GetViewdataTable());
        // Neither rebuild's outcome is checked, so an index that fails to rebuild does not change
        // the result.
        lxd::OpenOrFail([&] { return viewdata->ReBuildIndexFile(false); });
    }
    SendMsg(kMsgSortNamesEnd, nullptr, nullptr, nullptr);
    return true;
}
