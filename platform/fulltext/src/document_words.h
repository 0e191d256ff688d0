#pragma once
// The words of a document as the engine numbers them. The whole TEXT document is walked with the
// utility library's HTML word scanner (NextHtmlWord): n starts at 1, and each word found adds its
// breaks + 1 to n and takes position n; words of the MEDIA zone take no position (0). Zones are
// every element of the head, MEDIA, ALLMEDIA and ST anywhere, and the body elements that the
// collection's style file declares. Paragraphs start at the document's start, at P, BR, DIV, TR,
// LI and H1-H6 tags and after two line feeds; sentences at paragraphs and after a sentence-mark
// break.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lxft {

struct DocumentWord {
    std::string text;               // narrow, as written (entities as written)
    std::uint32_t position;         // 0 for a word of the MEDIA zone
    std::vector<std::string> zones; // lower-case names of the zones the word lies in, outermost first
};

struct DocumentWords {
    std::vector<DocumentWord> words;
    std::vector<std::uint32_t> sentenceStarts;  // positions, ascending
    std::vector<std::uint32_t> paragraphStarts; // positions, ascending
};

// `bodyZones`: the lower-case element names the style file declares.
DocumentWords ReadDocumentWords(std::string_view text, const std::set<std::string>& bodyZones);

// The words the scanner finds in a plain piece of text (a query token), in order.
std::vector<std::string> SplitWords(std::string_view text);

// The body zones a style file declares ("element: name" lines, "element: name" after the
// system's fix included; either form the utility writes). Empty when the file cannot be read.
std::set<std::string> ReadStyleZones(const std::string& styleFile);

} // namespace lxft
