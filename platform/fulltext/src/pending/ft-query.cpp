// Stand-in for the document scanner's SplitWords until it lands: words are the runs of letters,
// digits and non-ASCII bytes, a period between two of them kept ("3.5").
#include "document_words.h"

namespace lxft {

std::vector<std::string> SplitWords(std::string_view text) {
    auto wordByte = [](unsigned char c) {
        return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c >= 0x80;
    };
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool inner = c == '.' && !word.empty() && i + 1 < text.size() &&
                     wordByte(static_cast<unsigned char>(text[i + 1]));
        if (wordByte(c) || inner) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

} // namespace lxft
