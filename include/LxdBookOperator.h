#pragma once
// The common ground of the classes that change the set of installed books: the open library, its
// "library" table and the book's own library entry ("libentry"), the table engine and the identity
// of the book being handled (its folder name, path and id), and the writing of the book's row.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "LxdCompiler.h"
#include "LxdExport.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdLibrary;
class LxdTable;
enum eFileType : std::int32_t;

class LXD_API LxdBookOperator {
public:
    explicit LxdBookOperator(LxdLibrary* library);
    LxdBookOperator(const LxdBookOperator&) = delete;
    LxdBookOperator& operator=(const LxdBookOperator&) = delete;
    // Closes both tables and deletes the temporary folder this operator made for the package's
    // library entry.
    virtual ~LxdBookOperator();

    // In-place mode: the book is already unpacked in its folder, whose own "libentry" is read.
    bool& IsUsedForBuildingDelta() { return m_inPlace; }
    // Opens the library table and the library entry. Outside in-place mode without a package
    // nothing is opened and the answer is true.
    bool Init(std::wstring* archive);
    // The book's folder (name or full path) and id the following steps work on.
    virtual void SetBookPathAndID(std::wstring folder, DWORD id);
    // The full path of the book's folder, fixed at its first computation after Init.
    void GetBookPath(std::wstring& path);
    // A free book id: the first number the library table's ids leave out; 0 on a table failure.
    DWORD GetNextID();

    // ---- Identity, the library entry and the library row ----
    // Where IsBookInLibrary puts the book's folder.
    enum eBookDirType : std::int32_t {
        LXD_BOOK_DIR_IN_BOOKS = 1, // the library's "Books" folder under the ISBN
        LXD_BOOK_DIR_OF_ROW = 2,   // the folder the book's existing row records
        LXD_BOOK_DIR_NEW = 3,      // a new folder at the user's storage location (BuildNewBookPath)
    };
    // The host's progress sink; null switches progress off.
    void SetProgressCallback(LxdProgressCallback callback);
    // True without a callback, else the callback's answer (false asks to cancel).
    bool Progress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value);
    // The package is an archive (true, the default) or a folder holding the unpacked book.
    bool& BookIsCompressed() { return m_compressed; }
    // Opens the library table and the folder's own "libentry"; false on a table failure.
    bool InitFromBookDir(std::wstring& folder);
    // The title (NAME) of the package's library entry; empty on any failure.
    std::wstring GetBookName(std::wstring& archive);
    // Reads the package's ISBN and settles the book's folder by `kind`; true when the library table
    // holds that ISBN, and then it stands on the book's row. An ISBN or template name that is not
    // one safe folder name within its field gives false and settles nothing. A row whose location
    // token names a disk not in place gives no folder (the steps on the folder then refuse).
    bool IsBookInLibrary(eBookDirType kind);
    // The book's folder and stored path from the user's storage location: "Books" under the ISBN,
    // a custom folder ("<n>/ISBN"), the Iomega disk ("<IOM>/ISBN") or the CD-RW ("<CDW>/ISBN"); a
    // disk without a books folder counts as none. Needs the ISBN IsBookInLibrary read.
    void BuildNewBookPath();
    // `out` = the library's "Books" folder as narrow text followed by `name` from its second
    // character on; false when the folder is missing or its path has no narrow form.
    bool GetNewArchivePath(std::string& out, const std::string& name);

    // ---- Install steps ----
    // The steps that put a book's files into its folder and take them out. A step that creates,
    // fills or deletes in the book folder refuses (false, nothing touched) an empty or unsafe
    // folder name and a folder not strictly inside the library's "Books" folder, a custom book
    // folder or a disk's books folder. The steps that fill a whole book folder write a sibling of
    // it and swap it in, so the book folder holds the old book until the new one is complete;
    // the copy steps report (0, total, 0, 0, no text) through the progress callback first and
    // pass callback, total and count on to the copy (each copied file adds its size to *count).

    // Unpacks the package into the book folder: with `makeFolder` into a new book folder that
    // replaces the old one only when the whole archive was unpacked; without it into the book
    // folder as it stands, which must exist and keeps what an unpacking that fails wrote.
    bool DecompressArchive(bool makeFolder);
    // Copies the unpacked book (the archive path is its folder) into a new book folder, never its
    // folders "MAC QUERY", "MAC FONTS" and "MAC TEMPLATE", its media folders only when asked.
    bool CopyArchive(bool withMedia, std::int32_t total, std::int32_t* count);
    // Copies the unpacked book into a new book folder without its viewdata table, its media
    // folders and the folders CopyArchive leaves out.
    bool CopyBookExceptViewdataTable(std::int32_t total, std::int32_t* count);
    // Copies the viewdata table, and the media folders when asked, into the existing book folder;
    // what was copied before a failure stays.
    bool CopyViewdataTable(bool withMedia, std::int32_t total, std::int32_t* count);
    // Deletes the media folders and the viewdata table from the book folder; the table's deletion
    // gives the result.
    bool DeleteViewdataTable();
    // Deletes the package file; true without deleting for an unpacked book (a folder).
    bool DeleteCompressedFile();
    // The summed unpacked size of the package's entries.
    bool GetBookSize(std::uint32_t& size);
    // The summed size of the book folder's media folders "data0001", "data0002", ... up to the
    // first missing number; held at INT32_MAX. The argument has no effect.
    std::int32_t GetSizeOfDataSubDirs(bool unused);
    // Rebuilds the index of the book's tree (8) or viewdata (9) table when its ".cdx" file is
    // missing, through the table class; true at once when the index is there, false for another
    // kind.
    bool ReBuildIndexFile(eFileType kind);
    // Copies the book's "tools" folder into the user's "tools" folder (made when missing) and
    // deletes the book's folder after a complete copy only. False without a tools folder.
    bool InstallTools();

    // ---- Fonts and templates ----
    // Installs the fonts of `folder` (the book's "Fonts" folder when null) for the user and into
    // the library's font cache ("Fonts" of the data root), deletes the folder and stamps the time
    // (UTC) into the cache's "fonts.ini" ("NetInfo", "Status", as M/D/YYYY H:M:S.ms). True, doing
    // nothing, when the book has no "Fonts" folder. False, nothing deleted or stamped, for a book
    // folder name that names no single book folder, an empty folder, or when the user has no
    // font folder.
    bool InstallFonts(std::wstring* folder);
    // Moves the book's template (the folder named after its template in the book folder; with a
    // suffix that folder takes the name + suffix first) into the library's "Template" folder
    // unless a template of that name is installed: built beside its place and renamed into it
    // when complete. Its "TreeIcons" go to the program's data folder, its "ViewerIcons" to the
    // library's "Icons". False without a template folder, for a template or book folder name
    // that is not one safe folder name, and when the copy fails (nothing installed then).
    bool InstallTemplate(std::wstring* suffix);
    // Replaces the installed template's content by the book's template when the book's has a
    // higher version; an older or equal one is deleted. True when the book brings no template;
    // false for unsafe names, a version that cannot be read or a failed move.
    bool UpdateTemplate(std::wstring* suffix);

