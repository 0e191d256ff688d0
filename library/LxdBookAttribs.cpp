// The book's attribute record: opening, and the keys read and written by their rows alone.
#include "LxdBookAttribs.h"

#include "library/LxdBookAttribValues.h"
#include "LxdPreferences.h"

using namespace lxd::attribs;

// Gives typed access to one book's attribute table through a single store, m_pStore. Init or the
// copy constructor fills that store; until then it is null and the getters find nothing. Each
// getter or setter pairs one key with ReadText, WriteText, ReadNumber or WriteNumber, and the
// key's row supplies the name, number form and default, so no such detail is repeated here. Keys
// that need more than their row, such as the headings of levels 2 to 6 or the site password, are
// handled by methods of the same class that may fall back to, or rewrite, values stored here.
LxdBookAttribs::LxdBookAttribs() = default;

// The copy gets a store of its own on the same table, so either record can be destroyed first. A
// constructor cannot return false: when the source has no store, or its table can no longer be
// opened, the copy simply ends up without one and behaves like a record that was not initialised.
LxdBookAttribs::LxdBookAttribs(const LxdBookAttribs& other) {
    if (other.m_pStore) m_pStore = CopyStore(*other.m_pStore);
}

// Defined here, where LxdPreferences.h is included, because destroying the store needs its
// complete type.
LxdBookAttribs::~LxdBookAttribs() = default;

// Finds the table through the library and then opens it. With a null library, or when no path is
// found, the method returns before touching m_pStore, so a store from an earlier call stays in use
// despite the false result.
bool LxdBookAttribs::Init(LxdLibrary* library, std::wstring& bookDir, eDriveType drive) {
    if (!library) return false;
    std::wstring path;
    if (!AttributeTablePath(*library, bookDir, drive, path)) return false;
    // From here on the earlier store is given up: a failed open assigns null, and the record is
    // then without a table.
    m_pStore = OpenStore(path);
    return m_pStore != nullptr;
}

bool LxdBookAttribs::Init(std::wstring& path) {
    // The old store is released before the new one is opened, so the record does not hold two
    // stores at once, which matters when the same table is opened again.
    m_pStore.reset();
    m_pStore = OpenStore(path);
    return m_pStore != nullptr;
}

// Takes the key's name as text and asks the key rules only, so it works without an open table. The
// answer is the reverse of KeptThroughUpdates: a name kept there gives false here.
bool LxdBookAttribs::ChangeableByUpdate(std::wstring& name) {
    return !KeptThroughUpdates(name);
}

// ---- Descriptive data ----

