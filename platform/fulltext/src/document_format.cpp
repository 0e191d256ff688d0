// The packed lists stored in a document's values: 32-bit little-endian numbers one after
// another; a word list is each word's position, its length (32-bit) and its bytes.
#include "document_format.h"

namespace lxft {
namespace {

// Lowest byte first: 258 becomes the bytes 02 01 00 00.
void PutNumber(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Takes four bytes off the front of the view, or returns false and leaves the view as it was when
// fewer remain. The unpacking loops end on that.
bool TakeNumber(std::string_view& in, std::uint32_t& value) {
    if (in.size() < 4) return false;
    value = 0;
    // Without the unsigned char step, a byte such as 0x80 could be sign-extended and set the upper
    // bits of the number.
    for (int i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

} // namespace

std::string PackPositions(const std::vector<std::uint32_t>& positions) {
    std::string out;
    out.reserve(positions.size() * 4);
    for (std::uint32_t p : positions) PutNumber(out, p);
    return out;
}

std::vector<std::uint32_t> UnpackPositions(std::string_view packed) {
    std::vector<std::uint32_t> positions;
    std::uint32_t p = 0;
    while (TakeNumber(packed, p)) positions.push_back(p);
    return positions;
}

std::string PackWords(const std::vector<PositionedWord>& words) {
    std::string out;
    for (const PositionedWord& w : words) {
        PutNumber(out, w.position);
        // The length stands in for a terminator: "cat" at position 5 takes 4 + 4 + 3 = 11 bytes.
        PutNumber(out, static_cast<std::uint32_t>(w.word.size()));
        out += w.word;
    }
    return out;
}

std::vector<PositionedWord> UnpackWords(std::string_view packed) {
    std::vector<PositionedWord> words;
    std::uint32_t position = 0, length = 0;
    // A length greater than the bytes left ends the list; the words read before it are kept.
    while (TakeNumber(packed, position) && TakeNumber(packed, length) && length <= packed.size()) {
        words.push_back({position, std::string(packed.substr(0, length))});
        packed.remove_prefix(length);
    }
    return words;
}

} // namespace lxft
