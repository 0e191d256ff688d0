#include "lxu/embedded_parser.h"

#include "lxu/parse_utils.h"

#include <vector>

namespace {

std::vector<std::wstring> Tokens(const std::wstring& text, const std::wstring& separators) {
    std::vector<std::wstring> out;
    std::wstring current;
    wchar_t quote = 0;
    for (wchar_t c : text) {
        if (quote) {
            if (c == quote) quote = 0;
            current.push_back(c);
        } else if (separators.find(c) != std::wstring::npos) {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
        } else {
            if (c == L'"' || c == L'\'') quote = c;
            current.push_back(c);
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

std::wstring Unquoted(std::wstring value) {
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

LxuEmbeddedParser::LxuEmbeddedParser(const std::wstring& text, const std::wstring& separators) {
    const std::vector<std::wstring> tokens = Tokens(text, separators);
    if (tokens.empty()) return;
    id_ = tokens.front();
    const struct { std::wstring_view key; std::wstring* value; } keys[] = {
        {L"FRAME", &frame_}, {L"ALIGN", &align_}, {L"WIDTH", &width_}, {L"HEIGHT", &height_}};
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::wstring& token = tokens[i];
        const std::size_t eq = token.find(L'=');
        bool known = false;
        if (eq != std::wstring::npos) {
            for (const auto& k : keys) {
                if (LxuParseUtils::Ieq(std::wstring_view(token).substr(0, eq), k.key)) {
                    *k.value = Unquoted(token.substr(eq + 1));
                    known = true;
                    break;
                }
            }
        }
        if (known) continue;
        if (!other_.empty()) other_ += L' ';
        other_ += token;
    }
}
