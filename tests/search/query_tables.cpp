// Query value tables for the tests, made field by field through the table layer.
#include "query_tables.h"

#include <gtest/gtest.h>

#include <functional>

#include "LxdFactory.h"
#include "storage/LxdFieldNames.h"
#include "tests/storage/table_fixture.h"

namespace qrytest {
namespace {

using tabletest::FieldDecl;
using tabletest::TagDecl;

// Small tables are written here for the tests to read, and their records can be counted
// afterwards. Each maker passes its fields and tags to one helper, which creates missing folders
// and then the table, and adds its rows one at a time through another helper that takes a function
// to fill the record. The query-type table is returned open; the other makers let theirs go when
// they return, so only the file remains.
std::unique_ptr<LxdTable> Create(const fs::path& path, const std::vector<FieldDecl>& fields,
                                 const std::vector<TagDecl>& tags) {
    fs::create_directories(path.parent_path());
    return tabletest::CreateTable(path.wstring(), fields, tags);
}

// The record is blanked before it is filled, so a field that the function leaves out holds nothing
// from an earlier row. A failed ASSERT leaves only this helper: the test is marked as failed, but
// the caller goes on with its next row.
void Append(LxdTable& table, const std::function<void(LxdTable&)>& fill) {
    ASSERT_EQ(0, table.StartAppend());
    table.Blank();
    fill(table);
    ASSERT_EQ(0, table.Append());
}

} // namespace

std::unique_ptr<LxdTable> MakeQueryTypes(const fs::path& path, const std::vector<QueryTypeRow>& rows) {
    auto table =
        Create(path, {{lxd::fld::NAME, 'C', 35}, {lxd::fld::QRYNAME, 'C', 35}, {lxd::fld::QRYTYPE, 'C', 1}},
               {{lxd::tag::NAME, "NAME", nullptr, true, false, true},
                {lxd::tag::QRYNAME, "QRYNAME", nullptr, false, false, true}});
    for (const QueryTypeRow& row : rows)
        Append(*table, [&](LxdTable& t) {
            t.SetField(lxd::fld::NAME, row.name);
            t.SetField(lxd::fld::QRYNAME, row.queryName);
            t.SetField(lxd::fld::QRYTYPE, row.type);
        });
    return table;
}

void MakeTemplateTree(const fs::path& path, const std::vector<TreeRow>& rows) {
    // The ID fields are four bytes wide, the size of a DWORD. The TREE key puts the parent before
    // the child number, so the children of one parent lie together.
    auto table = Create(path,
                        {{lxd::fld::ID, 'C', 4},
                         {lxd::fld::PARENTID, 'C', 4},
                         {lxd::fld::CHILDNUM, 'C', 4},
                         {lxd::fld::NUMCHILD, 'C', 4},
                         {lxd::fld::NAME, 'M', 10}},
                        {{lxd::tag::ID, "ID", nullptr, true, false, false},
                         {lxd::tag::TREE, "PARENTID+CHILDNUM", nullptr, true, false, false}});
    for (const TreeRow& row : rows)
        Append(*table, [&](LxdTable& t) {
            t.SetField(lxd::fld::ID, row.id);
            t.SetField(lxd::fld::PARENTID, row.parent);
            t.SetField(lxd::fld::CHILDNUM, row.childNumber);
            // The number of children is taken from the row as given and not counted, so the caller
            // has to keep it in step with the rows that name this parent.
            t.SetField(lxd::fld::NUMCHILD, row.children);
            t.SetField(lxd::fld::NAME, row.name);
        });
}

void MakeTemplateIds(const fs::path& path, const std::vector<IdRow>& rows) {
    auto table = Create(path, {{lxd::fld::ID, 'C', 4}, {lxd::fld::NAME, 'C', 20}},
                        {{lxd::tag::ID, "ID", nullptr, true, false, false},
                         {lxd::tag::NAME, "NAME", nullptr, true, false, true}});
    for (const IdRow& row : rows)
        Append(*table, [&](LxdTable& t) {
            t.SetField(lxd::fld::ID, row.id);
            t.SetField(lxd::fld::NAME, row.name);
        });
}

void MakeBookValues(const fs::path& path, const std::vector<DWORD>& ids) {
    auto table = Create(path, {{lxd::fld::ID, 'C', 4}, {lxd::fld::COUNT, 'C', 4}},
                        {{lxd::tag::ID, "ID", nullptr, true, false, false}});
    for (DWORD id : ids)
        Append(*table, [&](LxdTable& t) {
            t.SetField(lxd::fld::ID, id);
            t.SetField(lxd::fld::COUNT, DWORD{2});
        });
}

std::int32_t RecordCount(const fs::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // A table that cannot be opened gives -1, which keeps it apart from an empty one with 0
    // records.
    if (table->InitFile(path.wstring(), false, false, false, true) != 0) return -1;
    return table->NumRecs();
}

} // namespace qrytest
