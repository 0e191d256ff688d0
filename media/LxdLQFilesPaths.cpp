// Paths of the article's pages and media: translated names, on-line paths, the book's folders, the
// web-site folder of an article, whether the article's data can be read, the disk that holds the
// book, and the request for a medium that the publisher's server supplies.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdLibrary.h"
#include "LxdTableCodebase.h"
#include "library/LibraryOpen.h"
#include "media/LxdPageTexts.h"
#include "storage/LxdFieldNames.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/registration.h"
#include "lxu/text.h"

namespace {

// The book is listed on a disk whose copy of the book folder cannot be found.
constexpr auto kDataOnMissingDisk = static_cast<eDataAccessibility>(1);
// Article ids whose digits 7 to 9 read below this go into the "a" folder of their six digits.
constexpr DWORD kWebFolderSplit = 500;

// The library's swap table opened on its own object; false when it cannot be opened.
bool OpenSwapTable(LxdLibrary& library, LxdTableCodebase& table) {
    std::wstring path;
    if (!library.GetPath(path, LXD_FT_SWAP, LXD_DRIVE_HARD_DISK, true) || path.empty()) return false;
    return lxd::OpenOrFail([&] { return table.InitFile(path, false, true, false, true) == 0; });
}

} // namespace

void LxdLQMediaDO::TranslateFileName(std::wstring& result, const std::wstring& path, bool flag) {
    if (lxd::HasAny(m_displayMode, DM_ONLINE))
        result = path;
    else
        LxdMediaDO::TranslateFileName(result, path, flag);
}

void LxdLQMediaDO::GetRelativePath(std::wstring& path) {
    const std::wstring& separator = GetDirSeparator();
    const std::wstring up = L".." + separator;
    SearchAndReplace(path, m_lq.outputFolder, lxd::HasAny(m_displayMode, DM_CREATE_FILE_PER_ARTICLE) ? up + up : up);
}

std::wstring LxdLQMediaDO::GetAspPath(std::wstring& path) {
    SearchAndReplace(path, m_lq.outputFolder, m_book ? m_book->GetAspPathPrefix() : std::wstring());
    ReplaceAll(path, L"\\", GetURLDirSeparator());
    return path;
}

std::wstring LxdLQMediaDO::GetPath(bool mediaDatabase, eDriveType drive) {
    std::wstring path;
    if (!m_book || !m_book->GetPath(path, mediaDatabase ? LXD_FT_MEDIADB_DIR : LXD_FT_BOOK_DIR, drive, true) ||
        path.empty())
        return {};
    AddDirSeparator(path);
    return path;
}

std::wstring LxdLQMediaDO::GetISBN() {
    LxdBookDO* record = GetBookDO();
    return record ? record->GetISBN() : std::wstring();
}

void LxdLQMediaDO::GetDirectoryNameByID(std::wstring& name) {
    const std::wstring id = GetIDString(0);
    if (id.size() < 6) {
        name = id + L"a";
        return;
    }
    name = id.substr(0, 6) + (WstrToDWORD(id.substr(6, 3)) < kWebFolderSplit ? L"a" : L"b");
}

eDataAccessibility LxdLQMediaDO::IsDataAccessible() {
    eDriveType drive = LXD_DRIVE_HARD_DISK_OR_DVD;
    if (FindInBookMedia(GetIDasDWORD(), drive)) {
        CloseAllTables();
        return LXD_DATA_ACCESSIBLE;
    }
    if (!m_book || !m_book->GetIsAvailable()) return LXD_DATA_BOOK_UNAVAILABLE;
    LxdLibrary* library = GetLibrary();
    LxdTableCodebase swap;
    if (!library || !OpenSwapTable(*library, swap)) return LXD_DATA_ACCESSIBLE;
    std::wstring onDisk;
    if (swap.Find(GetISBN(), lxd::tag::ISBN, true) == 0 && !m_book->GetPath(onDisk, LXD_FT_BOOK_DIR, LXD_DRIVE_DVD, false))
        return kDataOnMissingDisk;
    return LXD_DATA_ACCESSIBLE;
}

std::wstring LxdLQMediaDO::GetDiskName() {
    if (!m_book || !m_book->GetIsAvailable()) return {};
    LxdLibrary* library = GetLibrary();
    std::wstring path;
    if (!library || !library->GetPath(path, LXD_FT_SWAP, LXD_DRIVE_HARD_DISK, true) || path.empty()) return {};
    LxdTableCodebase swap;
    std::wstring name;
    if (OpenSwapTable(*library, swap) && swap.Find(GetISBN(), lxd::tag::ISBN, true) == 0 &&
        swap.GetField(lxd::fld::DISKNAME, name) == 0)
        return name;
    LxdBookDO* record = GetBookDO();
    return record ? record->GetName(0) : std::wstring();
}

/* The request goes into a URL, so every value put into the template is URL-encoded: an ordinary
 * ISBN or id is unchanged, but one holding "&", "#", "/" or a blank cannot change the request. */
void LxdLQMediaDO::CreateCgiCall(bool secondMedia, std::wstring& idText, std::wstring& url) {
    url = m_book ? m_book->GetUrlBase() : std::wstring();
    SearchAndReplace(url, lxd::page::TokIsbn(), UrlEncode(GetISBN()));
    SearchAndReplace(url, lxd::page::TokBookMediaId(), UrlEncode(m_lq.embedding ? idText : GetIDString(0)));
    LxuRegistration::InsertRegistrationID(url);
    SearchAndReplace(url, lxd::page::TokYesNo(), m_lq.embedding ? L"true" : L"false");
    std::wstring format;
    WordToWstrDec(format, secondMedia ? m_lq.secondMediaFormat : m_lq.mediaFormat, false);
    SearchAndReplace(url, lxd::page::TokType(), format);
}

std::wstring LxdLQMediaDO::GetDirectorPlayerPath() {
    std::wstring path;
    if (m_book) TranslateFileName(path, m_book->GetExePath(), true);
    return path;
}

std::wstring LxdLQMediaDO::Get2ndGifFileName() { return m_book ? m_book->Get2ndGifFileName() : std::wstring(); }
