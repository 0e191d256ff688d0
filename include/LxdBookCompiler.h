#pragma once
// The book compiler: turns the input of one book (native text files or an OEB package) into a
// book folder of tables and files, stage by stage. The host calls the stages itself, in an order
// of its own, on one compiler per book; most of them need the library and the book that
// CreateBook attaches. This part holds the compiler's state, its construction and destruction,
// the factories of the metadata reader and the book tables, and the relay of indexing progress:
// the search control reports each document the engine indexed, and the compiler turns the count
// into progress of the full-text stage, whose host may stop it.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdCompiler.h"
#include "LxdFactory.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookDO;
class LxuDOList;
enum eFileType : std::int32_t;
class LxdLibrary;
class LxdLQTable;
class LxdMetaData;
class LxdTreeTable;
class LxdViewdataTable;

class LXD_API LxdBookCompiler : public LxdCompiler {
public:
    // Native text input.
    LxdBookCompiler();
    // Both forms: no library, book or metadata reader; counters 0; go-on true; strings empty.
    explicit LxdBookCompiler(eBCInputType inputType);
    // The compiler owns its book, its metadata reader and a library it made: a copy would delete
    // them twice.
    LxdBookCompiler(const LxdBookCompiler&) = delete;
    LxdBookCompiler& operator=(const LxdBookCompiler&) = delete;
    // Deletes the metadata reader; closes the book's collection in the library's search control
    // (when there is one) and deletes the book; then deletes a library it made itself together
    // with its work folder, or detaches itself from the search control of a library it was
    // given. Nothing else of a given library is touched.
    ~LxdBookCompiler() override;

    void SetTemplateName(std::wstring& name);
    // Before CreateBook when an update of an installed book is compiled: the packet number is
    // appended to the names of the tables and folders the stages write; `bookFolder` holds the
    // installed book's library entry.
    void InitUpdate(bool update, std::wstring& packetNumber, std::wstring& bookFolder);
    // The book CreateBook made; null before.
    LxdBook* GetBook();
    // The book's name as its library entry gives it.
    std::wstring GetBookName();

    // Before indexing: the documents that will be submitted, the records visited so far, the
    // progress total and the value passed as the fourth progress argument.
    void SetUpQueryProgress(DWORD submitted, DWORD visited, DWORD total, std::int32_t value);
    // One document was indexed. Nothing happens before SetUpQueryProgress named any document;
    // otherwise the count grows and, with a progress total, the host hears
    // (processed / submitted x visited, total, 1, value) and its answer decides whether to go on.
    virtual void DocumentProcessed();

    // Rebuilds the book's "attributes" table from nothing: the rows of the metadata (read afresh
    // from the input on every run), the product rows of the publisher's INI ("Product Version"
    // names, "Product Version Values" values, keys 1, 2, ... up to the first missing name) and
    // "BookCompiler Version" last. Problems are told by messages only (31: not created, 30: not
    // filled, 45: an empty value): always true.
    bool CreateBookAttributes();
    // The metadata's title, ISBN and book version, read afresh from the input; always true.
    bool GetbookInfoFromFile(std::wstring& title, std::wstring& isbn, std::wstring& version);

    // ---- Book creation: the stages that start a compilation ----
    // Gives the compiler its library (the given one, whose user folder becomes the work folder,
    // else one of its own over `dataRoot` with "<out>/Temp" and a search control of its own) and
    // a native book over the output folder. The template name comes from the library entry
    // (`templateFromTable`) or the metadata unless one was set; `copyTemplate` copies it into the
    // library. A book of the library with `bookId` (never 0xFFFFFFFF) lends its name. False only
    // when a search control of its own does not start.
    bool CreateBook(std::wstring& dataRoot, LxdLibrary* library, unsigned long bookId, bool templateFromTable,
                    bool copyTemplate);
    // Copies the fonts "fonts.txt" names from the INI's fonts folder into fresh "Fonts" and
    // "MAC FONTS" folders of the book; a missing or unsafe font is reported (158) and skipped.
    // Always true; the argument is not consulted.
    bool LoadBookFonts(std::wstring unused);
    // Copy the input's tools and external files folders into the book's "tools" and
    // "ExternalFiles", replacing them. A missing source is no error; false before CreateBook, or
    // when the target cannot be made or the copy fails.
    bool CopyTools();
    bool CopyExternalFiles();
    // Rebuilds the book's "libentry" from the metadata, first removing what belonged to a
    // template the book no longer uses. Problems are told by messages only: always true.
    bool CreateLibraryEntry();
    // Appends the query types of the book's template that have value tables (implementation
    // types 1 to 4), in the table's order; always true (an empty list without a book).
    bool GetQryTypes(LxuDOList& types);
    // Deletes the query result tables of the book's template in `folder`.
    void DeleteQryResultTable(std::wstring folder);
    // Takes the template name (unless set) and book name (unless set) and always the ISBN from
    // the library entry, then writes template name and ISBN into `record` (null: the book's own).
    void SetTemplateFromTable(LxdBookDO* record);
    // Rebuilds the book's "tree" and "viewdata" tables (packet number appended in update mode)
    // from the input: the old tables and every media folder go first, the tree table of the
    // input form reads the items (their files looked up in `articleFolder`), the unused input
    // files are imported into "ExternalFiles" and the links are translated with an anchor table
    // of the work folder when there is one. 16 first, 148 last. False when a table cannot be
    // created (31 for the tree table), the input form has no reader, or the build fails; a
    // failed Internet media pass (no library, no table) is told by 35 and the build goes on.
    bool BuildBookTables(std::wstring articleFolder, bool internetMedia);
    // 51, then the media the tree input names (native input only; false otherwise).
    bool CountMedia();

