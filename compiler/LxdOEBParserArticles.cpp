// The package parser's walk over a document: its articles cut at the headings, the media items
// of each article's markers, the outline level, names, figure names and renamed anchors.
#include "LxdOEBParser.h"

#include <algorithm>

#include "LxdAnchorTranslator.h"
#include "LxdMediaFmtUtils.h"
#include "LxdOebPackageManifest.h"
#include "lxu/numbers.h"
#include "lxu/text.h"

namespace {

constexpr std::size_t npos = LxdOebHtmlParser::npos;
const std::wstring kMarker = L"<!EMBEDDED=";

std::wstring Decimal(DWORD value) { return std::to_wstring(value); }

} // namespace

/*
 * The walk's positions: the article's content is [m_articleStart, m_articleEnd) of the document
 * text; m_articleEnd is a heading that starts the next article, or, with m_nextDocumentNeeded
 * set, the "</body>" or the end of the text. The markers of an article are handed out after it,
 * each search starting at m_markerSearch: the article's start for the first (a picture right
 * after its heading is the article's first character), one past the marker handed out after.
 */
bool LxdOEBParser::NextArticle() {
    while (true) {
        if (m_nextDocumentNeeded && NextMarker() == npos) {
            if (!NextDocument()) {
                m_anchors.reset(); // closes the anchors table
                return false;
            }
            m_manifest->FindItem(m_idRef, true);
            m_nextDocumentNeeded = false;
        }
        m_previousHtmlLevel = m_htmlLevel;
        m_caption.clear();
        m_contentIsFile = false;
        if (m_firstArticle) {
            m_firstArticle = false;
            FirstArticle();
        } else {
            const std::size_t marker = NextMarker();
            if (marker != npos) {
                if (NextMediaItem(marker)) return true;
                continue; // a marker that names no item is skipped
            }
            FollowingArticle();
        }
        AdjustLevel();
        FindArticleEnd();
        m_content = m_scanner.GetText().substr(m_articleStart, m_articleEnd - m_articleStart);
        RewriteAnchors();
        return true;
    }
}

std::size_t LxdOEBParser::NextMarker() const {
    const std::size_t m = m_scanner.FindString(kMarker, m_markerSearch);
    return m < m_articleEnd ? m : npos;
}

void LxdOEBParser::FirstArticle() {
    const std::wstring& text = m_scanner.GetText();
    const std::size_t body = text.find(L"<body");
    const std::size_t h = body == npos ? npos : UsableHeading(m_scanner.FindHeading(body));
    m_moType = LXD_MO_ME;
    if (h == npos) {
        ReadDocumentTitle();
        m_htmlLevel = 1;
        // After the body tag's ">"; without a body tag after the head, else from the start.
        std::size_t start = 0;
        if (body != npos) {
            const std::size_t close = text.find(L'>', body);
            start = close == npos ? text.size() : close + 1;
        } else if (const std::size_t head = text.find(L"</head>"); head != npos) {
            start = head + 7;
        }
        m_articleStart = start;
    } else {
        m_htmlLevel = static_cast<BYTE>(text[h + 2] - L'0');
        std::size_t pos = h;
        ReadHeading(pos);
        m_articleStart = pos;
    }
    SetMediaKind();
    m_markerPos = m_markerSearch = m_articleStart;
}

bool LxdOEBParser::NextMediaItem(std::size_t marker) {
    m_markerPos = marker;
    m_markerSearch = marker + 1;
    m_moType = LXD_MO_AMI;
    m_id = ReadMarkerId(marker);
    SetFigureName(m_scanner.FindString(L">", marker));
    if (m_id < 2 || !m_manifest->GoToItem(m_id - 2)) return false;
    LxdOebPackageManifestItem& item = *m_manifest->m_currentItem;
    std::wstring path;
    if (!lxd::oeb::ResolveInsidePackage(m_inputFolder, item.m_href, path)) return false;
    item.m_used = true;
    SetMediaKind();
    m_contentIsFile = true;
    m_content = path;
    return true;
}

void LxdOEBParser::FollowingArticle() {
    m_moType = LXD_MO_ME;
    m_htmlLevel = static_cast<BYTE>(m_scanner.GetText()[m_articleEnd + 2] - L'0');
    m_id = m_nextFreeId++;
    std::size_t pos = m_articleEnd;
    ReadHeading(pos);
    m_articleStart = pos;
    m_mediaType = 9;
    m_format = LXD_MF_HTML;
    m_markerPos = m_markerSearch = m_articleStart;
}

std::size_t LxdOEBParser::UsableHeading(std::size_t at) {
    if (at == npos) return npos;
    if (m_scanner.FindString(L"</h", at) != npos) return at;
    m_scanner.GetText().resize(at);
    return npos;
}

