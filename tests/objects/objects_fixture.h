#pragma once
// Helpers of the data-object tests: a simple record class that can stand in for any record kind,
// tables of records made through the table layer in a temporary folder, and small readers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LxdDO.h"
#include "LxdFactory.h"
#include "LxdFactoryKinds.h"
#include "LxdTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "test_support.h"

namespace objtest {

// A record with an id, a book number (where the table has BOOKID) and a name; it counts the
// deletions announced to it.
class RecordDO : public LxdDO {
public:
    explicit RecordDO(eDOType kind = LXD_DO_BOOK) { m_doType = kind; }
    RecordDO(const RecordDO& other)
        : LxdDO(other), id(other.id ? other.id->clone() : nullptr), bookID(other.bookID) {}
    RecordDO* clone() const override { return new RecordDO(*this); }
    LxdDOID* GetID(std::wstring*, bool create) override {
        if (!id && create) id = std::make_unique<LxdDOID>(0xFFFFFFFF);
        return id.get();
    }
    bool SetID(LxdDOID* given) override {
        if (!given) return false;
        id.reset(given->clone());
        return true;
    }
    bool LoadData(LxdTable* table) override {
        DWORD value = 0;
        if (table->GetField(lxd::fld::ID, value) == 0) id = std::make_unique<LxdDOID>(value);
        table->GetField(lxd::fld::BOOKID, bookID);
        return LxdDO::LoadData(table);
    }
    bool SaveData(LxdTable* table) override {
        if (refuseSave) return false;
        if (table->IsFieldInTable(lxd::fld::BOOKID)) table->SetField(lxd::fld::BOOKID, bookID);
        return LxdDO::SaveData(table);
    }
    bool AboutToDeleteDOFromDB() override {
        ++deletionsAnnounced;
        return true;
    }
    DWORD IdValue() const { return id ? id->GetID() : 0; }

    static inline int deletionsAnnounced = 0;
    std::unique_ptr<LxdDOID> id;
    DWORD bookID = 0;
    bool refuseSave = false; // SaveData fails, as a record whose values the table cannot hold
};

template <eDOType Kind> LxdDO* MakeRecord() { return new RecordDO(Kind); }

// Stands a creator in for a record kind while the object lives.
class KindStandIn {
public:
    KindStandIn(eDOType kind, lxd::DOCreator creator) : kind_(kind), previous_(lxd::ReplaceDOCreator(kind, creator)) {}
    ~KindStandIn() { lxd::ReplaceDOCreator(kind_, previous_); }
    KindStandIn(const KindStandIn&) = delete;
    KindStandIn& operator=(const KindStandIn&) = delete;

private:
    eDOType kind_;
    lxd::DOCreator previous_;
};

// A temporary folder whose parked tables are closed before it goes.
class TableFolder {
public:
    ~TableFolder() { CloseAllTablesFromPath(dir_.wstr()); }
    std::wstring Path(const std::wstring& name) const { return dir_.wstr() + L"/" + name; }

private:
    lxdtest::TempDir dir_;
};

struct Row {
    DWORD id;
    const wchar_t* name;
    eDOType kind = LXD_DO_BOOK;
    DWORD bookID = 0;
};

// A table of records: fields ID, DOTYPE, NAME, NAMESORT and BOOKID; tags "ID", caseless "NAME"
// on NAMESORT, "BOOKID" and "FULLMOID" on BOOKID + ID. Each row is written by a RecordDO, so NAMESORT holds its sort name.
inline std::unique_ptr<LxdTable> CreateRecords(const std::wstring& path, const std::vector<Row>& rows) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    table->AddField(lxd::fld::ID, 'C', 4, 0);
    table->AddField(lxd::fld::DOTYPE, 'C', 1, 0);
    table->AddField(lxd::fld::NAME, 'C', 80, 0);
    table->AddField(lxd::fld::NAMESORT, 'C', 80, 0);
    table->AddField(lxd::fld::BOOKID, 'C', 4, 0);
    table->AddIndex(lxd::tag::ID, "ID", nullptr, false, false, false);
    table->AddIndex(lxd::tag::NAME, "NAMESORT", nullptr, false, false, true);
    table->AddIndex(lxd::tag::BOOKID, "BOOKID", nullptr, false, false, false);
    table->AddIndex(lxd::tag::FULLMOID, "BOOKID+ID", nullptr, false, false, false);
    EXPECT_EQ(0, table->InitFile(path, true, false, false, true));
    for (const Row& row : rows) {
        RecordDO record(row.kind);
        record.SetName(row.name);
        record.bookID = row.bookID;
        EXPECT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, row.id);
        record.SaveData(table.get());
        EXPECT_EQ(0, table->Append());
    }
    return table;
}

// Takes ownership of a data object handed out by a supplier.
inline std::unique_ptr<LxdDO> Own(LxdDO* object) { return std::unique_ptr<LxdDO>(object); }

// The id value of a handed-out record; 0 for none.
inline DWORD IdOf(LxdDO* object) {
    const auto* record = dynamic_cast<RecordDO*>(object);
    return record ? record->IdValue() : 0;
}

// The ID of a handed-out record, deleting it; 0 for null.
inline DWORD Take(LxdDO* object) { return IdOf(Own(object).get()); }

} // namespace objtest
