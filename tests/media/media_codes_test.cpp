// Media format and type codes of the media objects: built-in texts and names, the process-wide
// INI lists behind the codes past them, and the sort orders of media types.
#include "LxdMediaDO.h"
#include "media/LxdMediaCodeLists.h"
#include "media_codes_ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lxdtest::MediaCodesIni;

// A section of the keys first..last, each "<prefix><key>".
std::string Section(const std::string& name, int first, int last, const std::string& prefix) {
    std::string text = "[" + name + "]\r\n";
    for (int key = first; key <= last; ++key)
        text += std::to_string(key) + "=" + prefix + std::to_string(key) + "\r\n";
    // The text ends with a line break, so a caller can append more keys to the section, as the
    // PocketBook test does.
    return text;
}

std::wstring FormatText(BYTE code) {
    std::wstring text;
    LxdMediaDO::MediaFormatToString(text, code);
    return text;
}

std::wstring TypeText(BYTE code) {
    std::wstring text;
    LxdMediaDO::MediaTypeToString(text, code);
    return text;
}

// The lists are process-wide: every test starts and ends with them empty.
class MediaCodes : public ::testing::Test {
protected:
    // A filled list is kept, so entries left by an earlier test would hide the INI that the next
    // one writes.
    void SetUp() override { lxd::codes::ResetMediaCodeLists(); }
    void TearDown() override { lxd::codes::ResetMediaCodeLists(); }
};

