#pragma once
// The settings of a search that the user's preferences keep and the query packet carries, with
// the values the search acts on. Every enumeration is 32 bits wide, so a stored or passed value
// keeps its number even when no enumerator names it.
#include <cstdint>

// How several words of one text item combine (0: not set, no combining).
enum eMultipleWords : std::int32_t {
    LXD_WORDS_NOT_SET = 0,
    LXD_WORDS_PHRASE = 1,
    LXD_WORDS_SENTENCE_ORDERED = 2,
    LXD_WORDS_SENTENCE = 3,
    LXD_WORDS_PARAGRAPH_ORDERED = 4,
    LXD_WORDS_PARAGRAPH = 5,
    LXD_WORDS_ALL = 6
};

// How the words of a text item are matched (any other value: as words).
enum eSearchMethod : std::int32_t {
    LXD_SEARCH_WORD = 1,
    LXD_SEARCH_CASE = 2,
    LXD_SEARCH_SOUNDEX = 3,
    LXD_SEARCH_THESAURUS = 4,
    LXD_SEARCH_STEM = 5
};

// How ranked results are scored: 1 by accrual, 2 by all words, 3 by nearness.
enum eScoreMethod : std::int32_t {
    LXD_SCORE_ACCRUE = 1,
    LXD_SCORE_ALL_WORDS = 2,
    LXD_SCORE_NEAR = 3
};

// The engine behind a book's query supplier.
enum eQueryEngineType : std::int32_t {
    LXD_QUERY_ENGINE_NONE = 0,
    LXD_QUERY_ENGINE_FULL_TEXT = 1,
    LXD_QUERY_ENGINE_MEDIA = 2
};

// Brackets around a query item.
enum eBracket : std::int32_t {
    LXD_BRACKET_NONE = 1,
    LXD_BRACKET_OPEN = 2, // a bracket opens before the item
    LXD_BRACKET_CLOSE = 3 // a bracket closes after the item
};

// The kind of a date value.
enum eQryDateType : std::int32_t {
    LXD_DATE_NONE = 0,
    LXD_DATE_RANGE = 1,     // from one date to another
    LXD_DATE_DAY_OF_YEAR = 2, // one day of any year
    LXD_DATE_ONE = 3        // one date
};
