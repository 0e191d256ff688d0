// The list updater of article links: finding, checking and taking out <A HREF="lq:..."> links,
// and the named anchors <A NAME="lq:..."> that a link may point to.
#include "LxdMEListUpdater.h"

#include "LxdCompiler.h"
#include "LxdTable.h"
#include "lxu/article_hyperlink.h"
#include "lxu/numbers.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr wchar_t kLinkStart[] = L"<A HREF=\"lq:";
constexpr wchar_t kAnchorStart[] = L"<A NAME=\"";
constexpr wchar_t kAnchorMarker[] = L"<A NAME=\"lq:";
constexpr wchar_t kTagEnd[] = L"\">";
constexpr wchar_t kLinkEnd[] = L"</A>";
constexpr eLQMessage kBadLink{81};
constexpr eLQMessage kMissingAnchor{82};

std::wstring Decimal(DWORD value) {
    std::wstring text;
    DWordToWstrDec(text, value, false);
    return text;
}

// Where an id's digits may end in a link text: ";", a double quote, a blank (the checker's cut)
// or the end.
bool EndsId(const std::wstring& text, std::size_t at) {
    return at >= text.size() || text[at] == L';' || text[at] == L'"' || text[at] == L' ';
}

} // namespace

LxdMEListUpdater::LxdMEListUpdater(LxdBook* book, LxdCompiler* compiler) : LxdListUpdater(book, compiler) {}

LxdMEListUpdater::~LxdMEListUpdater() = default;

std::wstring LxdMEListUpdater::GetStartMarker() { return kLinkStart; }

std::wstring LxdMEListUpdater::GetEndMarker() { return kTagEnd; }

eLQMessage LxdMEListUpdater::GetBadReferenceMsg() { return kBadLink; }

bool LxdMEListUpdater::FindNextReference(std::wstring& text, DWORD& position, DWORD& length) {
    return FindMarkedReference(text, position, length);
}

bool LxdMEListUpdater::CheckReference(DWORD articleId, std::wstring& referenceText, DWORD& referencedId) {
    LxuArticleHyperlink link;
    if (!m_treeTable || link.ParseLink(referenceText) != LxuArticleHyperlink::kParsed) return false;
    // Another book's articles are not known here.
    if (!link.GetLexiquillID().empty()) return true;
    referencedId = WstrToDWORD(link.GetArticleID());
    const std::wstring& anchor = link.GetTargetName();
    if ((referencedId == articleId && anchor.empty()) ||
        m_treeTable->Find(static_cast<std::uint32_t>(referencedId), lxd::tag::ID, true) != 0) {
        if (m_compiler) m_compiler->SendMsg(GetBadReferenceMsg(), articleId, referencedId);
        return false;
    }
    if (anchor.empty()) return true;
    // A target without a viewdata record has no text to hold the anchor: reported as missing.
    LxdTable* viewdata = FindViewdataTable(referencedId);
    if (viewdata && HasAnchor(ReadViewdata(*viewdata), link.GetArticleID(), anchor)) return true;
    if (m_compiler) {
        std::wstring article = Decimal(articleId), target = Decimal(referencedId), name = anchor;
        m_compiler->SendMsg(kMissingAnchor, &article, &target, &name);
    }
    return false;
}

bool LxdMEListUpdater::HasAnchor(const std::wstring& text, const std::wstring& articleIdText,
                                 const std::wstring& anchorName) {
    const std::size_t prefix = std::char_traits<wchar_t>::length(kAnchorStart);
    for (std::size_t at = text.find(kAnchorMarker); at != std::wstring::npos; at = text.find(kAnchorMarker, at + 1)) {
        const std::size_t start = at + prefix;
        const std::size_t end = std::min(text.find(kTagEnd, start), text.size());
        LxuArticleHyperlink anchor;
        if (anchor.ParseLink(text.substr(start, end - start)) != LxuArticleHyperlink::kParsed) return false;
        if (anchor.GetArticleID() == articleIdText && anchor.GetTargetName() == anchorName) return true;
    }
    return false;
}

bool LxdMEListUpdater::RemoveReference(std::wstring& text, DWORD& referencedId) {
    const std::wstring link = kLinkStart + Decimal(referencedId);
    for (std::size_t at = text.find(link); at != std::wstring::npos; at = text.find(link, at + 1)) {
        // "lq:12" is no link to 1, and "lq:1@5" one to article 5 of book "1".
        const std::size_t after = at + link.size();
        if (!EndsId(text, after)) continue;
        const std::size_t close = text.find(kTagEnd, after);
        if (close == std::wstring::npos) return true; // an unclosed tag is left as it is
        text.erase(at, close + std::char_traits<wchar_t>::length(kTagEnd) - at);
        if (const std::size_t end = text.find(kLinkEnd, at); end != std::wstring::npos)
            text.erase(end, std::char_traits<wchar_t>::length(kLinkEnd));
        return true;
    }
    return true;
}