    // ---- The book check and the query result tables ----

    // ---- The search data ----

    // ---- Packages ----

    // ---- The purchase descriptor and the template copies ----

    // The host's last answer (true until it asks to stop).
    bool GetGoOn() const { return m_goOn; }
    DWORD GetDocumentsProcessed() const { return m_processed; }

protected:
    // Replaces the metadata reader with a new one of the input form (null when the factory has
    // none for it) and answers it; the compiler keeps ownership.
    LxdMetaData* CreateMetaDataInput();
    // The metadata reader, made when there is none, bound to the input folder; null when the
    // input form has no reader. Every stage that reads metadata goes through here.
    LxdMetaData* MetaDataOfInput();
    // A new, unopened tree table object of the input form (the native tree table for native
    // input), owned by the caller.
    LxdTreeTable* GetTreeTable();
    // A new viewdata table object on the book's viewdata table (xBase engine, reporting to this
    // compiler), owned by the caller.
    LxdViewdataTable* GetViewdataTable();
    // Output folder + separator + `name`, followed in update mode by the update packet number:
    // the tables and folders the stages write.
    std::wstring BookItemPath(const std::wstring& name) const;
    // The metadata's ISBN and book version; a reader made here is bound to the input folder
    // (and, for the ISBN, loaded), one made before is asked as it stands. Always true.
    bool GetIsbnFromMetaData(std::wstring& isbn);
    bool GetVersionFromMetaData(std::wstring& version);

private:
    // Creates a stage's table; 31 with the path when it cannot be made (also when the table layer
    // raises), and false.
    bool CreateStageTable(LxdLQTable& table, std::wstring& path);
    // ---- Book creation helpers ----
    // `folder` := output folder + `name` (+ packet), emptied and made afresh, with a separator.
    bool CreateFontsDir(std::wstring& folder, std::wstring name);
    // "a.b.ttf" -> "a.suit", "a" -> "suit".
    std::wstring PCFontToMacFont(std::wstring& name);
    bool CopyInputFolder(eLQMessage start, const std::wstring& source, eFileType target);
    void GetTemplateFromTable(std::wstring& name);
    void GetTemplateFromMetaData(std::wstring& name);
    void SetTemplateFromMetaData();
    void UpdateBookDOFromLibEntryTable(LxdBookDO* bookDO);
    void CleanOutOldQueryTables(LxdBookDO* bookDO);
    // Deletes `name` + ".cdx" in `dir` and, unless `indexOnly`, its ".dbf" and ".fpt"; true.
    bool DeleteTable(std::wstring dir, std::wstring name, bool indexOnly);
    void DeleteTreeAndViewDataTables();
    // The folder the content reader and the anchor translator use: the work folder, or before
    // CreateBook the one it would make ("<out>/Temp").
    std::wstring TablesWorkDir() const;
    // ---- Query result table helpers ----

    // ---- Search data helpers ----

    // ---- Package helpers ----

    // ---- Purchase descriptor and template copy helpers ----


    LxdLibrary* m_library = nullptr;  // owned only when m_libraryGiven is false
    std::unique_ptr<LxdBook> m_book;
    std::wstring m_workDir;           // the given library's user folder, else <out>/Temp
    std::wstring m_bookName;
    std::wstring m_isbn;
    std::wstring m_templateName;
    DWORD m_progressTotal = 0;        // of the stage that is running; 0 between stages
    DWORD m_submitted = 0;
    DWORD m_visited = 0;
    DWORD m_processed = 0;
    std::int32_t m_progressValue = 0;
    bool m_goOn = true;
    bool m_libraryGiven = false;
    bool m_updateMode = false;
    std::wstring m_updatePacket;
    std::wstring m_updateBookDir;
    std::unique_ptr<LxdMetaData> m_metaData;
    eBCInputType m_inputType = LXD_BC_INPUT_NATIVE;
};
