// The book's attributes table, filled from the book's metadata.
#include "LxdAttributesTable.h"

#include "LxdBookAttribs.h"
#include "LxdMetaData.h"
#include "LxdTable.h"

namespace {

constexpr eLQMessage kMsgEmptyValue{45};

} // namespace

LxdAttributesTable::LxdAttributesTable() = default;

LxdAttributesTable::~LxdAttributesTable() { m_metaData = nullptr; }

void LxdAttributesTable::SetMetaData(LxdMetaData* metaData) { m_metaData = metaData; }

void LxdAttributesTable::AppendRow(const std::wstring& name, const std::wstring& value) {
    m_currentName = name;
    m_currentValue = value;
    // The base already reports a row without a name, with the same message.
    if (m_currentValue.empty() && !m_currentName.empty())
        SendMsg(kMsgEmptyValue, &m_currentName, nullptr, nullptr);
    AddRecord();
}

/*
 * The row order is the reader's: the library reads the fixed keys by name, but a second row of
 * a name (a further attribute spelled like a fixed key) is found only after the first, so the
 * fixed rows come first. The internal shelf name always repeats the shelf name after its
 * default.
 */
bool LxdAttributesTable::FillTable() {
    if (!m_pTable || !m_pTable->IsTableOpen() || !m_metaData) return false;
    LxdMetaData& meta = *m_metaData;
    meta.LoadMetaData(); // false also when it was loaded before; the values stand either way

    AppendRow(GetConstStrBookVersion(), meta.GetBookVersion());
    AppendRow(GetConstStrTextDate(), meta.GetTextDate());
    AppendRow(GetConstStrCompileDate(), meta.GetCompileDate());
    AppendRow(GetConstStrUserName(), meta.GetBCUserName());
    AppendRow(GetConstStrMergeLevel(), meta.GetMergeLevel());
    AppendRow(GetConstStrOpenLevel(), meta.GetOpenLevel());
    AppendRow(GetConstStrAuthor(), meta.GetAuthor());
    AppendRow(GetConstStrCopyright(), meta.GetCopyright());
    AppendRow(GetConstStrPublisher(), meta.GetPublisher());
    AppendRow(GetConstStrRealISBN(), meta.GetRealISBN());
    AppendRow(GetConstStrSearchLanguage(), meta.GetSearchLanguage());
    AppendRow(GetConstStrDeweyDecimalFld(), meta.GetDeweyDecimal());
    AppendRow(GetConstStrLibraryOfCongress(), meta.GetLOCNumber());
    AppendRow(GetConstStrUpdateHowOftenToCheck(), meta.GetUpdateHowOftenToCheck());
    AppendRow(GetConstStrUpdateNextExpected(), meta.GetUpdateNextExpected());
    AppendRow(GetConstStrCopyrightHLinkTxt(), meta.GetCopyrightHLinkTxt());
    std::wstring shelf = meta.GetDefaultBookShelf();
    if (shelf.empty()) shelf = L"Nonfiction";
    AppendRow(GetConstStrDefBkShelf(), shelf);
    AppendRow(GetConstStrDefBkShelfInternal(), shelf);
    std::wstring status = meta.GetHyperSearchStatus();
    if (status.empty()) status = L"0";
    AppendRow(GetConstStrHyperQueryStatus(), status);
    AppendRow(GetConstStrWebSiteAttached(), meta.GetWebSiteAttached());
    AppendRow(GetConstStrWebSiteName(), meta.GetWebSiteName());
    AppendRow(GetConstStrWebSiteURL(), meta.GetWebSiteURL());
    AppendRow(GetConstStrBodyAttributes(), meta.GetBodyAttributes());
    AppendRow(GetConstStrBackground(), meta.GetBackground());
    const std::wstring overview = meta.GetOverviewPageNum();
    if (!overview.empty()) AppendRow(GetConstStrOverviewPageNum(), overview);

    std::wstring name, value;
    while (meta.GetAttribute(name, value)) {
        AppendRow(name, value);
        name.clear();
        value.clear();
    }
    return true;
}
