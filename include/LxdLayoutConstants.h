#pragma once
// Names of the library's on-disk layout: folders, tables, files, path fragments and tokens.
// The GetConstStr accessors return a copy that the caller may change freely; the _constant
// accessors return the one shared instance, valid while the library is loaded. Path fragments
// begin with, and are built with, the directory separator "/".
#include <string>

// The directory separator of every path the library builds.
const std::wstring GetConstStrDirSeparator();

// Folders of the library and of its books.
const std::wstring GetConstStrQryTmpDir();
const std::wstring GetConstStrQryConfigDir();
const std::wstring GetConstStrBackgroundDir();
const std::wstring GetConstStrDefaultBackground();
const std::wstring GetConstStrDataDir();
const std::wstring GetConstStrBooksDir();
const std::wstring GetConstStrIconsDir();
const std::wstring GetConstStrTemplateDirConstStr();
const std::wstring GetConstStrPublisherDir();
const std::wstring GetConstStrMediaDBDir();
const std::wstring GetConstStrUpdateDir();
const std::wstring GetConstStrMacTemplateDirName();

// Input folders of the book compiler, below a root folder.
const std::wstring GetConstStrOutlinePath();
const std::wstring GetConstStrExternalFilesInputPath();
const std::wstring GetConstStrToolsInputPath();

// Table and file names of the library, its books and its media database.
const std::wstring GetConstStrLibFileName();
const std::wstring GetConstStrBkCaseFileName();
const std::wstring GetConstStrBrfCaseFileNameNew();
const std::wstring GetConstStrBrfCaseFileName();
const std::wstring GetConstStrPreferencesFile();
const std::wstring GetConstStrPublisherPreferencesFile();
const std::wstring GetConstStrSwapFileName();
const std::wstring GetConstStrUpdateScheduling();
const std::wstring GetConstStrLQBsizes();
const std::wstring GetConstStrBookRightsFileName();
const std::wstring GetConstStrAnnotations();
const std::wstring GetConstStrAnnotationPackets();
const std::wstring GetConstStrAnnotationsOfPacket();
const std::wstring GetConstStrAnnotationPacketInfo();
const std::wstring GetConstStrBookIconFileName();
const std::wstring GetConstStrNetworkUserFileName();
const std::wstring GetConstStrSubjectsFileName();
const std::wstring GetConstStrMediaTypeFileName();
const std::wstring GetConstStrQueriesFileName();
const std::wstring GetConstStrAttribsFileName();
const std::wstring GetConstStrTreeFileName();
const std::wstring GetConstStrViewDataFileName();
const std::wstring GetConstStrSubjectFileName();
const std::wstring GetConstStrOnlineAttribsFileName();
const std::wstring GetConstStrMediaFileName();
const std::wstring GetConstStrMediaDBTempFileName();
const std::wstring GetConstStrInternetMediaFileName();
const std::wstring GetConstStrCopyrightFileName();
const std::wstring GetConstStrPhotographerFileName();
const std::wstring GetConstStrQueryFileName();
const std::wstring GetConstStrVerityConfigDir();
const std::wstring GetConstStrVerityStyleDir();
const std::wstring GetConstStrLibEntryFileName();
const std::wstring GetConstStrVideosDir();
const std::wstring GetConstStrQryTypesFileName();
const std::wstring GetConstStrIndexFileExtension();

// Help, installation, export and icon files and folders.
const std::wstring GetConstStrHelpDirName();
const std::wstring GetConstStrHelpFileIndexName();
const std::wstring GetConstStrHelpFileContentsName();
const std::wstring GetConstStrInstallBookLqcName();
const std::wstring GetConstStrFontsTempDirName();
const std::wstring GetConstStrExportDirName();
const std::wstring GetConstStrAnnotationPacketsDir();
const std::wstring GetConstStrMediaSizesFileName();
const std::wstring GetConstStrFileListName();
const std::wstring GetConstStrTreeIconsDir();
const std::wstring GetConstStrViewerIconsDir();

// Path fragments below a root folder: the sample book and the media database's sources.
const std::wstring GetConstStrYourBookDir();
const std::wstring GetConstStrMediaDbSrcDir();

// The five query types, in the order of their codes 1 to 5.
const std::wstring GetConstStrKeyword();
const std::wstring GetConstStrText();
const std::wstring GetConstStrTitle();
const std::wstring GetConstStrSubject();
const std::wstring GetConstStrMedia();

// Start of an embedded object's marker in article HTML.
const std::wstring GetConstStrEMBEDDED();
const std::wstring GetConstStrLexiquillStore();
const std::wstring GetConstStrMasterHTML();

// Shared instances: the binder-imports folder, the next/previous page token and the
// placeholders in a hyperlink's text for its target's full path, relative path and file name.
const std::wstring& GetBinderImportDir_constant();
const std::wstring& GetNEXT_PREV_TOKEN_constant();
const std::wstring& GetHLFullPath_constant();
const std::wstring& GetHLRelativePath_constant();
const std::wstring& GetHLFileName_constant();
