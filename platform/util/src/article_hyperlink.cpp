#include "lxu/article_hyperlink.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::wstring_view kScheme = L"lq:";
constexpr std::wstring_view kTarget = L";target=";

bool StartsWithScheme(std::wstring_view text) {
    if (text.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

// Decimal digits only, at least one, and a value that fits an article id (32 bits).
bool IsArticleNumber(std::wstring_view digits) {
    if (digits.empty()) return false;
    std::uint64_t value = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - L'0');
        if (value > 0xFFFFFFFFu) return false;
    }
    return true;
}

} // namespace

int LxuArticleHyperlink::ParseLink(const std::wstring& link) {
    book_.clear();
    id_.clear();
    target_.clear();
    std::wstring_view rest(link);
    if (StartsWithScheme(rest)) rest.remove_prefix(kScheme.size());

    // The book and the id stand before the first ";" or double quote; the rest may carry the
    // anchor's name, which may itself hold an "@".
    const std::size_t headEnd = std::min(rest.find_first_of(L";\""), rest.size());
    std::wstring_view head = rest.substr(0, headEnd);
    std::wstring_view book;
    if (const std::size_t at = head.find(L'@'); at != std::wstring_view::npos) {
        book = head.substr(0, at);
        if (book.empty()) return kNotALink;
        head.remove_prefix(at + 1);
    }
    if (!IsArticleNumber(head)) return kNotALink;

    std::wstring_view tail = rest.substr(headEnd);
    if (tail.substr(0, kTarget.size()) == kTarget) {
        tail.remove_prefix(kTarget.size());
        target_ = tail.substr(0, std::min(tail.find(L'"'), tail.size()));
    }
    book_ = book;
    id_ = head;
    return kParsed;
}