bool LxdBookAttribs::GetDeweyDecimal(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::DeweyDecimal, value);
}
// A caller cannot place its own fallback in value beforehand: without a store, or for a missing
// key without default, the text comes back empty. A default may also be filled in while the result
// is false, so the result and the text have to be looked at separately.
bool LxdBookAttribs::GetAuthor(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::Author, value);
}
// A null store is passed on unchecked by this class; the outcome is whatever the preferences layer
// returns for the write.
bool LxdBookAttribs::SetAuthor(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::Author, value);
}
bool LxdBookAttribs::GetPublisher(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::Publisher, value);
}
bool LxdBookAttribs::GetLibraryOfCongress(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::LibraryOfCongress, value);
}
bool LxdBookAttribs::SetLibraryOfCongress(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::LibraryOfCongress, value);
}
bool LxdBookAttribs::GetCopyright(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::Copyright, value);
}
bool LxdBookAttribs::SetCopyright(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::Copyright, value);
}
bool LxdBookAttribs::GetCopyrightHLinkTxt(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::CopyrightHLinkTxt, value);
}
bool LxdBookAttribs::SetCopyrightHLinkTxt(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::CopyrightHLinkTxt, value);
}
bool LxdBookAttribs::GetBookVersion(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BookVersion, value);
}
bool LxdBookAttribs::GetMinPcEngineVersion(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::MinPcEngineVersion, value);
}
bool LxdBookAttribs::GetTextDate(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::TextDate, value);
}
bool LxdBookAttribs::GetCompileDate(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::CompileDate, value);
}
// Reads the key RealISBN, whereas SetISBN writes the key ISBN; the two methods do not share one
// key.
bool LxdBookAttribs::GetISBN(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::RealISBN, value);
}
bool LxdBookAttribs::SetISBN(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::ISBN, value);
}
bool LxdBookAttribs::GetDefaultBookShelf(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::DefBkShelf, value);
}
bool LxdBookAttribs::SetDefaultBookShelf(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::DefBkShelf, value);
}
// Has its own key and is not derived from DefBkShelf, so SetDefaultBookShelf leaves it as it was.
bool LxdBookAttribs::GetDefaultShelfInternalName(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::DefBkShelfInternal, value);
}
bool LxdBookAttribs::GetWebSiteName(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::WebSiteName, value);
}
bool LxdBookAttribs::GetWebSiteURL(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::WebSiteURL, value);
}
// Unlike the text getters, a number getter leaves value untouched when there is no store, or when
// the key is missing and has no default. Callers should therefore initialise the variable first;
// one set to false beforehand stays false.
bool LxdBookAttribs::GetIsWebSiteAttached(bool& value) {
    return ReadNumber(m_pStore.get(), Key::WebSiteAttached, value);
}
bool LxdBookAttribs::GetBookOverviewPageNum(DWORD& value) {
    return ReadNumber(m_pStore.get(), Key::OverviewPageNum, value);
}

// ---- Engines, tables and display ----

bool LxdBookAttribs::GetSearchEngineType(eQueryEngineType& value) {
    return ReadNumber(m_pStore.get(), Key::SearchEngineType, value);
}
bool LxdBookAttribs::GetMediaSearchEngineType(eQueryEngineType& value) {
    return ReadNumber(m_pStore.get(), Key::MediaSearchEngineType, value);
}
bool LxdBookAttribs::GetTableType(eDBType& value) {
    return ReadNumber(m_pStore.get(), Key::TableType, value);
}
bool LxdBookAttribs::GetSearchLanguage(eSearchLanguage& value) {
    return ReadNumber(m_pStore.get(), Key::SearchLanguage, value);
}
bool LxdBookAttribs::GetSearchMDB1st(bool& value) {
    return ReadNumber(m_pStore.get(), Key::SearchMDB, value);
}
bool LxdBookAttribs::GetHighlightQryEnabled(bool& value) {
    return ReadNumber(m_pStore.get(), Key::HilightQry, value);
}
bool LxdBookAttribs::GetFullScreenWidth(DWORD& value) {
    return ReadNumber(m_pStore.get(), Key::FullScreenWidth, value);
}
// The number passes through a DWORD before it becomes a WORD, whatever width the row names.
bool LxdBookAttribs::GetMergingRootLevel(WORD& value) {
    return ReadNumber(m_pStore.get(), Key::MergeLevel, value);
}
// Nothing is counted here: the result is the number last stored, or the row's default.
bool LxdBookAttribs::GetNumOfHilights(WORD& value) {
    return ReadNumber(m_pStore.get(), Key::NumOfHilights, value);
}
// Uses the same row as the getter, so both sides agree on the number form.
bool LxdBookAttribs::SetNumOfHilights(WORD value) {
    return WriteNumber(m_pStore.get(), Key::NumOfHilights, value);
}
// The read's result is dropped, so a caller cannot tell a stored status from a substitute.
// Starting from the zero value matters: with no store, or a missing key without default,
// ReadNumber does not write to status, and zero is returned. A default is returned even when its
// own result is false.
eBookStatus LxdBookAttribs::GetHyperQueryStatus() {
    eBookStatus status{};
    ReadNumber(m_pStore.get(), Key::HyperQueryStatus, status);
    return status;
}

