// The script-carrying parts of a saved page's tags, and the stripping of a saved page's file.
#include "LxdPageScripts.h"

#include "LxdFreezeURL.h"
#include "lxu/files.h"
#include "lxu/attrib_parse.h"
#include "lxu/html_parse.h"

#include <array>

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[at + i]) != prefix[i]) return false;
    return true;
}

// The character a reference at `at` ("&...") stands for, as a browser reads it in an attribute
// value: numeric references with or without their ";", and the named ones an address can be
// disguised with. False when the "&" starts none of them.
bool ReadReference(std::string_view raw, std::size_t at, char& out, std::size_t& length) {
    std::size_t i = at + 1;
    if (i < raw.size() && raw[i] == '#') {
        ++i;
        const bool hex = i < raw.size() && (raw[i] == 'x' || raw[i] == 'X');
        if (hex) ++i;
        std::uint32_t value = 0;
        const std::size_t first = i;
        for (; i < raw.size(); ++i) {
            const char c = LowerAscii(raw[i]);
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                break;
            if (value < 0x110000) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        if (i == first) return false;
        if (i < raw.size() && raw[i] == ';') ++i;
        out = value < 0x80 ? static_cast<char>(value) : '\x7f'; // beyond ASCII: no letter of a scheme
        length = i - at;
        return true;
    }
    static constexpr struct {
        std::string_view name;
        char ch;
    } kNamed[] = {{"colon;", ':'}, {"tab;", '\t'}, {"newline;", '\n'}, {"amp;", '&'}, {"lpar;", '('},
                  {"rpar;", ')'},  {"sol;", '/'},  {"lt;", '<'},       {"gt;", '>'},  {"quot;", '"'}};
    for (const auto& e : kNamed)
        if (StartsWithNoCase(raw, i, e.name)) {
            out = e.ch;
            length = 1 + e.name.size();
            return true;
        }
    return false;
}

// An attribute value as a browser takes it for an address: references decoded, blanks and
// control characters gone, ASCII letters in lower case.
std::string AddressForm(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size();) {
        char c = raw[i];
        std::size_t length = 1;
        if (c == '&' && !ReadReference(raw, i, c, length)) c = '&';
        i += length;
        if (static_cast<unsigned char>(c) <= 0x20 || c == '\x7f') continue;
        out.push_back(LowerAscii(c));
    }
    return out;
}

bool IsEventHandler(std::string_view name) {
    return name.size() >= 2 && LowerAscii(name[0]) == 'o' && LowerAscii(name[1]) == 'n';
}

bool CarriesScript(const LxuAttribParse::Attribute& attribute, bool parenRule) {
    if (IsEventHandler(attribute.name) || LxuParseUtils::Ieq(attribute.name, "srcdoc")) return true;
    if (!attribute.hasValue) return false;
    if (lxd::IsScriptAddress(attribute.value)) return true;
    return parenRule && AddressForm(attribute.value).find_first_of("()") != std::string::npos;
}

bool TakesParenRule(std::string_view tag) {
    static constexpr std::array<std::string_view, 6> kTags{"a", "area", "body", "td", "th", "form"};
    for (std::string_view t : kTags)
        if (LxuParseUtils::Ieq(t, tag)) return true;
    return false;
}

// Drops the script-carrying attributes of the current tag, with `parenRule` also those whose
// value holds "(" or ")". Each round drops the first attribute of the offending one's name; a
// tag whose attribute cannot be cut out goes whole, so the loop ends.
void StripScriptAttributes(LxuHTMLParse& parser, bool parenRule) {
    for (;;) {
        const std::string text = parser.CurrentTagText();
        const LxuAttribParse tag(text);
        const LxuAttribParse::Attribute* offending = nullptr;
        for (const auto& attribute : tag.Attributes())
            if (CarriesScript(attribute, parenRule)) {
                offending = &attribute;
                break;
            }
        if (!offending) return;
        parser.DeleteAttribute(offending->name);
        if (parser.CurrentTagText() == text) {
            parser.DeleteTag();
            return;
        }
    }
}

