#pragma once
// Verifies the tables of a compiled book: walks every record of the book's tree table as an
// article object and, as its seven flags select, checks that each object's children exist, that
// each article's text can be read, that its links and embedded objects name existing records
// (keeping REFLIST and EMBEDLIST in step through the list updaters) and that each content slot
// kept in the media database names a media record with a format. Everything found is told to the
// host through the compiler's messages; the walk reports progress (context 8) and stops when the
// host cancels. One checker serves one CheckBook run of the compiler; it may also check an update
// packet's tables.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdTypes.h"
#include "lxu/types.h"

class LxdBook;
class LxdCompiler;
class LxdHierarchicalDS;
class LxdLQMediaDO;
class LxdTable;

class LXD_API LxdBookTableChecker {
public:
    // Every flag off, no tables; messages and progress go to `compiler` (without one CheckBook
    // gives false).
    explicit LxdBookTableChecker(LxdCompiler* compiler);
    // The checker owns its tables and the tree supplier: a copy would delete them twice.
    LxdBookTableChecker(const LxdBookTableChecker&) = delete;
    LxdBookTableChecker& operator=(const LxdBookTableChecker&) = delete;
    ~LxdBookTableChecker();

    // Update mode: the book and its objects are marked for the update whose suffix (the packet
    // number) follows the names of the tree and viewdata tables; the product disc's viewdata
    // table is not used.
    void SetUpdateMode(bool update) { m_updateMode = update; }
    void SetUpdateSuffix(const std::wstring& suffix) { m_updateSuffix = suffix; }
    // The seven flags in the order the compiler's table check hands them over. Any of the list
    // flags also has each article's text read.
    void SetFlags(bool rebuildLists, bool rebuildEmbedLists, bool checkChildren, bool checkArticleTexts,
                  bool checkEmbeds, bool checkLinks, bool checkMedia);

    // Walks the book's tree table in record order, checking each article object: 37 first, then
    // one progress report per record (i, count, 8), a last report (count, count, 0) and 150 unless
    // the host cancelled. False without a compiler, a book or a tree table, and when the host
    // cancelled; whatever the checks found, true otherwise.
    bool CheckBook(LxdBook* book, eDBType engine);

protected:
    // Runs every selected check on the object, also after one failed; true when all passed.
    bool CheckObject(LxdLQMediaDO* object);
    // Every child 1 to NUMCHILD must be an article object of the tree (38: object id, child
    // number); a record outside the outline (NUMCHILD 0xFFFFFFFF) has no children to check.
    bool CheckChildren(LxdLQMediaDO& object);
    // The article's text must open (39) and be read (40), a text kept in a file of the book
    // included; then the selected list checks run over it.
    bool CheckArticleText(LxdLQMediaDO& object);
    bool CheckLinks(std::wstring& text, DWORD id);
    bool CheckEmbeds(std::wstring& text, DWORD id);
    // The article must have a viewdata record (41), and both its content slots pass.
    bool CheckViewdata(LxdLQMediaDO& object);
    // A slot kept in the media database must name a media record (42: article id, media id) whose
    // FORMAT is not 0 (43); the first slot's media id is the tree record's MEDIADBID, the
    // second's VIEWDATA2 of `viewdata`'s current record (44 when it cannot be read). Other
    // locations pass.
    bool CheckMediaSlot(LxdLQMediaDO& object, DWORD id, LxdTable& viewdata, bool first);
    // The hard disk's, then the disc's viewdata table when it holds the article's record, which is
    // then its current record; null when neither does.
    LxdTable* FindViewdataRecord(DWORD id);
    // Opens the viewdata and media tables the book and its library name; one without a path, or
    // that cannot be opened, stays absent.
    void OpenTables();

private:
    bool ChecksArticleTexts() const;
    bool ChecksLinks() const { return m_checkLinks || m_rebuildLists; }
    bool ChecksEmbeds() const { return m_checkEmbeds || m_rebuildEmbedLists || m_rebuildLists; }
    // The book's tree table for the walk: the update's in update mode; null when there is none.
    std::unique_ptr<LxdTable> OpenTreeTable();
    // A table of the run's engine opened at `path`; null for an empty path or a failed open.
    std::unique_ptr<LxdTable> OpenTable(const std::wstring& path);
    // Whether the record `viewdata` stands on keeps the article's HTML text in a book file that
    // cannot be found (the reading then gives an empty text without failing).
    bool TextFileIsMissing(LxdLQMediaDO& object, LxdTable& viewdata);

    LxdCompiler* m_compiler = nullptr;
    LxdBook* m_book = nullptr;
    std::unique_ptr<LxdHierarchicalDS> m_treeSupplier;
    std::unique_ptr<LxdTable> m_discMedia;
    std::unique_ptr<LxdTable> m_hardDiskMedia;
    std::unique_ptr<LxdTable> m_hardDiskViewdata;
    std::unique_ptr<LxdTable> m_discViewdata;
    eDBType m_engine = LXD_DB_CODEBASE;
    bool m_checkMedia = false;
    bool m_rebuildLists = false;
    bool m_rebuildEmbedLists = false;
    bool m_checkEmbeds = false;
    bool m_checkLinks = false;
    bool m_checkChildren = false;
    bool m_checkArticleTexts = false;
    bool m_updateMode = false;
    std::wstring m_updateSuffix;
};