// ---- Page HTML fragments ----

bool LxdBookAttribs::GetHtmlAfterBody(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterBody, value);
}
bool LxdBookAttribs::GetBodyAttributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BodyAttributes, value);
}
bool LxdBookAttribs::SetBodyAttributes(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::BodyAttributes, value);
}
// Level 1 stands alone: it has its own default and no shared fragment behind it. Levels 2 to 6
// read stored text only and can fall back to the H2_6 keys.
bool LxdBookAttribs::GetHtmlBeforeH1(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeH1, value);
}
bool LxdBookAttribs::SetHtmlBeforeH1(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::BeforeH1, value);
}
bool LxdBookAttribs::GetHtmlAfterH1(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterH1, value);
}
bool LxdBookAttribs::GetHtmlEndOfH1(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::EndH1, value);
}
// The getters of the single levels 2 to 6 fall back to this key, but only when their own is stored
// and empty. For example, an empty BeforeH3 gives the stored BeforeH2_6, while a missing BeforeH3
// gives false without looking here. They also bypass this key's default, which only this getter
// applies.
bool LxdBookAttribs::GetHtmlBeforeH2_6(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeH2_6, value);
}
bool LxdBookAttribs::GetHtmlAfterH2_6(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterH2_6, value);
}
bool LxdBookAttribs::GetHtmlEndOfH2_6(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::EndH2_6, value);
}
// The attributes of each level come from that level's key alone; an empty text is returned as it
// is, without the shared fallback the fragments have.
bool LxdBookAttribs::GetH1Attributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AttribH1, value);
}
bool LxdBookAttribs::GetH2Attributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AttribH2, value);
}
bool LxdBookAttribs::GetH3Attributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AttribH3, value);
}
bool LxdBookAttribs::GetH4Attributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AttribH4, value);
}
bool LxdBookAttribs::GetH5Attributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AttribH5, value);
}
bool LxdBookAttribs::GetH6Attributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AttribH6, value);
}
bool LxdBookAttribs::GetTableAttributes(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::TableAttributes, value);
}
// Handled as text like the other fragments, so the stored characters reach the caller without
// conversion to a number.
bool LxdBookAttribs::GetBorder(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::Border, value);
}
bool LxdBookAttribs::GetCellSpacing(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::CellSpacing, value);
}
bool LxdBookAttribs::GetCaptionColor(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::CaptionColor, value);
}
bool LxdBookAttribs::GetCaptionBG(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::CaptionBG, value);
}
bool LxdBookAttribs::GetHtmlBeforeCopyright(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeCopyright, value);
}
bool LxdBookAttribs::GetHtmlAfterCopyright(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterCopyright, value);
}
bool LxdBookAttribs::GetHtmlBeforeParagraph(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeParagraph, value);
}
bool LxdBookAttribs::GetHtmlAfterParagraph(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterParagraph, value);
}
bool LxdBookAttribs::GetHtmlBeforeCaption(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeCaption, value);
}
bool LxdBookAttribs::GetHtmlAfterCaption(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterCaption, value);
}
bool LxdBookAttribs::GetHtmlBeforeTable(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeTable, value);
}
bool LxdBookAttribs::GetHtmlAfterTable(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterTable, value);
}
bool LxdBookAttribs::GetHtmlBeforeChildHyperlinks(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeChildHyperlinks, value);
}
bool LxdBookAttribs::GetHyperlinkAttribs(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::HyperlinkAttribute, value);
}

// ---- On-line book fragments ----

