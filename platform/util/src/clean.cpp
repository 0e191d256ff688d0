#include "lxu/clean.h"

#include "lxu/codepage.h"
#include "lxu/text.h"

#include "html_entities.h"
#include "plain_forms.h"

#include <string_view>

namespace {

enum : unsigned short {
    kPunctuation = 0x0001,
    kExtended = 0x0002,
    kNonStandardAscii = 0x0004,
    kHtmlTags = 0x0008,
    kHtmlDecimalEntities = 0x0010,
    kHtmlCharacterEntities = 0x0020,
    kRemoveRedundantSpaces = 0x0040,
    kLowercase = 0x0080,
    kCrop = 0x0100,
    kApostrophe = 0x0200,
    kPunctuationToSpace = 0x0400,
    kLeaveInternalPeriods = 0x0800,
    kRemoveHtmlComments = 0x1000,
    kHtmlSpecialCharEntities = 0x2000,
};

constexpr unsigned short kHtmlSteps = kHtmlTags | kHtmlDecimalEntities | kHtmlCharacterEntities |
                                      kRemoveHtmlComments | kHtmlSpecialCharEntities;
constexpr unsigned short kEntitySteps =
    kHtmlDecimalEntities | kHtmlCharacterEntities | kHtmlSpecialCharEntities;

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

void RemoveComments(std::wstring& text) {
    std::size_t from = 0;
    while ((from = text.find(L"<!--", from)) != std::wstring::npos) {
        std::size_t end = text.find(L"-->", from + 4);
        if (end == std::wstring::npos) return; // unterminated: left as it is
        text.erase(from, end + 3 - from);
    }
}

bool StartsTag(const std::wstring& text, std::size_t i) {
    if (i + 1 >= text.size()) return false;
    wchar_t next = text[i + 1];
    return IsAsciiLetter(next) || next == L'/' || next == L'!' || next == L'?';
}

void RemoveTags(std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == L'<' && StartsTag(text, i)) {
            std::size_t end = text.find_first_of(L"<>", i + 1);
            if (end != std::wstring::npos && text[end] == L'>') {
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    text.swap(out);
}

void DecodeEntities(std::wstring& text, unsigned short mask) {
    if (text.find(L'&') == std::wstring::npos) return;
    const lxu::HtmlReferenceKinds kinds{(mask & kHtmlDecimalEntities) != 0, (mask & kHtmlSpecialCharEntities) != 0,
                                        (mask & kHtmlCharacterEntities) != 0};
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        wchar_t decoded;
        std::size_t length;
        if (text[i] == L'&' && lxu::DecodeHtmlReference(text, i, kinds, decoded, length)) {
            out += decoded;
            i += length;
        } else {
            out += text[i++];
        }
    }
    text.swap(out);
}

void RemoveNonStandard(std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r') {
            out += L' ';
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            continue;
        } else if (c != L'?' && lxu::WideToCp1252(c) == '?') {
            continue; // the code page cannot hold it
        } else {
            out += c;
        }
    }
    text.swap(out);
}

void MakePlain(std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c < 0x80)
            out += c;
        else
            out += lxu::PlainFormOf(c);
    }
    text.swap(out);
}

void CleanPunctuation(std::wstring& text, unsigned short mask) {
    const bool punctuation = mask & (kPunctuation | kPunctuationToSpace);
    const bool toSpace = mask & kPunctuationToSpace;
    const bool keepPeriods = mask & kLeaveInternalPeriods;
    const bool apostrophes = mask & kApostrophe;
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (punctuation && lxu::IsPunctuation(c)) {
            if (keepPeriods && c == L'.' && i > 0 && i + 1 < text.size() && lxu::IsWordCharacter(text[i - 1]) &&
                lxu::IsWordCharacter(text[i + 1]))
                out += c;
            else if (toSpace)
                out += L' ';
        } else if (!(apostrophes && lxu::IsApostrophe(c))) {
            out += c;
        }
    }
    text.swap(out);
}

