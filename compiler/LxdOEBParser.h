#pragma once
// Cuts the spine's documents of an OEB package into the articles and media items of a book.
//
// Each document is read with the markup decoder, its comments removed, every character that
// code page 1252 cannot hold written as a decimal character reference (the book's tables are
// narrow), and its "<img" and "<object" tags turned into embedded-media markers. An article runs
// from the end of a heading "<hN>" to the next heading that starts one (a heading holding a link
// does not); the text before a document's first heading belongs to no article, and a document
// without headings is one article named by its title. After each article come the media items
// of the markers it holds. The anchor translator is told the book's name of every document and
// named anchor.
//
// Positions into the document text are checked against its end everywhere: a heading without
// its closing tag ends the document text where it stands.
//
// An href of the package is taken only when it is a safe relative name whose resolved path,
// links followed, lies inside the package folder; any other item is skipped like an unreadable
// one.
#include <cstdint>
#include <memory>
#include <string>

#include "LxdLQTable.h"
#include "LxdOebHtmlParser.h"
#include "lxu/types.h"

class LxdAnchorTranslator;
class LxdOEBPackage;
class LxdOebPackageManifest;
class LxdOebPackageSpine;

class LxdOEBParser {
public:
    LxdOEBParser();
    LxdOEBParser(const LxdOEBParser&) = delete;
    LxdOEBParser& operator=(const LxdOEBParser&) = delete;
    virtual ~LxdOEBParser();

    // The manifest and spine of the package (none without one), the folder of the package and
    // the folder of the anchors table.
    bool Init(LxdOEBPackage* package, const std::wstring& inputFolder, const std::wstring& bookFolder);
    // Steps onto the next article or media item; false when the spine is used up (the anchors
    // table is closed then).
    bool NextArticle();
    // The href of the next manifest item that is neither a document nor a media item of the
    // book, marked used; false after the last.
    bool GetNextUnusedItem(std::wstring& href);
    // TABLE for a content up to 204800 characters (a media file up to as many bytes), else FILE.
    eLocation GetLocation() const;

    DWORD GetID() const { return m_id; }
    WORD GetLevel() const { return m_level; }
    eMOType GetMOType() const { return m_moType; }
    BYTE GetMediaType() const { return m_mediaType; }
    BYTE GetFormat() const { return m_format; }
    BYTE GetHtmlLevel() const { return m_htmlLevel; }
    bool IsContentFile() const { return m_contentIsFile; }
    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetCaption() const { return m_caption; }
    const std::wstring& GetContent() const { return m_content; }

private:
    bool NextDocument();
    bool LoadDocument();
    void RegisterDocument(const std::wstring& href, DWORD id);
    void ConvertMedia();
    std::wstring ReplaceMediaTag(std::size_t at, const std::wstring& attribute, std::size_t tagLength);
    std::wstring GetMediaId(const std::wstring& href);

    void FirstArticle();
    bool NextMediaItem(std::size_t marker);
    void FollowingArticle();
    // The heading at `at` that is to start an article, or none; a heading without its closing
    // tag ends the document text there and gives none.
    std::size_t UsableHeading(std::size_t at);
    void ReadHeading(std::size_t& pos);
    void ReadDocumentTitle();
    void AdjustLevel();
    void SetMediaKind();
    void SetFigureName(std::size_t tagEnd);
    DWORD ReadMarkerId(std::size_t marker) const;
    void FindArticleEnd();
    void RewriteAnchors();
    // The next marker of the current article, or none.
    std::size_t NextMarker() const;
    void AddAnchor(const std::wstring& name, const std::wstring& file, const std::wstring& link);

    std::unique_ptr<LxdOebPackageSpine> m_spine;
    std::unique_ptr<LxdOebPackageManifest> m_manifest;
    std::wstring m_inputFolder;
    std::wstring m_bookFolder;
    std::unique_ptr<LxdAnchorTranslator> m_anchors;
    // The current document's href as its links name it (code page 1252 with references).
    std::wstring m_documentHref;
    std::wstring m_idRef;
    // The current document's text, which the scans search and the conversions change.
    LxdOebHtmlParser m_scanner;
    bool m_firstArticle = false;
    std::size_t m_articleStart = 0;
    std::size_t m_articleEnd = 0;
    // The marker last handed out, and where the search for the next one begins.
    std::size_t m_markerPos = 0;
    std::size_t m_markerSearch = 0;
    std::wstring m_content;
    DWORD m_id = 0;
    WORD m_level = 1;
    eMOType m_moType = LXD_MO_ME;
    std::wstring m_caption;
    bool m_contentIsFile = false;
    std::wstring m_name;
    BYTE m_mediaType = 9;
    BYTE m_format = LXD_MF_HTML;
    BYTE m_htmlLevel = 1;
    bool m_nextDocumentNeeded = true;
    BYTE m_previousHtmlLevel = 1;
    bool m_firstUnusedCall = true;
    bool m_unusedDone = false;
    DWORD m_nextFreeId = 2;
    WORD m_figureCounter = 1;
};

namespace lxd::oeb {

// The path of `href` (less "#..." and a leading "./") inside `folder`, links followed, into
// `path`; false when the href is not a safe relative name or its file does not lie inside the
// folder.
bool ResolveInsidePackage(const std::wstring& folder, const std::wstring& href, std::wstring& path);
// The text with every character that code page 1252 cannot hold written as "&#N;".
std::wstring InCodePage(const std::wstring& text);

} // namespace lxd::oeb
