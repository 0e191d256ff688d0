// The list updater's tables: the book's tree and its viewdata tables, the look-up of an article's
// viewdata record, and the taking out of references to a record that goes away.
#include "LxdListUpdater.h"

#include "LxdBook.h"
#include "LxdFactory.h"
#include "LxdIdList.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "storage/LxdFieldNames.h"

#include <vector>

namespace f = lxd::fld;

// Keeps a book's tree table and up to three viewdata tables open for the updaters derived from it.
// A purge takes a list of article ids, looks up each one's viewdata record, lets the derived class
// edit the text and stores the result in the update table; the other two viewdata tables are only
// read here. A look-up leaves its table on the record found, and the reads and writes after it
// depend on that position.
LxdListUpdater::LxdListUpdater(LxdBook* book, LxdCompiler* compiler) : m_compiler(compiler), m_book(book) {
    if (!m_book) return;
    m_treeTable.reset(m_book->GetTreeTable(false));
    OpenViewdataTables();
}

LxdListUpdater::~LxdListUpdater() = default;

// A table without a path, or one that fails to open, leaves its pointer null, and look-ups pass
// over it.
void LxdListUpdater::OpenViewdataTables() {
    const struct {
        // A reference to the member itself, so the assignment in the loop fills the updater's own
        // pointer.
        std::unique_ptr<LxdTable>& table;
        eFileType kind;
        eDriveType drive;
    } tables[] = {
        {m_updateViewdata, LXD_FT_BOOK_UPDATE_VIEWDATA, LXD_DRIVE_HARD_DISK},
        {m_hardDiskViewdata, LXD_FT_BOOK_VIEWDATA_2, LXD_DRIVE_HARD_DISK},
        {m_discViewdata, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_DVD},
    };
    for (const auto& entry : tables) {
        std::wstring path;
        if (!m_book->GetPath(path, entry.kind, entry.drive, false)) continue;
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(m_dbType));
        // A table the book names but that cannot be opened is one not to search.
        if (table && lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; }))
            entry.table = std::move(table);
    }
}

// The update table is asked first, so a record already copied there wins over the one on hard disk
// or disc. The updater keeps ownership of the table returned.
LxdTable* LxdListUpdater::FindViewdataTable(DWORD id) {
    for (LxdTable* table : {m_updateViewdata.get(), m_hardDiskViewdata.get(), m_discViewdata.get()})
        if (table && table->Find(static_cast<std::uint32_t>(id), f::ID, true) == 0) return table;
    return nullptr;
}

std::wstring LxdListUpdater::ReadViewdata(LxdTable& table) {
    std::wstring text;
    table.GetField(f::VIEWDATA, text);
    return text;
}

std::vector<char> LxdListUpdater::ReadMemo(LxdTable& table, const char* field) {
    std::vector<char> bytes;
    try {
        bytes.resize(table.GetFieldLength(field));
    } catch (const std::bad_alloc&) {
        return {};
    }
    // GetField's result becomes the final size, so no unfilled bytes stay at the end.
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

bool LxdListUpdater::SetMemo(LxdTable& table, const char* field, const std::vector<char>& bytes) {
    // An empty vector's data() may be null; this gives SetField a valid address to go with length
    // 0.
    static const char kNone = 0;
    return table.SetField(field, bytes.empty() ? &kNone : bytes.data(), static_cast<std::uint32_t>(bytes.size())) == 0;
}

// Unless a derived class overrides this, a purge copies no record and reports failure for each id
// it finds.
bool LxdListUpdater::RemoveReference(std::wstring&, DWORD&) { return false; }

// True only if every listed record was found, edited and stored. A failure does not end the walk:
// with ids 5 and 9 and no record for 5, 9 is still handled and the result is false.
bool LxdListUpdater::PurgeReferences(DWORD referencedId, const BYTE* list, DWORD length) {
    // Every changed text goes to the update's viewdata table; without one nothing is touched.
    if (!m_updateViewdata) return false;
    LxdIdList ids;
    ids.SetBuffer(list, list ? length : 0, 0, 0);
    bool ok = true;
    for (DWORD id = ids.GetFirst(); id != 0; id = ids.GetNext()) {
        LxdTable* table = FindViewdataTable(id);
        if (!table) {
            ok = false;
            continue;
        }
        std::wstring text = ReadViewdata(*table);
        // A fresh copy for each record, since RemoveReference may change its argument.
        DWORD removed = referencedId;
        if (!RemoveReference(text, removed) || !CopyToUpdateTable(table, text)) ok = false;
    }
    return ok;
}

bool LxdListUpdater::CopyToUpdateTable(LxdTable* table, std::wstring& text) {
    LxdTable* update = m_updateViewdata.get();
    if (!update || !table) return false;
    // The record is already in the update table, so its text is replaced in place; appending would
    // give the id a second record.
    if (table == update) return update->SetField(f::VIEWDATA, text) == 0 && update->WriteRec() == 0;

    // The record's other fields as they are, its text as changed.
    std::uint32_t id = 0;
    table->GetField(f::ID, id);
    unsigned char format = 0, location = 0, format2 = 0, location2 = 0;
    table->GetField(f::FORMAT, format);
    table->GetField(f::LOCATION, location);
    table->GetField(f::FORMAT2, format2);
    table->GetField(f::LOCATION2, location2);
    const std::vector<char> caption = ReadMemo(*table, f::CAPTION), hotSpot = ReadMemo(*table, f::HOTSPOT),
                            second = ReadMemo(*table, f::VIEWDATA2);
    // The first failing step skips all later ones, so Append is reached only when every field was
    // set.
    bool ok = update->StartAppend() == 0 && update->Blank() == 0;
    ok = ok && update->SetField(f::ID, id) == 0 && update->SetField(f::VIEWDATA, text) == 0;
    ok = ok && SetMemo(*update, f::CAPTION, caption) && SetMemo(*update, f::HOTSPOT, hotSpot) &&
         SetMemo(*update, f::VIEWDATA2, second);
    ok = ok && update->SetField(f::FORMAT, format) == 0 && update->SetField(f::LOCATION, location) == 0;
    ok = ok && update->SetField(f::FORMAT2, format2) == 0 && update->SetField(f::LOCATION2, location2) == 0;
    return ok && update->Append() == 0;
}
