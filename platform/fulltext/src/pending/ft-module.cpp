// Least forms of the terms, the document words and the query translation, so that the engine's
// own parts build and run before the full ones arrive: whitespace words numbered from 1, plain
// lower-case terms, and queries of bare or "(<WORD>w)" words joined by AND.
#include <cctype>
#include <fstream>
#include <sstream>

#include "document_words.h"
#include "query_text.h"
#include "terms.h"
#include "text_codes.h"

namespace lxft {

// Supplies a minimal TermMaker, splits text at whitespace, numbers a document's words, collects
// zone names from a style file and turns a query into a flat Xapian query. SplitWords feeds both
// ReadDocumentWords and TranslateQuery, and TranslateQuery takes its terms from TermMaker::Plain.
// The TermMaker constructor ignores both of its arguments, so the terms depend on the word alone.
struct TermMaker::Impl {};
TermMaker::TermMaker(const std::string&, const std::string&) {}
TermMaker::~TermMaker() = default;
std::string TermMaker::Plain(std::string_view word) const {
    std::string lower(word);
    // Case is folded while each character is still one byte, before the UTF-8 conversion. The cast
    // keeps bytes from 0x80 up from reaching tolower as negative values, which is undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Cp1252ToUtf8(lower);
}
std::string TermMaker::Cased(std::string_view word) const { return "C" + Cp1252ToUtf8(word); }
std::string TermMaker::Stem(std::string_view word) const { return "Z" + Plain(word); }
// The empty string means "no term"; Parser::Leaf drops it.
std::string TermMaker::Soundex(std::string_view) const { return {}; }
WordTerms TermMaker::Terms(std::string_view word) const { return {Plain(word), Cased(word), Stem(word), Soundex(word)}; }
std::vector<std::string> TermMaker::Synonyms(std::string_view word) const { return {Plain(word)}; }
std::string TermMaker::ZonePrefix(std::string_view zone) {
    std::string upper(zone);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "X" + upper + ":";
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

DocumentWords ReadDocumentWords(std::string_view text, const std::set<std::string>&) {
    DocumentWords out;
    std::uint32_t n = 0;
    for (std::string& w : SplitWords(text)) out.words.push_back({std::move(w), ++n, {}});
    // Both lists start at word 1, even when the text holds no words.
    out.sentenceStarts = out.paragraphStarts = {1};
    return out;
}

std::set<std::string> ReadStyleZones(const std::string& styleFile) {
    std::ifstream in(styleFile);
    std::set<std::string> zones;
    for (std::string line; std::getline(in, line);)
        if (auto at = line.find("element:"); at != std::string::npos) {
            // 8 is the length of "element:", so "element: TITLE x" yields "TITLE"; a line with
            // nothing after the colon adds no zone.
            std::istringstream rest(line.substr(at + 8));
            if (std::string name; rest >> name) zones.insert(name);
        }
    return zones;
}

bool TranslateQuery(std::string_view text, std::int32_t mode, const TermMaker& terms, const Xapian::Database&,
                    TranslatedQuery& out) {
    std::vector<Xapian::Query> leaves;
    for (std::string token : SplitWords(text)) {
        // "(<WORD>w)" loses its brackets here and the 6 characters of "<WORD>" below, leaving "w".
        // A token such as "<AND>" still holds angle brackets and refuses the whole text.
        if (token.size() > 2 && token.front() == '(' && token.back() == ')') token = token.substr(1, token.size() - 2);
        if (token.rfind("<WORD>", 0) == 0) token.erase(0, 6);
        if (token.empty() || token.find_first_of("<>()") != std::string::npos) return false;
        out.positiveTerms.push_back(terms.Plain(token));
        leaves.emplace_back(out.positiveTerms.back());
    }
    if (leaves.empty()) return false;
    out.query = Xapian::Query(mode == -3 ? Xapian::Query::OP_OR : Xapian::Query::OP_AND, leaves.begin(), leaves.end());
    return true;
}

} // namespace lxft
