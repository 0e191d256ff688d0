// The user's binder templates and tags, and the fixed print and export templates.
#include "LxdUserPreferences.h"

#include "preferences/LxdUserBinderSettings.h"

#include <initializer_list>

using namespace lxd::user;

namespace {

// Lines joined as Windows text: each line ends in CR LF, except a last line given with
// `lastEndsLine` false.
std::wstring JoinLines(std::initializer_list<std::wstring> lines, bool lastEndsLine = true) {
    std::wstring text;
    std::size_t left = lines.size();
    for (const std::wstring& line : lines) {
        text += line;
        if (--left > 0 || lastEndsLine) text += L"\r\n";
    }
    return text;
}

std::wstring Repeat(const std::wstring& piece, std::size_t times) {
    std::wstring text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::wstring& ArticleBeginForWordPrint() {
    static const std::wstring text =
        JoinLines({L"<H1>**LQ_NAME_OF_ITEM**</H1><FONT SIZE=5>(**LQ_NAME_OF_BOOK**)</FONT><BR><BR>"});
    return text;
}

const std::wstring& ArticleEndForWordPrint() {
    static const std::wstring text = JoinLines({L"**PageBreak**"});
    return text;
}

const std::wstring& ArticleBeginForiSiloExport() {
    static const std::wstring text =
        JoinLines({std::wstring(38, L'-') +
                   L"<BR><H1>**LQ_NAME_OF_ITEM**</H1><FONT SIZE=5>(**LQ_NAME_OF_BOOK**)</FONT>"});
    return text;
}

const std::wstring& TableOfContentsForWordPrint() {
    static const std::wstring text = JoinLines({
        L"<CENTER><B><FONT SIZE=6>Table Of Contents</B></FONT></CENTER>",
        L"<BR><BR>",
        L"<P ALIGN=\"RIGHT\">Page</P>",
        L"**TOC**",
        L"**PageBreak**",
    });
    return text;
}

const std::wstring& CoverPageForWordPrint() {
    static const std::wstring text = JoinLines({
        L"<BR><BR><BR><BR>",
        L"<B><FONT SIZE=7><P ALIGN=\"CENTER\">**BinderTitle**</P></B></FONT>",
        L"<FONT SIZE=5><P ALIGN=\"CENTER\">**Description**</P></FONT>",
        Repeat(L"<BR>", 12),
        L"<FONT SIZE=4><P ALIGN=\"CENTER\">**Author**</P>",
        L"<P ALIGN=\"CENTER\">**Date**</P></FONT>",
        L"**PageBreak**",
    });
    return text;
}

const std::wstring& URLCoverPage() {
    static const std::wstring text = JoinLines(
        {
            L"<BR><BR><BR><BR>",
            L"<B><FONT SIZE=7><P ALIGN=\"CENTER\">**BinderTitle**</P></B></FONT>",
            L"<FONT SIZE=5><P ALIGN=\"CENTER\">**AppendixA**</P></FONT>",
            L"<BR><P ALIGN=\"CENTER\">**OfflineURLs**</P>" + Repeat(L"<BR>", 5),
        },
        false);
    return text;
}

} // namespace

std::wstring LxdUserPreferences::GetLastBinder() {
    return m_pState->lastBinder;
}
bool LxdUserPreferences::SetLastBinder(std::wstring& value) {
    return Set(*m_pState, kLastBinder, value);
}
std::wstring LxdUserPreferences::GetBinderTitlePage() {
    return m_pState->binderTitle;
}
std::wstring LxdUserPreferences::GetBinderTitlePageiSilo() {
    return m_pState->binderTitleiSilo;
}
std::wstring LxdUserPreferences::GetBinderArticleBegin() {
    return m_pState->binderArticleBegin;
}
std::wstring LxdUserPreferences::GetBinderArticleBeginWithParent() {
    return m_pState->binderArticleBeginWithParent;
}
std::wstring LxdUserPreferences::GetBinderArticleEnd() {
    return m_pState->binderArticleEnd;
}
std::wstring LxdUserPreferences::GetBinderTContentsEntry() {
    return m_pState->binderTContentsEntry;
}
std::wstring LxdUserPreferences::GetBinderUrlTContentsEntry() {
    return m_pState->binderUrlTContentsEntry;
}
std::wstring LxdUserPreferences::GetBinderTContentsEntryWithParent() {
    return m_pState->binderTContentsEntryWithParent;
}

std::wstring LxdUserPreferences::GetArticleNumberTag() {
    return m_pState->articleNumberTag;
}
bool LxdUserPreferences::SetArticleNumberTag(std::wstring& value) {
    return Set(*m_pState, kArticleNumberTag, value);
}
std::wstring LxdUserPreferences::GetTOCTag() {
    return m_pState->tocTag;
}
bool LxdUserPreferences::SetTOCTag(std::wstring& value) {
    return Set(*m_pState, kTOCTag, value);
}
std::wstring LxdUserPreferences::GetPageBreakTag() {
    return m_pState->pageBreakTag;
}
bool LxdUserPreferences::SetPageBreakTag(std::wstring& value) {
    return Set(*m_pState, kPageBreakTag, value);
}
std::wstring LxdUserPreferences::GetBinderTitleTag() {
    return m_pState->binderTitleTag;
}
bool LxdUserPreferences::SetBinderTitleTag(std::wstring& value) {
    return Set(*m_pState, kBinderTitleTag, value);
}
std::wstring LxdUserPreferences::GetDescriptionTag() {
    return m_pState->descriptionTag;
}
bool LxdUserPreferences::SetDescriptionTag(std::wstring& value) {
    return Set(*m_pState, kDescriptionTag, value);
}
std::wstring LxdUserPreferences::GetAuthorTag() {
    return m_pState->authorTag;
}
bool LxdUserPreferences::SetAuthorTag(std::wstring& value) {
    return Set(*m_pState, kAuthorTag, value);
}
std::wstring LxdUserPreferences::GetDateTag() {
    return m_pState->dateTag;
}
bool LxdUserPreferences::SetDateTag(std::wstring& value) {
    return Set(*m_pState, kDateTag, value);
}
std::wstring LxdUserPreferences::GetAppendixATag() {
    return m_pState->appendixATag;
}
std::wstring LxdUserPreferences::GetAppendixBTag() {
    return m_pState->appendixBTag;
}
std::wstring LxdUserPreferences::GetOfflineURLsTag() {
    return m_pState->offlineURLsTag;
}
std::wstring LxdUserPreferences::GetOnlineURLsTag() {
    return m_pState->onlineURLsTag;
}
std::wstring LxdUserPreferences::GetItemNameTag() {
    return m_pState->itemNameTag;
}
bool LxdUserPreferences::SetItemNameTag(std::wstring& value) {
    return Set(*m_pState, kItemNameTag, value);
}
std::wstring LxdUserPreferences::GetBookNameTag() {
    return m_pState->bookNameTag;
}
bool LxdUserPreferences::SetBookNameTag(std::wstring& value) {
    return Set(*m_pState, kBookNameTag, value);
}
std::wstring LxdUserPreferences::GetItemParentNameTag() {
    return m_pState->itemParentNameTag;
}
bool LxdUserPreferences::SetItemParentNameTag(std::wstring& value) {
    return Set(*m_pState, kItemParentNameTag, value);
}
std::wstring LxdUserPreferences::GetBinderSubDirTag() {
    return m_pState->binderSubDirTag;
}
bool LxdUserPreferences::SetBinderSubDirTag(std::wstring& value) {
    return Set(*m_pState, kBinderSubDirTag, value);
}

std::wstring LxdUserPreferences::GetBinderArticleBeginForWordPrint() {
    return ArticleBeginForWordPrint();
}
std::wstring LxdUserPreferences::GetBinderArticleEndForWordPrint() {
    return ArticleEndForWordPrint();
}
std::wstring LxdUserPreferences::GetBinderArticleBeginForiSiloExport() {
    return ArticleBeginForiSiloExport();
}
std::wstring LxdUserPreferences::GetBinderTableOfContentsForWordPrint() {
    return TableOfContentsForWordPrint();
}
std::wstring LxdUserPreferences::GetBinderCoverPageForWordPrint() {
    return CoverPageForWordPrint();
}
std::wstring LxdUserPreferences::GetURLCoverPage() {
    return URLCoverPage();
}
