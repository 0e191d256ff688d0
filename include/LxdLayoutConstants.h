#pragma once
// Names of the library's on-disk layout: folders, tables, files, path fragments and tokens.
// The GetConstStr accessors return a copy that the caller may change freely; the _constant
// accessors return the one shared instance, valid while the library is loaded. Path fragments
// begin with, and are built with, the directory separator "/".
#include "LxdExport.h"
#include <string>

// The directory separator of every path the library builds.
LXD_API const std::wstring GetConstStrDirSeparator();

// Folders of the library and of its books.
LXD_API const std::wstring GetConstStrQryTmpDir();
LXD_API const std::wstring GetConstStrQryConfigDir();
LXD_API const std::wstring GetConstStrBackgroundDir();
LXD_API const std::wstring GetConstStrDefaultBackground();
LXD_API const std::wstring GetConstStrDataDir();
LXD_API const std::wstring GetConstStrBooksDir();
LXD_API const std::wstring GetConstStrIconsDir();
LXD_API const std::wstring GetConstStrTemplateDirConstStr();
LXD_API const std::wstring GetConstStrPublisherDir();
LXD_API const std::wstring GetConstStrMediaDBDir();
LXD_API const std::wstring GetConstStrUpdateDir();
LXD_API const std::wstring GetConstStrMacTemplateDirName();

// Input folders of the book compiler, below a root folder.
LXD_API const std::wstring GetConstStrOutlinePath();
LXD_API const std::wstring GetConstStrExternalFilesInputPath();
LXD_API const std::wstring GetConstStrToolsInputPath();

// Table and file names of the library, its books and its media database.
LXD_API const std::wstring GetConstStrLibFileName();
LXD_API const std::wstring GetConstStrBkCaseFileName();
LXD_API const std::wstring GetConstStrBrfCaseFileNameNew();
LXD_API const std::wstring GetConstStrBrfCaseFileName();
LXD_API const std::wstring GetConstStrPreferencesFile();
LXD_API const std::wstring GetConstStrPublisherPreferencesFile();
LXD_API const std::wstring GetConstStrSwapFileName();
LXD_API const std::wstring GetConstStrUpdateScheduling();
LXD_API const std::wstring GetConstStrLQBsizes();
LXD_API const std::wstring GetConstStrBookRightsFileName();
LXD_API const std::wstring GetConstStrAnnotations();
LXD_API const std::wstring GetConstStrAnnotationPackets();
LXD_API const std::wstring GetConstStrAnnotationsOfPacket();
LXD_API const std::wstring GetConstStrAnnotationPacketInfo();
LXD_API const std::wstring GetConstStrBookIconFileName();
LXD_API const std::wstring GetConstStrNetworkUserFileName();
LXD_API const std::wstring GetConstStrSubjectsFileName();
LXD_API const std::wstring GetConstStrMediaTypeFileName();
LXD_API const std::wstring GetConstStrQueriesFileName();
LXD_API const std::wstring GetConstStrAttribsFileName();
LXD_API const std::wstring GetConstStrTreeFileName();
LXD_API const std::wstring GetConstStrViewDataFileName();
LXD_API const std::wstring GetConstStrSubjectFileName();
LXD_API const std::wstring GetConstStrOnlineAttribsFileName();
LXD_API const std::wstring GetConstStrMediaFileName();
LXD_API const std::wstring GetConstStrMediaDBTempFileName();
LXD_API const std::wstring GetConstStrInternetMediaFileName();
LXD_API const std::wstring GetConstStrCopyrightFileName();
LXD_API const std::wstring GetConstStrPhotographerFileName();
LXD_API const std::wstring GetConstStrQueryFileName();
LXD_API const std::wstring GetConstStrVerityConfigDir();
LXD_API const std::wstring GetConstStrVerityStyleDir();
LXD_API const std::wstring GetConstStrLibEntryFileName();
LXD_API const std::wstring GetConstStrVideosDir();
LXD_API const std::wstring GetConstStrQryTypesFileName();
LXD_API const std::wstring GetConstStrIndexFileExtension();

// Help, installation, export and icon files and folders.
LXD_API const std::wstring GetConstStrHelpDirName();
LXD_API const std::wstring GetConstStrHelpFileIndexName();
LXD_API const std::wstring GetConstStrHelpFileContentsName();
LXD_API const std::wstring GetConstStrInstallBookLqcName();
LXD_API const std::wstring GetConstStrFontsTempDirName();
LXD_API const std::wstring GetConstStrExportDirName();
LXD_API const std::wstring GetConstStrAnnotationPacketsDir();
LXD_API const std::wstring GetConstStrMediaSizesFileName();
LXD_API const std::wstring GetConstStrFileListName();
LXD_API const std::wstring GetConstStrTreeIconsDir();
LXD_API const std::wstring GetConstStrViewerIconsDir();

// Path fragments below a root folder: the sample book and the media database's sources.
LXD_API const std::wstring GetConstStrYourBookDir();
LXD_API const std::wstring GetConstStrMediaDbSrcDir();

// The five query types, in the order of their codes 1 to 5.
LXD_API const std::wstring GetConstStrKeyword();
LXD_API const std::wstring GetConstStrText();
LXD_API const std::wstring GetConstStrTitle();
LXD_API const std::wstring GetConstStrSubject();
LXD_API const std::wstring GetConstStrMedia();

// Start of an embedded object's marker in article HTML.
LXD_API const std::wstring GetConstStrEMBEDDED();
LXD_API const std::wstring GetConstStrLexiquillStore();
LXD_API const std::wstring GetConstStrMasterHTML();

// Shared instances: the binder-imports folder, the next/previous page token and the
// placeholders in a hyperlink's text for its target's full path, relative path and file name.
LXD_API const std::wstring& GetBinderImportDir_constant();
LXD_API const std::wstring& GetNEXT_PREV_TOKEN_constant();
LXD_API const std::wstring& GetHLFullPath_constant();
LXD_API const std::wstring& GetHLRelativePath_constant();
LXD_API const std::wstring& GetHLFileName_constant();
