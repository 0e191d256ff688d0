// Temporary stand-ins for operations other branches build; deleted when their work lands.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdTableCodebase.h"
#include "LxdTemplatePrefs.h"
#include "lxu/dolist.h"
#include "lxu/numbers.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

// location
bool LxdLQMediaDO::DisplaySwapRemovableDiskMsg(eCdErrType) { return false; }
// Opens a fresh table on each call and stores it in m_lq.tables[1] only when the record was found.
// On failure the earlier table stays in place; on success it is destroyed, and pointers to it from
// earlier calls become invalid.
LxdTableCodebase* LxdLQMediaDO::LoadMediaFormat(unsigned long id, eLocation& location, eDriveType& drive) {
    m_lq.currentID = static_cast<DWORD>(id);
    if (!m_book) return nullptr;
    std::wstring path;
    if (!m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK, false)) return nullptr;
    auto table = std::make_unique<LxdTableCodebase>();
    if (table->InitFile(path, false, true, false, true) != 0) return nullptr;
    if (table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return nullptr;
    BYTE byte = 0;
    table->GetField(lxd::fld::LOCATION, byte);
    location = static_cast<eLocation>(byte);
    // Cleared so that the location value cannot pass for the format if the next read leaves the
    // byte alone.
    byte = 0;
    table->GetField(lxd::fld::FORMAT, byte);
    m_lq.mediaFormat = byte;
    drive = LXD_DRIVE_HARD_DISK;
    m_lq.tables[1] = std::move(table);
    // The local pointer is empty after the move, so the result has to come from the slot.
    return m_lq.tables[1].get();
}

// content
bool LxdLQMediaDO::GetHtmlAndDumpMedia(const std::wstring& idText, bool& alreadyPrepared, std::wstring& pageFile,
                                       std::wstring& mediaFile, std::wstring& html, std::wstring*) {
    alreadyPrepared = false;
    eLocation location{};
    eDriveType drive{};
    // Leaves the table on the item's record, from which the caption is read below, and sets the
    // current id and the format.
    LxdTableCodebase* table = LoadMediaFormat(WstrToDWORD(idText), location, drive);
    if (!table) return false;
    // With folder "out/" and id text "25" the page is "out/25.htm" and the media file "out/25",
    // without an extension.
    pageFile = m_lq.outputFolder + idText + L".htm";
    mediaFile = m_lq.outputFolder + idText;
    std::wstring caption;
    table->GetField(lxd::fld::CAPTION, caption);
    html = m_lq.fullScreen ? CreateFullScreenHTML(mediaFile) : CreateHTML(mediaFile, L"", caption);
    return true;
}
eSpecialMediaFormats LxdLQMediaDO::GetSpecialFormat(WORD format) {
    // Maps a stored format to its special kind: 8 gives 3, for example, and an unlisted 7 falls
    // through to 2. GetMediaStr depends on the kinds 4 and 5 that come from formats 2 and 1.
    const int kind = format == 0 ? 0 : format == 1 ? 5 : format == 2 ? 4 : format == 8 ? 3 : format == 9 ? 1 : 2;
    return static_cast<eSpecialMediaFormats>(kind);
}

// strings
std::wstring LxdLQMediaDO::GetMediaStr(const std::wstring& mediaFile, bool second, std::wstring& width, std::wstring&,
                                       std::wstring&, std::wstring* widthResult, std::wstring*) {
    const WORD format = second ? m_lq.secondMediaFormat : m_lq.mediaFormat;
    const int kind = GetSpecialFormat(format);
    // Kinds 4 and 5 take their width from the image file; the others keep the caller's width, even
    // an empty one.
    const std::wstring settled = kind == 4 || kind == 5 ? GetImageWidth(mediaFile, format) : width;
    if (widthResult) *widthResult = settled;
    // The **aidee** mark stays in the returned tag as it is.
    return L"<MEDIA SRC=\"" + mediaFile + L"\" WIDTH=" + settled + L" ID=**aidee**>";
}
void LxdLQMediaDO::EditMediaStr(std::wstring& html, const std::wstring& mediaFile, bool, std::wstring& width,
                                std::wstring& height, bool keepSizes) {
    // The file name is put in at every mark and before the size test, so keepSizes holds back only
    // the width and height.
    ReplaceAll(html, L"**Kovetz**", mediaFile);
    if (keepSizes) return;
    SearchAndReplace(html, L"**rochav**", width);
    SearchAndReplace(html, L"**gova**", height);
}
std::wstring LxdLQMediaDO::GetFlashButtonsPath(const std::wstring& kind) { return L"buttons/" + kind + L"/"; }
std::wstring LxdLQMediaDO::GetMediaTypeIconFile() { return L"typeicon"; }

// files
std::wstring LxdLQMediaDO::GetIDString(unsigned long id) { return std::to_wstring(id ? id : GetIDasDWORD()); }
bool LxdLQMediaDO::GetHyperlinkToParent(std::wstring& link, std::wstring& name) {
    link = L"lq:parent";
    name = L"Parent";
    return true;
}
WORD LxdLQMediaDO::GetMyLevel() {
    // The list is owned here and freed on return; its count is the level, so an item without
    // ancestors is at level 0.
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    return ancestors ? static_cast<WORD>(ancestors->GetCount()) : 0;
}
void LxdLQMediaDO::TranslateFileName(std::wstring& out, const std::wstring& in, bool) { out = in; }

// paragraphs
void LxdLQMediaDO::HighlightViewableContent(unsigned long, std::wstring&, bool) {}
void LxdLQMediaDO::EditFinalContent(std::wstring&) {}
// The quotes are part of the search text, so only a value that is exactly "Play" is changed.
void LxdLQMediaDO::AddHtmlToolTips(std::wstring& html) { ReplaceAll(html, L"\"Play\"", L"\"tip\""); }
void LxdLQMediaDO::CopyIconToOnlineSite(std::wstring&) {}
void LxdLQMediaDO::EditFlashButtonsForOnline(std::wstring&, std::wstring) {}

// road
bool LxdLQMediaDO::BookDiskInPlace() {
    if (!m_book || m_book->GetIsAvailable()) return true;
    // ReloadDO runs only after the message call answers true. Here that call answers false, so a
    // book that is not available gives false without a reload.
    return DisplaySwapRemovableDiskMsg(static_cast<eCdErrType>(0)) && ReloadDO();
}
