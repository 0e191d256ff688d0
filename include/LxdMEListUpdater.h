#pragma once
// The list updater of article links: <A HREF="lq:link">words</A> in an article's text, where the
// link is read by LxuArticleHyperlink. A link must name a record of the tree; one that names an
// anchor needs the matching <A NAME="lq:id;target=name"> in the target's text. Links into other
// books are not checked and change no list.
#include <string>

#include "LxdExport.h"
#include "LxdListUpdater.h"

class LXD_API LxdMEListUpdater : public LxdListUpdater {
public:
    LxdMEListUpdater(LxdBook* book, LxdCompiler* compiler);
    ~LxdMEListUpdater() override;

    // Takes out the opening tag of the first link to exactly `referencedId` ("lq:" and those
    // digits, not an id that goes on with further digits) and the next "</A>" after it; the
    // link's words stay. True.
    bool RemoveReference(std::wstring& text, DWORD& referencedId) override;
    // <A HREF=" and "lq:".
    std::wstring GetStartMarker() override;
    // A double quote and ">".
    std::wstring GetEndMarker() override;
    // 81.
    eLQMessage GetBadReferenceMsg() override;
    bool FindNextReference(std::wstring& text, DWORD& position, DWORD& length) override;
    // Without a tree table, or for a link text the parser refuses: false, nothing reported, no id. A link into another book:
    // true, no id. A link to the article itself without an anchor, or to an id the tree lacks:
    // 81 (article id, referenced id), false. An anchor that the target's text lacks, or a target
    // without viewdata record: 82 (article id, referenced id, anchor name), false.
    bool CheckReference(DWORD articleId, std::wstring& referenceText, DWORD& referencedId) override;

protected:
    // Whether `text` has a named anchor <A NAME="lq:..."> of article `articleIdText` with the
    // name `anchorName`; the first anchor text the parser refuses ends the search with false.
    bool HasAnchor(const std::wstring& text, const std::wstring& articleIdText, const std::wstring& anchorName);
};
