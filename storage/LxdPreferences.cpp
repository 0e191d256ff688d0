// The typed NAME/VALUE store over one table.
#include "LxdPreferences.h"

#include "LxdFactory.h"
#include "LxdFieldNames.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/codepage.h"
#include "lxu/numbers.h"

#include <string>

namespace {

// Width of NAME: a longer name would be cut by the engine, found under another name or not at
// all, so it is refused.
constexpr std::size_t kNameWidth = 40;
constexpr DWORD kMissingField = 0xFFFFFFFF;
constexpr DWORD kLastItemNumber = 0xFFFF;

std::wstring ItemName(const std::wstring& name, DWORD number) {
    std::wstring digits;
    WordToWstrDec(digits, static_cast<WORD>(number), false);
    return name + digits;
}

template <class Number, bool (*ToText)(std::wstring&, Number, bool)> std::wstring NumberText(Number value) {
    std::wstring text;
    ToText(text, value, false);
    return text;
}

} // namespace

LxdPreferences::LxdPreferences() = default;

LxdPreferences::LxdPreferences(const LxdPreferences& other) {
    if (other.m_pTable) Init(other.m_tablePath);
}

LxdPreferences::~LxdPreferences() = default;

bool LxdPreferences::Init(const std::wstring& path) {
    m_tablePath = path;
    m_pTable.reset(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!m_pTable) return false;
    return m_pTable->InitFile(path, false, false, false, true) == 0;
}

bool LxdPreferences::FindName(const std::wstring& name) {
    if (!m_pTable || name.size() > kNameWidth) return false;
    std::wstring key = name;
    m_pTable->PadField(lxd::fld::NAME, key);
    return m_pTable->Find(key, lxd::tag::NAME, true) == 0;
}

bool LxdPreferences::ReadValue(const std::wstring& name, std::wstring& value) {
    return FindName(name) && m_pTable->GetField(lxd::fld::VALUE, value) == 0;
}

template <class Assign> bool LxdPreferences::WriteValue(const std::wstring& name, Assign assign) {
    if (!m_pTable || name.size() > kNameWidth) return false;
    const bool found = FindName(name);
    if (!found) {
        if (m_pTable->StartAppend() != 0) return false;
        m_pTable->Blank();
        if (m_pTable->SetField(lxd::fld::NAME, name) != 0) return false;
    }
    if (assign(*m_pTable) != 0) return false;
    // A changed record is written now, so that the value is on disk when the setter returns
    // and other stores on the file read it.
    return (found ? m_pTable->WriteRec() : m_pTable->Append()) == 0;
}

bool LxdPreferences::SetString(const std::wstring& name, const std::wstring& value) {
    return WriteValue(name, [&](LxdTable& table) { return table.SetField(lxd::fld::VALUE, value); });
}

bool LxdPreferences::SetDWORD(const std::wstring& name, const DWORD& value) {
    return SetString(name, NumberText<DWORD, DWordToWstrDec>(value));
}

bool LxdPreferences::SetWORD(const std::wstring& name, const WORD& value) {
    return SetString(name, NumberText<WORD, WordToWstrDec>(value));
}

bool LxdPreferences::SetBYTE(const std::wstring& name, const BYTE& value) {
    return SetString(name, NumberText<BYTE, BYTEToWstrDec>(value));
}

bool LxdPreferences::SetBool(const std::wstring& name, const bool& value) {
    const BYTE number = value ? 1 : 0;
    return SetBYTE(name, number);
}

bool LxdPreferences::SetData(const std::wstring& name, const BYTE* data, DWORD length) {
    return WriteValue(name, [&](LxdTable& table) {
        return table.SetField(lxd::fld::VALUE, reinterpret_cast<const char*>(data), length);
    });
}

bool LxdPreferences::GetString(const std::wstring& name, std::wstring& value) {
    value.clear();
    if (ReadValue(name, value)) return true;
    value.clear();
    return false;
}

bool LxdPreferences::GetDWORD(const std::wstring& name, DWORD& value) {
    std::wstring text;
    if (!ReadValue(name, text)) return false;
    value = WstrToDWORD(text);
    return true;
}

bool LxdPreferences::GetWORD(const std::wstring& name, WORD& value) {
    std::wstring text;
    if (!ReadValue(name, text)) return false;
    value = WstrToWORD(text);
    return true;
}

bool LxdPreferences::GetBYTE(const std::wstring& name, BYTE& value) {
    std::wstring text;
    if (!ReadValue(name, text)) return false;
    value = WstrToBYTE(text);
    return true;
}

bool LxdPreferences::GetBool(const std::wstring& name, bool& value) {
    BYTE number = 0;
    if (!GetBYTE(name, number)) return false;
    value = number != 0;
    return true;
}

bool LxdPreferences::GetData(const std::wstring& name, BYTE* buffer, DWORD size) {
    if (!FindName(name)) return false;
    return m_pTable->GetField(lxd::fld::VALUE, reinterpret_cast<char*>(buffer), size) != kMissingField;
}

std::int32_t LxdPreferences::GetValueLength(const std::wstring& name) {
    if (!FindName(name)) return -1;
    return static_cast<std::int32_t>(m_pTable->GetFieldLength(lxd::fld::VALUE));
}

