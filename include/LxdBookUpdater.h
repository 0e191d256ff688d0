#pragma once
// Writes changes into an installed book. This is the single-article road: one changed article
// (an update object) is written over its record, its content into the book's update viewdata
// table, and its search data is rebuilt.
#include <memory>

#include "LxdBookOperator.h"
#include "LxdExport.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookCompiler;
class LxdIdList;
class LxdLQMediaUpdateDO;
class LxdQryHandler;
class LxdTable;

// The update options, a bit set.
enum : WORD {
    UPD_UNPACK_PACKET = 0x1,
    UPD_OPEN_BOOK = 0x2,
    UPD_NO_DISK_CANCEL = 0x4,
    UPD_UPDATE_VIEWDATA = 0x8,
    UPD_SEARCH_HANDLER = 0x10,
    UPD_SINGLE_ID_LIST = 0x20,
    UPD_QUERY_TABLES = 0x40,
    UPD_OWN_COMPILER = 0x80,
    UPD_COMPILER_PROGRESS = 0x100,
    UPD_BOOK_FROM_RECORD = 0x200,
    UPD_DEFAULT = 479,
};

class LXD_API LxdBookUpdater : public LxdBookOperator {
public:
    explicit LxdBookUpdater(LxdLibrary* library = nullptr);
    ~LxdBookUpdater() override;

    void SetOptions(WORD options) { m_options = options; }
    WORD GetOptions() const { return m_options; }

    // Opens what a run needs under the options; false without a library.
    bool StartUpdate(LxdBookCompiler* compiler);
    // Creates the book's update folder and its update viewdata table when missing. Always true.
    bool CreateViewDataOfUpdates();
    // A whole run that writes one changed article over its record in its book. False when the
    // run cannot start, the tree table cannot be opened, the record is not there or cannot be
    // written.
    bool UpdateSingleDO(LxdLQMediaUpdateDO* record, LxdBookCompiler* compiler);

private:
    bool FinishUpdate(bool changed);
    bool InitBookCompiler(LxdBookCompiler* compiler);
    bool OpenViewDataOfUpdates();

    LxdBookCompiler* m_compiler = nullptr; // the run's compiler; not owned on this road
    LxdBook* m_book = nullptr;             // the book being updated; not owned
    std::unique_ptr<LxdTable> m_updateViewdata;
    std::unique_ptr<LxdQryHandler> m_searchHandler;
    std::unique_ptr<LxdIdList> m_updatedIds;
    WORD m_options = UPD_DEFAULT;
};
