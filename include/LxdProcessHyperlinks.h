#pragma once
// Takes the links out of an article page, or points its links to other articles ("lq:" and the
// article id) at the pages of an on-line book site. One object per page: built, one Process call,
// gone.
#include "LxdExport.h"
#include <string>

#include "lxu/html_parse.h"

class LxdBook;

class LXD_API LxdProcessHyperlinks : public LxuHTMLParse {
public:
    LxdProcessHyperlinks();
    ~LxdProcessHyperlinks() override;

    // Walks the page once and replaces it by the result. Links between articles are removed with
    // `noInternalLinks`, else rewritten with `online` from the book's hyperlink template (the
    // site folder asked with `filePerArticle`); every other link is removed with
    // `noExternalLinks`. A removed link keeps its text. The book is not owned and may be null.
    void Process(std::wstring& html, bool noExternalLinks, bool noInternalLinks, bool online, bool filePerArticle,
                 LxdBook* book);

protected:
    bool StartTag(const std::string& name, const std::string& text) override;
    void EndTag(const std::string& name, const std::string& content) override;
    bool PrintOut() override;

private:
    // The href of a link to article `idText` (the text after "lq:" as written).
    std::wstring OnlineTarget(const std::wstring& idText);

    bool m_noExternalLinks = false;
    bool m_noInternalLinks = false;
    bool m_online = false;
    bool m_filePerArticle = false;
    // An opening "a" tag was removed: its closing tag goes too.
    bool m_deleteClosingTag = false;
    LxdBook* m_book = nullptr;
    std::wstring m_output;
};
