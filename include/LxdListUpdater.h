#pragma once
// Keeps the reference lists of a book's tree table in step with one article's text. An article
// refers to other records of the tree in one way per kind (links, embedded objects); a list
// updater walks the references of its kind, checks each, reports the bad ones to the compiler's
// host and keeps two lists of the tree table:
//   REFLIST of a referenced record: the ids of the articles that refer to it;
//   EMBEDLIST of an article: the ids its text refers to (rebuilt when asked to collect).
// Both are id-list images (LxdIdList). The kind supplies the markers, how a reference is found,
// checked and taken out; this base holds the walk, the lists and the tables.
#include <memory>
#include <string>
#include <vector>

#include "LxdExport.h"
#include "LxdTypes.h"
#include "lxu/messages.h"
#include "lxu/types.h"

class LxdBook;
class LxdCompiler;
class LxdIdList;
class LxdTable;

class LXD_API LxdListUpdater {
public:
    // What UpdateLists does with a checked reference.
    static constexpr DWORD kAdd = 0;
    static constexpr DWORD kRemove = 1;

    // Opens the book's tree table (the update's tree when the book is marked for one) and the
    // viewdata tables that exist: the update's, the hard disk's and the product disc's. A null
    // compiler reports nothing; without a book or its tree nothing can be checked.
    LxdListUpdater(LxdBook* book, LxdCompiler* compiler);
    LxdListUpdater(const LxdListUpdater&) = delete;
    LxdListUpdater& operator=(const LxdListUpdater&) = delete;
    virtual ~LxdListUpdater();

    // Checks the references of `text` (article `articleId`) and enters the article in the REFLIST
    // of each record it refers to; with `collect` the referenced ids also become the article's
    // EMBEDLIST. False when a reference was bad or a list could not be stored, and always false
    // (nothing reported) without a tree table.
    virtual bool AddToLists(std::wstring& text, DWORD articleId, bool collect);
    // As AddToLists, taking the article out of the REFLISTs; EMBEDLIST is left as it is.
    virtual bool RemoveFromLists(std::wstring& text, DWORD articleId);
    // Takes the references to `referencedId` out of the texts of the articles of the id-list image
    // (`list`, `length` bytes) and stores each changed text in the update viewdata table. False,
    // with nothing written, when the book has no update viewdata table; false when an article's
    // record is missing or a text cannot be stored.
    virtual bool PurgeReferences(DWORD referencedId, const BYTE* list, DWORD length);
    // Takes one reference to `referencedId` out of `text`; the base has nothing to take: false.
    virtual bool RemoveReference(std::wstring& text, DWORD& referencedId);
    virtual std::wstring GetStartMarker() = 0;
    virtual std::wstring GetEndMarker() = 0;
    virtual eLQMessage GetBadReferenceMsg() = 0;
    // The walk; `action` kAdd or kRemove.
    virtual bool UpdateLists(std::wstring& text, DWORD articleId, DWORD action, bool collect);
    // The next reference from `position`: on true, `position` is its first character after the
    // start marker and `length` its length.
    virtual bool FindNextReference(std::wstring& text, DWORD& position, DWORD& length) = 0;
    // Whether the reference text names a record it may name, reporting it when not. `referencedId`
    // is left 0 when the reference names no record of this book (a link into another book, a text
    // that is no reference); otherwise it is the named id, and on true the tree table stands on
    // that record.
    virtual bool CheckReference(DWORD articleId, std::wstring& referenceText, DWORD& referencedId) = 0;

    // References are checked and reported, but no REFLIST is changed.
    void SetCheckOnly(bool checkOnly) { m_checkOnly = checkOnly; }
    bool GetCheckOnly() const { return m_checkOnly; }

protected:
    // The viewdata table that holds record `id`, looked for in the update's, the hard disk's and
    // the disc's table in that order; it then stands on the record. Null when none has it.
    LxdTable* FindViewdataTable(DWORD id);
    // Adds the article to, or removes it from, the REFLIST of the record the tree table stands on.
    // The list operation's answer; false also when the list cannot be stored.
    bool UpdateRefList(DWORD articleId, DWORD referencedId, DWORD action);
    // Stores `list` as EMBEDLIST of the article's record; false when it has none or the write fails.
    bool WriteEmbedList(DWORD articleId, const LxdIdList& list);
    // Stores `text` as the content of the record `table` stands on, in the update viewdata table:
    // in place when `table` is that table, else as a new record copied from the current one.
    bool CopyToUpdateTable(LxdTable* table, std::wstring& text);
    void OpenViewdataTables();
    // The rule most kinds find their references by: the start marker from `position`, the
    // reference running to the end marker or a blank, whichever comes first, or to the end.
    bool FindMarkedReference(const std::wstring& text, DWORD& position, DWORD& length);
    // The text (VIEWDATA) of the record `table` stands on.
    static std::wstring ReadViewdata(LxdTable& table);
    // A memo's bytes; a damaged memo that claims more than can be held reads as empty.
    static std::vector<char> ReadMemo(LxdTable& table, const char* field);
    // Sets a memo to the bytes, in the record buffer (Append or WriteRec stores it); true on success.
    static bool SetMemo(LxdTable& table, const char* field, const std::vector<char>& bytes);

    LxdCompiler* m_compiler = nullptr;
    std::unique_ptr<LxdTable> m_treeTable;
    LxdBook* m_book = nullptr;
    std::unique_ptr<LxdTable> m_updateViewdata;
    std::unique_ptr<LxdTable> m_hardDiskViewdata;
    std::unique_ptr<LxdTable> m_discViewdata;
    eDBType m_dbType = LXD_DB_CODEBASE;
    bool m_checkOnly = false;
};