TEST_F(MediaCodes, NamesGiveTheirFormatInAnyCase) {
    MediaCodesIni ini(Section("MediaFormat", 0, 30, "Fmt"));
    // The name fmt30 is found through the INI, where it is written Fmt30. A name without a match,
    // such as mpeg, gives 0, and so does an empty one.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"JPEG", 2},      {L"Thumbnail", 2}, {L"400X300", 2}, {L"jpg", 2},      {L"vob", 6},
        {L"MPG2", 6},      {L"mid", 13},      {L"Midi", 13},   {L"swf sf", 16},  {L"na", 9},
        {L"dirshock", 23}, {L"fmt30", 30},    {L"FMT24", 24},  {L"mpeg", 0},     {L"", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(LxdMediaDO::TranslateMediaFormat(name), code) << name;
}

TEST_F(MediaCodes, BuiltInTextsDoNotReadTheIni) {
    MediaCodesIni ini(Section("MediaFormat", 0, 30, "Fmt") + Section("MediaType", 100, 110, "Type"));
    // The INI also holds Fmt2 and Fmt19, yet codes 2 and 19 keep their built-in texts; in this
    // table INI texts begin at code 24.
    const std::pair<int, const wchar_t*> formats[] = {
        {0, L"UNDEF"}, {2, L"JPG  "}, {9, L"NONE "}, {19, L"CHIMEPDB"}, {23, L"DSHOCK"}, {24, L"Fmt24"}, {30, L"Fmt30"},
    };
    for (const auto& [code, text] : formats)
        EXPECT_EQ(FormatText(static_cast<BYTE>(code)), text) << code;
    // Codes from 100 up come from the INI. Its last key is 110, so 111 gives CORUP, as do 14, 15,
    // 17 and 99.
    const std::pair<int, const wchar_t*> types[] = {
        {0, L"UNDEF"}, {4, L"SOUND"}, {10, L"NONE "}, {12, L"URL  "}, {13, L"BUBLE"}, {16, L"FROZN"},
        {14, L"CORUP"}, {15, L"CORUP"}, {17, L"CORUP"}, {99, L"CORUP"}, {100, L"Type100"}, {110, L"Type110"},
        {111, L"CORUP"}, {255, L"CORUP"},
    };
    for (const auto& [code, text] : types)
        EXPECT_EQ(TypeText(static_cast<BYTE>(code)), text) << code;
}

TEST_F(MediaCodes, FormatTwentyFourNeedsItsKey) {
    struct Case {
        int lastKey;
        const wchar_t* text;
    } cases[] = {{24, L"Fmt24"}, {23, L"CORUP"}};
    for (const Case& c : cases) {
        // Without this the second round would still find Fmt24 in the list the first one filled.
        // With lastKey 23 the list holds entries 0 to 23 and ends just short of the code.
        lxd::codes::ResetMediaCodeLists();
        MediaCodesIni ini(Section("MediaFormat", 0, c.lastKey, "Fmt"));
        EXPECT_EQ(FormatText(24), c.text) << c.lastKey;
    }
}

TEST_F(MediaCodes, ListsEndAtTheFirstMissingKeyOrAtKey255) {
    // MediaFormat starts at key 1, so reading from 0 finds nothing while reading from 1 finds 40
    // entries. MediaType is read from 100, past keys 90 to 99, up to 255, which makes 156.
    MediaCodesIni ini(Section("MediaFormat", 1, 40, "Fmt") + Section("Other", 0, 300, "X") +
                      Section("MediaType", 90, 300, "Type"));
    struct Case {
        const char* section;
        BYTE first;
        std::size_t size;
    } cases[] = {{"MediaFormat", 0, 0}, {"MediaFormat", 1, 40}, {"Other", 0, 256}, {"MediaType", 100, 156}};
    for (const Case& c : cases) {
        // The old entry must be dropped; if it were kept, each size would be one too large.
        std::vector<std::wstring> list{L"stale"};
        EXPECT_TRUE(LxdMediaDO::LoadIniNameList(c.section, list, c.first));
        EXPECT_EQ(list.size(), c.size) << c.section << " " << int(c.first);
    }
    // The format list lacks key "0", so it stays empty: no INI name is found, no INI text given.
    EXPECT_EQ(LxdMediaDO::TranslateMediaFormat(L"fmt30"), 0);
    EXPECT_EQ(FormatText(30), L"CORUP");
    EXPECT_EQ(TypeText(255), L"Type255");
}

TEST_F(MediaCodes, TheFirstEntryOfALowerCasedNameWins) {
    MediaCodesIni ini(Section("MediaFormat", 0, 29, "Pocket") + "30=PocketBook\r\n31=pocketbook\r\n");
    // Keys 30 and 31 differ only in case, and the lower key wins. This lookup accepts the
    // mixed-case name, unlike FindIniMediaFormat below.
    EXPECT_EQ(LxdMediaDO::TranslateMediaFormat(L"PocketBook"), 30);
    EXPECT_EQ(LxdMediaDO::FindIniMediaFormat(L"pocketbook"), 30);
    // The lookup compares the lower-cased entries with the name as given.
    EXPECT_EQ(LxdMediaDO::FindIniMediaFormat(L"PocketBook"), 0);
    EXPECT_EQ(LxdMediaDO::GetIniMediaFormatName(31), L"pocketbook");
}

TEST_F(MediaCodes, AnEmptyListIsReadAgainAFilledOneIsKept) {
    {
        // There is no format section, so that list stays empty and is tried again with the later
        // INI. One type entry is enough to fix the type list, so Tactile never replaces Hologram.
        MediaCodesIni missing("[MediaType]\r\n100=Hologram\r\n");
        EXPECT_EQ(FormatText(24), L"CORUP");
        EXPECT_EQ(TypeText(100), L"Hologram");
    }
    MediaCodesIni later(Section("MediaFormat", 0, 24, "Fmt") + "[MediaType]\r\n100=Tactile\r\n");
    EXPECT_EQ(FormatText(24), L"Fmt24");
    EXPECT_EQ(TypeText(100), L"Hologram");
}

TEST(MediaSortOrders, TypesRankedForResultsAndMixedLists) {
    // Among these codes only 4, 5 and 6 change places, giving the order 5, 6, 4; the others map to
    // themselves.
    const std::pair<int, int> sortOrders[] = {{4, 6}, {5, 4}, {6, 5}, {0, 0}, {9, 9}, {12, 12}, {255, 255}};
    for (const auto& [type, order] : sortOrders)
        EXPECT_EQ(LxdMediaDO::TranslateMediaTypeToSortOrder(static_cast<BYTE>(type)), order) << type;
    // Text first, URL items before the other media.
    const int mixed[] = {9, 14, 16, 12, 0, 1, 13, 15, 17};
    // Comparing neighbours is enough, since strictly rising neighbours put the whole row in order.
    for (std::size_t i = 0; i + 1 < std::size(mixed); ++i)
        EXPECT_LT(LxdMediaDO::GetOrderBasedOnMediaType(mixed[i]), LxdMediaDO::GetOrderBasedOnMediaType(mixed[i + 1]))
            << mixed[i];
}

} // namespace
