// The code <-> word vocabularies of the table classes, with the media-code INI lists.
#include "LxdLQTable.h"
#include "media_codes_ini.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VocabularyTable : public LxdLQTable {
public:
    bool CreateTable() override { return false; }
    using LxdLQTable::GetMediaFormatExtension;
    using LxdLQTable::LanguageToString;
    using LxdLQTable::LocationToString;
    using LxdLQTable::MediaFormatToString;
    using LxdLQTable::MediaTypeToString;
    using LxdLQTable::MOTypeToString;
    using LxdLQTable::TranslateLanguage;
    using LxdLQTable::TranslateMediaFormat;
    using LxdLQTable::TranslateMediaType;
    using LxdLQTable::TranslateMOType;
    using LxdLQTable::TranslateUpdateAction;

    std::wstring Format(unsigned char code) {
        std::wstring text;
        MediaFormatToString(text, code);
        return text;
    }
    std::wstring Type(unsigned char code) {
        std::wstring text;
        MediaTypeToString(text, code);
        return text;
    }
};

using lxdtest::MediaCodesIni;

// Section "MediaFormat" with keys 0 to 30 ("Fmt<n>", key 27 "PocketBook"), leaving out `skip`.
std::string FormatSection(int skip = -1) {
    std::string text = "[MediaFormat]\r\n";
    for (int key = 0; key <= 30; ++key) {
        if (key == skip) continue;
        text += std::to_string(key) + "=" +
                (key == 27 ? std::string("PocketBook") : "Fmt" + std::to_string(key)) + "\r\n";
    }
    return text;
}

const std::string kTypesAndExtensions =
    "[MediaType]\r\n100=Hologram\r\n101=Tactile Map\r\n[MediaExtension]\r\n1=gif\r\n4=qt\r\n24=pkb\r\n";

