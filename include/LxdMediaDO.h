#pragma once
// The base of every article and media object of a book: its book, its id, the display mode that
// steers its output, what a search result carries (score, sorting order, the query handler that
// found it), flags from the host, and the protected operations that frame a page. Its virtual
// operations are the interface by which the host asks any such object for its page, media,
// printability, names and place among its siblings; the base answers each neutrally.
#include "LxdExport.h"
#include <memory>
#include <string>
#include <vector>

#include "LxdDO.h"
#include "LxdDisplayMode.h"

class LxdBook;
class LxdBookDO;
class LxdLibrary;
class LxdQryHandler;
class LxuDOList;
enum eMOType : std::int32_t;

// How search results are ordered.
enum eSortingOrder : std::int32_t {
    LXD_SORTING_BY_NAME = 1,
    LXD_SORTING_BY_SCORE = 2,
    LXD_SORTING_BY_MEDIA_TYPE = 3
};

// Which arrows a page in read mode gets.
enum eReadModeNavigationEnum : std::int32_t {
    LXD_NAVIGATION_NONE = 0,
    LXD_NAVIGATION_PREVIOUS = 1,
    LXD_NAVIGATION_NEXT = 2,
    LXD_NAVIGATION_BOTH = 3
};

// Whether a medium can be printed; "depends" is the answer for a non-text object without a
// format, left to the caller.
enum ePrintableEnum : std::int32_t {
    LXD_NOT_PRINTABLE = 0,
    LXD_PRINTABLE = 1,
    LXD_PRINTABLE_DEPENDS = 2
};

// Whether an object's data can be read: 0 it can; any other value has the disk asked for (2: the
// book is not available).
enum eDataAccessibility : std::int32_t {
    LXD_DATA_ACCESSIBLE = 0,
    LXD_DATA_BOOK_UNAVAILABLE = 2
};

class LXD_API LxdMediaDO : public LxdHierarchicalDO {
public:
    // No book, no id, score 0, sorting by name, display mode DM_DISPLAY, appending the copyright.
    LxdMediaDO();
    // Its own copies of the id and the binder id; shares the book, library and query handler. The
    // copy starts with the media-tab flag false.
    LxdMediaDO(const LxdMediaDO& other);
    // The text of an article link: its first "lq:" removed, the rest read as the id's number.
    explicit LxdMediaDO(const std::wstring& link);
    // An object of the book, with a copy of the id.
    LxdMediaDO(LxdBook& book, const LxdLocalMOID& id);
    LxdMediaDO& operator=(const LxdMediaDO& other);
    ~LxdMediaDO() override;

    // ---- Overrides of the record's operations ----
    // Not comparable (3) with an object that is not a media object; otherwise media types first
    // under sort type 2, then score or media-type rank as the sorting order says, then names.
    eCompareResult Compare(LxdDO& other, bool full) override;
    // The base makes no copies (null); every concrete media class returns its own.
    LxdDO* clone() const override;
    // The same object: both media objects with ids of the same value, whatever their classes.
    bool IsSameDO(LxdDO& other) override;
    // The object's id; with `create` and none yet, an id of 0xFFFFFFFF (no record) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;

    // ---- The media object's own operations, in their slot order ----
    // The page of the object into `dir`; `result` its file name (or its text when the mode says
    // DM_OUTPUT_TO_WSTRING). False in the base.
    virtual bool PrepareData(std::wstring& dir, std::wstring& result, std::wstring& fileName, bool force,
                             bool* alreadyPrepared);
    virtual void AddCopyright(std::wstring& html, bool handheld);
    virtual bool PrepareFullScreenData(const std::wstring& dir, std::wstring& result, bool force,
                                       bool* alreadyPrepared);
    // The page text of the media tab; fills a file name and a done flag. Empty in the base.
    virtual std::wstring PrepareMediaTabData(std::wstring& dir, std::wstring& fileName, std::wstring& mediaFile,
                                             bool& done, bool force);
    virtual bool LoadToWstring(std::wstring& dir, std::wstring& text, std::int32_t* length);
    virtual std::int32_t GetOffsetInPlainBuffer(std::int32_t* length);
    virtual bool DumpMediaToGivenDirectory(std::wstring& dir, std::wstring& fileName, WORD* format);
    virtual bool DumpMediaToGivenDirectory(std::wstring& dir, std::wstring* fileName);
    virtual bool IsFullScreenCapable();
    // The values of a named field; 0 in the base.
    virtual WORD GetField(const char* field, std::vector<std::wstring>& values);
    // The media type code; 0 in the base.
    virtual int GetMediaType() const;
    virtual WORD GetMediaFormat();
    virtual bool IsMergedWithOtherArticles();
    virtual bool AppearsInMediaGallery() const;
    virtual void SetMediaType(int type);
    virtual void SetMediaFormat(WORD format);
    virtual eMOType GetMOType();
    virtual std::wstring GetAuthor();
    virtual std::wstring GetCopyrightDate();
    virtual std::wstring GetCopyrightOwner();
    // The book record of the object's book, not owned by the caller; null in the base.
    virtual LxdBookDO* GetBookDO();
    // The ancestors of the object as its book's tree lists them, the caller's; null without a
    // book or when the book's tree cannot list them.
    virtual LxuDOList* GetAncestors();
    // A new object for the parent record, owned by the caller; null in the base.
    virtual LxdDO* GetParent();
    using LxdHierarchicalDO::GetName;
    // The display name. Flag bits: 1 appends the score (" (85%)"), 2 capitalises the words, 4
    // gives the long name when long names are on; flags 0 give the plain name.
    virtual std::wstring GetName(WORD flags, bool unused);
    virtual void UseLongName(bool use);
    virtual bool IsChildOf(LxdMediaDO* parent);
    virtual bool ShowInMediaTab();
    // False has the page made without the copyright block.
    virtual void AppendCopyright(bool append);
    virtual bool SetSecondaryName(std::wstring& name);
    virtual eDataAccessibility IsDataAccessible();
    virtual bool DoesFileExist(std::wstring& dir, std::wstring& name, std::wstring* found);
    // Whether a medium of the format can be printed in the present output and printing
    // application (ownFormat: the object's own format instead).
    virtual ePrintableEnum IsPrintable(WORD format, bool ownFormat);
    // Overrides whether a medium counts as playable; false in the base.
    virtual bool SetOverrideIsPlayable(WORD format, bool playable);
    virtual std::wstring GetDiskName();
    virtual void SetScore(unsigned char score);
    virtual unsigned char GetScore() const;
    virtual void SetSortingOrder(eSortingOrder order);
    // The query handler that found the object (not owned).
    virtual void SetQryHandler(LxdQryHandler* handler);
    virtual LxdQryHandler* GetQryHandler();
    // The long display name; the plain name in the base.
    virtual std::wstring GetDisplayName(bool unused);
    virtual std::wstring GetDisplayHTMLName(bool unused);
    virtual DWORD GetMediaDBID();
    virtual bool DeleteExternalFiles();
    // The object as a binder keeps it: a copy owned by the caller.
    virtual LxdDO* ConvertForBinder();
    // The number of notes on the object; 0 in the base.
    virtual DWORD GetNumberOfAnnotations() const;
    virtual std::wstring GetFileName();
    virtual LxdMediaDO* GetMergeRootLevelDO(bool first, bool create);

