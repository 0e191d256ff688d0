// The code <-> word vocabularies of the table classes. Every vocabulary is a table of words read
// and one of texts written; codes past the built-in ones come from the media-code INI lists.
#include "LxdLQTable.h"

#include "storage/LxdMediaCodeTexts.h"

#include "lxu/codepage.h"
#include "lxu/ini.h"

#include <cstdio>
#include <span>
#include <string>

namespace {

struct WordCode {
    const wchar_t* word;
    unsigned char code;
};

// Words read, in the order they are compared (the first match wins).
constexpr WordCode kFormatWords[] = {
    {L"gif", 1},      {L"jpg", 2},       {L"400x300", 2},   {L"thumbnail", 2}, {L"avi", 3},
    {L"quick", 4},    {L"mpg1", 5},      {L"mpg2", 6},      {L"vob", 6},       {L"wav", 7},
    {L"html", 8},     {L"na", 9},        {L"swf", 10},      {L"swa", 11},      {L"ac3", 12},
    {L"midi", 13},    {L"mid", 13},      {L"fpx", 14},      {L"ipx", 15},      {L"swf sf", 16},
    {L"wav16", 17},   {L"atlswf", 18},   {L"chimepdb", 19}, {L"chimemol", 20}, {L"quickvr", 21},
    {L"realaud", 22}, {L"dirshock", 23},
};

constexpr WordCode kTypeWords[] = {
    {L"animation", 1}, {L"flag", 2},  {L"map", 3},  {L"sound", 4}, {L"music", 5},  {L"photo", 6},
    {L"speech", 7},    {L"video", 8}, {L"text", 9}, {L"na", 10},   {L"other", 10}, {L"bubble", 13},
};

constexpr WordCode kMOTypeWords[] = {
    {L"mc", 1}, {L"me", 2}, {L"ami", 3}, {L"embedded", 4}, {L"mb", 5}, {L"mg", 6},
};

constexpr WordCode kLanguageWords[] = {{L"english", 1}};

constexpr WordCode kUpdateActionWords[] = {{L"add", 1}, {L"delete", 2}, {L"update", 3}};

// Texts written, indexed by code; null marks a code without a built-in text. The format and
// type texts are the media codes' own (LxdMediaCodeTexts).
constexpr const wchar_t* kMOTypeTexts[] = {L"UND", L"MC ", L"ME ", L"AMI", L"EMB", L"MB ", L"MG "};
constexpr const wchar_t* kLocationTexts[] = {L"UNDEF", L"MEDDB", L"FILE ", L"TABLE", L"INTER"};
constexpr const wchar_t* kLanguageTexts[] = {L"UND", L"ENG"};

// Formats whose extension is fixed; the others are looked up in the INI each time.
constexpr struct {
    unsigned char code;
    const wchar_t* extension;
} kFixedExtensions[] = {{6, L"vob"}, {19, L"pdb"}, {20, L"mol"}, {4, L"mov"}, {21, L"mov"}};

constexpr const wchar_t* kCorrupt = L"CORUP";
constexpr const wchar_t* kCorruptShort = L"COR";
constexpr unsigned char kFirstIniType = 100;

// The code of a lower-case word, or -1 when the table has none.
int FindWord(std::span<const WordCode> words, const std::wstring& lower) {
    for (const WordCode& entry : words)
        if (lower == entry.word) return entry.code;
    return -1;
}

unsigned char WordToCode(std::span<const WordCode> words, const std::wstring& word) {
    const int code = FindWord(words, WstrToLower(word));
    return code < 0 ? 0 : static_cast<unsigned char>(code);
}

// The built-in text of a code, or null when it has none.
const wchar_t* CodeToText(std::span<const wchar_t* const> texts, std::int64_t code) {
    return code >= 0 && code < static_cast<std::int64_t>(texts.size()) ? texts[static_cast<std::size_t>(code)]
                                                                       : nullptr;
}

std::string KeyText(unsigned code) {
    char key[8];
    std::snprintf(key, sizeof key, "%u", code);
    return key;
}

} // namespace

bool LxdLQTable::FillVectorFromIniFile(const char* section, std::vector<std::wstring>& list,
                                       unsigned char first) {
    lxd::codes::ReadIniNameList(section, list, first);
    return true;
}

