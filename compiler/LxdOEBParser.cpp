// The package parser's documents: the spine walked, each document read, registered with the
// anchor translator and its media tags turned into markers; the manifest's unused items.
#include "LxdOEBParser.h"

#include <algorithm>

#include "LxdAnchorTranslator.h"
#include "LxdOEBPackage.h"
#include "LxdOebPackageManifest.h"
#include "LxdOebPackageSpine.h"
#include "lxu/clean.h"
#include "lxu/files.h"
#include "lxu/markup_text.h"
#include "lxu/utf8_text.h"

namespace {

constexpr DWORD kTableLimit = 204800;

std::wstring Decimal(DWORD value) { return std::to_wstring(value); }

} // namespace

LxdOEBParser::LxdOEBParser() = default;

LxdOEBParser::~LxdOEBParser() = default;

bool LxdOEBParser::Init(LxdOEBPackage* package, const std::wstring& inputFolder, const std::wstring& bookFolder) {
    m_manifest = std::make_unique<LxdOebPackageManifest>();
    m_spine = std::make_unique<LxdOebPackageSpine>();
    if (package) {
        m_manifest->Load(package->GetManifest());
        m_spine->Load(package->GetSpine());
    }
    m_inputFolder = inputFolder;
    m_bookFolder = bookFolder;
    m_nextFreeId = static_cast<DWORD>(m_manifest->GetItemCount()) + 2;
    return true;
}

bool LxdOEBParser::NextDocument() {
    while (true) {
        m_idRef = m_spine->NextIdRef();
        if (m_idRef.empty()) return false;
        if (LoadDocument()) break;
    }
    ConvertMedia();
    return true;
}

bool LxdOEBParser::LoadDocument() {
    if (!m_manifest->FindItem(m_idRef, true)) return false;
    LxdOebPackageManifestItem& item = *m_manifest->m_currentItem;
    m_id = m_manifest->m_cursorIndex + 2;
    m_documentHref = lxd::oeb::InCodePage(item.m_href);
    RegisterDocument(m_documentHref, m_id);
    item.m_used = true;
    std::wstring path;
    std::string utf8;
    if (!lxd::oeb::ResolveInsidePackage(m_inputFolder, item.m_href, path) || !lxu::ReadMarkupFile(path, utf8))
        return false;
    std::wstring text = lxd::oeb::InCodePage(lxu::Utf8ToWide(utf8));
    CleanString(text, Get_const_CS_REMOVE_HTML_COMMENTS());
    m_scanner.SetText(std::move(text));
    m_firstArticle = true;
    m_articleStart = m_articleEnd = 0;
    m_markerPos = m_markerSearch = 0;
    return true;
}

void LxdOEBParser::RegisterDocument(const std::wstring& href, DWORD id) {
    if (!m_anchors && !m_bookFolder.empty()) {
        m_anchors = std::make_unique<LxdAnchorTranslator>();
        std::wstring folder = m_bookFolder;
        m_anchors->Create(folder);
    }
    AddAnchor(href, L"", L"lq:" + Decimal(id));
}

void LxdOEBParser::AddAnchor(const std::wstring& name, const std::wstring& file, const std::wstring& link) {
    if (m_anchors) m_anchors->AddAnchor(name, file, link);
}

void LxdOEBParser::ConvertMedia() {
    for (std::size_t p = m_scanner.FindImg(0); p != LxdOebHtmlParser::npos;
         p = m_scanner.FindImg(m_scanner.FindString(L">", p)))
        ReplaceMediaTag(p, L"src", 5);
    for (std::size_t p = m_scanner.FindObject(0); p != LxdOebHtmlParser::npos;
         p = m_scanner.FindObject(m_scanner.FindString(L">", p))) {
        if (!ReplaceMediaTag(p, L"data", 8).empty() && m_manifest->m_currentItem)
            m_manifest->m_currentItem->m_object = true;
    }
}

// The tag at `at` becomes "<!EMBEDDED=" id " FRAME=off" with its width and height, followed by
// the rest of the tag; the id is empty when the source is no manifest item. Gives the id.
std::wstring LxdOEBParser::ReplaceMediaTag(std::size_t at, const std::wstring& attribute, std::size_t tagLength) {
    const std::wstring value = m_scanner.GetTagAttribute(attribute, at, true);
    if (value.empty()) return {};
    const std::wstring id = GetMediaId(value);
    const std::wstring width = m_scanner.GetTagAttribute(L"width", at, true);
    const std::wstring height = m_scanner.GetTagAttribute(L"height", at, true);
    std::wstring marker = L"<!EMBEDDED=" + id + L" FRAME=off";
    if (!width.empty()) marker += L" WIDTH=" + width;
    if (!height.empty()) marker += L" HEIGHT=" + height;
    m_scanner.GetText().replace(at, tagLength, marker);
    return id;
}

// Hrefs compare as written, against the manifest's hrefs in the documents' own form.
std::wstring LxdOEBParser::GetMediaId(const std::wstring& href) {
    if (!m_manifest->FindItem(href, false)) {
        // Only an href that needed references can differ from the manifest's own spelling.
        bool found = false;
        for (std::uint32_t i = 0; !found && m_manifest->GoToItem(i); ++i)
            found = lxd::oeb::InCodePage(m_manifest->m_currentItem->m_href) == href;
        if (!found) return {};
    }
    return Decimal(m_manifest->m_cursorIndex + 2);
}

bool LxdOEBParser::GetNextUnusedItem(std::wstring& href) {
    if (m_unusedDone || !m_manifest) return false;
    bool at = false;
    if (m_firstUnusedCall) {
        m_firstUnusedCall = false;
        at = m_manifest->GoToItem(0);
    } else {
        at = m_manifest->m_currentItem && m_manifest->GoToItem(m_manifest->m_cursorIndex + 1);
    }
    for (; at; at = m_manifest->GoToItem(m_manifest->m_cursorIndex + 1)) {
        LxdOebPackageManifestItem& item = *m_manifest->m_currentItem;
        if (item.m_used) continue;
        item.m_used = true;
        std::wstring path;
        // An href that could leave the package folder is never handed out to be copied.
        if (!lxd::oeb::ResolveInsidePackage(m_inputFolder, item.m_href, path)) continue;
        href = item.m_href;
        return true;
    }
    m_unusedDone = true;
    return false;
}

eLocation LxdOEBParser::GetLocation() const {
    const DWORD size = m_contentIsFile ? GetSizeOfFile(m_content) : static_cast<DWORD>(std::min<std::size_t>(m_content.size(), 0xFFFFFFFF));
    return size <= kTableLimit ? LXD_LOC_TABLE : LXD_LOC_FILE;
}
