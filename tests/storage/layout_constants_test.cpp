#include "LxdLayoutConstants.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdLayoutInternal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct CopyCase {
    const char* name;
    const std::wstring (*get)();
    const wchar_t* expected;
};

struct RefCase {
    const char* name;
    const std::wstring& (*get)();
    const wchar_t* expected;
};

#define CASE(fn, text)                                                                                       \
    { #fn, &fn, text }

const CopyCase kCopyCases[] = {
    CASE(GetConstStrDirSeparator, L"/"),
    CASE(GetConstStrQryTmpDir, L"lqqry"),
    CASE(GetConstStrQryConfigDir, L"QryConfig"),
    CASE(GetConstStrBackgroundDir, L"Backgrounds"),
    CASE(GetConstStrDefaultBackground, L"bgd.jpg"),
    CASE(GetConstStrDataDir, L"Data"),
    CASE(GetConstStrBooksDir, L"Books"),
    CASE(GetConstStrIconsDir, L"Icons"),
    CASE(GetConstStrTemplateDirConstStr, L"Template"),
    CASE(GetConstStrPublisherDir, L"Publisher"),
    CASE(GetConstStrMediaDBDir, L"MediaDB"),
    CASE(GetConstStrUpdateDir, L"Update"),
    CASE(GetConstStrMacTemplateDirName, L"MAC TEMPLATE"),
    CASE(GetConstStrOutlinePath, L"/lexiquill/articles/BookCompiler"),
    CASE(GetConstStrExternalFilesInputPath, L"/lexiquill/articles/ExternalFiles"),
    CASE(GetConstStrToolsInputPath, L"/lexiquill/articles/Tools"),
    CASE(GetConstStrLibFileName, L"library"),
    CASE(GetConstStrBkCaseFileName, L"bookcase"),
    CASE(GetConstStrBrfCaseFileNameNew, L"briefcasenew"),
    CASE(GetConstStrBrfCaseFileName, L"briefcase"),
    CASE(GetConstStrPreferencesFile, L"preferences"),
    CASE(GetConstStrPublisherPreferencesFile, L"PublisherPrefs"),
    CASE(GetConstStrSwapFileName, L"swap"),
    CASE(GetConstStrUpdateScheduling, L"updschedl"),
    CASE(GetConstStrLQBsizes, L"LQBsizes"),
    CASE(GetConstStrBookRightsFileName, L"bookrights"),
    CASE(GetConstStrAnnotations, L"annotation"),
    CASE(GetConstStrAnnotationPackets, L"anpackets"),
    CASE(GetConstStrAnnotationsOfPacket, L"anofpackt"),
    CASE(GetConstStrAnnotationPacketInfo, L"anpcktinfo"),
    CASE(GetConstStrBookIconFileName, L"BookIcon.bmp"),
    CASE(GetConstStrNetworkUserFileName, L"networkusr"),
    CASE(GetConstStrSubjectsFileName, L"subjects"),
    CASE(GetConstStrMediaTypeFileName, L"media"),
    CASE(GetConstStrQueriesFileName, L"query"),
    CASE(GetConstStrAttribsFileName, L"attributes"),
    CASE(GetConstStrTreeFileName, L"tree"),
    CASE(GetConstStrViewDataFileName, L"viewdata"),
    CASE(GetConstStrSubjectFileName, L"subject"),
    CASE(GetConstStrOnlineAttribsFileName, L"OnlineAttributes"),
    CASE(GetConstStrMediaFileName, L"media"),
    CASE(GetConstStrMediaDBTempFileName, L"MediaTemp"),
    CASE(GetConstStrInternetMediaFileName, L"InternetMedia"),
    CASE(GetConstStrCopyrightFileName, L"copyright"),
    CASE(GetConstStrPhotographerFileName, L"photographer"),
    CASE(GetConstStrQueryFileName, L"query"),
    CASE(GetConstStrVerityConfigDir, L"Verity"),
    CASE(GetConstStrVerityStyleDir, L"VerityStyles"),
    CASE(GetConstStrLibEntryFileName, L"libentry"),
    CASE(GetConstStrVideosDir, L"data"),
    CASE(GetConstStrQryTypesFileName, L"query"),
    CASE(GetConstStrIndexFileExtension, L".cdx"),
    CASE(GetConstStrHelpDirName, L"Help"),
    CASE(GetConstStrHelpFileIndexName, L"Lexiquill.hlp"),
    CASE(GetConstStrHelpFileContentsName, L"Lexiquill.cnt"),
    CASE(GetConstStrInstallBookLqcName, L"book.lqc"),
    CASE(GetConstStrFontsTempDirName, L"Fonts"),
    CASE(GetConstStrExportDirName, L"Export"),
    CASE(GetConstStrAnnotationPacketsDir, L"AnnotationPackets"),
    CASE(GetConstStrMediaSizesFileName, L"MediaSize"),
    CASE(GetConstStrFileListName, L"FileList.txt"),
    CASE(GetConstStrTreeIconsDir, L"TreeIcons"),
    CASE(GetConstStrViewerIconsDir, L"ViewerIcons"),
    CASE(GetConstStrYourBookDir, L"/YourBook"),
    CASE(GetConstStrMediaDbSrcDir, L"/lexiquill/articles/z book media/media database"),
    CASE(GetConstStrKeyword, L"KEYWORD"),
    CASE(GetConstStrText, L"TEXT"),
    CASE(GetConstStrTitle, L"TITLE"),
    CASE(GetConstStrSubject, L"SUBJECT"),
    CASE(GetConstStrMedia, L"MEDIA"),
    CASE(GetConstStrEMBEDDED, L"<!EMBEDDED="),
    CASE(GetConstStrLexiquillStore, L"LexiquillStore"),
    CASE(GetConstStrMasterHTML, L"MasterHTML"),
};

const RefCase kRefCases[] = {
    CASE(GetBinderImportDir_constant, L"BinderImports"),
    CASE(GetNEXT_PREV_TOKEN_constant, L"<--ZezavoDadoriv-->"),
    CASE(GetHLFullPath_constant, L"**FullPath**"),
    CASE(GetHLRelativePath_constant, L"**RelativePath**"),
    CASE(GetHLFileName_constant, L"**FileName**"),
    CASE(lxd::layout::MacFontsDirName, L"MAC FONTS"),
    CASE(lxd::layout::NetworkDirName, L"Network"),
    CASE(lxd::layout::ExternalFilesDirName, L"ExternalFiles"),
    CASE(lxd::layout::ToolsDirName, L"tools"),
    CASE(lxd::layout::TempDirName, L"Temp"),
    CASE(lxd::layout::FontsDirName, L"Fonts"),
    CASE(lxd::layout::MediaDbFileName, L"mediadb"),
    CASE(lxd::layout::TempDBPath, L"/TempDB"),
    CASE(lxd::layout::HighlightStartToken, L"**START HIGH COLOR="),
    CASE(lxd::layout::HighlightColorEndToken, L"**"),
    CASE(lxd::layout::HighlightEndToken, L"**END HIGH**"),
};

#undef CASE

TEST(LayoutConstants, CopyAccessorsGiveTheirTextAndStayUnchanged) {
    for (const auto& c : kCopyCases) {
        std::wstring copy = c.get();
        EXPECT_EQ(copy, c.expected) << c.name;
        copy += L"changed";
        copy[0] = L'#';
        EXPECT_EQ(c.get(), c.expected) << c.name;
    }
}

TEST(LayoutConstants, ReferenceAccessorsGiveOneSharedInstance) {
    for (const auto& c : kRefCases) {
        EXPECT_EQ(c.get(), c.expected) << c.name;
        EXPECT_EQ(&c.get(), &c.get()) << c.name;
    }
}

TEST(LayoutConstants, TheThreeQueryNamesAreEqual) {
    EXPECT_EQ(GetConstStrQueriesFileName(), GetConstStrQueryFileName());
    EXPECT_EQ(GetConstStrQueryFileName(), GetConstStrQryTypesFileName());
}

std::vector<std::string> Names(std::span<const char* const> names) {
    return {names.begin(), names.end()};
}

TEST(FieldNames, ListsMatchTheTableLayout) {
    const std::vector<std::string> fields = {
        "DOTYPE",     "ID",         "NUMCHILD",   "CHILDNUM",   "PARENTID",   "BOOKID",     "NAME",
        "NAMESORT",   "BOOKNAME",   "LASTNAME",   "FIRSTNAME",  "PASSWORD",   "DELETEABLE", "MOTYPE",
        "MOID",       "BOOKSTAT",   "NEWSTAT",    "BOOKPATH",   "BOOKCHANGE", "BOOKTYPE",   "BOOKSOURCE",
        "TEMPNAME",   "TBLTYPE",    "ISBN",       "MEDIATYP",   "USERNOTE",   "COPYDATE",   "COPYOWNR",
        "LANG",       "VERSION",    "AUTHOR",     "MEDIADBID",  "VIEWDATA",   "VIEWDATA2",  "CAPTION",
        "HOTSPOT",    "FORMAT",     "FORMAT2",    "LOCATION",   "LOCATION2",  "DUPLICAT",   "COUNT",
        "QRYNAME",    "QRYTYPE",    "VALUE",      "SHELFTYP",   "INTRNAME",   "DESCRIPT",   "EMBEDLIST",
        "REFLIST",    "URL",        "CPYRGHTID",  "PHOTOGRID",  "IDLIST",     "UPDTSEQ",    "UPDTACTION",
        "PARAGRPHNO", "HTMLLEVEL",  "UPDSTATUS",  "SUCCEEDED",  "REPORTSEQ",  "PURCHTYPE",  "PRSITEID",
        "PRSITENAME", "PURCHDATE",  "PURCHNUM",   "REDOWNLOAD", "DNLOADURL",  "DNLOADSIZE", "DNLOADUSER",
        "DNLOADPWD",  "NBRUPDATES", "UPDPERIOD",  "MAXUPDVERS", "MAXUPDDATE", "BACKEDUP",   "INSTALLED",
        "SIZEVAL",    "RIGHTSID",   "PACKETID",   "CREATDATE",  "MODDATE",    "CONTENT",    "RESERVED",
        "DISKNAME",   "FULLSIZE",   "COMPCTSIZE", "COPYMEDIA",  "VDATASIZE",  "DATADIRSIZ", "INSTACTION",
        "INSTSTATUS", "DISKNUM",    "ROWNUM"};
    const std::vector<std::string> tags = {"ID",        "TREE",     "BOOKID",    "ISBN",       "NAME",
                                           "MEDIADBID", "UMDBID",   "UPDTSEQ",   "FULLMOID",   "NAMESEQ",
                                           "MEDIA",     "QRYNAME",  "PACKTNAME", "ARTCLENAME", "NAMEAUTHOR",
                                           "BINDIMP",   "ROWNUMBER"};
    EXPECT_EQ(Names(lxd::fld::All()), fields);
    EXPECT_EQ(Names(lxd::tag::All()), tags);

    // The engine takes at most 10 upper-case characters for a field or tag name.
    for (auto list : {lxd::fld::All(), lxd::tag::All()}) {
        for (const char* name : list) {
            EXPECT_LE(std::strlen(name), 10u) << name;
            for (const char* p = name; *p; ++p)
                EXPECT_TRUE((*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) << name;
        }
    }
}

} // namespace
