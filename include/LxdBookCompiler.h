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
#include <vector>

#include "LxdCompiler.h"
#include "LxdFactory.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookDO;
class LxdCompress;
class LxuDOList;
enum eFileType : std::int32_t;
enum ePurchaseType : std::int32_t;
class LxdLibrary;
class LxdLQTable;
class LxdLQMediaDO;
class LxdListDS;
class LxdQryTable;
class LxdQryTypeDO;
enum eUpdateAction : std::int32_t;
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

    // ---- Title change and batch recompile ----
    // Gives the book a new title in article 1 of its tree (re-indexed in full text), in the first
    // row of "libentry" and in "book.lqc" when there is one; stops at the first place that fails
    // (what was changed stays). False before CreateBook.
    bool ChangeBookTitle(std::wstring title);
    // Reloads the viewdata of article `id` from the input file the tree input names for it; 142
    // with the path and false when there is no such file.
    bool UpdateViewdataTable(unsigned long id);
    // Rewrites the "attributes" of every ".lqb" package of the input folder from the attributes
    // text file and packs each again into the output folder under its own name (215, 143, 144,
    // 216 per package); the input packages stay as they are. 213 without a temporary folder, 214
    // without packages: false. A package that cannot be unpacked, has no "attributes" or cannot
    // be repacked is told by 31 with its path and left out (nothing written for it); the batch
    // goes on and ends false.
    bool BatchRecompileAttributes(std::wstring& attributesFile);
    // ISBN, template name and book name from the output folder's "libentry".
    void SetBookInfoFromLqb();

    // ---- The book check and the query result tables ----
    // Runs the book-table checker over the book (the update packet's tables in update mode) with
    // its seven switches in this order: both reference-list rebuilds, the embedded-list rebuild,
    // the children, the article texts, the embedded objects, the links, the viewdata. The
    // checker's result; false before CreateBook.
    bool CheckBookTables(bool s1, bool s2, bool s3, bool s4, bool s5, bool s6, bool s7);
    // For each type of `types`, in order, its result table object (created first when `create`),
    // opened for counting: entry i belongs to type i. A type without a table class gets a null
    // entry, which the other operations pass over. True.
    bool BuildQryTableVector(LxuDOList& types, bool create, std::vector<LxdLQTable*>& tables);
    // Counts the article's values of each type into (LXD_UPD_ADD) or out of (any other action)
    // the table of that type; the answer is the article's last GetField result.
    WORD UpdateQryTables(LxuDOList& types, std::vector<LxdLQTable*>& tables, LxdLQMediaDO* article,
                         eUpdateAction action);
    // Finishes, reindexes and deletes every table; the pointers are left in the vector.
    void CloseQryTables(std::vector<LxdLQTable*>& tables);
    // Whether every query type's result table is in the output folder (true without types);
    // false before CreateBook.
    bool FindQryResultTable();
    // Rebuilds the result tables from the tree: 18, the articles but embedded objects and
    // media-database items counted in natural order with progress context 2, 152. False when
    // the host cancels (the tables are closed and 152 sent all the same) and before CreateBook.
    bool CreateQryResultTable();

    // ---- The search data ----
    // Builds the book's full-text collection anew from every article but embedded objects and
    // media-database items, walking NAME backwards: 17, progress context 1, 20 with the id of an
    // article not taken, 151. False when the update cannot begin, the host cancels, or before
    // CreateBook.
    bool CreateQueryIndex();
    // Rebuilds the lists of the book's "MEDIA" table from a search of every gallery item: 46,
    // progress context 9 with the stage's start time, 153. The host cannot cancel it. False (153
    // sent all the same) before CreateBook, when the tree, the query supplier or the search
    // cannot be had, or when the search does not finish within its polls.
    bool IndexMedia();
    // Fills NAMESORT of every tree record from its cleaned NAME (53 with the ID of one longer
    // than the field), then rebuilds the indexes of the tree and viewdata tables: 54, progress
    // context 11, 154. False when the tree cannot be opened or the host cancels (no rebuild, no
    // 154), and before CreateBook.
    bool FillSortName();
    // 0, then the full-text handler's optimisation of the collection; false before CreateBook.
    bool OptimizeQuery();

    // ---- Packages ----
    // Packs the folder `source` into the book's package in `outDir` with the library's
    // compressor, the book's record and the compiler's update mode and packet number, as the
    // second form does. False before CreateBook.
    bool CompressBook(std::wstring source, std::wstring outDir, bool slim);
    // The package of `bookDO` in `outDir` (one separator between them): ISBN + "-U" + packet
    // number + ".lqu" for an update, else ISBN + "-Slim.lqb" when `slim`, else ISBN + ".lqb",
    // packed from the whole tree of `source` (a null compressor: one of its own for the call).
    // The package is written under a temporary name and replaces an older one only once
    // complete. False, with nothing written and an older package kept, when the record is null,
    // the ISBN or the name is not one plain file name, or packing fails.
    bool CompressBook(std::wstring& source, std::wstring& outDir, bool slim, LxdCompress* compressor,
                      LxdBookDO* bookDO, bool update, std::wstring packetNumber);
    // Makes `dest` the slim copy of the output folder: everything copied over what is there,
    // then the ".cdx" files of "tree" and "viewdata", the "query" and "Temp" folders and the
    // query result tables of the book's template removed. False before CreateBook, when the copy
    // fails, or when `dest` is the output folder, lies inside it or holds it (nothing is copied
    // or deleted then).
    bool CopyFilesForSlimBook(std::wstring dest);
    // Does nothing; true.
    bool MakeLQC(std::wstring& first, std::wstring& second, bool flag);

    // ---- The purchase descriptor and the template copies ----
    // 48, then writes "book.lqc" into `bookDir` from the first record of its "libentry" (ISBN,
    // title) and the values given: `updatesForPeriod` only for a purchase with updates, the
    // transaction number "1", not re-downloadable, every other value empty. False after 146 when
    // there is no "libentry" (no file written), or when the file cannot be written (an older one
    // then stays as it was).
    bool CreateLQCFile(std::wstring bookDir, std::wstring siteName, std::wstring updatesForPeriod,
                       ePurchaseType purchaseType);
    // Copies the library's folder of the book's template into the output folder under the
    // template's name (+ packet number in update mode), replacing files there. False without a
    // book record, for a template name that is not one plain folder name, or when the copy fails.
    bool CopyPCTemplate();
    // Makes the Mac copy "<out>/MAC TEMPLATE/<template>" (+ packet number): for a template marked
    // "CompileForMAC" the PC template with each "(mac)" preference promoted over its plain one
    // (rows in order, any letter case), otherwise the library's "MAC TEMPLATE/<template>"; when
    // that holds no files, 218 with its path and false. False as CopyPCTemplate for the book
    // record and the name; copy failures are not told.
    bool CopyMacTemplate();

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
    // ---- Title and batch helpers ----
    bool UpdateTitleInTree(unsigned long id, std::wstring title);
    bool UpdateTitleInLibEntry(std::wstring title);
    bool UpdateTitleInLQCFile(std::wstring title);
    // The file name the tree input gives for article `id`; empty when no line carries the id.
    std::wstring GetFileNameFromTree(unsigned long id);
    // 143, the attributes text file's pairs stored into the NAME/VALUE table, 144. False (142)
    // when the text file cannot be opened.
    bool RecompileAttributesOfOneLqb(std::wstring& attributesFile, std::wstring& attributesTable);

    // ---- Query result table helpers ----
    // A new result table object of the type's class on output folder + query name (template
    // folder, engine, this compiler), not opened; null for a type without a table class.
    LxdQryTable* OpenQryTable(LxdQryTypeDO* type);

    // ---- Search data helpers ----
    // Waits for the media search of IndexMedia to finish: true once its two counts agree, false
    // after the last poll. `results` gets the result count.
    bool WaitForMediaQuery(LxdListDS& supplier, DWORD& results);

    // ---- Package helpers ----
    // Packs the whole tree of `folder` into the file `package`: written under a temporary name
    // beside it and renamed over an existing package only once complete, so that a packing that
    // fails (the temporary removed) or is interrupted leaves an older package as it was.
    static bool PackFolder(LxdCompress& compressor, const std::wstring& folder, const std::wstring& package);

    // ---- Purchase descriptor and template copy helpers ----
    // True when `folder` exists and its files hold at least one byte.
    bool DoesMacTemplateDirExist(std::wstring& folder);
    // The book record's template name when it is one plain folder name; else false.
    bool CopiedTemplateName(std::wstring& name);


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
