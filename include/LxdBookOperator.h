#pragma once
// The common ground of the classes that change the set of installed books: the open library, its
// "library" table and the book's own library entry ("libentry"), the table engine and the identity
// of the book being handled (its folder name, path and id), and the writing of the book's row.
#include <memory>
#include <string>

#include "LxdExport.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdLibrary;
class LxdTable;

class LXD_API LxdBookOperator {
public:
    explicit LxdBookOperator(LxdLibrary* library);
    LxdBookOperator(const LxdBookOperator&) = delete;
    LxdBookOperator& operator=(const LxdBookOperator&) = delete;
    // Closes both tables and deletes the library entry a package left in the user folder Init
    // found.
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

    // ---- Install steps ----

    // ---- Fonts and templates ----

protected:
    // Writes the book's row from its library entry: a new row, or with `existing` the current one.
    // The library table then stands on that row.
    bool TransferFieldsInfo(bool existing);

    // ---- Identity helpers ----

    // ---- Install step helpers ----

    // ---- Font and template helpers ----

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

    // ---- Install step state ----

    // ---- Font and template state ----
};
