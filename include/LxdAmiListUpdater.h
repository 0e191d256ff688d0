#pragma once
// The list updater of embedded objects: "<!EMBEDDED=" + the embedded article's decimal id + ">"
// in an article's text, optionally with further attributes after a blank. A reference must name
// a record of the tree other than the article itself; a bad one is reported with 80 (article id,
// referenced id).
#include <string>

#include "LxdExport.h"
#include "LxdListUpdater.h"

class LXD_API LxdAmiListUpdater : public LxdListUpdater {
public:
    LxdAmiListUpdater(LxdBook* book, LxdCompiler* compiler);
    ~LxdAmiListUpdater() override;

    // Takes out the first marker of exactly `referencedId` (its digits followed by ">" or a blank,
    // so "<!EMBEDDED=12>" is no reference to 1) through the next ">"; the text around it stays.
    // A marker without a closing ">" is left as it is. True.
    bool RemoveReference(std::wstring& text, DWORD& referencedId) override;
    // "<!EMBEDDED=".
    std::wstring GetStartMarker() override;
    // ">".
    std::wstring GetEndMarker() override;
    // 80.
    eLQMessage GetBadReferenceMsg() override;
    // The id text runs from the marker to the first ">" or blank, or to the end of the text.
    bool FindNextReference(std::wstring& text, DWORD& position, DWORD& length) override;
    // The id text read as a decimal number (0 when it holds none). True, with the tree table on
    // that record, when the tree has it and it is not the article itself; otherwise 80 (article
    // id, referenced id) when there is a compiler, and false. Without a tree table: false, silent.
    bool CheckReference(DWORD articleId, std::wstring& referenceText, DWORD& referencedId) override;
};
