// HTML text as the parser base reads it: any bytes pass through unchanged when no handler edits,
// whole or fed in two pieces; handlers that edit every tag and the helpers over the same text
// must not read or write outside their buffers. The word scanner over the same text moves on with
// every word and keeps inside the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lxu/attrib_parse.h"
#include "lxu/html_clean.h"
#include "lxu/html_parse.h"
#include "lxu/html_utils.h"
#include "lxu/parse_utils.h"

namespace {

class PassThrough : public LxuHTMLParse {
public:
    bool StartTag(const std::string&, const std::string&) override { return true; }
    void EndTag(const std::string&, const std::string&) override {}
};

class EditEverything : public LxuHTMLParse {
public:
    bool StartTag(const std::string& name, const std::string& text) override {
        LxuAttribParse attributes(text);
        (void)attributes.ValueOf("href");
        switch (text.size() % 5) {
        case 0: ReplaceAttribute("href", "a\"&b"); break;
        case 1: DeleteAttribute("class"); break;
        case 2: DeleteTag(); break;
        case 3: ReplaceSequence("x"); break;
        default: break;
        }
        return name.size() % 3 != 0;
    }
    void EndTag(const std::string&, const std::string& content) override {
        if (content.size() % 2) ReplaceSequence(content.substr(0, content.size() / 2));
        if (TagStackDepth() > 64) AbortFile();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    PassThrough whole;
    if (!whole.ParseLine(page) || whole.Output() != page) std::abort();
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    PassThrough pieces;
    pieces.ProcessLine(page.substr(0, cut));
    pieces.ProcessLine(page.substr(cut));
    if (!pieces.EndOfInput() || pieces.Output() != page) std::abort();

    EditEverything editor;
    editor.ParseLine(page);
    (void)LxuHTMLClean::TotalClean(page);
    for (std::size_t p = page.find('<'); p != std::string::npos; p = page.find('<', p + 1))
        (void)LxuAttribParse(page, p).ClosePosition();

    const std::wstring wide = LxuParseUtils::WstringOfTag(page);
    std::size_t position = 0, length = 0, next = 0;
    std::uint32_t breaks = 0;
    while (LxuHTMLUtils::NextHtmlWord(wide, position, length, next, breaks)) {
        if (length == 0 || next != position + length || next > wide.size() || wide[position] == L'<') std::abort();
        (void)LxuHTMLUtils::CheckFoundWord(wide.substr(position, length), page.c_str() + position);
        position = next;
    }
    return 0;
}