bool LxdLQTable::LoadMediaFormats() {
    return FillVectorFromIniFile("MediaFormat", m_mediaFormats, 0);
}

bool LxdLQTable::LoadMediaTypes() {
    return FillVectorFromIniFile("MediaType", m_mediaTypes, kFirstIniType);
}

unsigned char LxdLQTable::GetMediaFromatID(std::wstring name) {
    if (m_mediaFormats.empty()) LoadMediaFormats();
    const int index = lxd::codes::FindInNameList(m_mediaFormats, name);
    return index < 0 ? 0 : static_cast<unsigned char>(index);
}

std::wstring LxdLQTable::GetMediaFromatTxt(unsigned char code) {
    if (m_mediaFormats.empty()) LoadMediaFormats();
    return code < m_mediaFormats.size() ? m_mediaFormats[code] : std::wstring();
}

unsigned char LxdLQTable::GetMediaTypeID(std::wstring name) {
    if (m_mediaTypes.empty()) LoadMediaTypes();
    const int index = lxd::codes::FindInNameList(m_mediaTypes, name);
    return index < 0 ? 0 : static_cast<unsigned char>(kFirstIniType + index);
}

std::wstring LxdLQTable::GetMediaTypeTxt(unsigned char code) {
    if (m_mediaTypes.empty()) LoadMediaTypes();
    // Codes below 100 wrap past the longest list, so they find none.
    const unsigned char index = static_cast<unsigned char>(code - kFirstIniType);
    return index < m_mediaTypes.size() ? m_mediaTypes[index] : std::wstring();
}

unsigned char LxdLQTable::TranslateMediaFormat(std::wstring word) {
    const std::wstring lower = WstrToLower(word);
    const int code = FindWord(kFormatWords, lower);
    return code >= 0 ? static_cast<unsigned char>(code) : GetMediaFromatID(lower);
}

void LxdLQTable::MediaFormatToString(std::wstring& text, unsigned char code) {
    text = lxd::codes::CodeText(lxd::codes::BuiltInFormatText(code), code,
                                [this](unsigned char c) { return GetMediaFromatTxt(c); });
}

std::wstring LxdLQTable::GetMediaFormatExtension(unsigned char code) {
    for (const auto& fixed : kFixedExtensions)
        if (fixed.code == code) return fixed.extension;
    std::string value;
    GetIniValue("MediaExtension", KeyText(code).c_str(), value, eIniMediaCodes, 4);
    return PCharToWstring(value);
}

unsigned char LxdLQTable::TranslateMediaType(std::wstring word) {
    const std::wstring lower = WstrToLower(word);
    const int code = FindWord(kTypeWords, lower);
    return code >= 0 ? static_cast<unsigned char>(code) : GetMediaTypeID(lower);
}

void LxdLQTable::MediaTypeToString(std::wstring& text, unsigned char code) {
    text = lxd::codes::CodeText(lxd::codes::BuiltInTypeText(code), code,
                                [this](unsigned char c) { return GetMediaTypeTxt(c); });
}

eMOType LxdLQTable::TranslateMOType(std::wstring word) {
    return static_cast<eMOType>(WordToCode(kMOTypeWords, word));
}

void LxdLQTable::MOTypeToString(std::wstring& text, eMOType type) {
    const wchar_t* builtIn = CodeToText(kMOTypeTexts, type);
    text = builtIn ? builtIn : kCorruptShort;
}

void LxdLQTable::LocationToString(std::wstring& text, eLocation location) {
    const wchar_t* builtIn = CodeToText(kLocationTexts, location);
    text = builtIn ? builtIn : kCorrupt;
}

eLanguage LxdLQTable::TranslateLanguage(std::wstring word) {
    return static_cast<eLanguage>(WordToCode(kLanguageWords, word));
}

void LxdLQTable::LanguageToString(std::wstring& text, eLanguage language) {
    const wchar_t* builtIn = CodeToText(kLanguageTexts, language);
    text = builtIn ? builtIn : kCorruptShort;
}

eUpdateAction LxdLQTable::TranslateUpdateAction(std::wstring word) {
    return static_cast<eUpdateAction>(WordToCode(kUpdateActionWords, word));
}