    // ---- For the host and the subclasses ----
    // The output switches (see LxdDisplayMode.h); nothing checks the combination.
    void SetDisplayMode(DWORD mode);
    DWORD GetDisplayMode() const;
    eSortingOrder GetSortingOrder() const;
    void SetReadModeNavigation(eReadModeNavigationEnum navigation);
    void SetUseRelatedArticlesHyperlink(bool use);
    void SetPrevFileName(std::wstring& name);
    // The binder the object was opened from; SetBinderID keeps a copy (none for null).
    LxdBinderID* GetBinderID();
    void SetBinderID(LxdBinderID* id);
    // The value of the object's id, 0 without one.
    DWORD GetIDasDWORD();
    // The library of the object's book, cached; null without a book.
    LxdLibrary* GetLibrary();

    // The sort rank of a media type: 4 gives 6, 5 gives 4, 6 gives 5, every other type itself.
    static unsigned char TranslateMediaTypeToSortOrder(unsigned char type);
    // The place of a media type in a list of mixed objects: 9 first, then 14, 16, 12, then the
    // others in their order.
    static int GetOrderBasedOnMediaType(int type);
    // Media codes: the texts of format and type codes and the format of a name. Codes past the
    // built-in ones come from two process-wide INI lists (format names, type names), filled from
    // the media-code INI on first need and again while they are empty.
    static void MediaFormatToString(std::wstring& text, BYTE code);
    static void MediaTypeToString(std::wstring& text, BYTE code);
    static BYTE TranslateMediaFormat(std::wstring name);
    static bool LoadIniNameList(const char* section, std::vector<std::wstring>& list, BYTE firstKey);
    static bool LoadIniMediaFormats();
    static bool LoadIniMediaTypes();
    static std::wstring GetIniMediaFormatName(BYTE code);
    static std::wstring GetIniMediaTypeName(BYTE code);
    static BYTE FindIniMediaFormat(std::wstring lowerName);
    // Orders this object and the other by GetOrderBasedOnMediaType of their media types.
    eCompareResult CompareByMediaType(LxdDO& other);

protected:
    bool WriteToFile(const std::wstring& path, const std::wstring& text);
    bool WriteToFile(const std::wstring& path, const char* data, DWORD length);
    bool ReadFromFile(const std::wstring& path, std::wstring& text);
    // A file name as the output needs it: a link target on screen and on-line (lower case
    // on-line), unchanged otherwise.
    void TranslateFileName(std::wstring& out, const std::wstring& in, bool barForColon);
    // The table of read-mode arrows; empty without navigation.
    std::wstring GetPreviousNextArrows();
    // Puts the page's head, body tag and the after-body markers before the text.
    void AddBeginningHTML(std::wstring& html);
    // The body tag with the book's background and body attributes; empty without a book.
    std::wstring GetBodyHeader();
    // Removes the first "<STYLE>".."</STYLE>" block.
    void RemoveStyleFromBody(std::wstring& text);
    void AddEndingHTML(std::wstring& html);

    LxdLibrary* m_library = nullptr;
    LxdBook* m_book = nullptr;
    std::unique_ptr<LxdLocalMOID> m_id;
    std::unique_ptr<LxdBinderID> m_binderID;
    LxdQryHandler* m_qryHandler = nullptr;
    unsigned char m_score = 0;
    bool m_useLongName = false;
    eSortingOrder m_sortingOrder = LXD_SORTING_BY_NAME;
    DWORD m_displayMode = DM_DISPLAY;
    std::wstring m_prevFileName;
    eReadModeNavigationEnum m_readModeNavigation = LXD_NAVIGATION_NONE;
    bool m_mediaTab = false;
    bool m_appendCopyright = true;
    bool m_useRelatedArticlesHyperlink = false;
};
