/*
 * Declares a book's attribute keys once, as a macro list that is expanded into enum values, table
 * rows and accessor functions. A caller names a Key; its number picks the KeyRow, and the row
 * tells how the value is stored, what stands in when it is absent and whether an update may touch
 * it. The enum and the row array agree because both come from the same list in the same order.
 * Defaults are constants or pointers to functions that read configuration when called, so the row
 * array can be built at compile time.
 */
#pragma once
// The keys of a book's attribute record, in the order the library makes them. Each row is
//   KEY(id, name, accessor, kind, missing, update)   a key with an exported accessor, or
//   BARE(id, name, kind, missing, update)            a key reached only through the record,
// where `kind` is how VALUE holds the key's value, `missing` what a getter gives when the key is
// not stored (None: false; Gives(n)/Says(text)/MadeBy(maker): that default and true;
// GivesButFails(n): that default and false), and `update` whether an update may change the key
// (Kept: the reader's own update state, never changed by an update).
//
// The getters, setters, accessors and ChangeableByUpdate all work from this one table; the rules
// that go beyond a default (heading fallbacks, "JavaPC", server replacement, the recheck period,
// the original version, the open level, the protected password) live beside it in the record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lxu/types.h"
#include "storage/LxdSecretSettings.h"

// A row's position is its key's number, counted from 0: DeweyDecimal is 0 and OpenLevel is 4.
// Inserting a row shifts the numbers after it, which code that uses the Key names does not notice.
// Adding or removing a row also means changing the static_assert on 122, and a KEY row needs its
// accessor declared in the public header, or the build stops. The name column is the text the key
// is stored under, so a changed spelling no longer finds the value in records written before.
#define LXD_BOOK_ATTRIBUTE_KEYS(KEY, BARE)                                                                   \
    KEY(DeweyDecimal, L"Dewey Decimal", GetConstStrDeweyDecimalFld, Text, None, Changeable)                  \
    KEY(Background, L"Background", GetConstStrBackground, File, None, Changeable)                            \
    KEY(CaptionBG, L"Caption Backgrnd", GetConstStrCaptionBG, Text, None, Changeable)                        \
    KEY(MergeLevel, L"Merging Level", GetConstStrMergeLevel, Word, None, Changeable)                         \
    KEY(OpenLevel, L"Open Level", GetConstStrOpenLevel, Word, Gives(1), Changeable)                          \
    KEY(UrlBase, L"URL Base", GetConstStrUrlBase, Text, MadeBy(DefaultMediaRequest), Changeable)             \
    KEY(SearchMDB, L"Search MDB first", GetConstStrSearchMDB, Bool, Gives(0), Changeable)                    \
    KEY(AfterBody, L"After <BODY>", GetConstStrAfterBODY, Text, None, Changeable)                            \
    KEY(BeforeH1, L"Before <H1>", GetConstStrBeforeH1, Text, None, Changeable)                               \
    KEY(AfterH1, L"After <H1>", GetConstStrAfterH1, Text, None, Changeable)                                  \
    KEY(EndH1, L"End <H1>", GetConstStrEndH1, Text, None, Changeable)                                        \
    KEY(BeforeH2_6, L"Before <H2-6>", GetConstStrBeforeH2_6, Text, None, Changeable)                         \
    KEY(AfterH2_6, L"After <H2-6>", GetConstStrAfterH2_6, Text, None, Changeable)                            \
    KEY(EndH2_6, L"End <H2-6>", GetConstStrEndH2_6, Text, None, Changeable)                                  \
    KEY(BeforeH2, L"Before <H2>", GetConstStrBeforeH2, Text, None, Changeable)                               \
    KEY(AfterH2, L"After <H2>", GetConstStrAfterH2, Text, None, Changeable)                                  \
    KEY(EndH2, L"End <H2>", GetConstStrEndH2, Text, None, Changeable)                                        \
    KEY(BeforeH3, L"Before <H3>", GetConstStrBeforeH3, Text, None, Changeable)                               \
    KEY(AfterH3, L"After <H3>", GetConstStrAfterH3, Text, None, Changeable)                                  \
    KEY(EndH3, L"End <H3>", GetConstStrEndH3, Text, None, Changeable)                                        \
    KEY(BeforeH4, L"Before <H4>", GetConstStrBeforeH4, Text, None, Changeable)                               \
    KEY(AfterH4, L"After <H4>", GetConstStrAfterH4, Text, None, Changeable)                                  \
    KEY(EndH4, L"End <H4>", GetConstStrEndH4, Text, None, Changeable)                                        \
    KEY(BeforeH5, L"Before <H5>", GetConstStrBeforeH5, Text, None, Changeable)                               \
    KEY(AfterH5, L"After <H5>", GetConstStrAfterH5, Text, None, Changeable)                                  \
    KEY(EndH5, L"End <H5>", GetConstStrEndH5, Text, None, Changeable)                                        \
    KEY(BeforeH6, L"Before <H6>", GetConstStrBeforeH6, Text, None, Changeable)                               \
    KEY(AfterH6, L"After <H6>", GetConstStrAfterH6, Text, None, Changeable)                                  \
    KEY(EndH6, L"End <H6>", GetConstStrEndH6, Text, None, Changeable)                                        \
    KEY(AttribH1, L"<H1> attributes", GetConstStrAttribH1, Text, None, Changeable)                           \
    KEY(AttribH2, L"<H2> attributes", GetConstStrAttribH2, Text, None, Changeable)                           \
    KEY(AttribH3, L"<H3> attributes", GetConstStrAttribH3, Text, None, Changeable)                           \
    KEY(AttribH4, L"<H4> attributes", GetConstStrAttribH4, Text, None, Changeable)                           \
    KEY(AttribH5, L"<H5> attributes", GetConstStrAttribH5, Text, None, Changeable)                           \
    KEY(AttribH6, L"<H6> attributes", GetConstStrAttribH6, Text, None, Changeable)                           \
    KEY(BodyAttributes, L"Body attributes", GetConstStrBodyAttributes, Text, None, Changeable)               \
    KEY(TableAttributes, L"Table attributes", GetConstStrTableAttributes, Text, None, Changeable)            \
    KEY(Border, L"Border", GetConstStrBorder, Text, None, Changeable)                                        \
    KEY(CaptionColor, L"Caption Color", GetConstStrCaptionColor, Text, None, Changeable)                     \
    KEY(CopyrightsPageNum, L"Copyrights Page #", GetConstStrCopyrightsPageNum, DWord, None, Changeable)      \
    KEY(Copyright, L"Copyright", GetConstStrCopyright, Text, None, Changeable)                               \
    KEY(CopyrightHLinkTxt, L"Copyright HLink Txt", GetConstStrCopyrightHLinkTxt, Text, None, Changeable)     \
    KEY(BeforeCopyright, L"Before Copyright", GetConstStrBeforeCopyright, Text, None, Changeable)            \
    KEY(AfterCopyright, L"After Copyright", GetConstStrAfterCopyright, Text, None, Changeable)               \
    KEY(Author, L"Author", GetConstStrAuthor, Text, None, Changeable)                                        \
    KEY(Publisher, L"Publisher", GetConstStrPublisher, Text, None, Changeable)                               \
    KEY(LibraryOfCongress, L"LOC Number", GetConstStrLibraryOfCongress, Text, None, Changeable)              \
    KEY(GifFile, L"Additional Gif File", GetConstStrGifFile, File, None, Changeable)                         \
    KEY(BookVersion, L"Book Version #", GetConstStrBookVersion, Text, None, Changeable)                      \
    BARE(MinPcEngineVersion, L"Min PC Engine Version", Text, None, Changeable)                               \
    KEY(BookOriginalVersion, L"Original Version #", GetConstStrBookOriginalVersion, Text, None, Changeable)  \
    KEY(SearchEngineType, L"Search Engine Type", GetConstStrSearchEngineType, Byte, Gives(1), Changeable)    \
    KEY(MediaSearchEngineType, L"Media Search Engine Type", GetConstStrMediaSearchEngineType, Byte,          \
        Gives(2), Changeable)                                                                                \
    KEY(TableType, L"Table Type", GetConstStrTableType, Byte, Gives(1), Changeable)                          \
    KEY(CellSpacing, L"Cell Spacing", GetConstStrCellSpacing, Text, None, Changeable)                        \
    KEY(OverviewPageNum, L"Overview Page #", GetConstStrOverviewPageNum, DWord, None, Changeable)            \
    KEY(TextDate, L"Text Date", GetConstStrTextDate, Text, None, Changeable)                                 \
    KEY(CompileDate, L"Compile Date", GetConstStrCompileDate, Text, None, Changeable)                        \
    KEY(UpdateCreated, L"Update Packet Created", GetConstStrUpdateCreated, Text, None, Changeable)           \
    KEY(PacketFree, L"Packet Free", GetConstStrPacketFree, Bool, None, Changeable)                           \
    KEY(LastLookedForPacket, L"Last Looked For Packet", GetConstStrLastLookedForPacket, Text, None,          \
        Changeable)                                                                                          \
    KEY(UpdateLastChecked, L"Update Last Checked", GetConstStrUpdateLastChecked, Text, None, Kept)           \
    KEY(UpdateHowOftenToCheck, L"How Often To Check", GetConstStrUpdateHowOftenToCheck, Text, None,          \
        Changeable)                                                                                          \
    KEY(UpdateHowOftenToRecheck, L"How Often To Recheck", GetConstStrUpdateHowOftenToRecheck, Text,          \
        Says(L"14"), Kept)                                                                                   \
    KEY(UpdatesURL, L"URL for updates", GetConstStrUpdatesURL, Text, MadeBy(BookServerBase), Changeable)     \
    KEY(UpdatesSiteUser, L"Updates Site User", GetConstStrUpdatesSiteUser, Text, MadeBy(DefaultSiteUser),    \
        Changeable)                                                                                          \
    KEY(UpdatesSitePassword, lxd::secret::kBookUpdatesPassword, GetConstStrUpdatesSitePassword, Text,        \
        MadeBy(DefaultSitePassword), Changeable)                                                             \
    KEY(UpdateVersion, L"Update Version #", GetConstStrUpdateVersion, Text, None, Changeable)                \
    KEY(LastPacketVersionFound, L"Last Version Found", GetConstStrLastPacketVersionFound, DWord, None,       \
        Changeable)                                                                                          \
    KEY(CurrentDownloadedPacketVersion, L"Current Packet Version",                                           \
        GetConstStrCurrentDownloadedPacketVersion, DWord, None, Changeable)                                  \
    KEY(UpdateStatus, L"Update Status", GetConstStrUpdateStatus, DWord, GivesButFails(1), Kept)              \
    KEY(UpdateActiveStatus, L"Update Active Status", GetConstStrUpdateActiveStatus, BoolAsDWord, Gives(1),   \
        Kept)                                                                                                \
    KEY(UpdateFileName, L"Update Filename", GetConstStrUpdateFileName, Text, None, Kept)                     \
    KEY(UpdatesCGIPath, L"Updates CGI Path", GetConstStrUpdatesCGIPath, Text,                                \
        Says(L"/scripts/redirectcgi.exe?function=Update"), Changeable)                                       \
    KEY(UpdateServerName, L"Update Server Name", GetConstStrUpdateServerName, Text, MadeBy(StoreServerName), \
        Changeable)                                                                                          \
    KEY(UpdatesRegistrationInfo, L"Updates Regist Info", GetConstStrUpdatesRegistrationInfo, Text, None,     \
        Changeable)                                                                                          \
    KEY(UpdateNextExpected, L"Update Next Expected", GetConstStrUpdateNextExpected, Text, None, Changeable)  \
    KEY(UserTurnedOffUpdate, L"Turned Update Off", GetConstStrUserTurnedOffUpdate, BoolAsDWord,              \
        GivesButFails(0), Kept)                                                                              \
    KEY(SubscriptionSite, L"Subscription Site", GetConstStrSubscriptionSite, Text,                           \
        MadeBy(DefaultSubscriptionRequest), Changeable)                                                      \
    KEY(DefBkShelf, L"Default Bookshelf", GetConstStrDefBkShelf, Text, None, Changeable)                     \
    KEY(DefBkShelfInternal, L"Def Shelf Internal", GetConstStrDefBkShelfInternal, Text, None, Changeable)    \
    KEY(ISBN, L"ISBN", GetConstStrISBN, Text, None, Changeable)                                              \
    KEY(RealISBN, L"RealISBN", GetConstStrRealISBN, Text, None, Changeable)                                  \
    KEY(HyperQueryStatus, L"Hyper-Query Status", GetConstStrHyperQueryStatus, Word, Gives(0), Changeable)    \
    KEY(InvisibleUpdate, L"Invisible Update", GetConstStrInvisbleUpdate, Bool, Gives(0), Changeable)         \
    KEY(BeforeParagraph, L"Before <p>", GetConstStrBeforeParagraph, Text, None, Changeable)                  \
    KEY(AfterParagraph, L"After </p>", GetConstStrAfterParagraph, Text, None, Changeable)                    \
    KEY(BeforeCaption, L"Before Caption", GetConstStrBeforeCaption, Text, None, Changeable)                  \
    KEY(AfterCaption, L"After Caption", GetConstStrAfterCaption, Text, None, Changeable)                     \
    KEY(Java, L"Java", GetConstStrJava, Text, None, Changeable)                                              \
    BARE(JavaPC, L"JavaPC", Text, None, Changeable)                                                          \
    KEY(WebSiteAttached, L"WebSiteAttached", GetConstStrWebSiteAttached, Bool, Gives(0), Changeable)         \
    KEY(WebSiteName, L"Web Site Name", GetConstStrWebSiteName, Text, None, Changeable)                       \
    KEY(WebSiteURL, L"Web Site URL", GetConstStrWebSiteURL, Text, None, Changeable)                          \
    KEY(TableAttributeTypes, L"Table Attribute Type", GetConstStrTableAttributeTypes, Pairs, None,           \
        Changeable)                                                                                          \
    KEY(BeforeTable, L"Before <table>", GetConstStrBeforeTable, Text, None, Changeable)                      \
    KEY(AfterTable, L"After </table>", GetConstStrAfterTable, Text, None, Changeable)                        \
    KEY(BeforeChildHyperlinks, L"Before Child Hyperlinks", GetConstStrBeforeChildHyperlinks, Text, None,     \
        Changeable)                                                                                          \
    BARE(BookCompilerVersion, L"BookCompiler Version", Text, None, Changeable)                               \
    KEY(FullScreenWidth, L"FullScreenWidth", GetConstFullScreenWidth, DWord, Gives(62), Changeable)          \
    BARE(OtherGifs, L"Gif File #", Files, None, Changeable)                                                  \
    KEY(UserName, L"User Name", GetConstStrUserName, Text, None, Changeable)                                 \
    KEY(BeforeIndexLevel, L"Before Index Level", GetConstStrBeforeIndexLevel, Text, None, Changeable)        \
    KEY(AfterIndexLevel, L"After Index Level", GetConstStrAfterIndexLevel, Text, None, Changeable)           \
    KEY(BeforeIndexList, L"Before Index List", GetConstStrBeforeIndexList, Text, None, Changeable)           \
    KEY(AfterIndexList, L"After Index List", GetConstStrAfterIndexList, Text, None, Changeable)              \
    KEY(IndexItem, L"Index Item", GetConstStrIndexItem, Text, None, Changeable)                              \
    BARE(HyperlinkNextPage, L"Hyperlink NextPage", Text, None, Changeable)                                   \
    BARE(HyperlinkPrevPage, L"Hyperlink PrevPage", Text, None, Changeable)                                   \
    BARE(BeforeTOCList, L"Before TOC List", Text, None, Changeable)                                          \
    BARE(AfterTOCList, L"After TOC List", Text, None, Changeable)                                            \
    BARE(FirstTOCItem, L"First TOC item", Text, None, Changeable)                                            \
    BARE(LastTOCItem, L"Last TOC item", Text, None, Changeable)                                              \
    BARE(AspPrefix, L"asp prefix", Text, None, Changeable)                                                   \
    BARE(BeforeMediaList, L"Before Media List", Text, None, Changeable)                                      \
    BARE(BeforeMediaListOnlyTitle, L"Before Media List Only Title", Text, None, Changeable)                  \
    BARE(AfterMediaList, L"After Media List", Text, None, Changeable)                                        \
    KEY(HilightQry, L"Highlight Qry", GetConstStrHilightQry, Bool, Gives(0), Changeable)                     \
    KEY(NumOfHilights, L"No. of Highlights", GetConstStrNumOfHilights, Word, None, Changeable)               \
    KEY(SearchLanguage, L"Search Language", GetConstStrSearchLanguage, Word, Gives(2), Changeable)           \
    KEY(UpdatePacketSize, L"Update Packet Size", GetConstStrUpdatePacketSize, DWord, Gives(0), Changeable)   \
    KEY(HyperlinkAttribute, L"Hyperlink attributes", GetConstStrHyperlinkAttribute, Text, None, Changeable)

