// What the media-database item leaves to the book's media object that shows it: names, types,
// authors, copyright, places in the book and pages. Without a media object each answer is the
// media base's own.
#include "LxdMediaDBDO.h"

// Passes calls on to the clone held in m_mediaDO, so the setters here change that clone and not
// the object once given to SetMediaDO. PrepareData does more, as it also translates the file name
// and may write the page. Where no base answer is used, a missing media object gives false or
// null.
std::wstring LxdMediaDBDO::GetName(WORD flags) {
    return m_mediaDO ? m_mediaDO->GetName(flags, false) : LxdMediaDO::GetName(flags);
}

LxdBookID* LxdMediaDBDO::GetBookID() const {
    return m_mediaDO ? m_mediaDO->GetBookID() : LxdMediaDO::GetBookID();
}

// The media object makes the media tab's page with this object's output switches; a page it did
// not write itself is written here.
bool LxdMediaDBDO::PrepareData(std::wstring& dir, std::wstring& result, std::wstring& other, bool force,
                               bool*) {
    if (!m_mediaDO) return false;
    // The switches must be set before PrepareMediaTabData runs, since the page is made during that
    // call.
    m_mediaDO->SetDisplayMode(GetDisplayMode());
    m_mediaDO->SetUseRelatedArticlesHyperlink(m_useRelatedArticlesHyperlink);
    std::wstring file;
    bool done = false;
    const std::wstring page = m_mediaDO->PrepareMediaTabData(dir, file, other, done, force);
    if (file.empty()) return false;
    // The caller gets the translated name, while the page below is written under the untranslated
    // one. The result is filled before the last checks, so it can hold a name even when the method
    // returns false.
    TranslateFileName(result, file, true);
    // With done set, the media object has written the file itself, and an empty page text is no
    // failure.
    if (done) return true;
    if (page.empty()) return false;
    return WriteToFile(file, page);
}

bool LxdMediaDBDO::LoadToWstring(std::wstring& dir, std::wstring& text, std::int32_t* length) {
    return m_mediaDO ? m_mediaDO->LoadToWstring(dir, text, length)
                     : LxdMediaDO::LoadToWstring(dir, text, length);
}

WORD LxdMediaDBDO::GetField(const char* field, std::vector<std::wstring>& values) {
    return m_mediaDO ? m_mediaDO->GetField(field, values) : LxdMediaDO::GetField(field, values);
}

int LxdMediaDBDO::GetMediaType() const {
    return m_mediaDO ? m_mediaDO->GetMediaType() : LxdMediaDO::GetMediaType();
}

WORD LxdMediaDBDO::GetMediaFormat() {
    return m_mediaDO ? m_mediaDO->GetMediaFormat() : LxdMediaDO::GetMediaFormat();
}

// The type is stored in one place only, the same one GetMediaType reads: with a media object, the
// base's own type stays unchanged.
void LxdMediaDBDO::SetMediaType(int type) {
    if (m_mediaDO)
        m_mediaDO->SetMediaType(type);
    else
        LxdMediaDO::SetMediaType(type);
}

void LxdMediaDBDO::SetMediaFormat(WORD format) {
    if (m_mediaDO)
        m_mediaDO->SetMediaFormat(format);
    else
        LxdMediaDO::SetMediaFormat(format);
}

eMOType LxdMediaDBDO::GetMOType() {
    return m_mediaDO ? m_mediaDO->GetMOType() : LxdMediaDO::GetMOType();
}

std::wstring LxdMediaDBDO::GetAuthor() {
    return m_mediaDO ? m_mediaDO->GetAuthor() : LxdMediaDO::GetAuthor();
}

std::wstring LxdMediaDBDO::GetCopyrightDate() {
    return m_mediaDO ? m_mediaDO->GetCopyrightDate() : LxdMediaDO::GetCopyrightDate();
}

std::wstring LxdMediaDBDO::GetCopyrightOwner() {
    return m_mediaDO ? m_mediaDO->GetCopyrightOwner() : LxdMediaDO::GetCopyrightOwner();
}

LxdBookDO* LxdMediaDBDO::GetBookDO() {
    return m_mediaDO ? m_mediaDO->GetBookDO() : LxdMediaDO::GetBookDO();
}

LxuDOList* LxdMediaDBDO::GetAncestors() {
    return m_mediaDO ? m_mediaDO->GetAncestors() : LxdMediaDO::GetAncestors();
}

LxdDO* LxdMediaDBDO::GetParent() {
    return m_mediaDO ? m_mediaDO->GetParent() : LxdMediaDO::GetParent();
}

void LxdMediaDBDO::UseLongName(bool use) {
    // Both objects get the switch, because GetName may be answered by either. It reaches only the
    // media object present at the time of the call.
    LxdMediaDO::UseLongName(use);
    if (m_mediaDO) m_mediaDO->UseLongName(use);
}

bool LxdMediaDBDO::ShowInMediaTab() {
    return true;
}

ePrintableEnum LxdMediaDBDO::IsPrintable(WORD format, bool ownFormat) {
    return m_mediaDO ? m_mediaDO->IsPrintable(format, ownFormat) : LxdMediaDO::IsPrintable(format, ownFormat);
}

bool LxdMediaDBDO::SetOverrideIsPlayable(WORD format, bool playable) {
    // There is no fall back on the base here: without a media object nothing is stored and the
    // answer is false.
    return m_mediaDO && m_mediaDO->SetOverrideIsPlayable(format, playable);
}

unsigned char LxdMediaDBDO::GetScore() const {
    return m_mediaDO ? m_mediaDO->GetScore() : LxdMediaDO::GetScore();
}

std::wstring LxdMediaDBDO::GetDisplayName(bool unused) {
    return m_mediaDO ? m_mediaDO->GetDisplayName(unused) : LxdMediaDO::GetDisplayName(unused);
}

LxdDO* LxdMediaDBDO::ConvertForBinder() {
    // The binder gets a new copy of the media object, not of this item, and the caller must delete
    // it.
    return m_mediaDO ? m_mediaDO->clone() : nullptr;
}

bool LxdMediaDBDO::PrepareFullScreenData(const std::wstring& dir, std::wstring& result, bool*) {
    // The caller's bool pointer is not passed on, so its target is not written.
    return m_mediaDO && m_mediaDO->PrepareFullScreenData(dir, result, true, nullptr);
}

// Gives an empty page and leaves the strings alone; PrepareData calls the media object's
// five-argument form instead.
std::wstring LxdMediaDBDO::PrepareMediaTabData(std::wstring&, std::wstring&, std::wstring&, bool) {
    return {};
}