protected:
    // Writes the book's row from its library entry: a new row, or with `existing` the row of the
    // entry's ISBN (false when there is none). The library table then stands on that row. False,
    // nothing written, for an ISBN or template name that is no safe folder name within its field,
    // or (outside in-place mode) a stored path longer than BOOKPATH holds.
    bool TransferFieldsInfo(bool existing);

    // ---- Identity helpers ----
    // Puts the package's "libentry" into this operator's own temporary folder (extracted from the
    // archive, or copied from the package folder); true when it is there.
    bool CreateTemporaryLibentry(std::wstring& archive);
    // Creates the book's folder with its missing parents; false for a folder that is not strictly
    // inside a place where books live (the "Books" folder, a custom book folder, a disk's books).
    bool CreateBookDir();

    // ---- Install step helpers ----
    // The book folder the steps work on when it may be written (see the install steps); false
    // and an empty path otherwise.
    bool GetWritableBookPath(std::wstring& path);
    // Fills a new book folder through `fill` (given the folder to fill) and swaps it in for the
    // book folder; the old book stays whole when the fill or the swap fails.
    bool ReplaceBookFolder(const std::function<bool(const std::wstring& folder)>& fill);

    // ---- Font and template helpers ----
    // Fills the template name: TEMPNAME of the library entry's record (empty when unreadable).
    // The suffix is for operators whose template name comes with an update.
    virtual void LoadTemplateName(std::wstring* suffix);
    // The book's template folder: the book path (computed when missing) + the template name; with
    // a suffix the folder is renamed to name + suffix first and that path is given.
    std::wstring GetUpdateTemplatPath(std::wstring* suffix);
    // Whether the template in `folder` is no newer than the installed template `name`; false when
    // either version cannot be read.
    bool VersionIsUptodate(bool& upToDate, std::wstring& name, std::wstring& folder);
    // Takes the icon folders out of a template folder (see InstallTemplate). True.
    bool CopyMediaTypeIcons(std::wstring& folder);
    // Loads the template name and gives the book's template folder (GetUpdateTemplatPath) and the
    // installed template's place; false, before any path is built, for a template or book folder
    // name that is no safe folder name.
    bool TemplateFolders(std::wstring* suffix, std::wstring& source, std::wstring& target);

    LxdLibrary* m_library;
    eDBType m_tableEngine;
    std::unique_ptr<LxdTable> m_libraryTable;
    std::unique_ptr<LxdTable> m_entryTable;
    std::wstring m_userFolder;
    std::wstring m_bookFolder;     // the book's folder name in the library
    std::wstring m_storedBookPath; // what BOOKPATH keeps for it
    std::wstring m_bookPath;       // the book's folder
    DWORD m_bookID = 0;
    std::wstring m_archivePath;
    bool m_inPlace = false;

    // ---- Identity state ----
    LxdProgressCallback m_progress = nullptr;
    bool m_compressed = true;
    std::wstring m_isbn;
    // The folder this operator alone made for the package's "libentry"; removed with it.
    std::wstring m_entryFolder;

    // ---- Install step state ----

    // ---- Font and template state ----
    std::wstring m_templateName;
};
