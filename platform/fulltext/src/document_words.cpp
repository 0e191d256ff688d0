#include "document_words.h"

#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/html_utils.h"
#include "lxu/text.h"

#include <algorithm>
#include <array>

namespace lxft {
namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

struct Tag {
    std::string name; // lower case; empty for comments and "<!" or "<?" markup
    bool end = false;
    bool selfClosed = false;
};

Tag ReadTag(const std::string_view text, std::size_t from, std::size_t to) {
    Tag tag;
    std::size_t p = from + 1;
    if (p < to && (text[p] == '!' || text[p] == '?')) return tag;
    if (p < to && text[p] == '/') {
        tag.end = true;
        ++p;
    }
    std::size_t nameEnd = p;
    while (nameEnd < to && IsNameCharacter(text[nameEnd]))
        ++nameEnd;
    tag.name = lxu::Cp1252ToLower(text.substr(p, nameEnd - p));
    tag.selfClosed = to >= from + 2 && text[to - 2] == '/';
    return tag;
}

bool IsParagraphTag(const std::string& name) {
    static constexpr std::array<std::string_view, 11> kNames{"p",  "br", "div", "tr", "li", "h1",
                                                             "h2", "h3", "h4",  "h5", "h6"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// Elements without content: they never open a zone.
bool IsVoidElement(const std::string& name) {
    static constexpr std::array<std::string_view, 14> kNames{"area",  "base",   "br",    "col",  "embed",
                                                             "hr",    "img",    "input", "link", "meta",
                                                             "param", "source", "track", "wbr"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

bool IsZoneAnywhere(const std::string& name) {
    return name == "media" || name == "allmedia" || name == "st";
}

/* The walk's state between words. Zones are the open zone elements, outermost first: a start tag
 * opens one when it is a zone, an end tag closes back to the nearest open zone of its name (zones
 * left open inside it close with it), an end tag of no open zone changes nothing. Starts are
 * pending until the next word that takes a position, and so are the breaks of the MEDIA zone's
 * words, which take none: the next positioned word adds them, as if the zone were not there. */
class Walk {
public:
    Walk(std::string_view text, const std::set<std::string>& bodyZones)
        : text_(text), bodyZones_(bodyZones) {}

    DocumentWords Run() {
        const std::wstring wide = PCharToWstring(text_);
        std::size_t position = 0, length = 0, next = 0;
        std::uint32_t breaks = 0;
        LxuHTMLGap gap;
        result_.words.reserve(text_.size() / 8);
        while (LxuHTMLUtils::NextHtmlWord(wide, position, length, next, breaks, &gap)) {
            for (const auto& [from, to] : gap.tags)
                Apply(ReadTag(text_, from, to));
            if (gap.lineBreaks > 0) paragraphPending_ = true;
            if (gap.sentenceBreaks > 0) sentencePending_ = true;
            AddWord(text_.substr(position, length), breaks);
            position = next;
        }
        return std::move(result_);
    }

private:
    void Apply(const Tag& tag) {
        if (tag.name.empty()) return;
        if (IsParagraphTag(tag.name)) paragraphPending_ = true;
        if (tag.end) {
            if (tag.name == "head") inHead_ = false;
            auto open = std::find(zones_.rbegin(), zones_.rend(), tag.name);
            if (open != zones_.rend()) zones_.erase(std::next(open).base(), zones_.end());
            return;
        }
        if (tag.name == "head") {
            inHead_ = true;
            return;
        }
        if (tag.name == "body") inHead_ = false;
        if (tag.selfClosed || IsVoidElement(tag.name)) return;
        if (inHead_ || IsZoneAnywhere(tag.name) || bodyZones_.count(tag.name)) zones_.push_back(tag.name);
    }

    void AddWord(std::string_view text, std::uint32_t breaks) {
        DocumentWord word{std::string(text), 0, zones_};
        if (std::find(zones_.begin(), zones_.end(), "media") != zones_.end()) {
            carried_ += breaks;
        } else {
            n_ += carried_ + breaks + 1;
            carried_ = 0;
            word.position = n_;
            if (paragraphPending_) result_.paragraphStarts.push_back(n_);
            if (paragraphPending_ || sentencePending_) result_.sentenceStarts.push_back(n_);
            paragraphPending_ = sentencePending_ = false;
        }
        result_.words.push_back(std::move(word));
    }

    std::string_view text_;
    const std::set<std::string>& bodyZones_;
    DocumentWords result_;
    std::vector<std::string> zones_;
    bool inHead_ = false;
    bool paragraphPending_ = true; // the document's start
    bool sentencePending_ = true;
    std::uint32_t n_ = 1;
    std::uint32_t carried_ = 0;
};

} // namespace

DocumentWords ReadDocumentWords(std::string_view text, const std::set<std::string>& bodyZones) {
    return Walk(text, bodyZones).Run();
}

std::vector<std::string> SplitWords(std::string_view text) {
    const std::wstring wide = PCharToWstring(text);
    std::vector<std::string> words;
    std::size_t position = 0, length = 0, next = 0;
    std::uint32_t breaks = 0;
    while (LxuHTMLUtils::NextHtmlWord(wide, position, length, next, breaks)) {
        words.emplace_back(text.substr(position, length));
        position = next;
    }
    return words;
}

std::set<std::string> ReadStyleZones(const std::string& styleFile) {
    std::set<std::string> zones;
    std::wstring text;
    if (!ReadFileToWstring(PCharToWstring(styleFile), text)) return zones;
    static const std::wstring kKey = L"element:";
    std::vector<std::wstring> lines;
    WstringToVector(text, lines, L'\n');
    for (auto& line : lines) {
        Crop(line); // blanks, tabs and the CR of a CR LF line end
        if (line.size() <= kKey.size() || WstrToLower(line.substr(0, kKey.size())) != kKey) continue;
        std::wstring name = line.substr(kKey.size());
        Crop(name);
        const std::size_t end = name.find_first_of(L" \t");
        if (end != std::wstring::npos) name.erase(end);
        if (!name.empty()) zones.insert(lxu::Cp1252ToLower(WstringToPChar(name)));
    }
    return zones;
}

} // namespace lxft
