// Moving through the book's tree from an article's page: the link to its parent, the links to its
// children, the ancestor on whose page a short article is shown merged, the preparation of that
// page in the article's place, and the reading (speech) page cut to the article.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdHTML.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "media/LxdPageTexts.h"
#include "storage/LxdFieldNames.h"
#include "lxu/dolist.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

namespace {

constexpr WORD kTextMediaType = 9;
constexpr wchar_t kSpeechPage[] = L"speech";

// Kinds of tree records that are never merged and are passed over when looking for a merge root.
bool IsNeverMerged(eMOType type) { return type == LXD_MO_MC || type == LXD_MO_MG; }

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::wstring Link(const std::wstring& target, const std::wstring& name) {
    return L"<A HREF =" + Quoted(target) + L">" + name + L"</A>";
}

} // namespace

bool LxdLQMediaDO::GetHyperlinkToParent(std::wstring& link, std::wstring& name) {
    std::unique_ptr<LxdDO> parentRecord(GetParent());
    auto* parent = dynamic_cast<LxdMediaDO*>(parentRecord.get());
    if (!parent) {
        link.clear();
        name.clear();
        return true;
    }
    link = GetIDString(parent->GetIDasDWORD());
    const WORD mergingLevel = m_book ? m_book->GetMergingLevel() : 0;
    std::unique_ptr<LxdMediaDO> root(GetMergeRootLevelDO(true, false));
    const WORD level = GetMyLevel();
    if (level == 2) {
        link = GetIDString(0);
        name = GetHtmlName(0);
    } else if (root && level - 1 != mergingLevel) {
        name = root->GetHtmlName(0) + L" - " + parent->GetHtmlName(0);
    } else {
        name = parent->GetHtmlName(0);
    }
    return true;
}

/* The links go on screen (and on-line) to the host's "lq:" scheme with the child's media-type
 * icon, in a book compiled to one file per article to the child's page file, and otherwise to the
 * child's anchor on the same merged page. A child record that cannot be found makes the whole
 * list empty rather than partial. */
