// The highlight parsers over any input: the bytes up to the first zero are the article's stored
// HTML, the rest its page text with (or without) the selection markers. Both parsers, and the
// eraser over the insertion's output, must stay inside their texts, never leave a word split in
// a result, and the word scanner must move on with every word.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LxdHilightParse.h"
#include "LxdInsertHilightParse.h"
#include "lxu/html_utils.h"
#include "lxu/parse_utils.h"

namespace {

void CheckWords(const std::wstring& text) {
    std::size_t start = 0, end = 0;
    while (std::size_t length = LxuHTMLUtils::NextNonHTMLWord(text, start, end)) {
        if (end > text.size() || end != start + length) std::abort();
        if (LxuHTMLUtils::SkipEntitiesFromPos(text, 1, start) > end) std::abort();
    }
    if (start != text.size() || end != text.size()) std::abort();
}

void CheckResult(const std::wstring& result) {
    if (result.find(L"<!#BR#>") != std::wstring::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::wstring stored = LxuParseUtils::WstringOfTag(input.substr(0, zero));
    const std::wstring page = zero == std::string::npos ? stored : LxuParseUtils::WstringOfTag(input.substr(zero + 1));
    const bool hasStart = size % 3 != 0, hasEnd = size % 5 != 0;
    CheckWords(stored);
    CheckWords(page);

    LxdInsertHilightParse insert(page, size % 2 ? L"#FFFF00" : L"00ff00\"");
    insert.SetHasStart(hasStart);
    insert.SetHasEnd(hasEnd);
    insert.Parse(stored);
    const std::wstring inserted = insert.GetOutput();
    CheckResult(inserted);

    LxdHilightParse erase(page, false);
    erase.SetHasStart(hasStart);
    erase.SetHasEnd(hasEnd);
    erase.Parse(inserted);
    CheckResult(erase.GetOutput());

    LxdHilightParse lower(page, true);
    unsigned long position = static_cast<unsigned long>(size);
    (void)lower.FindMarker(L"highS", position, false);
    position = 0;
    while (lower.FindMarker(L"highE", position, true) != LxdHilightParse::kNoPosition)
        if (position > page.size()) std::abort();
    lower.Parse(stored);
    CheckResult(lower.GetOutput());
    return 0;
}