bool LxdPreferences::DumpToFile(const std::wstring& name, const std::wstring& path) {
    return FindName(name) && m_pTable->GetFieldToFile(lxd::fld::VALUE, path) == 0;
}

bool LxdPreferences::GetPairList(const std::wstring& name, std::vector<std::wstring>& first,
                                 std::vector<std::wstring>& second) {
    first.clear();
    second.clear();
    std::wstring text;
    if (!ReadValue(name, text)) return false;
    const std::string narrow = WstringToPChar(text);
    LxdInputFile reader;
    reader.Open(narrow.c_str());
    while (reader.NextLine()) {
        std::wstring key;
        reader.GetField(key);
        if (key.empty()) continue;
        std::wstring value;
        reader.GetField(value);
        first.push_back(key);
        second.push_back(value);
    }
    reader.Close();
    return true;
}

bool LxdPreferences::FindItem(const std::wstring& name, WORD number) {
    return FindName(ItemName(name, number));
}

bool LxdPreferences::GetStringItem(const std::wstring& name, WORD number, std::wstring& value) {
    return GetString(ItemName(name, number), value);
}

bool LxdPreferences::GetBYTEItem(const std::wstring& name, WORD number, BYTE& value) {
    value = 0;
    return GetBYTE(ItemName(name, number), value);
}

template <class T, class Convert>
bool LxdPreferences::ReadList(const std::wstring& name, std::vector<T>& list, WORD count, T missing,
                              Convert convert) {
    list.clear();
    if (name.size() > kNameWidth) return false;
    for (DWORD n = 0; n <= kLastItemNumber && (count == 0 || n <= count); ++n) {
        if (!FindItem(name, static_cast<WORD>(n))) {
            if (count == 0) break;
            list.push_back(missing);
            continue;
        }
        std::wstring text;
        if (m_pTable->GetField(lxd::fld::VALUE, text) != 0) return false;
        list.push_back(convert(text));
    }
    return true;
}

bool LxdPreferences::GetStringList(const std::wstring& name, std::vector<std::wstring>& list, WORD count) {
    return ReadList(name, list, count, std::wstring(), [](const std::wstring& text) { return text; });
}

bool LxdPreferences::GetDWORDList(const std::wstring& name, std::vector<DWORD>& list, WORD count) {
    return ReadList(name, list, count, DWORD{0}, [](const std::wstring& text) { return WstrToDWORD(text); });
}

bool LxdPreferences::GetWORDList(const std::wstring& name, std::vector<WORD>& list, WORD count) {
    return ReadList(name, list, count, WORD{0}, [](const std::wstring& text) { return WstrToWORD(text); });
}

bool LxdPreferences::GetBYTEList(const std::wstring& name, std::vector<BYTE>& list, WORD count,
                                 BYTE missing) {
    return ReadList(name, list, count, missing, [](const std::wstring& text) { return WstrToBYTE(text); });
}

bool LxdPreferences::DumpItemsToFiles(const std::wstring& name, const std::wstring& prefix, WORD count) {
    if (name.size() > kNameWidth) return false;
    for (DWORD n = 1; n <= kLastItemNumber && (count == 0 || n <= count); ++n) {
        if (!FindItem(name, static_cast<WORD>(n))) {
            if (count == 0) break;
            continue;
        }
        std::wstring digits;
        DWordToWstrDec(digits, n, false);
        if (m_pTable->GetFieldToFile(lxd::fld::VALUE, prefix + digits) != 0) return false;
    }
    return true;
}

bool LxdPreferences::AppendString(const std::wstring& name, const std::wstring& value) {
    if (!m_pTable || name.size() > kNameWidth) return false;
    m_pTable->StartAppend();
    m_pTable->Blank();
    if (m_pTable->SetField(lxd::fld::NAME, name) != 0) return false;
    if (m_pTable->SetField(lxd::fld::VALUE, value) != 0) return false;
    return m_pTable->Append() == 0;
}

bool LxdPreferences::GetAllValues(const std::wstring& name, std::vector<std::wstring>& values) {
    values.clear();
    if (name.size() > kNameWidth) return false;
    if (!FindName(name)) return true;
    std::wstring key = name;
    m_pTable->PadField(lxd::fld::NAME, key);
    do {
        std::wstring value;
        if (m_pTable->GetField(lxd::fld::VALUE, value) != 0) value.clear();
        values.push_back(value);
    } while (m_pTable->Find(key, lxd::tag::NAME, false) == 0);
    return true;
}

bool LxdPreferences::SetAllValues(const std::wstring& name, std::vector<std::wstring>& values) {
    if (name.size() > kNameWidth) return false;
    bool ok = true;
    if (m_pTable) {
        while (FindName(name)) {
            // A record that cannot be marked would be found again and again.
            if (m_pTable->DeleteRec(-1) != 0) return false;
        }
        m_pTable->PackFile(true);
    }
    for (const std::wstring& value : values)
        if (!AppendString(name, value)) ok = false;
    return ok;
}

bool LxdPreferences::GetAllNames(std::wstring, std::vector<std::wstring>& names) {
    names.clear();
    if (!m_pTable) return true;
    for (short at = m_pTable->GotoFirstRec(nullptr); at == 0; at = m_pTable->SkipRecs(nullptr, 1)) {
        std::wstring name;
        m_pTable->GetField(lxd::fld::NAME, name);
        names.push_back(name);
    }
    return true;
}