/* Where a browser and these parsers read the text differently. The parsers read style, title
   and textarea as raw text and everything else as markup; a browser also reads the content of
   noscript, noembed, noframes, xmp and iframe as raw text, up to the element's end tag, and reads
   style, title and textarea inside svg and math as markup. A tag, comment or other token that
   holds such an end tag could hide markup the browser sees from the rules here, so it goes; so
   do raw-text elements inside svg and math, with their content. */
bool HidesMarkup(std::string_view token) {
    static constexpr std::array<std::string_view, 9> kEnds{"</noscript", "</noembed",  "</noframes",
                                                           "</xmp",      "</iframe",   "</style",
                                                           "</title",    "</textarea", "</script"};
    std::string lower(token);
    for (char& c : lower)
        c = LowerAscii(c);
    for (std::string_view end : kEnds)
        if (lower.find(end, 1) != std::string::npos) return true;
    return false;
}

bool IsRawTextElement(std::string_view name) {
    for (std::string_view raw : {"style", "title", "textarea"})
        if (LxuParseUtils::Ieq(raw, name)) return true;
    return false;
}

bool InForeignContent(const LxuHTMLParse& parser) {
    for (const auto& open : parser.TagStack())
        if (LxuParseUtils::Ieq(open.name, "svg") || LxuParseUtils::Ieq(open.name, "math")) return true;
    return false;
}

// A parser that only strips: every tag to the handler, scripts dropped, nothing fetched.
class ScriptStripper : public LxuHTMLParse {
public:
    ScriptStripper() { SetTagList(nullptr); }
    bool StartTag(const std::string& name, const std::string&) override {
        if (!lxd::StripTagScripts(*this, name)) return false;
        if (Ieq(name, "meta") && CurrentTagLength() > 0) {
            // A refresh to a script address runs it when the page opens.
            const LxuAttribParse tag(CurrentTagText());
            const std::string content = tag.ValueOf("content");
            const std::size_t equals = content.find('=');
            if (Ieq(tag.ValueOf("http-equiv"), "refresh") && equals != std::string::npos &&
                lxd::IsScriptAddress(std::string_view(content).substr(equals + 1)))
                DeleteTag();
        }
        return true;
    }
    void EndTag(const std::string&, const std::string&) override { lxd::StripEndTagScripts(*this); }
};

} // namespace

namespace lxd {

bool IsScriptAddress(std::string_view value) {
    const std::string address = AddressForm(value);
    static constexpr std::array<std::string_view, 3> kSchemes{"javascript:", "vbscript:", "data:text/html"};
    for (std::string_view scheme : kSchemes)
        if (address.compare(0, scheme.size(), scheme) == 0) return true;
    // "'javascript:...'" as a refresh target is quoted
    if (!address.empty() && (address[0] == '\'' || address[0] == '"'))
        return IsScriptAddress(address.substr(1));
    return false;
}

bool StripTagScripts(LxuHTMLParse& parser, const std::string& name) {
    if (LxuParseUtils::Ieq(name, "script")) return false;
    if (HidesMarkup(parser.CurrentTagText())) {
        parser.DeleteTag();
        return true;
    }
    if (InForeignContent(parser) && IsRawTextElement(name)) return false;
    const bool tag =
        !name.empty() && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
    if (tag) StripScriptAttributes(parser, TakesParenRule(name));
    return true;
}

bool StripEndTagScripts(LxuHTMLParse& parser) {
    if (!HidesMarkup(parser.CurrentTagText())) return false;
    parser.DeleteTag();
    return true;
}

bool StripPageScripts(const std::wstring& path) {
    std::string page;
    // An empty page has nothing to strip; a file that cannot be read fails.
    if (ReadFileIntoString(path, page) == 0) return FileExists(path);
    ScriptStripper stripper;
    if (!stripper.ParseLine(page)) return false;
    return WritePCharToFile(path, stripper.Output().data(), static_cast<DWORD>(stripper.Output().size()));
}

} // namespace lxd
