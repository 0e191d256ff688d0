// Masking of passwords and connection strings in driver texts.
#include "secret_mask.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace lxsql {

namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kPasswordKeys[] = {"PWD", "PASSWORD"};

// The casts matter because toupper is undefined for negative values, which a plain char above 127
// can have.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool IsPasswordKey(std::string_view key) {
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    return std::any_of(std::begin(kPasswordKeys), std::end(kPasswordKeys),
                       [&](std::string_view k) { return EqualNoCase(key, k); });
}

// The end of the value starting at `from` (a braced value up to its closing brace, "}}" inside
// it standing for "}"; else up to ';'), and the value as meant.
std::size_t ValueEnd(std::string_view text, std::size_t from, std::string* meant) {
    // For "{a;b}}c};UID=x" the meant value is "a;b}c" and the returned position is that of the ";"
    // after the closing brace. The characters are appended to `meant`, so it must come in empty.
    if (from < text.size() && text[from] == '{') {
        std::size_t i = from + 1;
        while (i < text.size()) {
            if (text[i] == '}') {
                if (i + 1 < text.size() && text[i + 1] == '}') {
                    if (meant) meant->push_back('}');
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            if (meant) meant->push_back(text[i]);
            ++i;
        }
        // Without a closing brace the value runs to the end of the text.
        return text.size();
    }
    std::size_t end = text.find(';', from);
    if (end == std::string_view::npos) end = text.size();
    if (meant) meant->assign(text.substr(from, end - from));
    return end;
}

// The search resumes behind the inserted mask; otherwise a secret such as "*" would be found in
// the mask again and the loop would not end. An empty `what` would match at every position, hence
// the early return.
void ReplaceAll(std::string& text, std::string_view what) {
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + kMask.size()))
        text.replace(at, what.size(), kMask);
}

// Every "<password key> = value" in `text` with its value masked.
void MaskPasswordAttributes(std::string& text) {
    // Works backwards from each "=" to its key: first over blanks, then over letters. In "failed:
    // Pwd = x" the key found is "Pwd ", which IsPasswordKey trims and compares without regard to
    // case.
    for (std::size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
        std::size_t keyStart = eq;
        while (keyStart > 0 && text[keyStart - 1] == ' ') --keyStart;
        while (keyStart > 0 && std::isalpha(static_cast<unsigned char>(text[keyStart - 1]))) --keyStart;
        if (!IsPasswordKey(std::string_view(text).substr(keyStart, eq - keyStart))) continue;
        std::size_t from = eq + 1;
        while (from < text.size() && text[from] == ' ') ++from;
        const std::size_t end = ValueEnd(text, from, nullptr);
        // "PWD={a;b};UID=sa" becomes "PWD=***;UID=sa".
        text.replace(from, end - from, kMask);
        // The replacement moved the rest of the text, so `eq` is set to the last character of the
        // mask and the next search starts just behind it.
        eq = from + kMask.size() - 1;
    }
}

} // namespace

// Walks the string attribute by attribute, with `pos` at the start of a key. "PWD={a}}b}" gives
// both "{a}}b}" and "a}b", since a driver's text may quote either form; "PWD=abc" gives "abc"
// once.
std::vector<std::string> PasswordsOf(std::string_view connectionString) {
    std::vector<std::string> found;
    std::size_t pos = 0;
    while (pos < connectionString.size()) {
        const std::size_t eq = connectionString.find('=', pos);
        if (eq == std::string_view::npos) break;
        std::size_t from = eq + 1;
        while (from < connectionString.size() && connectionString[from] == ' ') ++from;
        std::string meant;
        const std::size_t end = ValueEnd(connectionString, from, &meant);
        if (IsPasswordKey(connectionString.substr(pos, eq - pos))) {
            std::string written(connectionString.substr(from, end - from));
            if (!meant.empty()) found.push_back(std::move(meant));
            if (!written.empty() && (found.empty() || written != found.back())) found.push_back(std::move(written));
            else Wipe(written);
        }
        // Every attribute's value passes through `meant`, and a moved-from string may still hold
        // short contents in place, so it is wiped on each round.
        Wipe(meant);
        // The search goes on from the end of the value, so a ";" inside braces does not start a
        // new attribute.
        pos = connectionString.find(';', end);
        if (pos == std::string_view::npos) break;
        ++pos;
    }
    // The longer forms first, so that a written form is not left half masked by its meant form.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return found;
}

// The whole connection string goes first, because masking a password inside it would keep it from
// matching. The attribute pass comes last and catches password values that are not among
// `secrets`, and it is the only one at work when the caller passes neither secrets nor a string.
std::string Masked(std::string text, const std::vector<std::string>& secrets, std::string_view connectionString) {
    ReplaceAll(text, connectionString);
    for (const std::string& secret : secrets) ReplaceAll(text, secret);
    MaskPasswordAttributes(text);
    return text;
}

// Growing to the capacity does not reallocate and brings bytes left behind by an earlier, longer
// content into the range to overwrite. explicit_bzero is used because a plain memset before the
// memory is freed may be optimised away.
void Wipe(std::string& secret) {
    secret.resize(secret.capacity());
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

void Wipe(std::vector<std::string>& secrets) {
    for (std::string& secret : secrets) Wipe(secret);
    secrets.clear();
}

} // namespace lxsql
