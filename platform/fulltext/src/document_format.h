#pragma once
// How a document lies in the index: its key is the unique term KeyTerm(key) and the document's
// data; the values below; every word's terms (terms.h) with its position (words of the MEDIA zone
// carry none).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lxft {

enum ValueSlot : unsigned {
    kTitleSlot = 0,      // the TITLE field, UTF-8 of its folded text (byte order = code-unit order)
    kMediaSlot = 1,      // the MEDIA field as a number, sortable_serialise
    kSentenceSlot = 2,   // sentence start positions, ascending (PackPositions)
    kParagraphSlot = 3,  // paragraph start positions, ascending
    kCasedWordsSlot = 4, // position and case-kept word of every positioned word (PackWords)
};

inline std::string KeyTerm(std::string_view key) { return "Q" + std::string(key); }

std::string PackPositions(const std::vector<std::uint32_t>& positions);
std::vector<std::uint32_t> UnpackPositions(std::string_view packed);

struct PositionedWord {
    std::uint32_t position;
    std::string word; // narrow, as the document has it (case kept, entities decoded)
};
std::string PackWords(const std::vector<PositionedWord>& words);
std::vector<PositionedWord> UnpackWords(std::string_view packed);

} // namespace lxft
