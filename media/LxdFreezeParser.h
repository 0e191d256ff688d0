#pragma once
// The parser of one saved HTML file: every tag reaches its handler, so that the script-carrying
// attributes go from all of them; the tags that name resources have them fetched by the saver
// and their references rewritten to the local names; links to other pages lose their tags and
// keep their text; script elements go with their content. The main page's title becomes the
// saver's title. The rewritten file is written under "name.part" and renamed when whole, and not
// at all once the saving is cancelled.
#include "lxu/html_parse.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class LxdFreezeURL;

class LxdFreezeParser : public LxuHTMLParse {
public:
    // `depth` counts the links followed to this document (the main page and its frames: 0),
    // `nesting` the frames and refresh targets (the main page: 0); `base` is the document's own
    // address after redirects, against which its references resolve.
    LxdFreezeParser(LxdFreezeURL* saver, int depth, int nesting, std::string base);

    // Rewrites `page` (its bytes as they came) and writes it as `path`; false when it could not
    // be written or the saving was cancelled, nothing being left under `path` then.
    bool Save(const std::string& page, const std::filesystem::path& path);

    bool StartTag(const std::string& name, const std::string& text) override;
    void EndTag(const std::string& name, const std::string& content) override;
    bool PrintOut() override;

private:
    void Link(bool anchor);
    void Background();
    void Picture();
    void InlineFrame();
    void Frame();
    void StyleSheet();
    void Refresh();
    void Movie();
    // The saver's image fetch of `reference`; true with its local name.
    bool Image(const std::string& reference, std::string& localName);

    LxdFreezeURL* m_saver;
    int m_depth;
    int m_nesting;
    std::string m_base;
    std::filesystem::path m_path;
    // Tag-stack positions of the open "a" elements whose start tag was removed: their end tags
    // go too. (A position counts only while the stack reaches it.)
    std::vector<std::size_t> m_removedLinks;
};
