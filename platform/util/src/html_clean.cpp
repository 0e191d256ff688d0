/*
 * Strips tags from HTML by running the text through the parser with a handler that deletes each
 * tag it is given; what the parser has left is the result. Wide text is converted to narrow for
 * the parse and back afterwards.
 */
#include "lxu/html_clean.h"

#include "lxu/html_parse.h"

namespace {

// Deletes every tag that reaches it: with no tag list, all markup; with one, the listed tags.
class TagRemover : public LxuHTMLParse {
public:
    bool StartTag(const std::string&, const std::string&) override {
        DeleteTag();
        // The tag is already gone from the output. True makes the parser keep the raw text of a
        // script or style element, where false would drop it.
        return true;
    }
    void EndTag(const std::string&, const std::string&) override { DeleteTag(); }
};

// An empty list differs from null: it removes nothing.
std::string Clean(const std::string& html, const std::vector<std::string>* names) {
    TagRemover remover;
    std::vector<const char*> list;
    if (names) {
        for (const auto& n : *names) list.push_back(n.c_str());
        list.push_back(nullptr);
        remover.SetTagList(list.data());
    }
    remover.ParseLine(html);
    return remover.Output();
}

} // namespace

std::string LxuHTMLClean::TotalClean(const std::string& html) { return Clean(html, nullptr); }

std::wstring LxuHTMLClean::TotalClean(const std::wstring& html) {
    return LxuParseUtils::WstringOfTag(Clean(LxuParseUtils::TagOfWstring(html), nullptr));
}

std::string LxuHTMLClean::TagClean(const std::string& html, const std::vector<std::string>& names) {
    return Clean(html, &names);
}

std::wstring LxuHTMLClean::TagClean(const std::wstring& html, const std::vector<std::string>& names) {
    return LxuParseUtils::WstringOfTag(Clean(LxuParseUtils::TagOfWstring(html), &names));
}
