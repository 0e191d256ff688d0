#pragma once
// Prepares a compiled book for the publishing tool's web-site output: reads the site's settings
// ("OnlineBook.ini" of the output folder), merges the site's attribute values
// ("OnlineAttributes.txt") into a working copy of the book's attributes, opens a temporary library
// holding the book and sets the book up for web pages. The tool writes the pages itself, each
// prepared under GetDisplayMode().
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdCompiler.h"
#include "lxu/types.h"

class LxdBookDO;
class LxdDO;
class LxdDSFactory;
class LxdLibrary;

// The names of the settings file, its sections and keys, each reached through its exported
// accessor GetConstStr<name>: NARROW(accessor suffix, text) or WIDE(accessor suffix, text). The
// keys of "Stages", and "IncludeMedia", are read by the tool alone.
// clang-format off
#define LXD_ONLINE_INI_NAMES(NARROW, WIDE)                                     \
    WIDE(OnlineIniFile, "OnlineBook.ini")                                    \
    NARROW(Stages, "Stages")                                                 \
    NARROW(Articles, "Articles")                                             \
    NARROW(TOC, "TableOfContents")                                           \
    NARROW(IndexFiles, "IndexFiles")                                         \
    NARROW(MediaGallery, "mediagllery")                                      \
    NARROW(Options, "Options")                                               \
    NARROW(OnlineTemplate, "OnlineTemplate")                                 \
    NARROW(FilePerArticle, "FilePerArticle")                                 \
    NARROW(OverwriteMedia, "OverwriteMedia")                                 \
    NARROW(ChildHyperlinks, "ChildHyperlinks")                               \
    NARROW(Copyright, "AddCopyright")                                        \
    NARROW(IncludeMedia, "IncludeMedia")                                     \
    NARROW(MergeLevel, "MergeLevel")                                         \
    NARROW(IncludeAmiInToc, "IncludeAmiInToc")                               \
    NARROW(MediaPagesForAllAmi, "PagesForAllAMI")                            \
    NARROW(MaxArticlesFileSize, "MaxFileSize")                               \
    NARROW(MediaPagesDir, "MediaPagesDir")                                   \
    NARROW(AddBookTitleToToc, "BookTitleInToc")                              \
    NARROW(CreateOnlyHtmlBody, "HtmlBody")                                   \
    NARROW(RelativePathToIcons, "RelativeIconPath")                          \
    NARROW(ExtensionList, "Extensions")                                      \
    NARROW(FileExetension, "ChosenExtension")                                \
    NARROW(TOCDivideLevel, "TOCDivideLevel")                                 \
    NARROW(TOCItemPerPage, "TOCItemPerPage")                                 \
    NARROW(TOCIgnoreDigitsInTitle, "IgnoreDigitsInTitle")
// clang-format on

#define LXD_DECLARE_NARROW_ONLINE_NAME(name, text) LXD_API const char* GetConstStr##name();
#define LXD_DECLARE_WIDE_ONLINE_NAME(name, text) LXD_API std::wstring GetConstStr##name();
LXD_ONLINE_INI_NAMES(LXD_DECLARE_NARROW_ONLINE_NAME, LXD_DECLARE_WIDE_ONLINE_NAME)
#undef LXD_DECLARE_NARROW_ONLINE_NAME
#undef LXD_DECLARE_WIDE_ONLINE_NAME

class LXD_API LxdOnlineBookCompiler : public LxdCompiler {
public:
    LxdOnlineBookCompiler();
    // The temporary library and its folders belong to one run.
    LxdOnlineBookCompiler(const LxdOnlineBookCompiler&) = delete;
    LxdOnlineBookCompiler& operator=(const LxdOnlineBookCompiler&) = delete;
    // With a temporary library: deletes its "library" table, the library and the temporary folder.
    ~LxdOnlineBookCompiler() override;

    // Makes the temporary folder and the working attributes, starts a temporary library on
    // `dataRoot` (a scratch root: its "library" table is replaced, and deleted with the compiler)
    // and makes the compiled book of the input folder its book 1, set up for the site.
    bool CreateBook(std::wstring& dataRoot);
    // Copies the book's attributes into the temporary folder and stores the site's values there.
    bool CreateOnlineAttributes();
    // Reads the settings of "OnlineBook.ini"; makes the chosen extension the page extension.
    bool ReadSettingsFromIniFile();

    // The mode under which the tool has each page prepared.
    DWORD GetDisplayMode() const;
    static std::wstring GetIDString(DWORD id);
    static std::wstring GetIDString(LxdDO* object);

    std::wstring GetFileExtesion() const { return m_fileExtension; }
    WORD GetTOCDivideLevel() const { return m_tocDivideLevel; }
    WORD GetWordsPerPage() const { return m_tocItemsPerPage; }
    bool OverwriteMedia() const { return m_overwriteMedia; }
    bool AddChildHyperLinks() const { return m_childHyperlinks; }
    bool AddCopyright() const { return m_addCopyright; }
    bool IncludeAmiInToc() const { return m_includeAmiInToc; }
    bool IgnoreDigitsWithinTitleInTOC() const { return m_ignoreDigitsInTitle; }
    bool FilePerArticle() const { return m_filePerArticle; }
    bool IncludeTitleInToc() const { return m_bookTitleInToc; }
    bool CreateAllAmiPages() const { return m_pagesForAllAmi; }
    DWORD GetMaxFileSize() const { return m_maxFileSize; }
    WORD MergeLevel() const { return m_mergeLevel; }
    std::wstring MediaPagesDir() const { return m_mediaPagesDir; }
    LxdDSFactory* GetLibrary() const;
    LxdBookDO* GetBookDO() const { return m_book; }

protected:
    // Each reads its key of [Options] into its field.
    void GetOnlineTemplateName();
    void GetMergeLevel();
    void GetMediaPagesDir();

private:
    std::wstring IniPath() const;
    // The value of a key of [Options]; empty when missing.
    std::string ReadOption(const char* key) const;
    // Reads the file a "File" line names into `text`; false (142 sent) when it cannot be taken.
    bool ReadNamedFile(const std::wstring& name, std::wstring& text);

    std::unique_ptr<LxdLibrary> m_library;
    LxdBookDO* m_book = nullptr; // the library's
    std::wstring m_onlineTemplate;
    WORD m_mergeLevel = 0;
    std::wstring m_mediaPagesDir;
    std::wstring m_tempDir;

    // Before ReadSettingsFromIniFile these hold what a missing settings file gives.
    bool m_overwriteMedia = false;
    bool m_childHyperlinks = false;
    bool m_addCopyright = false;
    bool m_includeAmiInToc = false;
    bool m_filePerArticle = false;
    bool m_bookTitleInToc = false;
    DWORD m_maxFileSize = 0;
    bool m_pagesForAllAmi = false;
    bool m_htmlBodyOnly = false;
    bool m_relativeIconPath = false;
    WORD m_tocDivideLevel = 2;
    WORD m_tocItemsPerPage = 50;
    std::wstring m_fileExtension = L".html";
    bool m_ignoreDigitsInTitle = false;

    struct FlagKey;
    static const FlagKey kFlagKeys[];
};