std::wstring LxdLQMediaDO::GetHyperLinksToChildern(unsigned long id, bool textForSpecial3) {
    const int special = GetSpecialFormat(GetMediaFormat());
    bool mediaLinks = true, textLinks = true;
    if (special != 0 && special != 1) {
        if (!m_lq.userPrefs) OpenUserPrefs();
        mediaLinks = m_lq.userPrefs && m_lq.userPrefs->GetMediaHyperLinks();
        textLinks = m_lq.userPrefs && m_lq.userPrefs->GetTextHyperLinks();
        if (special == 3 && textForSpecial3) textLinks = true;
    }
    if (!lxd::HasAny(m_displayMode, DM_LINKS_TO_CHILDREN_MEDIA)) mediaLinks = false;
    if (!mediaLinks && !textLinks) return {};

    std::wstring iconsFolder, icons;
    if (LxdLibrary* library = GetLibrary()) library->GetPath(iconsFolder, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    AddDirSeparator(iconsFolder);
    TranslateFileName(icons, iconsFolder, true);

    std::unique_ptr<LxdTable> tree(m_book ? m_book->GetTreeTable(true) : nullptr);
    if (!tree) return {};
    const bool screen = lxd::HasAny(m_displayMode, DM_SCREEN);
    const bool online = lxd::HasAny(m_displayMode, DM_ONLINE);
    std::wstring html = L"<P ALIGN = LEFT>";
    const DWORD children = GetNumberOfChildren(id);
    for (DWORD k = 1; k <= children; ++k) {
        if (tree->Find(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(k), lxd::tag::TREE, true) != 0)
            return {};
        BYTE mediaType = 0;
        tree->GetField(lxd::fld::MEDIATYP, mediaType);
        const bool isText = mediaType == kTextMediaType;
        if (!(isText ? textLinks : mediaLinks)) continue;
        std::wstring name;
        DWORD childID = 0;
        tree->GetField(lxd::fld::NAME, name);
        tree->GetField(lxd::fld::ID, childID);
        const std::wstring idText = GetIDString(childID);
        std::wstring item = k == 1 ? L"" : L"<BR> ";
        if (screen || online) {
            std::wstring typeText;
            BYTEToWstr(typeText, mediaType);
            std::wstring icon = icons + typeText;
            if (online) CopyIconToOnlineSite(icon);
            item += L"<IMG SRC= " + Quoted(icon) + L">" + Link(L"lq:" + idText, name);
        } else if (lxd::HasAny(m_displayMode, DM_DISABLE_MERGE)) {
            item += Link(idText + GetPageISBN() + (isText ? LxdHTML::GetHTMLExtension() : L""), name);
        } else if (lxd::HasAny(m_displayMode, DM_DOC)) {
            item += Link(L"#lq" + idText, name);
        } else {
            item += Link(L"#" + idText, name);
        }
        html += item;
    }
    html += L"</P>";
    if (!screen) return html;
    return lxd::page::Children() + html + lxd::page::ChildrenEnd();
}

/* The merge root is the ancestor at the book's merging level M, counting from the root (level 1).
 * Unless the root itself is asked for, ancestors of the kinds that are never merged are passed
 * over first, each counting one level. The answer is a copy of that ancestor at its level, or
 * null when the article is not below it (or is it, unless `includeSelf`). */
LxdMediaDO* LxdLQMediaDO::GetMergeRootLevelDO(bool firstAncestor, bool includeSelf) {
    if (IsNeverMerged(m_lq.moType)) return nullptr;
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    if (!ancestors || ancestors->IsEmpty()) return nullptr;
    m_lq.level = static_cast<WORD>(ancestors->GetCount());
    std::size_t k = 1;
    if (!firstAncestor) {
        while (k <= ancestors->GetCount()) {
            auto* ancestor = dynamic_cast<LxdMediaDO*>(ancestors->GetAt(k - 1));
            if (!ancestor || !IsNeverMerged(ancestor->GetMOType())) break;
            ++k;
        }
    }
    const std::size_t mergingLevel = m_book ? m_book->GetMergingLevel() : 0;
    if (k < mergingLevel) k = mergingLevel;
    if (m_lq.level < k || (m_lq.level == k && !includeSelf)) return nullptr;
    auto* ancestor = dynamic_cast<LxdLQMediaDO*>(ancestors->GetAt(k - 1));
    if (!ancestor) return nullptr;
    auto* root = new LxdLQMediaDO(*ancestor);
    root->SetLevel(static_cast<WORD>(k));
    root->SetQryHandler(m_qryHandler);
    return root;
}

bool LxdLQMediaDO::IsMergedWithOtherArticles() {
    if (!m_lq.userPrefs || !m_lq.userPrefs->GetSubArticles()) return false;
    if (lxd::HasAny(m_displayMode, DM_DISABLE_MERGE) || m_lq.moType != LXD_MO_ME) return false;
    const WORD mergingLevel = m_book ? m_book->GetMergingLevel() : 0;
    const WORD level = m_lq.level ? m_lq.level : GetMyLevel();
    if (level < mergingLevel || GetIDasDWORD() == 0) return false;
    if (HasTextChildren(GetIDasDWORD())) return true;
    std::unique_ptr<LxdDO> parentRecord(GetParent());
    auto* parent = dynamic_cast<LxdMediaDO*>(parentRecord.get());
    return parent && parent->GetMOType() == LXD_MO_ME && level - 1 >= mergingLevel;
}

LxdMediaDO* LxdLQMediaDO::GetMainArticleDO() {
    if (!m_lq.userPrefs) OpenUserPrefs();
    if (!m_lq.userPrefs || !m_lq.userPrefs->GetSubArticles()) return this;
    return GetMergeRootLevelDO(false, false);
}

bool LxdLQMediaDO::PrepareDataOfMergeLevel(bool& handled, std::wstring& result, std::wstring& extra,
                                           bool& subArticles, bool flag) {
    std::wstring anchor = m_lq.hyperData.empty() ? GetIDString(0) : m_lq.hyperData;
    if (!m_lq.userPrefs) OpenUserPrefs();
    subArticles = m_lq.userPrefs && m_lq.userPrefs->GetSubArticles();
    handled = false;
    if (!subArticles || m_lq.moType != LXD_MO_ME) return true;
    std::unique_ptr<LxdMediaDO> merged(GetMergeRootLevelDO(false, false));
    auto* root = dynamic_cast<LxdLQMediaDO*>(merged.get());
    if (!root) return true;
    handled = true;
    std::wstring page;
    if (lxd::IsExactly(m_displayMode, DM_READ_ARTICLE)) {
        const bool answer = PrepareDataForReading(root, flag, anchor, page, extra);
        result = page;
        return answer;
    }
    root->SetReadModeNavigation(LXD_NAVIGATION_BOTH);
    std::wstring found;
    if (root->DoesFileExist(m_lq.outputFolder, found, nullptr) &&
        !lxd::HasAny(m_displayMode, DM_REWRITE_HTML | DM_OUTPUT_TO_WSTRING)) {
        result = m_lq.outputFolder + found;
        return true;
    }
    const bool answer = PrepareAncesorData(root, flag, page, extra);
    if (answer) result = page;
    return answer;
}

bool LxdLQMediaDO::PrepareAncesorData(LxdLQMediaDO* root, bool flag, std::wstring& result, std::wstring& extra) {
    root->SetDisplayMode(m_displayMode);
    root->SetPrevFileName(m_prevFileName);
    std::wstring folder = m_lq.outputFolder;
    return root->PrepareData(folder, result, extra, flag, nullptr);
}

/* The speech page is the merge root's whole page; the reader starts at the article, so the page is
 * cut to begin at the article's anchor. A page without that anchor stays whole: cutting at a
 * missing anchor would leave nothing to read. When there is no speech page to read (the root's
 * page could not be made), nothing is written and the answer is false. */
bool LxdLQMediaDO::PrepareDataForReading(LxdLQMediaDO* root, bool flag, std::wstring& anchor, std::wstring& result,
                                         std::wstring& extra) {
    PrepareAncesorData(root, flag, result, extra);
    result = m_lq.outputFolder + kSpeechPage + LxdHTML::GetHTMLExtension();
    std::wstring page;
    if (!ReadFromFile(result, page)) return false;
    const std::size_t at = page.find(lxd::page::AnchorOpen() + anchor + L"\">");
    if (at != std::wstring::npos) page.erase(0, at);
    return WriteToFile(result, page);
}
