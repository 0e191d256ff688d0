#pragma once
// A book as a record of the library: loaded from a row of "library" or from a bookcase node that
// stands for a book. It keeps what the library table knows of the book, reads and writes the
// book's status there (research desk, purge, update), and hands questions about the book's
// contents to the opened book, which it looks up through the library on every call.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookDOForwards.h"
#include "LxdBookShelfDO.h"
#include "LxdDO.h"
#include "LxdDOID.h"

class LxdLQMediaDO;
class LxdLibrary;
class LxdTable;

class LXD_API LxdBookDO : public LxdHierarchicalDO {
public:
    // Kind 1, supplier kind 10, book type 1, no change pending.
    LxdBookDO();
    explicit LxdBookDO(LxdLibrary* library);
    // Its own copies of the ids; the same library.
    LxdBookDO(const LxdBookDO& other);
    LxdBookDO& operator=(const LxdBookDO& other);
    ~LxdBookDO() override;

    LxdBookDO* clone() const override;
    // False for another kind of object or another ISBN; else the base's test.
    bool IsSameDO(LxdDO& other) override;
    // The factory is the library.
    void Init(LxdDSFactory* factory) override;
    // From a "bookcase" node (its ID the node id, BOOKID the book, NAME from the library row) or
    // from a "library" row.
    bool LoadData(LxdTable* table) override;
    // "bookcase": BOOKID (false, nothing written, without a book id); else NEWSTAT; then NAME.
    bool SaveData(LxdTable* table) override;
    // After an update: the tree's first record takes the record's name; the library row of the
    // ISBN gives the name and template name again. False when a step fails.
    bool ReloadAttributes(LxdTable* libraryTable, LxdTable* treeTable);
    // "bookcase": the node id; any other table: the book id; with `create` a missing one is
    // made with 0xFFFFFFFF (not without a table name).
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Takes a copy of a book id; false for any other id.
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    std::wstring GetQueryData() override;
    // The BOOKSTAT stored now in "library"; 1 when the row or the table cannot be read.
    virtual eBookStatus GetActiveStatus();

    LxdLibrary* GetLibrary() const;
    std::int16_t GetBookCoverNumberBase();
    bool HaveSameID(LxdDO& other);
    // 0 when the object's book id is this record's, else 1.
    std::int32_t IsFromBook(LxdDO& other);

    // Plain fields; setters refresh nothing.
    std::wstring GetISBN();
    void SetISBN(const std::wstring& isbn);
    std::wstring GetTemplateName() const;
    void SetTemplateName(const std::wstring& name);
    eDBType GetDBType() const;
    void SetDBType(eDBType type);
    eBookType GetBookType() const;
    void SetBookType(eBookType type);
    void SetLibrary(LxdLibrary* library);
    void SetDirName(const std::wstring& folder);
    eBookStorageLocation GetStorageLocationType();
    bool GetNewStatus();
    // The book is no longer new (SaveData stores it).
    void SetNewStatus();

    // Status: tagging marks, Commit writes (or purges); the others write at once.
    bool TagActiveStatus(const eBookStatus& status);
    bool TagForPurge(bool purge);
    bool Commit();
    bool UpdateStatusInTable(eBookStatus status);
    bool PreCommitOfPurge();
    bool PreUpdate();
    bool PreUpdateFiles();
    bool PostUpdate(eBookStatus status);

    // Tables and paths.
    LxdTable* GetTable();
    // The first existing path of the library file type on the hard disk, then the DVD; "" else.
    std::wstring GetTablePath(eFileType type);
    std::wstring GetDirName();
    std::wstring GetUpdateFileName(const std::wstring& number);
    std::wstring GetUpdatePathName(const std::wstring& number);
    bool GetBookIconPath(std::wstring& path);

