#pragma once
// The built-in texts of the media format and type codes and the reader of the media-code INI
// lists. The table classes and the media objects both speak these codes; this is the one copy of
// their texts and of how an INI list is read.
#include <string>
#include <vector>

namespace lxd::codes {

// The text of a media format code 0-23 ("GIF  ", "CHIMEPDB" ...); null for any other code.
const wchar_t* BuiltInFormatText(unsigned code);
// The text of a media type code 0-13 or 16; null for any other code.
const wchar_t* BuiltInTypeText(unsigned code);

// The text of a code: its built-in text when it has one, else its name in an INI list (`iniName`
// of the code), else "CORUP".
template <class IniName>
std::wstring CodeText(const wchar_t* builtIn, unsigned char code, IniName iniName) {
    if (builtIn) return builtIn;
    std::wstring text = iniName(code);
    return text.empty() ? std::wstring(L"CORUP") : text;
}

// Empties the list, then appends the values of the keys "first", "first + 1" ... of the section
// of the media-code INI file, up to the first missing key or key "255", whichever comes first.
void ReadIniNameList(const char* section, std::vector<std::wstring>& list, unsigned char first);
// The position of the first entry whose lower-case form is `lowerName`, or -1.
int FindInNameList(const std::vector<std::wstring>& list, const std::wstring& lowerName);

} // namespace lxd::codes
