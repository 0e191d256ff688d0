// Temporary stand-ins for operations other branches build; deleted when their work lands.
#include "LxdLQMediaDO.h"

// Answers most calls with a constant and leaves the caller's strings as they are, so the steps
// that prepare a page pass its text on unchanged. The methods that work on their arguments are
// FindTag, GetIDString and TranslateFileName. A true from an editing step therefore does not mean
// that the text was changed.
bool LxdLQMediaDO::EditTablesAttributes(std::wstring&, bool) { return true; }
// The search starts at from and is case-sensitive: looking for b in abab from 2 gives 3. No match
// gives the largest unsigned long, so callers must compare with -1 cast to that type, as npos may
// be wider.
unsigned long LxdLQMediaDO::FindTag(const std::wstring& text, const std::wstring& tag, unsigned long from) {
    const auto at = text.find(tag, from);
    return at == std::wstring::npos ? static_cast<unsigned long>(-1) : static_cast<unsigned long>(at);
}
bool LxdLQMediaDO::HighlightViewableContent(unsigned long, std::wstring&, bool) { return true; }
bool LxdLQMediaDO::NumberParagraphs(std::wstring&) { return true; }
bool LxdLQMediaDO::EditParagraphs(std::wstring&) { return true; }
bool LxdLQMediaDO::RemoveCommentTags(std::wstring&) { return false; }
bool LxdLQMediaDO::FindAndReplace(std::wstring&, const std::wstring&, const std::wstring&) { return false; }
bool LxdLQMediaDO::PrepareHighlightsForWord(std::wstring&) { return true; }
bool LxdLQMediaDO::EditFinalContent(std::wstring&) { return true; }
bool LxdLQMediaDO::EditFinalContentForLexiKern(std::wstring&) { return true; }
void LxdLQMediaDO::AddCopyright(std::wstring&, bool) {}
bool LxdLQMediaDO::ProcessHyperlinks(std::wstring&) { return true; }
std::wstring LxdLQMediaDO::GetAnchorString(unsigned long) { return L""; }
std::wstring LxdLQMediaDO::GetHeadingBeforeHtml(unsigned char, bool) { return L""; }
std::wstring LxdLQMediaDO::GetHeadingAfterHtml(unsigned char, bool) { return L""; }
std::wstring LxdLQMediaDO::GetHeadingEndHtml(unsigned char, bool) { return L""; }
std::wstring LxdLQMediaDO::CreateHeadingTag(unsigned char, bool) { return L""; }
// An id of 0 stands for the object's own id.
std::wstring LxdLQMediaDO::GetIDString(unsigned long id) { return std::to_wstring(id ? id : GetIDasDWORD()); }
std::wstring LxdLQMediaDO::GetHyperLinksToChildern(unsigned long, bool) { return L""; }
std::wstring LxdLQMediaDO::GetBeforeEmbeddedStr(const std::wstring&, unsigned long) { return L""; }
std::wstring LxdLQMediaDO::GetAfterEmbeddedStr(const std::wstring&, unsigned long) { return L""; }
bool LxdLQMediaDO::PrepareDataOfMergeLevel(bool& handled, std::wstring&, std::wstring&, bool&, bool) {
    // Set explicitly, so that a caller who reads it after the true result sees that nothing was
    // handled; the other output arguments keep their values.
    handled = false;
    return true;
}
WORD LxdLQMediaDO::GetMyLevel() { return 1; }
eDataAccessibility LxdLQMediaDO::IsDataAccessible() { return LXD_DATA_ACCESSIBLE; }
bool LxdLQMediaDO::GetNoConnectionNotification(std::wstring&, std::wstring&, std::wstring&) { return true; }
// The name is copied as it is, whatever the flag says.
void LxdLQMediaDO::TranslateFileName(std::wstring& out, const std::wstring& in, bool) { out = in; }
DWORD LxdLQMediaDO::GetNumberOfChildren(unsigned long) { return 0; }
bool LxdLQMediaDO::RemoveImgTagFromWstring(std::wstring&) { return false; }
bool LxdLQMediaDO::InsertAnnotations(std::wstring&, unsigned long) { return true; }
bool LxdLQMediaDO::EmbedMedia(std::wstring&, unsigned long) { return true; }
std::wstring LxdLQMediaDO::EmbedOneMedia(std::wstring&, unsigned long, bool) { return L""; }
bool LxdLQMediaDO::GetHtmlAndDumpMedia(const std::wstring&, bool&, std::wstring&, std::wstring&, std::wstring&,
                                       std::wstring*) {
    // No output argument is written, so the caller's own starting values remain.
    return false;
}
// Answers false without showing a message, as does the method for removable disks.
bool LxdLQMediaDO::DisplaySwapCDMsg(eCdErrType, bool) { return false; }
bool LxdLQMediaDO::DisplaySwapRemovableDiskMsg(eCdErrType) { return false; }
