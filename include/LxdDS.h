#pragma once
// Data suppliers: the object through which the system reads the records of one table as data
// objects, and the interface of everything that hands suppliers out.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdObjectTypes.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdTable;
class LxdDO;
class LxdDOID;
class LxdBookID;
class LxdBookDO;
class LxdDSFactory;

// A supplier over one table that it owns: makes and loads the object of the current record,
// finds records by id, counts them and hands out new ids. Objects it makes belong to the caller.
// Set-up order: construct, SetInitPointer, SetBookID where a book is meant, SetTable.
class LXD_API LxdDS {
public:
    // An empty supplier of the kind: no table, no book id, no init pointer, fixed kind 0.
    explicit LxdDS(eDSType kind);
    LxdDS(const LxdDS&) = delete;
    LxdDS& operator=(const LxdDS&) = delete;
    // Deletes the table (the book id and the init pointer belong to others).
    virtual ~LxdDS();

    // The fixed object kind: 0 lets each record's DOTYPE decide, any other kind makes every
    // record an object of that kind.
    virtual bool SetDOType(eDOType kind);
    virtual eDOType GetDOType();
    // Takes an open table (null allowed) in place of the current one; always true.
    virtual bool SetTable(LxdTable* table, eDOType kind);
    // Makes a table of the engine kind and opens (never creates) the file at `name`. False when no
    // table can be made or the open fails; an unopened table stays with the supplier. A file
    // that cannot be opened at all raises the table layer's LxuException (type 9).
    virtual bool SetTable(std::wstring name, eDBType engine, bool unused, eDOType kind, bool shared);
    // Called whenever a table has been set, for a subclass to prepare its own state.
    virtual void InitDSAfterTableSet();
    // The factory handed to every object the supplier makes.
    virtual void SetInitPointer(LxdDSFactory* factory);
    // Writes an object back into the table, each supplier its own way.
    virtual bool SaveDO(LxdDO* object) = 0;

    // Reference count kept by the factory that shares the supplier.
    void IncRefCount();
    void DecRefCount();
    bool IsRefCountEqualZero() const;
    void SetDSType(eDSType kind);
    eDSType GetDSType() const;
    // The book whose table this is (not owned).
    void SetBookID(LxdBookID* id);
    LxdBookID* GetBookID() const;

    // The object of the table's current record, new and owned by the caller; null when the kind
    // has no class, the DOTYPE cannot be read or the object does not load.
    LxdDO* LoadDO();
    // The table's record count (records marked deleted included); 0 without a table.
    DWORD GetNumRecs();
    // The object of the record with the id's value (a seek on the tag "ID"); null when there is
    // none or no id is given.
    LxdDO* GetDO(LxdDOID* id);
    LxdDO* GetDO(LxdDOID& id);
    // Whether a record has the id's value; it stays current when found.
    bool FindDO(LxdDOID* id);
    // The id for a record about to be added: 1 for an empty table, else the highest ID + 1;
    // when the highest is 0xFFFFFFFF, the first gap in the ids. 0 when none can be had.
    DWORD GetNewID();

protected:
    std::unique_ptr<LxdTable> m_table;
    LxdBookID* m_bookID = nullptr;
    LxdDSFactory* m_initPointer = nullptr;
    std::wstring m_tableName;
    eDBType m_dbType = LXD_DB_CODEBASE;
    WORD m_refCount = 0;
    eDSType m_dsType;
    eDOType m_fixedDOType = LXD_DO_NONE;
};

// What hands suppliers out: the library, each book, the briefcase and the bookcase. Every
// supplier obtained through GetDS goes back through ReleaseDS of the same factory and is not
// used afterwards; a shared supplier is counted (IncRefCount on every hand-out) and deleted when
// its count comes back to zero, a supplier made for one caller is deleted at once.
class LXD_API LxdDSFactory {
public:
    LxdDSFactory() = default;
    LxdDSFactory(const LxdDSFactory&) = default;
    LxdDSFactory& operator=(const LxdDSFactory&) = default;
    virtual ~LxdDSFactory() = default;

    // A supplier of the kind for the object (such as the children of a record); null when none.
    virtual LxdDS* GetDS(eDSType kind, const LxdDO& object, const LxdBookDO* book) = 0;
    // The supplier the object itself calls for (a query type stands for its query supplier).
    virtual LxdDS* GetDS(const LxdDO& object, const LxdBookDO* book) = 0;
    // A supplier of a plain kind; the book record tells which book when the factory serves several.
    virtual LxdDS* GetDS(eDSType kind, const LxdBookDO* book) = 0;
    // Takes a supplier back; true when it dealt with it.
    virtual bool ReleaseDS(LxdDS* supplier) = 0;
};
