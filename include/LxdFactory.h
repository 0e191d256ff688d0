#pragma once
// The one place where kind codes become objects. Made as a local object around each use; every
// Create operation gives a new object that the caller owns, or null for a kind it does not know
// (or whose class is not built) and when the object cannot be made.
#include "LxdExport.h"
#include "LxdObjectTypes.h"
#include "LxdTable.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookContent;
class LxdDO;
class LxdDOID;
class LxdLQMediaUpdateDO;
class LxdMediaDO;
class LxdMetaData;
class LxdQryControl;
class LxdQryHandler;
class LxdQryTable;
enum eQueryEngineType : std::int32_t;
enum eQryImpType : std::int32_t;

// The input forms of a book to compile.
enum eBCInputType : std::int32_t {
    LXD_BC_INPUT_NATIVE = 0, // "Tree.txt" and article files
    LXD_BC_INPUT_OEB = 1,    // a package of the open e-book form
};

class LXD_API LxdFactory {
public:
    LxdFactory() = default;
    LxdFactory(const LxdFactory&) = default;
    LxdFactory& operator=(const LxdFactory&) = default;
    virtual ~LxdFactory() = default;

    // A new table object of the engine kind, not yet opened (LXD_DB_CODEBASE: the xBase table).
    LxdTable* CreateTable(eDBType kind);
    // A new, empty data object of the record kind's class; null for 13, kinds outside 1-20 and
    // kinds whose class is not built yet.
    LxdDO* CreateDO(eDOType kind);
    // A new id of the kind's id class holding `value` (1 book, 2 binder, 3 bookshelf, 4 article,
    // 5 plain); null otherwise.
    LxdDOID* CreateDOID(eDOType kind, DWORD value);
    // A new, not yet opened book of the book kind (1: the native book); null for others.
    LxdBook* CreateBook(eBookType kind);
    // The update form of an article (record kind 4), loaded from the current tree record of its
    // book (`book`, else the article's own); null for any other object, without a book, and when
    // the tree cannot be read or lacks the article.
    LxdLQMediaUpdateDO* CreateUpdateDO(LxdMediaDO* article, bool engineSession, LxdBook* book);
    // A new, not yet started search control of the engine kind (1: the full-text control); null
    // for others.
    LxdQryControl* CreateQryControl(eQueryEngineType kind);
    // A new query handler of the engine kind for the book (1: full text, with the control given or
    // else the book's; 2: media); null for others.
    LxdQryHandler* CreateQryHandler(eQueryEngineType kind, LxdBook* book, LxdQryControl* control);
    // A new, not yet opened query table of the value kind (1 string, 2 tree, 3 id, 4 media id);
    // null for others.
    LxdQryTable* CreateQryTable(eQryImpType kind);
    // A new content source of the input form (0: the native source); null for others, the
    // package form's among them until its reader is built.
    LxdBookContent* CreateBookContent(eBCInputType kind);
    // A new metadata reader of the input form (0: the native text files, 1: an OEB package), not
    // yet bound to a folder; null for others.
    LxdMetaData* CreateMetaData(eBCInputType kind);
};
