#pragma once
// The user's binder print and export templates and the tokens (tags) they hold.
#include "preferences/LxdUserPrefsState.h"

namespace lxd::user {

// Binder templates; only the last binder has a setter, the web-item entry is fixed.
inline constexpr CachedText kLastBinder{{L"LastBinder", L""}, &State::lastBinder};
inline constexpr CachedText kBinderTitle{{L"BinderTitle", L""}, &State::binderTitle};
inline constexpr CachedText kBinderTitleiSilo{{L"BinderTitleiSilo", L""}, &State::binderTitleiSilo};
inline constexpr CachedText kBinderArticleBegin{{L"BinderArticleBegin", L""}, &State::binderArticleBegin};
inline constexpr CachedText kBinderABeginWP{{L"BinderABeginWP", L""}, &State::binderArticleBeginWithParent};
inline constexpr CachedText kBinderAEnd{{L"BinderAEnd", L""}, &State::binderArticleEnd};
inline constexpr CachedText kBinderTCEntry{
    {L"BinderTCEntry-NEW", L"<H3>**LQ_NUMBER_OF_ARTICLE**. **LQ_NAME_OF_ITEM**.</H3>"},
    &State::binderTContentsEntry};
inline constexpr CachedText kBinderUrlTCEntry{
    {nullptr, L"<BR>**LQ_NUMBER_OF_ARTICLE**. **LQ_NAME_OF_ITEM**.<BR>"}, &State::binderUrlTContentsEntry};
inline constexpr CachedText kBindTCEntryWP{
    {L"BindTCEntryWP-NEW",
     L"<H3>**LQ_NUMBER_OF_ARTICLE**. **LQ_NAME_OF_ITEM** - **LQ_NAME_OF_PARENT**.</H3>"},
    &State::binderTContentsEntryWithParent};

// Tags, in load order; the appendix and web-item tags are fixed.
inline constexpr CachedText kArticleNumberTag{{L"ArticleNumberTag", L"**LQ_NUMBER_OF_ARTICLE**"},
                                              &State::articleNumberTag};
inline constexpr CachedText kItemNameTag{{L"ItemNameTag", L"**LQ_NAME_OF_ITEM**"}, &State::itemNameTag};
inline constexpr CachedText kBookNameTag{{L"BookNameTag", L"**LQ_NAME_OF_BOOK**"}, &State::bookNameTag};
inline constexpr CachedText kItemParentNameTag{{L"ItemParentNameTag", L"**LQ_NAME_OF_PARENT**"},
                                               &State::itemParentNameTag};
inline constexpr CachedText kBinderSubDirTag{{L"BinderSubDirTag", L"Binder"}, &State::binderSubDirTag};
inline constexpr CachedText kTOCTag{{L"TOCTag", L"**TOC**"}, &State::tocTag};
inline constexpr CachedText kPageBreakTag{{L"PageBreakTag", L"**PageBreak**"}, &State::pageBreakTag};
inline constexpr CachedText kBinderTitleTag{{L"BinderTitleTag", L"**BinderTitle**"}, &State::binderTitleTag};
inline constexpr CachedText kDescriptionTag{{L"DescriptionTag", L"**Description**"}, &State::descriptionTag};
inline constexpr CachedText kAuthorTag{{L"AuthorTag", L"**Author**"}, &State::authorTag};
inline constexpr CachedText kDateTag{{L"DateTag", L"**Date**"}, &State::dateTag};
inline constexpr CachedText kAppendixATag{{nullptr, L"**AppendixA**"}, &State::appendixATag};
inline constexpr CachedText kAppendixBTag{{nullptr, L"**AppendixB**"}, &State::appendixBTag};
inline constexpr CachedText kOfflineURLsTag{{nullptr, L"**OfflineURLs**"}, &State::offlineURLsTag};
inline constexpr CachedText kOnlineURLsTag{{nullptr, L"**OnlineURLs**"}, &State::onlineURLsTag};

} // namespace lxd::user
