/*
 * Builds and reads the tables behind the media searches through the table layer itself, with no
 * book or handler in between. The writers make a media query table row by row or add sort names
 * and tags to an existing tree, and the readers walk a table from the first record to the last
 * into maps keyed by id. Packets go in the other direction: they are handed to a supplier, whose
 * results are then walked into plain id lists. The fixture lends the library a search control and
 * takes it back in TearDown before the base class cleans up.
 */
#include "media_fixture.h"

#include <gtest/gtest.h>

#include "LxdFactory.h"
#include "LxdMediaDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

namespace searchtest {
namespace {

// Four bytes a key, low byte first, whatever the byte order of the host: 0x80000005 becomes 05 00
// 00 80. No keys give an empty string.
std::string Packed(const std::vector<DWORD>& keys) {
    std::string bytes;
    for (DWORD key : keys)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((key >> shift) & 0xFF);
    return bytes;
}

// A failed open is recorded as a test failure, but the table object is still returned, so callers
// never get null.
std::unique_ptr<LxdTable> OpenTable(const fs::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    EXPECT_EQ(0, table->InitFile(path.wstring(), false, false, false, true)) << path;
    return table;
}

// Calls `visit` on every record of the table at `path`, in record order; gives the table back.
template <class Visit>
std::unique_ptr<LxdTable> EachRecord(const fs::path& path, Visit&& visit) {
    std::unique_ptr<LxdTable> table = OpenTable(path);
    // Any nonzero return from a step ends the walk quietly, just as the end of the table does.
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1))
        visit(*table);
    return table;
}

// The false asks for an existing id only; an object without one counts as 0.
DWORD IdOf(LxdDO& object) {
    LxdDOID* id = object.GetID(nullptr, false);
    return id ? id->GetID() : 0;
}

} // namespace

// The fields and the tag are declared before InitFile, which creates the table from them. An
// ASSERT here leaves only this function, so the calling test goes on after the failure.
void WriteMediaTable(const fs::path& path, const std::vector<MediaRow>& rows) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    table->AddField(lxd::fld::IDLIST, 'M', 10, 0);
    table->AddField(lxd::fld::LOCATION, 'C', 1, 0);
    table->AddField(lxd::fld::ID, 'C', 4, 0);
    table->AddField(lxd::fld::COUNT, 'C', 4, 0);
    table->AddIndex(lxd::tag::ID, "ID", "", true, false, false);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true)) << path;
    for (const MediaRow& row : rows) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, row.type);
        table->SetField(lxd::fld::LOCATION, static_cast<BYTE>(3));
        const std::string bytes = Packed(row.keys);
        table->SetField(lxd::fld::IDLIST, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        // COUNT may disagree with the bytes on purpose: keys {9, 10, 11} with a count of 5 store
        // 12 bytes and COUNT 5.
        table->SetField(lxd::fld::COUNT, row.count.value_or(static_cast<DWORD>(row.keys.size())));
        ASSERT_EQ(0, table->Append());
    }
    table->FlushFile();
}

std::map<DWORD, StoredMediaRow> ReadMediaTable(const fs::path& path) {
    std::map<DWORD, StoredMediaRow> rows;
    EachRecord(path, [&](LxdTable& table) {
        DWORD type = 0;
        StoredMediaRow row;
        table.GetField(lxd::fld::ID, type);
        table.GetField(lxd::fld::LOCATION, row.location);
        table.GetField(lxd::fld::COUNT, row.count);
        // The buffer takes the full field length first and is then cut to the length GetField
        // reports.
        row.idList.resize(table.GetFieldLength(lxd::fld::IDLIST));
        if (!row.idList.empty())
            row.idList.resize(table.GetField(lxd::fld::IDLIST, row.idList.data(), std::uint32_t(row.idList.size())));
        rows[type] = row;
    });
    return rows;
}

// NAMESORT is filled in before the tags are made, because the media tag's key contains it. The
// walk hands back the same open table, and the tags are added to that.
void AddMediaTags(const fs::path& path) {
    std::unique_ptr<LxdTable> table = EachRecord(path, [](LxdTable& record) {
        std::wstring name;
        record.GetField(lxd::fld::NAME, name);
        record.SetField(lxd::fld::NAMESORT, WstrToLower(name));
        record.WriteRec();
    });
    const char* live = ".NOT. DELETED()";
    table->AddIndex(lxd::tag::ID, "ID", live, true, false, false);
    table->AddIndex(lxd::tag::TREE, "PARENTID + CHILDNUM", live, false, false, false);
    // Only records whose DUPLICAT is the character '0' enter this tag, so a record marked as a
    // repeat never shows up in it.
    table->AddIndex(lxd::tag::MEDIA, "MEDIATYP + NAMESORT", "DUPLICAT = '0'", false, false, false);
    table->AddIndex(lxd::tag::UMDBID, "MEDIADBID", live, false, false, false);
    ASSERT_EQ(0, table->CreateIndex(L""));
    table->FlushFile();
}

// Marks are raw bytes: the character '0' reads as 48 and must not be confused with the number 1.
std::map<DWORD, BYTE> ReadDuplicateMarks(const fs::path& path) {
    std::map<DWORD, BYTE> marks;
    EachRecord(path, [&](LxdTable& table) {
        DWORD id = 0;
        BYTE mark = 0;
        table.GetField(lxd::fld::ID, id);
        table.GetField(lxd::fld::DUPLICAT, mark);
        marks[id] = mark;
    });
    return marks;
}

// Add copies the item with its value and type, so the locals may die at the end of each pass. An
// empty list gives a media packet without items.
LxdQryPacket MediaPacket(const std::vector<int>& types, eSortingOrder order) {
    LxdQryPacket packet;
    packet.SetMediaSearch(true);
    packet.SetSortingOrder(order);
    LxdQryTypeDO media(LXD_QRY_MEDIA);
    for (int type : types) {
        LxdQryIDDO value(type);
        LxdQryData item(&value, &media, '|', false);
        packet.Add(&item);
    }
    return packet;
}

namespace {

std::vector<DWORD> Walk(LxdDS& supplier, bool forward) {
    auto& list = dynamic_cast<LxdListDS&>(supplier);
    std::vector<DWORD> ids;
    // The neighbour is fetched while the current object is still alive; only then does reset
    // delete the current one.
    for (std::unique_ptr<LxdDO> object(forward ? list.GetStart() : list.GetEnd()); object;
         object.reset(forward ? list.GetNext(*object) : list.GetPrevious(*object)))
        ids.push_back(IdOf(*object));
    return ids;
}

} // namespace

std::vector<DWORD> WalkForward(LxdDS& supplier) { return Walk(supplier, true); }
std::vector<DWORD> WalkBackward(LxdDS& supplier) { return Walk(supplier, false); }

// The library was given a bare pointer to the control, so it is cleared before the control can go
// away.
void MediaBookTest::TearDown() {
    if (library_) library_->SetQryControl(nullptr);
    SearchBookTest::TearDown();
}

std::unique_ptr<LxdQueryDS> MediaBookTest::QuerySupplier() {
    auto* supplier = dynamic_cast<LxdQueryDS*>(Book().GetDS(static_cast<eDSType>(3), nullptr));
    EXPECT_NE(nullptr, supplier);
    return std::unique_ptr<LxdQueryDS>(supplier);
}

// The control is made on the first call and reused later. Call this before handing a supplier its
// packet, or the handler finds no control to register with.
LxdQryControlVerity& MediaBookTest::LibraryControl() {
    if (!control_) control_ = Control();
    library_->SetQryControl(control_.get());
    return *control_;
}

} // namespace searchtest