// `pos` is a heading tag "<hN>" whose closing tag exists; it moves past the closing tag.
void LxdOEBParser::ReadHeading(std::size_t& pos) {
    const std::wstring& text = m_scanner.GetText();
    const std::size_t from = pos + 4;
    const std::size_t close = text.find(L"</h", from);
    std::wstring t = text.substr(from, close - from);
    const std::size_t a = t.find(L"<a");
    if (a != npos && t.find(L"name", a) != npos) {
        const std::size_t q1 = t.find(L'"');
        const std::size_t q2 = q1 == npos ? npos : t.find(L'"', q1 + 1);
        if (q2 != npos) {
            AddAnchor(t.substr(q1 + 1, q2 - q1 - 1), m_documentHref, L"lq:" + Decimal(m_id));
            const std::size_t gt = t.find(L'>', q2 + 1);
            t.erase(a, gt == npos ? npos : gt + 1 - a);
            if (const std::size_t end = t.find(L"</a>"); end != npos) t.erase(end, 4);
        }
    }
    m_name = Crop(t);
    pos = std::min(close + 5, text.size());
}

void LxdOEBParser::ReadDocumentTitle() {
    const std::wstring& text = m_scanner.GetText();
    const std::size_t title = text.find(L"<title>");
    const std::size_t head = text.find(L"</head>");
    if (title == npos || (head != npos && title > head)) {
        m_name = L"NO TITLE";
        return;
    }
    const std::size_t from = title + 7;
    const std::size_t end = text.find(L"</title>", from);
    m_name = text.substr(from, end == npos ? npos : end - from);
}

// One level deeper for a deeper heading, whatever the jump; a higher heading takes its number.
void LxdOEBParser::AdjustLevel() {
    if (m_previousHtmlLevel < m_htmlLevel)
        ++m_level;
    else if (m_previousHtmlLevel > m_htmlLevel)
        m_level = m_htmlLevel;
}

void LxdOEBParser::SetMediaKind() {
    m_mediaType = 9;
    m_format = LXD_MF_HTML;
    const LxdOebPackageManifestItem* item = m_manifest->m_currentItem;
    if (!item) return;
    const std::wstring& kind = item->m_mediaType;
    const std::size_t slash = kind.find(L'/');
    const std::wstring type = kind.substr(0, slash);
    if (type != L"image") return;
    std::wstring subtype = slash == npos ? kind : kind.substr(slash + 1);
    if (item->m_object) subtype += L"object";
    LxdMediaFmtUtils formats;
    m_mediaType = 6;
    m_format = formats.FormatOf(subtype);
}

void LxdOEBParser::SetFigureName(std::size_t tagEnd) {
    const std::wstring& text = m_scanner.GetText();
    const std::size_t alt = text.find(L"alt", m_markerPos);
    const std::size_t q1 = alt < tagEnd ? text.find(L'"', alt) : npos;
    const std::size_t q2 = q1 == npos ? npos : text.find(L'"', q1 + 1);
    if (q2 != npos) {
        m_name = text.substr(q1 + 1, q2 - q1 - 1);
    } else {
        std::wstring number;
        WORDToWstr(number, m_figureCounter++, false);
        m_name = L"Figure " + number;
    }
    m_caption = m_name;
}

DWORD LxdOEBParser::ReadMarkerId(std::size_t marker) const {
    const std::wstring& text = m_scanner.GetText();
    const std::size_t from = marker + kMarker.size();
    const std::size_t blank = text.find(L' ', from);
    return WstrToDWORD(text.substr(from, blank == npos ? npos : blank - from));
}

void LxdOEBParser::FindArticleEnd() {
    const std::wstring& text = m_scanner.GetText();
    for (std::size_t p = m_articleStart;;) {
        const std::size_t h = UsableHeading(m_scanner.FindHeading(p));
        if (h == npos) {
            const std::size_t body = text.find(L"</body>", p);
            m_articleEnd = body == npos ? text.size() : body;
            m_nextDocumentNeeded = true;
            return;
        }
        const std::size_t close = text.find(L"</h", h);
        const std::size_t a = text.find(L"<a ", h + 4);
        const std::size_t g = a == npos ? npos : text.find(L'>', a);
        const std::size_t r = a == npos ? npos : text.find(L"href", a);
        if (a == npos || a > close || r == npos || r > g) {
            m_articleEnd = h;
            return;
        }
        // A heading holding a link does not start an article.
        p = close + 5;
    }
}

void LxdOEBParser::RewriteAnchors() {
    const std::wstring prefix = Decimal(m_id) + L";target=";
    LxdOebHtmlParser copy(m_content);
    bool found = false;
    for (std::size_t a = copy.FindAnchor(0); a != npos;) {
        found = true;
        std::size_t valuePos = 0;
        const std::wstring name = copy.GetTagAttribute(L"name", a, false, &valuePos);
        if (name.empty()) {
            a = copy.FindAnchor(a + 1);
            continue;
        }
        AddAnchor(name, m_documentHref, L"lq:" + prefix + name);
        copy.GetText().insert(valuePos, prefix);
        a = copy.FindAnchor(valuePos + prefix.size());
    }
    if (found) m_content = copy.GetText();
}
