// The index terms of a word. The folds go through the utility library's cleaning, so that a word
// of a document and the same word cleaned on its way into a query text meet on one term.
#include "terms.h"

#include <xapian.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <sstream>

#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "lxu/files.h"

namespace lxft {
namespace {

// Entities decoded and characters outside plain ASCII made plain (or dropped), apostrophes
// removed: what a query word keeps of its cleaning, less the blanks and the case.
unsigned short CaseKeptMask() {
    return static_cast<unsigned short>(
        Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_HTML_CHARACTER_ENTITIES() |
        Get_const_CS_HTML_SPECIAL_CHAR_ENTITIES() | Get_const_CS_EXTENDED() | Get_const_CS_APOSTROPHE());
}

std::string ToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text)
        Xapian::Unicode::append_utf8(out, static_cast<unsigned>(ch));
    return out;
}

// A word of printable ASCII without "&" and apostrophes: the cleaning would leave it unchanged.
bool IsPlainAscii(std::string_view word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return c >= ' ' && c <= '~' && c != '&' && c != '\''; });
}

struct Folds {
    std::string cased, plain;
};

// The case-kept fold and its lower case (the code page's map over the cleaned text).
Folds Fold(std::string_view word) {
    Folds folds;
    if (IsPlainAscii(word)) {
        folds.cased.assign(word);
        folds.plain = lxu::Cp1252ToLower(word);
        return folds;
    }
    std::wstring text = PCharToWstring(word);
    CleanString(text, CaseKeptMask());
    folds.cased = ToUtf8(text);
    folds.plain = ToUtf8(WstrToLower(text));
    return folds;
}

// The Xapian stemmer's language for a locale name; empty where the language has none.
std::string StemmerLanguage(const std::string& locale) {
    std::string name;
    for (char c : locale)
        name += static_cast<char>(lxu::Cp1252Lower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string> kRenamed = {
        {"portug", "portuguese"}, {"svenska", "swedish"}, {"bokmal", "norwegian"}, {"nynorsk", "norwegian"},
        {"polish", ""},           {"czech", ""},          {"slovak", ""}};
    auto renamed = kRenamed.find(name);
    return renamed == kRenamed.end() ? name : renamed->second;
}

// American Soundex of an ASCII word: its first letter, then the digits of the following
// consonant groups (letters of one group side by side, or parted only by h or w, count once;
// vowels part them), padded with zeros to four characters. Characters other than letters are
// passed over; a word without letters has no code (empty).
std::string SoundexCode(std::string_view word) {
    static const char kDigits[] = "01230120022455012623010202"; // a..z
    std::string code;
    char last = 0;
    for (char raw : word) {
        char c = static_cast<char>(raw >= 'A' && raw <= 'Z' ? raw - 'A' + 'a' : raw);
        if (c < 'a' || c > 'z') continue;
        char digit = kDigits[c - 'a'];
        if (code.empty()) {
            code += static_cast<char>(c - 'a' + 'A');
            last = digit;
            continue;
        }
        if (c == 'h' || c == 'w') continue; // does not part two equal codes
        if (digit == '0') {
            last = 0; // a vowel parts them
            continue;
        }
        if (digit != last) code += digit;
        last = digit;
        if (code.size() == 4) break;
    }
    if (!code.empty()) code.resize(4, '0');
    return code;
}

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

struct TermMaker::Impl {
    bool hasStemmer = false;
    Xapian::Stem stemmer; // keeps its working state inside: one caller at a time
    mutable std::mutex stemming;
    std::string StemOf(const std::string& plain) const {
        if (!hasStemmer) return plain;
        std::lock_guard<std::mutex> hold(stemming);
        return stemmer(plain);
    }
    std::vector<std::vector<std::string>> groups;             // plain terms, one group per line
    std::map<std::string, std::vector<std::size_t>> groupsOf; // plain term -> its groups
};

TermMaker::TermMaker(const std::string& locale, const std::string& thesaurusFile)
    : impl_(std::make_unique<Impl>()) {
    std::string language = StemmerLanguage(locale);
    if (!language.empty()) {
        try {
            impl_->stemmer = Xapian::Stem(language);
            impl_->hasStemmer = true;
        } catch (const Xapian::Error&) {
            impl_->hasStemmer = false; // an unknown language: the plain form stands for the stem
        }
    }
    if (thesaurusFile.empty()) return;
    // The file as the system's text files are (code page 1252, or Unicode after a signature); a
    // synonym the code page cannot hold keeps "?" for the character and meets no word.
    std::wstring wide;
    if (!ReadFileToWstring(PCharToWstring(thesaurusFile), wide)) return;
    std::istringstream in(WstringToPChar(wide));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> group;
        std::string_view rest = line;
        while (true) {
            std::size_t comma = rest.find(',');
            std::string term = Plain(Trim(rest.substr(0, comma)));
            if (!term.empty() && std::find(group.begin(), group.end(), term) == group.end())
                group.push_back(term);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (group.size() < 2) continue;
        for (const std::string& term : group)
            impl_->groupsOf[term].push_back(impl_->groups.size());
        impl_->groups.push_back(std::move(group));
    }
}

TermMaker::~TermMaker() = default;

std::string TermMaker::Plain(std::string_view word) const {
    return Fold(word).plain;
}

std::string TermMaker::Cased(std::string_view word) const {
    std::string folded = Fold(word).cased;
    return folded.empty() ? folded : "C" + folded;
}

std::string TermMaker::Stem(std::string_view word) const {
    std::string plain = Plain(word);
    if (plain.empty()) return plain;
    return "Z" + impl_->StemOf(plain);
}

std::string TermMaker::Soundex(std::string_view word) const {
    std::string plain = Plain(word);
    if (plain.empty()) return plain;
    std::string code = SoundexCode(plain);
    return "S" + (code.empty() ? plain : code); // a word without letters (a number) codes as itself
}

WordTerms TermMaker::Terms(std::string_view word) const {
    WordTerms terms;
    Folds folds = Fold(word);
    if (folds.plain.empty()) return terms; // nothing indexable: no term at all
    terms.cased = "C" + folds.cased;
    terms.stem = "Z" + impl_->StemOf(folds.plain);
    std::string code = SoundexCode(folds.plain);
    terms.soundex = "S" + (code.empty() ? folds.plain : code);
    terms.plain = std::move(folds.plain);
    return terms;
}

std::vector<std::string> TermMaker::Synonyms(std::string_view word) const {
    std::string plain = Plain(word);
    std::vector<std::string> out;
    if (plain.empty()) return out;
    out.push_back(plain);
    auto found = impl_->groupsOf.find(plain);
    if (found == impl_->groupsOf.end()) return out;
    for (std::size_t g : found->second)
        for (const std::string& term : impl_->groups[g])
            if (std::find(out.begin(), out.end(), term) == out.end()) out.push_back(term);
    return out;
}

std::string TermMaker::ZonePrefix(std::string_view zone) {
    std::wstring upper;
    for (char c : zone)
        upper += lxu::Cp1252ToWide(lxu::Cp1252Upper(static_cast<unsigned char>(c)));
    return "X" + ToUtf8(upper) + ":";
}

} // namespace lxft
