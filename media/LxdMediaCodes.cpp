// The media codes of the media objects: texts of format and type codes, the format of a name,
// and the process-wide INI lists that hold the codes past the built-in ones.
#include "LxdMediaDO.h"
#include "media/LxdMediaCodeLists.h"
#include "storage/LxdMediaCodeTexts.h"

#include "lxu/codepage.h"

namespace {

// Names of the built-in formats, compared in this order (the first match wins). Unlike the
// table layer's words, "jpeg" is one of them.
constexpr struct {
    const wchar_t* name;
    BYTE code;
} kFormatNames[] = {
    {L"gif", 1},     {L"jpg", 2},     {L"400x300", 2},  {L"thumbnail", 2}, {L"jpeg", 2},
    {L"avi", 3},     {L"quick", 4},   {L"mpg1", 5},     {L"mpg2", 6},      {L"vob", 6},
    {L"wav", 7},     {L"html", 8},    {L"na", 9},       {L"swf", 10},      {L"swa", 11},
    {L"ac3", 12},    {L"midi", 13},   {L"mid", 13},     {L"fpx", 14},      {L"ipx", 15},
    {L"swf sf", 16}, {L"wav16", 17},  {L"atlswf", 18},  {L"chimepdb", 19}, {L"chimemol", 20},
    {L"quickvr", 21}, {L"realaud", 22}, {L"dirshock", 23},
};

constexpr BYTE kFirstIniType = 100;

// Entry n of the format list names format n; entry n of the type list names type 100 + n.
// Both live for the process; an empty list is read again at its next use.
std::vector<std::wstring>& FormatList() {
    static std::vector<std::wstring> list;
    return list;
}

std::vector<std::wstring>& TypeList() {
    static std::vector<std::wstring> list;
    return list;
}

std::wstring EntryAt(const std::vector<std::wstring>& list, BYTE position) {
    return position < list.size() ? list[position] : std::wstring();
}

} // namespace

namespace lxd::codes {

void ResetMediaCodeLists() {
    FormatList().clear();
    TypeList().clear();
}

} // namespace lxd::codes

bool LxdMediaDO::LoadIniNameList(const char* section, std::vector<std::wstring>& list, BYTE firstKey) {
    lxd::codes::ReadIniNameList(section, list, firstKey);
    return true;
}

bool LxdMediaDO::LoadIniMediaFormats() { return LoadIniNameList("MediaFormat", FormatList(), 0); }

bool LxdMediaDO::LoadIniMediaTypes() { return LoadIniNameList("MediaType", TypeList(), kFirstIniType); }

std::wstring LxdMediaDO::GetIniMediaFormatName(BYTE code) {
    if (FormatList().empty()) LoadIniMediaFormats();
    return EntryAt(FormatList(), code);
}

std::wstring LxdMediaDO::GetIniMediaTypeName(BYTE code) {
    if (TypeList().empty()) LoadIniMediaTypes();
    // Codes below 100 wrap to positions past the longest list (156 entries), so they find none.
    return EntryAt(TypeList(), static_cast<BYTE>(code + 256 - kFirstIniType));
}

BYTE LxdMediaDO::FindIniMediaFormat(std::wstring lowerName) {
    if (FormatList().empty()) LoadIniMediaFormats();
    const int position = lxd::codes::FindInNameList(FormatList(), lowerName);
    return position < 0 ? 0 : static_cast<BYTE>(position);
}

void LxdMediaDO::MediaFormatToString(std::wstring& text, BYTE code) {
    text = lxd::codes::CodeText(lxd::codes::BuiltInFormatText(code), code, GetIniMediaFormatName);
}

void LxdMediaDO::MediaTypeToString(std::wstring& text, BYTE code) {
    text = lxd::codes::CodeText(lxd::codes::BuiltInTypeText(code), code, GetIniMediaTypeName);
}

BYTE LxdMediaDO::TranslateMediaFormat(std::wstring name) {
    const std::wstring lower = WstrToLower(name);
    for (const auto& entry : kFormatNames)
        if (lower == entry.name) return entry.code;
    return FindIniMediaFormat(lower);
}