bool LxdBookAttribs::GetHtmlBeforeIndexLevel(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeIndexLevel, value);
}
bool LxdBookAttribs::GetHtmlAfterIndexLevel(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterIndexLevel, value);
}
bool LxdBookAttribs::GetHtmlBeforeIndexList(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeIndexList, value);
}
bool LxdBookAttribs::GetHtmlAfterIndexList(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterIndexList, value);
}
bool LxdBookAttribs::GetIndexItem(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::IndexItem, value);
}
bool LxdBookAttribs::GetHyperLinkNextPage(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::HyperlinkNextPage, value);
}
bool LxdBookAttribs::GetHyperLinkPrevPage(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::HyperlinkPrevPage, value);
}
bool LxdBookAttribs::GetHtmlBeforeTOCList(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeTOCList, value);
}
bool LxdBookAttribs::GetHtmlAfterTOCList(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterTOCList, value);
}
bool LxdBookAttribs::GetTOCFirstItem(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::FirstTOCItem, value);
}
bool LxdBookAttribs::GetTOCLastItem(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::LastTOCItem, value);
}
bool LxdBookAttribs::GetAspPathPrefix(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AspPrefix, value);
}
bool LxdBookAttribs::GetHtmlBeforeMediaList(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeMediaList, value);
}
// Independent of BeforeMediaList: when this key is missing, its own default applies, not the other
// fragment.
bool LxdBookAttribs::GetHtmlBeforeMediaListOnlyTitle(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::BeforeMediaListOnlyTitle, value);
}
bool LxdBookAttribs::GetHtmlAfterMediaList(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::AfterMediaList, value);
}

// ---- Versions and updates ----

bool LxdBookAttribs::GetUpdateVersion(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdateVersion, value);
}
// The order relative to GetBookOriginalVersion matters. While no original version is stored, that
// method adopts the stored update version and tries to keep it. With "1" stored, calling it first
// keeps "1" as the original; writing "2" here first makes "2" the original.
bool LxdBookAttribs::SetUpdateVersion(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateVersion, value);
}
// Overwrites an original version already kept. Once one is stored, GetBookOriginalVersion returns
// it and no longer looks at UpdateVersion.
bool LxdBookAttribs::SetBookOriginalVersion(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::BookOriginalVersion, value);
}
bool LxdBookAttribs::GetUpdateCreationDate(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdateCreated, value);
}
bool LxdBookAttribs::SetUpdateCreationDate(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateCreated, value);
}
bool LxdBookAttribs::GetIsPacketFree(bool& value) {
    return ReadNumber(m_pStore.get(), Key::PacketFree, value);
}
bool LxdBookAttribs::SetIsPacketFree(bool value) {
    return WriteNumber(m_pStore.get(), Key::PacketFree, value);
}
bool LxdBookAttribs::GetInvisibleUpdate(bool& value) {
    return ReadNumber(m_pStore.get(), Key::InvisibleUpdate, value);
}
bool LxdBookAttribs::SetInvisibleUpdate(bool value) {
    return WriteNumber(m_pStore.get(), Key::InvisibleUpdate, value);
}
bool LxdBookAttribs::GetLastLookedForPacket(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::LastLookedForPacket, value);
}
bool LxdBookAttribs::SetLastLookedForPacket(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::LastLookedForPacket, value);
}
// The text is passed on without being parsed, so its format is a matter between the callers that
// write and read it.
bool LxdBookAttribs::GetUpdateLastChecked(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdateLastChecked, value);
}
bool LxdBookAttribs::SetUpdateLastChecked(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateLastChecked, value);
}
// Returned as stored, even "0"; the lower limit of one applies only to the recheck period.
bool LxdBookAttribs::GetUpdateHowOftenToCheck(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdateHowOftenToCheck, value);
}
bool LxdBookAttribs::SetUpdateHowOftenToCheck(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateHowOftenToCheck, value);
}
// Stores the text unchanged. The limit is applied on reading: after "0" is written here,
// GetUpdateHowOftenToRecheck returns "1" while the table still holds "0".
bool LxdBookAttribs::SetUpdateHowOftenToRecheck(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateHowOftenToRecheck, value);
}
// The matching getter differs from the plain number getters: with no table open it sets the value
// to 0 instead of leaving it alone.
bool LxdBookAttribs::SetVersionOfLastUpdatePacketFound(DWORD value) {
    return WriteNumber(m_pStore.get(), Key::LastPacketVersionFound, value);
}
bool LxdBookAttribs::SetCurrentUpdatePacketDownloadVersion(DWORD value) {
    return WriteNumber(m_pStore.get(), Key::CurrentDownloadedPacketVersion, value);
}
bool LxdBookAttribs::GetUpdateStatus(eUpdateStatus& value) {
    return ReadNumber(m_pStore.get(), Key::UpdateStatus, value);
}
// The enum is turned into its stored number, so renumbering its values would change the meaning of
// tables already written.
bool LxdBookAttribs::SetUpdateStatus(eUpdateStatus value) {
    return WriteNumber(m_pStore.get(), Key::UpdateStatus, value);
}
bool LxdBookAttribs::GetUpdateActiveStatus(bool& value) {
    return ReadNumber(m_pStore.get(), Key::UpdateActiveStatus, value);
}
// Changes this flag only; UserTurnedOffUpdate is a separate key, and a caller that wants both
// changed has to call both setters.
bool LxdBookAttribs::SetUpdateActiveStatus(bool value) {
    return WriteNumber(m_pStore.get(), Key::UpdateActiveStatus, value);
}
bool LxdBookAttribs::GetUserTurnedOffUpdate(bool& value) {
    return ReadNumber(m_pStore.get(), Key::UserTurnedOffUpdate, value);
}
bool LxdBookAttribs::SetUserTurnedOffUpdate(bool value) {
    return WriteNumber(m_pStore.get(), Key::UserTurnedOffUpdate, value);
}
bool LxdBookAttribs::GetUpdateFileName(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdateFileName, value);
}
bool LxdBookAttribs::SetUpdateFileName(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateFileName, value);
}
// A false result can leave the caller's previous size in place, so reusing one variable for
// several books needs a reset between calls.
bool LxdBookAttribs::GetUpdatePacketSize(DWORD& value) {
    return ReadNumber(m_pStore.get(), Key::UpdatePacketSize, value);
}
bool LxdBookAttribs::SetUpdatePacketSize(DWORD value) {
    return WriteNumber(m_pStore.get(), Key::UpdatePacketSize, value);
}
bool LxdBookAttribs::GetUpdateNextExpected(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdateNextExpected, value);
}
bool LxdBookAttribs::SetUpdateNextExpected(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateNextExpected, value);
}

