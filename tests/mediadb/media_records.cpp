/*
 * Writes and reads whole media tables for the tests, going through the same table layer as the
 * library. Writing clears away any old table, lets the media table class create an empty one, then
 * reopens it shared and appends the records one by one. Reading walks the table from first to last
 * record and gives plain values, which AsRead makes comparable with what was written.
 */
#include "media_records.h"

#include <gtest/gtest.h>

#include <memory>

#include "LxdFactory.h"
#include "LxdMediaDBTable.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace mdbtest {

void WriteMediaTable(const fs::path& path, const std::vector<MediaRecord>& records) {
    fs::create_directories(path.parent_path());
    // Closed before deletion because a table that was let go may still be held open.
    CloseAllTablesFromPath(path.wstring());
    DeleteTable(path.wstring());
    {
        LxdMediaDBTable created;
        created.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
        // A failed assertion leaves only this function; the calling test runs on.
        ASSERT_TRUE(created.CreateTable()) << path;
    }
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, table->InitFile(path.wstring(), false, false, false, true)) << path;
    for (const MediaRecord& r : records) {
        ASSERT_EQ(0, table->StartAppend());
        // Blanking first is what makes skipped ids read as kBlankId: four space characters, 0x20
        // each.
        table->Blank();
        table->SetField(lxd::fld::ID, static_cast<std::uint32_t>(r.id));
        table->SetField(lxd::fld::LOCATION, static_cast<unsigned char>(r.location));
        table->SetField(lxd::fld::FORMAT, static_cast<unsigned char>(r.format));
        table->SetField(lxd::fld::VIEWDATA, r.viewdata.data(), static_cast<std::uint32_t>(r.viewdata.size()));
        if (r.ids) {
            table->SetField(lxd::fld::CPYRGHTID, static_cast<std::uint32_t>(r.copyright));
            table->SetField(lxd::fld::PHOTOGRID, static_cast<std::uint32_t>(r.photographer));
        }
        ASSERT_EQ(0, table->Append());
    }
    table->FlushFile();
}

std::vector<MediaRecord> ReadMediaTable(const fs::path& path) {
    std::vector<MediaRecord> records;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // A table that cannot be opened gives an empty list, just like one without records.
    if (table->InitFile(path.wstring(), false, false, false, true) != 0) return records;
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile();
         at = table->SkipRecs(nullptr, 1)) {
        MediaRecord r{0};
        std::uint32_t number = 0;
        table->GetField(lxd::fld::ID, number);
        r.id = number;
        table->GetField(lxd::fld::LOCATION, r.location);
        table->GetField(lxd::fld::FORMAT, r.format);
        const std::uint32_t length = table->GetFieldLength(lxd::fld::VIEWDATA);
        // The buffer gets its full length before the read, which fills it in place.
        r.viewdata.assign(length, '\0');
        if (length) table->GetField(lxd::fld::VIEWDATA, r.viewdata.data(), length);
        r.ids = true;
        table->GetField(lxd::fld::CPYRGHTID, number);
        r.copyright = number;
        table->GetField(lxd::fld::PHOTOGRID, number);
        r.photographer = number;
        records.push_back(r);
    }
    return records;
}

MediaRecord AsRead(MediaRecord record) {
    // {3, 7, 2, "x"} has ids false, so both ids become 0x20202020; a record with its ids set
    // passes unchanged.
    if (!record.ids) record.copyright = record.photographer = kBlankId;
    record.ids = true;
    return record;
}

// Googletest calls this to show records in failure messages; viewdata appears only as its size.
void PrintTo(const MediaRecord& r, std::ostream* out) {
    *out << "{id " << r.id << ", format " << int(r.format) << ", location " << int(r.location) << ", "
         << r.viewdata.size() << " bytes of viewdata";
    if (r.ids) *out << ", ids " << r.copyright << "/" << r.photographer;
    *out << "}";
}

std::vector<DWORD> MediaIds(const fs::path& path) {
    std::vector<DWORD> ids;
    for (const MediaRecord& r : ReadMediaTable(path))
        ids.push_back(r.id);
    return ids;
}

} // namespace mdbtest