void RemoveRedundantSpaces(std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (wchar_t c : text) {
        if (lxu::IsWhitespace(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += L' ';
        pendingBlank = false;
        out += c;
    }
    text.swap(out);
}

// Markup and characters: what may uncover further markup once decoded or once a control or an
// accent between its characters is gone.
void CleanCharacters(std::wstring& text, unsigned short mask) {
    if (mask & kRemoveHtmlComments) RemoveComments(text);
    if (mask & kHtmlTags) RemoveTags(text);
    if (mask & kEntitySteps) DecodeEntities(text, mask);
    if (mask & kNonStandardAscii) RemoveNonStandard(text);
    if (mask & kExtended) MakePlain(text);
}

// Punctuation, blanks and case, after the markup is gone.
void CleanLayout(std::wstring& text, unsigned short mask) {
    if (mask & (kPunctuation | kPunctuationToSpace | kApostrophe)) CleanPunctuation(text, mask);
    if (mask & kRemoveRedundantSpaces) RemoveRedundantSpaces(text);
    if (mask & kLowercase) text = WstrToLower(text);
    if (mask & kCrop) Crop(text);
}

// Runs `step` until the text no longer changes. Without markup steps one run is stable; with them
// every further run that changes the text removes markup and shortens it, so the bound (which
// only guards against a fault) is never what stops the loop.
template <class Step> void UntilStable(std::wstring& text, unsigned short mask, Step step) {
    step(text);
    if (!(mask & kHtmlSteps)) return;
    for (std::size_t run = 0, limit = text.size() + 2; run < limit; ++run) {
        std::wstring before = text;
        step(text);
        if (text == before) return;
    }
}

} // namespace

#define LXU_CS_ACCESSOR(name, value)                                                                         \
    unsigned short Get_const_CS_##name() {                                                                   \
        return value;                                                                                        \
    }
LXU_CS_ACCESSOR(PUNCTUATION, kPunctuation)
LXU_CS_ACCESSOR(EXTENDED, kExtended)
LXU_CS_ACCESSOR(NON_STANDARD_ASCII, kNonStandardAscii)
LXU_CS_ACCESSOR(HTML_TAGS, kHtmlTags)
LXU_CS_ACCESSOR(HTML_DECIMAL_ENTITIES, kHtmlDecimalEntities)
LXU_CS_ACCESSOR(HTML_CHARACTER_ENTITIES, kHtmlCharacterEntities)
LXU_CS_ACCESSOR(REMOVE_REDUNDANT_SPACES, kRemoveRedundantSpaces)
LXU_CS_ACCESSOR(LOWERCASE, kLowercase)
LXU_CS_ACCESSOR(CROP, kCrop)
LXU_CS_ACCESSOR(APOSTROPHE, kApostrophe)
LXU_CS_ACCESSOR(PUNCTUATION_TO_SPACE, kPunctuationToSpace)
LXU_CS_ACCESSOR(LEAVE_INTERNAL_PERIODS, kLeaveInternalPeriods)
LXU_CS_ACCESSOR(REMOVE_HTML_COMMENTS, kRemoveHtmlComments)
LXU_CS_ACCESSOR(HTML_SPECIAL_CHAR_ENTITIES, kHtmlSpecialCharEntities)
#undef LXU_CS_ACCESSOR

void CleanString(std::wstring& text, unsigned short mask) {
    // The markup is taken out completely before punctuation removal could break up a decoded tag
    // ("&lt;i&gt;" must go as a tag, not leave an "i"); then the whole is repeated, because
    // removing apostrophes or lowering letters can still form an entity ("&AMP;").
    UntilStable(text, mask, [mask](std::wstring& t) {
        UntilStable(t, mask, [mask](std::wstring& u) { CleanCharacters(u, mask); });
        CleanLayout(t, mask);
    });
}

namespace lxu {

bool IsApostrophe(wchar_t c) {
    return c == L'\'' || c == 0x2018 || c == 0x2019;
}

bool IsWordCharacter(wchar_t c) {
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && !IsWhitespace(c) && !IsPunctuation(c) && !IsApostrophe(c);
}

bool IsPunctuation(wchar_t c) {
    if (c < 0x80) {
        // ASCII punctuation and symbols but the apostrophe: 0x21-0x2F, 0x3A-0x40, 0x5B-0x60, 0x7B-0x7E.
        return c != L'\'' && ((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
                               (c >= 0x7B && c <= 0x7E));
    }
    switch (c) {
    case 0x00A1:
    case 0x00A6:
    case 0x00A7:
    case 0x00A8:
    case 0x00AB:
    case 0x00AC:
    case 0x00AD:
    case 0x00AF:
    case 0x00B1:
    case 0x00B4:
    case 0x00B6:
    case 0x00B7:
    case 0x00B8:
    case 0x00BB:
    case 0x00BF:
    case 0x00D7:
    case 0x00F7:
    case 0x02C6:
    case 0x02DC:
        return true;
    default:
        break;
    }
    // General punctuation (dashes, quotes, bullets, ellipsis, per mille, angle quotes ...).
    return ((c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E)) && !IsApostrophe(c);
}

} // namespace lxu
