// The built-in texts of the media codes and the reader of the media-code INI lists.
#include "storage/LxdMediaCodeTexts.h"

#include "lxu/codepage.h"
#include "lxu/ini.h"

#include <cstdio>
#include <iterator>

namespace {

// Indexed by code; null marks a code without a built-in text.
constexpr const wchar_t* kFormatTexts[] = {
    L"UNDEF", L"GIF  ", L"JPG  ", L"AVI  ",    L"QUICK",    L"MPG1 ",   L"MPG2 ", L"WAV  ",
    L"HTML ", L"NONE ", L"FLASH", L"SWA  ",    L"AC3  ",    L"MIDI ",   L"FPIX ", L"IPIX ",
    L"FLASF", L"WAV16", L"FLAHL", L"CHIMEPDB", L"CHIMEMOL", L"QUICKVR", L"REALA", L"DSHOCK",
};

constexpr const wchar_t* kTypeTexts[] = {
    L"UNDEF", L"ANIMA", L"FLAG ", L"MAP  ", L"SOUND", L"MUSIC", L"PHOTO", L"SPECH", L"VIDEO",
    L"TEXT ", L"NONE ", L"OTHER", L"URL  ", L"BUBLE", nullptr,  nullptr,  L"FROZN",
};

} // namespace

namespace lxd::codes {

const wchar_t* BuiltInFormatText(unsigned code) {
    return code < std::size(kFormatTexts) ? kFormatTexts[code] : nullptr;
}

const wchar_t* BuiltInTypeText(unsigned code) {
    return code < std::size(kTypeTexts) ? kTypeTexts[code] : nullptr;
}

void ReadIniNameList(const char* section, std::vector<std::wstring>& list, unsigned char first) {
    list.clear();
    for (unsigned key = first; key <= 255; ++key) {
        char name[8];
        std::snprintf(name, sizeof name, "%u", key);
        std::string value;
        if (!GetIniValue(section, name, value, eIniMediaCodes, 4)) break;
        list.push_back(PCharToWstring(value));
    }
}

int FindInNameList(const std::vector<std::wstring>& list, const std::wstring& lowerName) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (WstrToLower(list[i]) == lowerName) return static_cast<int>(i);
    return -1;
}

} // namespace lxd::codes
