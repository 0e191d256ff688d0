#pragma once
// The engine's query language turned into a Xapian query: a closed recursive-descent grammar
// over the texts the system writes (no other syntax; quoted text and natural language are words
// only). Malformed text is refused, never guessed at.
#include <xapian.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "terms.h"

namespace lxft {

struct TranslatedQuery {
    Xapian::Query query;
    // Decides the <SENTENCE>, <PARAGRAPH> and <ORDER> groups over a document's stored starts and
    // positions; null when the query has none.
    std::unique_ptr<Xapian::MatchDecider> decider;
    // Every term of a positive leaf (not under <NOT>), for the word positions of a document.
    std::vector<std::string> positiveTerms;
};

// Translates `text` (mode -1: the query language; -3: natural language, words only) against the
// database (whose term lists serve the zone comparisons). False for a text outside the language.
bool TranslateQuery(std::string_view text, std::int32_t mode, const TermMaker& terms, const Xapian::Database& db,
                    TranslatedQuery& out);

} // namespace lxft
