#pragma once
// Brings an installed book up to date. Go applies the book's numbered update packets in order,
// each one whole: a packet is staged and checked, the book's tables are saved, the packet's tree,
// attributes and fonts are applied, and only a committed packet changes the library-wide stores
// (the book's row, the template, the briefcase, the search collection). A packet that fails, is
// cancelled or is cut short by a killed process leaves the book as it was before it. The
// single-article road (UpdateSingleDO) writes one changed article over its record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdBookOperator.h"
#include "LxdExport.h"
#include "lxu/dolist.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookCompiler;
class LxdBookDO;
class LxdHierarchicalDO;
class LxdHierarchicalDS;
class LxdIdList;
class LxdLQMediaDO;
class LxdLQMediaUpdateDO;
class LxdLQTable;
class LxdQryHandler;
class LxdTable;

namespace lxd::update {
struct PacketWork;
struct UpdateJournal;
} // namespace lxd::update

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

    // Applies every pending packet (version + 1, + 2, ... up to the first missing number or the
    // first failure); false when the run cannot start, without UPD_OWN_COMPILER, or when a packet
    // failed. The book is indexed and reloaded when a packet was applied.
    bool Go(LxdProgressCallback progress);
    // Opens what a run needs under the options, after finishing or rolling back what a killed
    // run left; false without a library or (outside the single-article road) without a book.
    bool StartUpdate(LxdBookCompiler* compiler);
    // Creates the book's update folder and its update viewdata table when missing. Always true.
    bool CreateViewDataOfUpdates();
    // Tells the library which of the book's update folder and update viewdata table are absent.
    void CleanUpAfterFailedUpdate();
    // A whole run that writes one changed article over its record in its book. False when the
    // run cannot start, the tree table cannot be opened, the record is not there or cannot be
    // written.
    bool UpdateSingleDO(LxdLQMediaUpdateDO* record, LxdBookCompiler* compiler);
    // Replaces a stored object by its update record: its query entries and viewable data follow.
    bool UpdateDO(LxdLQMediaUpdateDO* record, LxdLQMediaDO* stored);

protected:
    // The template name: TEMPNAME of the packet's "libentry" + number, else of the book's row.
    void LoadTemplateName(std::wstring* number) override;

