// Temporary stand-ins for operations other branches build; deleted when their work lands.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdHTML.h"
#include "LxdLQTable.h"
#include "LxdTableCodebase.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

// The book's viewdata on the hard disk, positioned on the id's record.
LxdTableCodebase* FindOnHardDisk(LxdBook* book, std::unique_ptr<LxdTableCodebase>& table, bool updateSet,
                                 unsigned long id) {
    // The table is opened on the first call and then kept in the caller's slot, which owns it;
    // later calls only search it again. The returned pointer is borrowed and lives as long as the
    // slot keeps that table.
    if (!book) return nullptr;
    if (!table) {
        std::wstring path;
        if (!book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK, updateSet)) return nullptr;
        table = std::make_unique<LxdTableCodebase>();
        table->InitFile(path, false, true, false, true);
    }
    // The search moves the one shared table, so a pointer returned for an earlier id no longer
    // stands on that id's record.
    if (table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return nullptr;
    return table.get();
}

} // namespace

// ---- location ----
LxdTableCodebase* LxdLQMediaDO::LoadMediaFormat(unsigned long id, eLocation& location, eDriveType& drive) {
    // Set before the search, so it names the requested id even when no record is found.
    m_lq.currentID = static_cast<DWORD>(id);
    LxdTableCodebase* table = FindOnHardDisk(m_book, m_lq.tables[1], m_lq.updateVersionSet, id);
    if (!table) return nullptr;
    drive = LXD_DRIVE_HARD_DISK;
    BYTE stored = 0;
    table->GetField(lxd::fld::LOCATION, stored);
    location = static_cast<eLocation>(stored);
    m_lq.fromMediaDB = false;
    BYTE format = 0;
    table->GetField(lxd::fld::FORMAT, format);
    // A record whose location is undefined has format 0, whatever its FORMAT field says.
    m_lq.mediaFormat = stored == LXD_LOC_UNDEF ? 0 : format;
    return table;
}
bool LxdLQMediaDO::LoadLocalMediaType(unsigned long) {
    m_lq.localMediaType = 0;
    return false;
}
LxdTableCodebase* LxdLQMediaDO::FindInHDorDVD(eFileType type, unsigned long id, eDriveType& drive) {
    // Only viewdata is looked up here; for other file types `drive` stays untouched.
    if (type != LXD_FT_BOOK_VIEWDATA) return nullptr;
    drive = LXD_DRIVE_HARD_DISK;
    // Uses the same slot as LoadMediaFormat, so either method moves the record position the other
    // one left.
    return FindOnHardDisk(m_book, m_lq.tables[1], m_lq.updateVersionSet, id);
}
bool LxdLQMediaDO::LoadMedia2Format(LxdTableCodebase*& table, eLocation& location, eDriveType&) {
    // An item in the media database ends here with format 0 and false. For other locations the
    // answer is true even without a table, and the second format is then 0.
    if (location == LXD_LOC_MEDIADB) {
        m_lq.secondMediaFormat = 0;
        return false;
    }
    m_lq.secondFromMediaDB = false;
    BYTE format = 0;
    if (table) table->GetField(lxd::fld::FORMAT2, format);
    m_lq.secondMediaFormat = format;
    return true;
}
bool LxdLQMediaDO::DisplaySwapCDMsg(eCdErrType reason, bool flag) {
    LxdLibrary* library = GetLibrary();
    if (!library || !m_book) return false;
    std::wstring name = m_book->GetBookName();
    return library->DisplaySwapCDMsg(name, reason, flag, false, nullptr);
}

// ---- files ----
bool LxdLQMediaDO::CalculateFileName(std::wstring& idText, LxdTableCodebase*, eLocation, bool& reused,
                                     std::wstring&, std::wstring& name, std::wstring&) {
    reused = false;
    // The parts are joined without separators, so the output folder must already end with one.
    // With folder "out/" and id text "12" the name begins "out/12", followed by the ISBN, the file
    // count and the extension.
    name = m_lq.outputFolder + idText + GetISBN() + m_lq.fileCount + LxdHTML::GetHTMLExtension();
    return true;
}
std::wstring LxdLQMediaDO::GetPath(bool mediaDatabase, eDriveType drive) {
    std::wstring path;
    if (!m_book || !m_book->GetPath(path, mediaDatabase ? LXD_FT_MEDIADB_DIR : LXD_FT_BOOK_DIR, drive, false))
        return {};
    // The path ends with a separator so that a file name can be appended directly; an empty result
    // means there is no book or no such folder.
    AddDirSeparator(path);
    return path;
}
std::wstring LxdLQMediaDO::GetISBN() {
    LxdBookDO* record = GetBookDO();
    // A missing book record gives an empty ISBN, which CalculateFileName simply joins as nothing.
    return record ? record->GetISBN() : std::wstring();
}
void LxdLQMediaDO::CreateCgiCall(bool, std::wstring& idText, std::wstring& url) {
    url = idText;
}

// ---- pages ----
std::wstring LxdLQMediaDO::CreateHTML(const std::wstring&, const std::wstring&, const std::wstring&) {
    return {};
}
std::wstring LxdLQMediaDO::CreateFullScreenHTML(const std::wstring&) {
    return {};
}
bool LxdLQMediaDO::GetShouldTryToPlayMedia(unsigned short) {
    return true;
}

// ---- paragraphs ----
void LxdLQMediaDO::HighlightViewableContent(unsigned long, std::wstring&, bool) {}

// ---- record ----
int LxdLQMediaDO::GetMediaType() const {
    return m_lq.mediaType;
}
LxdBookDO* LxdLQMediaDO::GetBookDO() {
    // The record belongs to the book, so callers must not delete it.
    return m_book ? m_book->GetBookDO() : nullptr;
}
