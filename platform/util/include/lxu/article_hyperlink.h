#pragma once
// The text of a link to an article, as article HTML writes it after "HREF=" or "NAME=" and the
// opening double quote:
//
//     [lq:] [book "@"] id [";target=" name]
//
// "lq:" in any case; the book is the identity of another book (an ISBN), the id the article's
// decimal number, and the name that of an anchor inside the article. The id ends at ";", a double
// quote or the end of the text, the name at a double quote or the end. "lq:12;target=intro" names
// article 12 and its anchor "intro"; "lq:B-7@17" article 17 of book "B-7".
#include "lxu/export.h"

#include <string>

class LXU_API LxuArticleHyperlink {
public:
    // What ParseLink reports.
    static constexpr int kParsed = 0;
    static constexpr int kNotALink = 1; // no id, an id that is not a 32-bit decimal number, or "@" without a book

    LxuArticleHyperlink() = default;

    // Reads `link`; kParsed, or kNotALink with every part empty. The parts of an earlier link are
    // replaced either way.
    int ParseLink(const std::wstring& link);

    // The other book's identity; empty for a link inside the same book.
    const std::wstring& GetLexiquillID() const { return book_; }
    // The article's id as its digits are written.
    const std::wstring& GetArticleID() const { return id_; }
    // The anchor's name; empty when the link names none.
    const std::wstring& GetTargetName() const { return target_; }

private:
    std::wstring book_, id_, target_;
};
