#pragma once
// The parser of one saved HTML file: every tag reaches its handler, so that the script-carrying
// attributes go from all of them; the tags that name resources have them fetched by the saver
// and their references rewritten to the local names; links to other pages lose their tags and
// keep their text; script elements go with their content. The main page's title becomes the
// saver's title. The rewritten file is written under "name.part" and renamed when whole, and not
// at all once the saving is cancelled.
#include "LxdFreezeURL.h"
#include "lxu/html_parse.h"

#include <cstddef>
#include <string>
#include <vector>

class LxdFreezeParser : public LxuHTMLParse {
public:
    // `depth` counts the links followed to this document (the main page and its frames: 0),
    // `nesting` the frames and refresh targets (the main page: 0); `base` is the document's own
    // address after redirects, against which its references resolve.
    LxdFreezeParser(LxdFreezeURL* saver, int depth, int nesting, std::string base);

    // Rewrites `page` (its bytes as they came) and writes it as `path`; false when it could not
    // be written or the saving was cancelled, nothing being left under `path` then.
    bool Save(const std::string& page, const std::wstring& path);

    bool StartTag(const std::string& name, const std::string& text) override;
    void EndTag(const std::string& name, const std::string& content) override;
    bool PrintOut() override;

private:
    // The tag's references fetched and rewritten, or the tag removed.
    void Rewrite(const std::string& name);
    void Link();
    void Picture();
    void StyleSheet();
    void Refresh();
    void Movie();
    // What becomes of a tag whose reference could not be saved.
    enum Failure { kDropTag, kDropAttribute, kEmptyValue };
    // The value of the current tag's `attribute` fetched as `kind` (a frame one nesting deeper)
    // and replaced by its local name; nothing for an empty value.
    void RewriteReference(const std::string& attribute, LxdFreezeURL::Kind kind, Failure failure);
    // The current tag's value of `attribute`, without surrounding blanks.
    std::string Value(const std::string& attribute) const;

    LxdFreezeURL* m_saver;
    int m_depth;
    int m_nesting;
    std::string m_base;
    std::wstring m_path;
    // Tag-stack positions of the open "a" elements whose start tag was removed: their end tags
    // go too. (A position counts only while the stack reaches it.)
    std::vector<std::size_t> m_removedLinks;
};