    // The opened book of the record; null without a library, a book id or such a book.
    LxdBook* GetBook();
    // Through the opened book ("", false or 0 when it is not open); see LxdBookDOForwards.h.
#define LXD_BOOKDO_DECLARE_TEXT(name, op) std::wstring name();
#define LXD_BOOKDO_DECLARE_FILLED(name) std::wstring name();
#define LXD_BOOKDO_DECLARE_VALUE(name, Type) Type name();
#define LXD_BOOKDO_DECLARE_CALL(name, op, Arg) bool name(Arg value);
    LXD_BOOKDO_TEXTS(LXD_BOOKDO_DECLARE_TEXT)
    LXD_BOOKDO_FILLED_TEXTS(LXD_BOOKDO_DECLARE_FILLED)
    LXD_BOOKDO_VALUES(LXD_BOOKDO_DECLARE_VALUE)
    LXD_BOOKDO_CALLS(LXD_BOOKDO_DECLARE_CALL)
    // The merging level the opened book reports from now on, in memory only; nothing happens
    // when the book is not open.
    void SetMergingLevel(WORD level);

    // Whether the search engine can read the book: its search language installed and the engine
    // at least the version the book needs. Books that fail go into the search control's report
    // of missing languages, under the name given (the book's own when empty); a book that is not
    // open passes, and every book when the book checks are switched off.
    bool CheckSearchLanguageAndBookVersion(std::wstring name);
    // Whether the book's search language is installed; true when it cannot be read.
    bool IsSearchLanguageAvailable();
    // A new book that fails the check is taken off the research desk (BOOKSTAT 1).
    void RemoveNewBookFromReserachDesk();

    // Other tables of the book and the library.
    WORD OnHowManyShelves();
    // The shelf a newly installed book goes to, made on the first call and kept: from the opened
    // book's "Default Bookshelf" (internal name "Def Shelf Internal", else the display name), else
    // from its template's; null when neither names one.
    LxdBookShelfDO* GetDefaultBookshelf();
    // The opened book's overview page ("Overview Page #") as an article object without the
    // copyright block, made on the first call and kept by the record (a copy makes its own);
    // null when the book is not open or names no page.
    LxdLQMediaDO* GetBookOverviewDO();
    bool HasAnnotations();
    bool HasImportedPackets();
    bool HasMyAnnotations();
    bool GetPacketsToExport(std::vector<std::wstring>& files);
    bool HasPacketsToExport();

private:
    LXD_BOOKDO_SHELF_CALLS(LXD_BOOKDO_DECLARE_CALL)
#undef LXD_BOOKDO_DECLARE_TEXT
#undef LXD_BOOKDO_DECLARE_FILLED
#undef LXD_BOOKDO_DECLARE_VALUE
#undef LXD_BOOKDO_DECLARE_CALL

protected:
    // Opens "library" on the record's row: a new table object seeked on the book number; null
    // when there is no library, no book id, no table file or no such row.
    std::unique_ptr<LxdTable> OpenLibraryRow();
    // Records in the book's table of the file type; 0 when the book is not open or it is missing.
    DWORD GetNumberOfTableEntries(eFileType type);
    // Reads the library row's fields (step 4 of LoadData).
    void LoadRowFields(LxdTable& row);

    LxdLibrary* m_library = nullptr;
    std::unique_ptr<LxdBookID> m_bookID;
    std::unique_ptr<LxdBookShelfID> m_nodeID;
    std::unique_ptr<LxdBookShelfDO> m_defaultShelf;
    std::unique_ptr<LxdLQMediaDO> m_overview;
    bool m_purgeTag = false;
    eDBType m_tableType = static_cast<eDBType>(0);
    eBookType m_bookType = LXD_BOOK_TYPE_NATIVE;
    bool m_isNew = false;
    std::wstring m_dirName;
    std::wstring m_templateName;
    std::wstring m_isbn;
    eBookStorageLocation m_storageLocation = static_cast<eBookStorageLocation>(0);
    eBookStatus m_pendingStatus = LXD_BOOK_STATUS_NO_CHANGE;
};
