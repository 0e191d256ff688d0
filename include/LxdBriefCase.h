#pragma once
// The briefcase: the reader's binders of URL items and article references, kept in the library
// table "briefcase" and presented as a pseudo-book (id 0xFFFFFFFF, book kind 3) so that search and
// page code can treat it like a book. The library owns one.
#include <memory>
#include <string>

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdExport.h"

class LxdHierarchicalDS;
class LxdTable;

class LXD_API LxdBriefCase : public LxdBook {
public:
    // No library, no supplier, the id 0xFFFFFFFF.
    LxdBriefCase();
    // Gives a tree supplier still held back once.
    ~LxdBriefCase() override;

    // Null for every argument.
    LxdDS* GetDS(eDSType kind, const LxdDO& object, const LxdBookDO* record) override;
    LxdDS* GetDS(const LxdDO& object, const LxdBookDO* record) override;
    // 7 the shared tree supplier (null without the table), 21 the saved URL items and 22 the URL
    // items in name order, 23 the query supplier; 21-23 are new for each call. Null for others.
    LxdDS* GetDS(eDSType kind, const LxdBookDO* record) override;
    // 7: the shared supplier's release (false when none is held); 21-23: deleted; other kinds:
    // left alone, true.
    bool ReleaseDS(LxdDS* supplier) override;
    using LxdBook::Init;
    // Keeps the library (not owned) and takes the query engine from the user preferences; true.
    bool Init(LxdLibrary* library);
    // 3: the briefcase.
    eBookType GetBookType() override;
    // 0xFFFFFFFF, owned by the briefcase.
    LxdBookID* GetID() const override;
    // The library's path for the type: template types (3-7) of the template "Reference", others
    // named "BinderImports".
    bool GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck) const override;
    // The binder-imports "query" folder, whatever the check gives.
    std::wstring GetQryPath(eDriveType drive, bool noCheck) const override;

    // A new table object opened on "briefcase", the caller's; null when it cannot be opened.
    LxdTable* OpenBriefCaseTable();
    // Removes every node of the record's book; false without the table or when a node cannot be
    // removed.
    bool DeleteBook(LxdBookDO* book);
    // Removes every node referring to the article `articleID` of book `bookID`; true.
    bool DeleteReferencesToDO(DWORD articleID, DWORD bookID);
    // Brings a briefcase table of the previous layout to the current one, once; true when the
    // library has the current layout afterwards.
    bool InitialBriefcaseProcessing();

private:
    // The path of "briefcase" (drive 0, existence checked); false when it is missing.
    bool LivePath(std::wstring& path);
    // Removes the nodes of "briefcase" at `path` that refer to book `bookID` (and, when given, to
    // its article `articleID`); false when one cannot be removed.
    bool DeleteNodes(const std::wstring& path, DWORD bookID, const DWORD* articleID);

    LxdHierarchicalDS* m_treeDS = nullptr;
    std::unique_ptr<LxdBookID> m_id;
};