private:
    // ---- The run ----
    bool FinishUpdate(bool changed);
    bool ProcessUpdatePacket(std::wstring number, bool& found);
    WORD GetCurrentUpdateVersion();
    bool SetCurrentUpdateVersion(WORD version);
    void CleanUpdatedDirectory(std::wstring number);
    void DeleteUpdateFile(std::wstring base, std::wstring& number, bool folder);
    bool InitBookCompiler(LxdBookCompiler* compiler);
    bool OpenViewDataOfUpdates();
    void IndexUpdatedData();
    bool UpdateBookAttribs();
    bool CloseTreeTables();

    // ---- The tree part of a packet ----
    bool UpdateTree(std::wstring& packetTree, std::wstring& bookTree);
    bool SortDOs(std::wstring& packetTree);
    bool ProcessDeletedDOs();
    bool ProcessFirstLevelAddedDOs();
    bool UpdateTreeExceptFirstLevel(std::wstring& packetTree, std::wstring& bookTree);
    void SubmitIDLists();
    bool DeleteDO(LxdLQMediaUpdateDO* record, LxdLQMediaDO* stored);
    bool AddDO(LxdLQMediaUpdateDO* record);
    bool AddDOToHierarchy(LxdLQMediaUpdateDO* record);
    bool AddEmbeddedDOToHierarchy(LxdLQMediaUpdateDO* record);
    bool UpdateQueryForAddedDO(LxdLQMediaUpdateDO* record);
    bool AddFirstLevelDOToHierarchy(LxdLQMediaDO* root, LxdLQMediaUpdateDO* record, std::int32_t pending,
                                    std::int32_t& last);
    DWORD GetPreviousBrotherChildNumber(DWORD leftBrother);
    bool IsFirstLevelDO(LxdHierarchicalDO* object);
    bool OpenHierarchicalDS();
    void ReindexTree();
    // Helpers of the tree passes.
    void MakeIdLists();
    // Reports the start of a pass (and takes its start time) / one record; false: cancelled.
    bool ReportPassStart(DWORD first, DWORD total);
    bool ReportPassStep(DWORD current, DWORD total);
    // The book's object of that id from the tree supplier; null when there is none.
    LxdLQMediaDO* LoadStored(DWORD id);
    // The query tables' entries of the object leave (2) or enter (1) them.
    void UpdateQueryEntries(LxdLQMediaDO* object, std::int32_t action);
    // The files outside the tables of a deleted or replaced object that `kept` (null: none) does
    // not name: collected for the packet's finish, or deleted at once outside a packet.
    void DropExternalFiles(const std::vector<std::wstring>& files, LxdLQMediaDO* kept);
    // The root's children renumbered 1..N in their order and its NUMCHILD set to N.
    bool RenumberRootChildren();

    // ---- The attribute and library-entry parts ----
    // Writes the packet's attribute rows into the book's attributes (exact names); false when a
    // row could not be written.
    bool UpdateAttributes(std::wstring& packetAttributes, std::wstring& bookAttributes);
    // Checks the packet's library entry against the updated book (its ISBN, which must be in the
    // library table) and keeps its NAME and TEMPNAME in the packet's work for the book's row;
    // nothing is written. False when the entry is another book's or the ISBN has no row.
    bool UpdateLibrary(std::wstring& packetEntry, std::wstring& libraryTable);
    // The updated book's ISBN: the one read from the package's entry, else the one of the book
    // folder's own "libentry"; empty when neither is known.
    std::wstring UpdatedBookIsbn();
    // The template name from a packet's library entry table (TEMPNAME), else from the row of the
    // book's own entry's ISBN; the name stays as it was when neither gives one.
    void TemplateNameFromEntry(const std::wstring& packetEntry);

    // ---- The packet transaction ----
    // The book's record (m_book's own), null without a book.
    LxdBookDO* BookRecord();
    // The run's journal before its first change: the book's status is taken and kept in it, so
    // that a killed run's successor restores it.
    bool BeginRunJournal();
    // Extracts the operator's archive into staging, checks its entries and moves them in.
    bool StagePacket();
    // Closes every table the run holds under the book folder (query tables, tree supplier,
    // update viewdata) and the parked ones; reopens what the options keep open.
    void CloseRunTables();
    void OpenRunTables();
    // Packet n: save, journal, apply, commit, finish; a failure before the commit rolls back.
    bool ApplyPacketWhole(const std::wstring& number);
    bool ApplyPacketParts(const std::wstring& number);
    bool CommitPacket(lxd::update::UpdateJournal& journal);
    // The steps after a commit, each safe to repeat; the journal is left as the run's.
    void FinishPacket(lxd::update::UpdateJournal& journal);
    // Puts the book back as the journal's save holds it; the journal is left as the run's.
    void RollBackPacket(lxd::update::UpdateJournal& journal);
    // Rolls back an "applying" journal a killed run left, or finishes a "committed" one.
    void RecoverJournal(bool committed);
    // The status the run found, restored when it ends; the journal then goes.
    void EndRunJournal();
    void ReloadBooks();
    // The run's journal, from its first change of the book to the end of the run; null otherwise.
    std::unique_ptr<lxd::update::UpdateJournal> m_journal;

    // Tests of single passes reach the private steps through this.
    friend struct LxdBookUpdaterTestAccess;

    // ---- State of a run ----
    LxdBookCompiler* m_compiler = nullptr; // the run's compiler: m_ownCompiler's or the caller's
    std::unique_ptr<LxdBookCompiler> m_ownCompiler;
    LxdBook* m_book = nullptr; // the book being updated; not owned
    std::unique_ptr<LxdHierarchicalDS> m_treeSupplier;
    std::unique_ptr<LxdTable> m_updateViewdata;
    LxuDOList m_queryTypes;
    std::vector<LxdLQTable*> m_queryTables; // closed by the compiler
    std::unique_ptr<LxdQryHandler> m_searchHandler;
    std::unique_ptr<LxdIdList> m_deletedIds;
    std::unique_ptr<LxdIdList> m_updatedIds;
    std::unique_ptr<LxdIdList> m_addedIds;
    std::unique_ptr<LxuDOList> m_firstLevelAdditions; // copies, descending update sequence
    std::unique_ptr<LxuDOList> m_deletions;           // copies, ascending update sequence
    // What the packet being applied leaves for its commit and finish; null outside a packet.
    std::unique_ptr<lxd::update::PacketWork> m_work;
    std::int32_t m_passStart = 0; // the start time a tree pass reports
    WORD m_options = UPD_DEFAULT;
};
