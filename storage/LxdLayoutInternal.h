#pragma once
// The names of the on-disk layout, in the order the library makes them. Each row is
// COPY(accessor, value): an exported accessor returning a copy; REF(accessor, value): an exported
// accessor returning a reference; OWN(name, value): reached only by the system's own code, through
// lxd::layout::name(). Paths are built with "/" as the separator.
#include <string>

#define LXD_LAYOUT_CONSTANTS(COPY, REF, OWN)                                                                 \
    COPY(GetConstStrDirSeparator, L"/")                                                                      \
    COPY(GetConstStrQryTmpDir, L"lqqry")                                                                     \
    COPY(GetConstStrQryConfigDir, L"QryConfig")                                                              \
    COPY(GetConstStrBackgroundDir, L"Backgrounds")                                                           \
    COPY(GetConstStrDefaultBackground, L"bgd.jpg")                                                           \
    COPY(GetConstStrDataDir, L"Data")                                                                        \
    COPY(GetConstStrBooksDir, L"Books")                                                                      \
    COPY(GetConstStrIconsDir, L"Icons")                                                                      \
    COPY(GetConstStrTemplateDirConstStr, L"Template")                                                        \
    COPY(GetConstStrPublisherDir, L"Publisher")                                                              \
    COPY(GetConstStrMediaDBDir, L"MediaDB")                                                                  \
    COPY(GetConstStrUpdateDir, L"Update")                                                                    \
    COPY(GetConstStrMacTemplateDirName, L"MAC TEMPLATE")                                                     \
    OWN(MacFontsDirName, L"MAC FONTS")                                                                       \
    OWN(NetworkDirName, L"Network")                                                                          \
    OWN(ExternalFilesDirName, L"ExternalFiles")                                                              \
    OWN(ToolsDirName, L"tools")                                                                              \
    COPY(GetConstStrOutlinePath, L"/lexiquill/articles/BookCompiler")                                        \
    COPY(GetConstStrExternalFilesInputPath, L"/lexiquill/articles/ExternalFiles")                            \
    COPY(GetConstStrToolsInputPath, L"/lexiquill/articles/Tools")                                            \
    OWN(TempDirName, L"Temp")                                                                                \
    COPY(GetConstStrLibFileName, L"library")                                                                 \
    COPY(GetConstStrBkCaseFileName, L"bookcase")                                                             \
    COPY(GetConstStrBrfCaseFileNameNew, L"briefcasenew")                                                     \
    COPY(GetConstStrBrfCaseFileName, L"briefcase")                                                           \
    COPY(GetConstStrPreferencesFile, L"preferences")                                                         \
    COPY(GetConstStrPublisherPreferencesFile, L"PublisherPrefs")                                             \
    COPY(GetConstStrSwapFileName, L"swap")                                                                   \
    COPY(GetConstStrUpdateScheduling, L"updschedl")                                                          \
    COPY(GetConstStrLQBsizes, L"LQBsizes")                                                                   \
    COPY(GetConstStrBookRightsFileName, L"bookrights")                                                       \
    COPY(GetConstStrAnnotations, L"annotation")                                                              \
    COPY(GetConstStrAnnotationPackets, L"anpackets")                                                         \
    COPY(GetConstStrAnnotationsOfPacket, L"anofpackt")                                                       \
    COPY(GetConstStrAnnotationPacketInfo, L"anpcktinfo")                                                     \
    COPY(GetConstStrBookIconFileName, L"BookIcon.bmp")                                                       \
    COPY(GetConstStrNetworkUserFileName, L"networkusr")                                                      \
    COPY(GetConstStrSubjectsFileName, L"subjects")                                                           \
    COPY(GetConstStrMediaTypeFileName, L"media")                                                             \
    COPY(GetConstStrQueriesFileName, L"query")                                                               \
    COPY(GetConstStrAttribsFileName, L"attributes")                                                          \
    COPY(GetConstStrTreeFileName, L"tree")                                                                   \
    COPY(GetConstStrViewDataFileName, L"viewdata")                                                           \
    COPY(GetConstStrSubjectFileName, L"subject")                                                             \
    COPY(GetConstStrOnlineAttribsFileName, L"OnlineAttributes")                                              \
    COPY(GetConstStrMediaFileName, L"media")                                                                 \
    COPY(GetConstStrMediaDBTempFileName, L"MediaTemp")                                                       \
    COPY(GetConstStrInternetMediaFileName, L"InternetMedia")                                                 \
    COPY(GetConstStrCopyrightFileName, L"copyright")                                                         \
    COPY(GetConstStrPhotographerFileName, L"photographer")                                                   \
    COPY(GetConstStrQueryFileName, L"query")                                                                 \
    COPY(GetConstStrVerityConfigDir, L"Verity")                                                              \
    COPY(GetConstStrVerityStyleDir, L"VerityStyles")                                                         \
    COPY(GetConstStrLibEntryFileName, L"libentry")                                                           \
    COPY(GetConstStrVideosDir, L"data")                                                                      \
    COPY(GetConstStrQryTypesFileName, L"query")                                                              \
    COPY(GetConstStrIndexFileExtension, L".cdx")                                                             \
    COPY(GetConstStrHelpDirName, L"Help")                                                                    \
    COPY(GetConstStrHelpFileIndexName, L"Lexiquill.hlp")                                                     \
    COPY(GetConstStrHelpFileContentsName, L"Lexiquill.cnt")                                                  \
    COPY(GetConstStrInstallBookLqcName, L"book.lqc")                                                         \
    COPY(GetConstStrFontsTempDirName, L"Fonts")                                                              \
    OWN(FontsDirName, L"Fonts")                                                                              \
    COPY(GetConstStrExportDirName, L"Export")                                                                \
    COPY(GetConstStrAnnotationPacketsDir, L"AnnotationPackets")                                              \
    COPY(GetConstStrMediaSizesFileName, L"MediaSize")                                                        \
    COPY(GetConstStrFileListName, L"FileList.txt")                                                           \
    COPY(GetConstStrTreeIconsDir, L"TreeIcons")                                                              \
    COPY(GetConstStrViewerIconsDir, L"ViewerIcons")                                                          \
    COPY(GetConstStrYourBookDir, L"/YourBook")                                                               \
    COPY(GetConstStrMediaDbSrcDir, L"/lexiquill/articles/z book media/media database")                       \
    OWN(MediaDbFileName, L"mediadb")                                                                         \
    OWN(TempDBPath, L"/TempDB")                                                                              \
    COPY(GetConstStrKeyword, L"KEYWORD")                                                                     \
    COPY(GetConstStrText, L"TEXT")                                                                           \
    COPY(GetConstStrTitle, L"TITLE")                                                                         \
    COPY(GetConstStrSubject, L"SUBJECT")                                                                     \
    COPY(GetConstStrMedia, L"MEDIA")                                                                         \
    COPY(GetConstStrEMBEDDED, L"<!EMBEDDED=")                                                                \
    COPY(GetConstStrLexiquillStore, L"LexiquillStore")                                                       \
    COPY(GetConstStrMasterHTML, L"MasterHTML")                                                               \
    REF(GetBinderImportDir_constant, L"BinderImports")                                                       \
    REF(GetNEXT_PREV_TOKEN_constant, L"<--ZezavoDadoriv-->")                                                 \
    OWN(HighlightStartToken, L"**START HIGH COLOR=")                                                         \
    OWN(HighlightColorEndToken, L"**")                                                                       \
    OWN(HighlightEndToken, L"**END HIGH**")                                                                  \
    REF(GetHLFullPath_constant, L"**FullPath**")                                                             \
    REF(GetHLRelativePath_constant, L"**RelativePath**")                                                     \
    REF(GetHLFileName_constant, L"**FileName**")

namespace lxd::layout {

// The constants without exported accessor; each returns the one shared instance.
#define LXD_LAYOUT_IGNORE(name, value)
#define LXD_LAYOUT_DECLARE_OWN(name, value) const std::wstring& name();
LXD_LAYOUT_CONSTANTS(LXD_LAYOUT_IGNORE, LXD_LAYOUT_IGNORE, LXD_LAYOUT_DECLARE_OWN)
#undef LXD_LAYOUT_DECLARE_OWN
#undef LXD_LAYOUT_IGNORE

} // namespace lxd::layout
