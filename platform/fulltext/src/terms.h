#pragma once
// The index terms of a word, the same for documents and for queries. Words come as narrow code
// page 1252 text (character entities allowed); terms go to the index as UTF-8.
//   plain    entities decoded, folded as the text cleaner's extended fold does, lower-cased by
//            the code page's case map
//   "C" +    the case-kept fold (for <CASE> and the hit texts)
//   "Z" +    the stem (the plain form where the locale has no stemmer)
//   "S" +    the Soundex code
// A word inside a zone is indexed again under ZonePrefix(zone) + each of the four forms, so that
// zones match whatever the case of their names. One TermMaker may serve several threads at once.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lxft {

struct WordTerms {
    std::string plain, cased, stem, soundex; // each with its prefix ("", "C", "Z", "S")
};

class TermMaker {
public:
    // The stemmer of the locale's language (portug: portuguese, svenska: swedish, bokmal and
    // nynorsk: norwegian; polish, czech and slovak have none), and the synonym groups of
    // `thesaurusFile` ("a,b,c" per line) when it exists.
    TermMaker(const std::string& locale, const std::string& thesaurusFile);
    ~TermMaker();

    WordTerms Terms(std::string_view word) const;
    std::string Plain(std::string_view word) const;
    std::string Cased(std::string_view word) const;
    std::string Stem(std::string_view word) const;
    std::string Soundex(std::string_view word) const;
    // The plain terms of the word's synonyms (the word's own included); the word alone without a
    // thesaurus.
    std::vector<std::string> Synonyms(std::string_view word) const;

    // "X" + the zone name in upper case + ":".
    static std::string ZonePrefix(std::string_view zone);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lxft