// ---- Servers ----

bool LxdBookAttribs::SetSubscriptionSite(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::SubscriptionSite, value);
}
// GetUpdatesURL swaps the book server's base for the replacement base when both are configured.
// The table keeps the address written here, so a changed configuration takes effect at the next
// read.
bool LxdBookAttribs::SetUpdatesURL(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdatesURL, value);
}
bool LxdBookAttribs::GetUpdatesCGIPath(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdatesCGIPath, value);
}
bool LxdBookAttribs::SetUpdatesCGIPath(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdatesCGIPath, value);
}
// Returned without the server replacement that GetUpdatesURL applies.
bool LxdBookAttribs::GetUpdatesServerName(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdateServerName, value);
}
bool LxdBookAttribs::SetUpdatesServerName(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdateServerName, value);
}
bool LxdBookAttribs::GetUpdatesRegistrationInfo(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdatesRegistrationInfo, value);
}
bool LxdBookAttribs::SetUpdatesRegistrationInfo(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdatesRegistrationInfo, value);
}
bool LxdBookAttribs::GetUpdatesSiteUser(std::wstring& value) {
    return ReadText(m_pStore.get(), Key::UpdatesSiteUser, value);
}
// The user name is written as ordinary text, while its password goes through WriteSecret; the two
// are separate writes, and one can succeed without the other.
bool LxdBookAttribs::SetUpdatesSiteUser(const std::wstring& value) {
    return WriteText(m_pStore.get(), Key::UpdatesSiteUser, value);
}
