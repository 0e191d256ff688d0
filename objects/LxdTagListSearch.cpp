// The tag list's searches: by text, by key, by number, and its position along the tag.
#include <cmath>

#include "LxdDO.h"
#include "LxdListDS.h"
#include "LxdTableCodebase.h"
#include "LxdTable.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

namespace {

unsigned short SearchMask() {
    return Get_const_CS_NON_STANDARD_ASCII() | Get_const_CS_CROP() | Get_const_CS_PUNCTUATION() |
           Get_const_CS_EXTENDED() | Get_const_CS_HTML_TAGS() | Get_const_CS_HTML_DECIMAL_ENTITIES() |
           Get_const_CS_HTML_CHARACTER_ENTITIES();
}

} // namespace

LxdDO* LxdTagListDS::GetByString(const std::wstring& text, DWORD, DWORD, bool toLast) {
    if (!m_table || m_table->NumRecs() == 0) return nullptr;
    std::wstring key = text;
    CleanString(key, SearchMask());
    // Case-insensitive tags hold the upper case of their expression.
    key = WstrToUpper(key);
    // Found or not: a missed seek stands on the next greater entry, or at the end.
    m_table->Find(key, Tag(), true);
    if (m_table->IsEndOfFile()) {
        if (!toLast || m_table->GotoLastRec(Tag()) != 0) return nullptr;
    } else if (m_table->IsBeginningOfFile()) {
        if (m_table->GotoFirstRec(Tag()) != 0) return nullptr;
    }
    return TakeCurrent();
}

// Positions are fractions of the tag's own entries: a filtered or unique tag holds fewer entries
// than the table has records. Another table kind falls back to the record count.
DWORD LxdTagListDS::EntryCount() {
    if (auto* table = dynamic_cast<LxdTableCodebase*>(m_table.get())) {
        const std::int32_t entries = table->TagEntryCount(Tag());
        if (entries >= 0) return static_cast<DWORD>(entries);
    }
    return GetNumRecs();
}

LxdDO* LxdTagListDS::GetByNumber(std::int32_t n) {
    const DWORD count = EntryCount();
    if (n < 1 || static_cast<DWORD>(n) > count) return nullptr;
    // Entry n of count sits at the fraction (n - 1) / count.
    if (m_table->SetPosition(static_cast<double>(n - 1) / count, Tag()) != 0) return nullptr;
    return TakeCurrent();
}

DWORD LxdTagListDS::GetPosition() {
    if (!m_table) return 0;
    const double fraction = m_table->GetPosition(Tag());
    if (fraction < 0.0) return 0;
    const DWORD count = EntryCount();
    const double position = std::floor(count * fraction + 1.0);
    if (count == 0) return static_cast<DWORD>(position);
    if (position < 1.0) return 1;
    return position > count ? count : static_cast<DWORD>(position);
}

DWORD LxdTagListDS::GetNumOfResults(DWORD& first, DWORD& second) {
    first = second = 0;
    return GetNumRecs();
}

bool LxdTagListDS::SeekKey(DWORD key) {
    if (!m_table || m_table->Find(key, Tag(), true) != 0) return false;
    Remember();
    return true;
}

LxdDO* LxdTagListDS::GetByKey(const DWORD& key) { return SeekKey(key) ? LoadDO() : nullptr; }

LxdDO* LxdTagListDS::GetByKeyString(const std::wstring& key) {
    if (!m_table || m_table->Find(key, Tag(), true) != 0) return nullptr;
    return TakeCurrent();
}

bool LxdTagListDS::SaveDOByKey(LxdDO* object, DWORD key) {
    if (!object || !SeekKey(key)) return false;
    return WriteInto(*object);
}

bool LxdTagListDS::SaveDOByKeyString(LxdDO* object, std::wstring* key) {
    if (!object || !m_table) return false;
    if (key) {
        if (m_table->Find(*key, Tag(), true) != 0) return false;
        Remember();
    }
    return WriteInto(*object);
}