TEST(LQTableVocabulary, FormatWordsAnyCase) {
    MediaCodesIni ini(FormatSection() + kTypesAndExtensions);
    VocabularyTable t;
    const std::pair<const wchar_t*, int> cases[] = {
        {L"gif", 1},     {L"GIF", 1},       {L"thumbnail", 2}, {L"ThumbNail", 2},   {L"400x300", 2},
        {L"vob", 6},     {L"mid", 13},      {L"midi", 13},     {L"swf", 10},        {L"swf sf", 16},
        {L"atlswf", 18}, {L"CHIMEPDB", 19}, {L"dirshock", 23}, {L"pocketbook", 27}, {L"POCKETBOOK", 27},
        {L"fmt30", 30},  {L"jpeg", 0},      {L"", 0},
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(t.TranslateMediaFormat(word), code) << word;
}

TEST(LQTableVocabulary, FormatTexts) {
    MediaCodesIni ini(FormatSection() + kTypesAndExtensions);
    VocabularyTable t;
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"UNDEF"},   {1, L"GIF  "},       {4, L"QUICK"},  {19, L"CHIMEPDB"}, {21, L"QUICKVR"},
        {23, L"DSHOCK"}, {27, L"PocketBook"}, {30, L"Fmt30"}, {31, L"CORUP"},    {255, L"CORUP"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(t.Format(static_cast<unsigned char>(code)), text) << code;
}

TEST(LQTableVocabulary, FormatListEndsAtTheFirstMissingKey) {
    MediaCodesIni ini(FormatSection(5) + kTypesAndExtensions);
    VocabularyTable t;
    EXPECT_EQ(t.Format(27), L"CORUP");
    EXPECT_EQ(t.TranslateMediaFormat(L"pocketbook"), 0);
    EXPECT_EQ(t.TranslateMediaFormat(L"fmt4"), 4);
}

TEST(LQTableVocabulary, MissingSectionsLeaveTheBuiltInWords) {
    MediaCodesIni ini("");
    VocabularyTable t;
    EXPECT_EQ(t.TranslateMediaFormat(L"wav16"), 17);
    EXPECT_EQ(t.TranslateMediaFormat(L"pocketbook"), 0);
    EXPECT_EQ(t.Format(24), L"CORUP");
    EXPECT_EQ(t.Type(100), L"CORUP");
    EXPECT_EQ(t.GetMediaFormatExtension(1), L"");
}

TEST(LQTableVocabulary, TypeWordsAndTexts) {
    MediaCodesIni ini(FormatSection() + kTypesAndExtensions);
    VocabularyTable t;
    const std::pair<const wchar_t*, int> words[] = {
        {L"animation", 1}, {L"Speech", 7}, {L"na", 10},           {L"other", 10},     {L"bubble", 13},
        {L"frozen", 0},    {L"url", 0},    {L"tactile map", 101}, {L"HOLOGRAM", 100},
    };
    for (const auto& [word, code] : words)
        EXPECT_EQ(t.TranslateMediaType(word), code) << word;
    const std::pair<int, const wchar_t*> texts[] = {
        {0, L"UNDEF"},      {2, L"FLAG "},         {10, L"NONE "},  {11, L"OTHER"}, {13, L"BUBLE"},
        {14, L"CORUP"},     {15, L"CORUP"},        {16, L"FROZN"},  {17, L"CORUP"}, {99, L"CORUP"},
        {100, L"Hologram"}, {101, L"Tactile Map"}, {102, L"CORUP"},
    };
    for (const auto& [code, text] : texts)
        EXPECT_EQ(t.Type(static_cast<unsigned char>(code)), text) << code;
}

TEST(LQTableVocabulary, Extensions) {
    MediaCodesIni ini(FormatSection() + kTypesAndExtensions);
    VocabularyTable t;
    const std::pair<int, const wchar_t*> cases[] = {
        {4, L"mov"},  {21, L"mov"}, {6, L"vob"},  {19, L"pdb"},
        {20, L"mol"}, {1, L"gif"},  {24, L"pkb"}, {9, L""},
    };
    for (const auto& [code, extension] : cases)
        EXPECT_EQ(t.GetMediaFormatExtension(static_cast<unsigned char>(code)), extension) << code;
}

TEST(LQTableVocabulary, ObjectKindsLocationsLanguagesAndActions) {
    VocabularyTable t;
    const std::pair<const wchar_t*, int> kinds[] = {{L"mc", 1}, {L"ME", 2}, {L"Ami", 3}, {L"Embedded", 4},
                                                    {L"mb", 5}, {L"mg", 6}, {L"emb", 0}};
    for (const auto& [word, code] : kinds)
        EXPECT_EQ(t.TranslateMOType(word), code) << word;

    std::wstring text;
    const std::pair<int, const wchar_t*> kindTexts[] = {{0, L"UND"}, {1, L"MC "}, {4, L"EMB"},
                                                        {6, L"MG "}, {7, L"COR"}, {-1, L"COR"}};
    for (const auto& [code, expected] : kindTexts) {
        t.MOTypeToString(text, static_cast<eMOType>(code));
        EXPECT_EQ(text, expected) << code;
    }
    const std::pair<int, const wchar_t*> locations[] = {{0, L"UNDEF"}, {1, L"MEDDB"}, {2, L"FILE "},
                                                        {3, L"TABLE"}, {4, L"INTER"}, {5, L"CORUP"}};
    for (const auto& [code, expected] : locations) {
        t.LocationToString(text, static_cast<eLocation>(code));
        EXPECT_EQ(text, expected) << code;
    }
    EXPECT_EQ(t.TranslateLanguage(L"English"), LXD_LANG_ENGLISH);
    EXPECT_EQ(t.TranslateLanguage(L"french"), LXD_LANG_UNDEF);
    const std::pair<int, const wchar_t*> languages[] = {{0, L"UND"}, {1, L"ENG"}, {2, L"COR"}};
    for (const auto& [code, expected] : languages) {
        t.LanguageToString(text, static_cast<eLanguage>(code));
        EXPECT_EQ(text, expected) << code;
    }
    const std::pair<const wchar_t*, int> actions[] = {
        {L"add", 1}, {L"DELETE", 2}, {L"Update", 3}, {L"remove", 0}, {L"", 0}};
    for (const auto& [word, code] : actions)
        EXPECT_EQ(t.TranslateUpdateAction(word), code) << word;
}

} // namespace