namespace lxd::attribs {

// How VALUE holds a key's value: text; a decimal number of 32, 16 or 8 bits; a flag written as
// 1 or 0 (BoolAsDWord: written through the 32-bit writer, read as true when not 0); the bytes of
// a file; numbered files (the key followed by 1, 2 ...); lines of two fields.
enum class Kind : std::uint8_t { Text, DWord, Word, Byte, Bool, BoolAsDWord, File, Files, Pairs };

// Six rows are Kept: Update Last Checked, How Often To Recheck, Update Status, Update Active
// Status, Update Filename and Turned Update Off. Names that look alike can differ here: "How Often
// To Check" is Changeable, while "How Often To Recheck" is not.
enum class Update : std::uint8_t { Changeable, Kept };

// What a getter gives for a key that is not stored.
struct Missing {
    // Tells a default of 0 from no default at all. Gives(0), as for "Search MDB first", sets this
    // and leaves number at 0; None also has number 0 but leaves this false, so the fields below
    // mean nothing for it.
    bool hasDefault = false;
    // Separate from hasDefault so that a getter can fill in a usable value and still report that
    // the key is not stored. For "Update Status", GivesButFails(1) stands for the value 1 with the
    // result false.
    bool result = false; // the getter's result when the default is given
    // Used by the numeric and flag kinds and held as a DWORD whatever the width of the key. The
    // default has to fit the row's kind: at most 255 for a Byte key such as "Search Engine Type",
    // at most 65535 for a Word key such as "Open Level", and 0 or 1 for a flag.
    DWORD number = 0;
    // Only the pointer is kept, so the text must live as long as the table does; the rows pass
    // string literals. It is null for numeric defaults and for texts that come from `make`.
    const wchar_t* text = nullptr;
    // A function pointer is a constant expression where a finished std::wstring would not be,
    // which lets the table be constexpr. The function also runs only when the default is asked
    // for, not while the library is being loaded.
    std::wstring (*make)() = nullptr; // a text default that depends on configuration
};
// Leaves each field at its initializer, so both flags are false. Rows copy it, and no pointer or
// number in it needs releasing or checking.
inline constexpr Missing None{};
// The braces fill Missing by position, here and in the makers below, so reordering its fields
// would silently change what the defaults mean. Gives(62), used for FullScreenWidth, becomes
// hasDefault true, result true and number 62, with text and make left null.
constexpr Missing Gives(DWORD number) {
    return Missing{true, true, number};
}
// Two rows use this: "Update Status" with 1 and "Turned Update Off" with 0. Code that looks only
// at the value sees the default, while code that tests the result learns that nothing has been
// stored yet.
constexpr Missing GivesButFails(DWORD number) {
    return Missing{true, false, number};
}
// Fits Text rows only, since number stays 0. "How Often To Recheck" is such a row, so its default
// is the text "14" and not the number 14.
constexpr Missing Says(const wchar_t* text) {
    return Missing{true, true, 0, text};
}
// Takes the function itself, without calling it: a row says MadeBy(BookServerBase), with no
// parentheses after the name. The result flag is true even if the made text is empty, as happens
// for "URL for updates" when no server base is configured.
constexpr Missing MadeBy(std::wstring (*make)()) {
    return Missing{true, true, 0, nullptr, make};
}

// The server addresses of the settings INI, [Product] "BookServerBase", "ReplacementServerBase"
// and "ReplacementRedirectEndpoint"; each empty when not configured.
std::wstring BookServerBase();
// Neither this address nor the endpoint below is the default of a row. Like BookServerBase, it
// asks for the setting again at each call and keeps no copy here.
std::wstring ReplacementServerBase();
// Returned just as configured; the redirect script's path is not added to it, unlike in the two
// request defaults.
std::wstring ReplacementRedirectEndpoint();
// The redirect script's path on a server.
const std::wstring& RedirectScript();

// Text defaults made from configuration (settings INI and product settings).
std::wstring DefaultMediaRequest();
// Joins the server base, the redirect script's path and a query, as DefaultMediaRequest does with
// its own query. Markers such as **isbn** and **version** are returned as they stand, because no
// book is known here. With no server base configured the text is not empty but begins with
// "/scripts/redirectcgi.exe", so testing for an empty text does not show that the server is
// missing.
std::wstring DefaultSubscriptionRequest();
// Asked from LxuProduct at each call, not from the [Product] section of the settings INI.
std::wstring DefaultSiteUser();
// Has the same source as the user name, so the two defaults come from one place and belong
// together.
std::wstring DefaultSitePassword();
// Comes from a constant's accessor, so the [Product] settings read here have no effect on it.
std::wstring StoreServerName();

// The values are indexes into the row array and the name array, which are used without a range
// check, so only the enumerators listed here may be passed as a Key. The 122 keys take the numbers
// 0 to 121; the 8-bit type has room for 256.
enum class Key : std::uint8_t {
// Keeps the first column and lets the variadic part swallow the rest, so it fits rows of six
// columns as well as rows of five. KEY(Border, ...) and BARE(JavaPC, ...) leave just "Border," and
// "JavaPC,".
#define LXD_ATTRIB_ID(id, ...) id,
    // Passed for both row shapes, so bare keys are numbered in sequence with the others:
    // BookVersion is 48, the bare MinPcEngineVersion 49 and BookOriginalVersion 50. The row array
    // must likewise expand both shapes, or its positions would no longer match.
    LXD_BOOK_ATTRIBUTE_KEYS(LXD_ATTRIB_ID, LXD_ATTRIB_ID)
#undef LXD_ATTRIB_ID
};

// The table's row macros fill these members by position, from the columns that remain once the id
// and the accessor are dropped. Members of types that are not usable in constant expressions would
// stop the array from being constexpr.
struct KeyRow {
    // Points to constant text for as long as the library is loaded. Name(Key) serves a
    // std::wstring copy of it, so callers that need a string do not build one each time.
    const wchar_t* name;
    // Describes the stored form, so changing it for an existing key changes how values already in
    // books' records are understood.
    Kind kind;
    // Held by value, so each row has its own default and no lifetime to look after, apart from
    // what text and make point to.
    Missing missing;
    // KeptThroughUpdates finds this by comparing names through the rows, not by Key. The
    // comparison is exact, including case, and a name that matches no row counts as not kept.
    Update update;
};

// The row of a key and its name as the one shared constant.
const KeyRow& Row(Key key);
// The reference stays valid until the library is unloaded, so it may be held. The exported
// accessors return the same objects: GetConstStrISBN() and Name(Key::ISBN) refer to one string.
// The strings are built together at the first call, in a local static, so a call made during the
// start of another module also finds them ready.
const std::wstring& Name(Key key);
// Whether an update leaves the key of exactly this name alone.
bool KeptThroughUpdates(const std::wstring& name);

} // namespace lxd::attribs
