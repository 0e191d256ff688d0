// The single-article road of the book updater: one changed article written over its record in
// its book's tree, its content into the book's update viewdata table, its search data rebuilt.
#include "LxdBookDO.h"
#include "LxdBookUpdater.h"
#include "LxdDOID.h"
#include "LxdIdList.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdBook.h"
#include "LxdQryHandler.h"
#include "LxdTable.h"
#include "lxu/exception.h"
#include "storage/LxdFieldNames.h"

#include <exception>
#include <memory>

// The run always ends, whatever happened inside it, so that the same updater can take the next
// article. The result says whether the article was written: a record missing from the tree, a
// tree that cannot be opened or a record that cannot be stored fail it. Re-indexing is part of
// the run but does not decide its result: the article stands written either way.
bool LxdBookUpdater::UpdateSingleDO(LxdLQMediaUpdateDO* record, LxdBookCompiler* compiler) {
    if (!record) return false;
    bool written = false;
    try {
        if ((m_options & UPD_BOOK_FROM_RECORD) != 0) {
            const LxdBookID* bookID = record->GetBookID();
            m_bookID = bookID ? bookID->GetID() : 0;
            LxdBookDO* bookRecord = record->GetBookDO();
            m_bookFolder = bookRecord ? bookRecord->GetDirName() : std::wstring();
            m_book = bookRecord ? bookRecord->GetBook() : nullptr;
            // A record of no opened book names no folder to write into.
            if (!m_book) {
                FinishUpdate(false);
                return false;
            }
        }
        if (!StartUpdate(compiler)) {
            FinishUpdate(false);
            return false;
        }
        const DWORD id = record->GetIDasDWORD();
        std::unique_ptr<LxdTable> tree(m_book ? m_book->GetTreeTable(false) : nullptr);
        if (tree && id != 0 && tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0) {
            written = record->SaveData(tree.get()) && tree->WriteRec() == 0 && tree->FlushFile() == 0;
        }
        if ((m_options & UPD_SEARCH_HANDLER) != 0 && m_searchHandler && m_updatedIds && written) {
            m_searchHandler->SetIndexingFlag(false);
            m_updatedIds->Add(id);
            m_searchHandler->IndexIDList(*m_updatedIds, 3, false);
            m_searchHandler->SetIndexingFlag(true);
        }
    } catch (const LxuException&) {
        written = false;
    } catch (const std::exception&) {
        written = false;
    }
    FinishUpdate(false);
    return written;
}
