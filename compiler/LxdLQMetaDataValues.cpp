// The native metadata's values: each one the current value of the reader of the file that holds
// it; empty, and not settable, while that reader is absent.
#include "LxdLQMetaData.h"

#include "LxdAttributesTxt.h"
#include "LxdEndLinesTxt.h"
#include "LxdLibTxt.h"
#include "LxdLineOneTxt.h"

namespace {

// The reader's value; empty without a reader.
template <typename Reader, typename Getter> std::wstring ValueOf(const std::unique_ptr<Reader>& reader, Getter get) {
    return reader ? ((*reader).*get)() : std::wstring();
}

// Sets the reader's value; nothing without a reader.
template <typename Reader, typename Setter>
void SetValueOf(const std::unique_ptr<Reader>& reader, Setter set, std::wstring& value) {
    if (reader) ((*reader).*set)(value);
}

} // namespace

// The values that "attributes.txt" holds, each with the same getter and setter names there.
// clang-format off
#define LXD_LQ_ATTRIBUTE_VALUES(X)                                                                   \
    X(Author) X(Copyright) X(Publisher) X(DeweyDecimal) X(LOCNumber) X(BookVersion) X(TextDate)      \
    X(CompileDate) X(MergeLevel) X(OpenLevel) X(UpdateHowOftenToCheck) X(CopyrightHLinkTxt)          \
    X(CopyrightPage) X(Overview) X(DefaultBookShelf) X(HyperSearchStatus) X(WebSiteAttached)         \
    X(WebSiteName) X(WebSiteURL) X(SearchLanguage) X(BCUserName) X(RealISBN) X(UpdateNextExpected)
// clang-format on

#define LXD_LQ_ATTRIBUTE_FORWARD(name)                                                               \
    std::wstring LxdLQMetaData::Get##name() { return ValueOf(m_attributes, &LxdAttributesTxt::Get##name); } \
    void LxdLQMetaData::Set##name(std::wstring& value) {                                             \
        SetValueOf(m_attributes, &LxdAttributesTxt::Set##name, value);                               \
    }

LXD_LQ_ATTRIBUTE_VALUES(LXD_LQ_ATTRIBUTE_FORWARD)

#undef LXD_LQ_ATTRIBUTE_FORWARD
#undef LXD_LQ_ATTRIBUTE_VALUES

std::wstring LxdLQMetaData::GetBodyAttributes() { return ValueOf(m_attributes, &LxdAttributesTxt::GetBodyAttributes); }
std::wstring LxdLQMetaData::GetBackground() { return ValueOf(m_attributes, &LxdAttributesTxt::GetBackground); }
std::wstring LxdLQMetaData::GetOverviewPageNum() {
    return ValueOf(m_attributes, &LxdAttributesTxt::GetOverviewPageNum);
}

bool LxdLQMetaData::GetAttribute(std::wstring& name, std::wstring& value) {
    return m_attributes && m_attributes->GetOtherAttribute(name, value);
}

std::wstring LxdLQMetaData::GetTemplateName() { return ValueOf(m_libEntry, &LxdLibTxt::GetTemplateName); }
void LxdLQMetaData::SetTemplateName(std::wstring& value) { SetValueOf(m_libEntry, &LxdLibTxt::SetTemplateName, value); }
std::wstring LxdLQMetaData::GetLexiquillID() { return ValueOf(m_libEntry, &LxdLibTxt::GetLexiquillID); }
void LxdLQMetaData::SetLexiquillID(std::wstring& value) { SetValueOf(m_libEntry, &LxdLibTxt::SetLexiquillID, value); }

std::wstring LxdLQMetaData::GetTitle() { return ValueOf(m_libEntry, &LxdLibTxt::GetTitle); }
// The title is also that of the book's own line in "Tree.txt".
void LxdLQMetaData::SetTitle(std::wstring& value) {
    SetValueOf(m_libEntry, &LxdLibTxt::SetTitle, value);
    SetValueOf(m_lineOne, &LxdLineOneTxt::SetTitle, value);
}

eBookType LxdLQMetaData::GetBookType() { return m_libEntry ? m_libEntry->GetBookType() : LxdMetaData::GetBookType(); }

std::wstring LxdLQMetaData::GetBookCoverFormat() { return ValueOf(m_lineOne, &LxdLineOneTxt::GetBookCoverFormat); }
void LxdLQMetaData::SetBookCoverFormat(std::wstring& value) {
    SetValueOf(m_lineOne, &LxdLineOneTxt::SetBookCoverFormat, value);
}

std::wstring LxdLQMetaData::GetCopyrightPageTitle() {
    return ValueOf(m_endLines, &LxdEndLinesTxt::GetCopyrightPageTitle);
}
void LxdLQMetaData::SetCopyrightPageTitle(std::wstring& value) {
    SetValueOf(m_endLines, &LxdEndLinesTxt::SetCopyrightPageTitle, value);
}
