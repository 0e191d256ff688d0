#pragma once
// Made-up articles for the full-text benchmark, the same on every run: a vocabulary of 30,000
// invented words drawn with Zipf frequencies (the word of rank r about 1/r as often as the
// first), articles of 150-450 words in sentences of 6-20 words and paragraphs of 2-6 sentences,
// titles of 2-5 words. Each article comes in the two forms its readers take: the zone-tagged
// document the engine's gateway serves, and the plain title and body a table of text indexes.
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace bench {

struct Article {
    std::string key;      // "0000000001" ...: key order is insertion order
    std::string title;    // "Word word word"
    std::string document; // the gateway's TEXT: head with MEDIA and ST zones, then the body
    std::string body;     // the body's words as plain text
};

class Corpus {
public:
    static constexpr std::size_t kVocabulary = 30000;

    Corpus() {
        std::mt19937 random(kSeed);
        static const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "ba", "de",
                                                "fo", "gu", "ha", "ji", "ko", "la", "mu", "ni", "po", "qua",
                                                "re", "si", "tu", "ve", "wo", "xa", "ye", "zo", "bri", "cla"};
        std::set<std::string> seen;
        std::uniform_int_distribution<int> count(2, 4), pick(0, std::size(syllables) - 1);
        while (words_.size() < kVocabulary) {
            std::string word;
            for (int n = count(random); n > 0; --n) word += syllables[pick(random)];
            if (seen.insert(word).second) words_.push_back(word);
        }
        double sum = 0;
        for (std::size_t r = 1; r <= kVocabulary; ++r) cumulative_.push_back(sum += 1.0 / static_cast<double>(r));
    }

    // The word of a frequency rank (0: the most frequent).
    const std::string& Word(std::size_t rank) const { return words_[rank]; }

    // The first `count` articles; a longer run begins with the articles of a shorter one.
    std::vector<Article> Articles(std::size_t count) const {
        std::mt19937 random(kSeed + 1);
        std::vector<Article> articles;
        for (std::size_t i = 0; i < count; ++i) articles.push_back(Make(i + 1, random));
        return articles;
    }

private:
    static constexpr std::uint32_t kSeed = 20261228;

    const std::string& Draw(std::mt19937& random) const {
        std::uniform_real_distribution<double> u(0.0, cumulative_.back());
        const auto at = std::lower_bound(cumulative_.begin(), cumulative_.end(), u(random));
        return words_[std::min<std::size_t>(at - cumulative_.begin(), kVocabulary - 1)];
    }

    static std::string Capital(std::string word) {
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        return word;
    }

    Article Make(std::size_t id, std::mt19937& random) const {
        auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        Article a;
        a.key = std::to_string(id);
        a.key.insert(0, 10 - a.key.size(), '0');
        for (int n = between(2, 5), w = 0; w < n; ++w) a.title += (w ? " " : "") + (w ? Draw(random) : Capital(Draw(random)));

        std::string html;
        for (int words = between(150, 450); words > 0;) {
            html += "<P>";
            for (int sentences = between(2, 6); sentences > 0 && words > 0; --sentences) {
                const int length = std::min(words, between(6, 20));
                for (int w = 0; w < length; ++w) {
                    const std::string word = w ? Draw(random) : Capital(Draw(random));
                    html += word;
                    a.body += word;
                    html += w + 1 < length ? " " : ". ";
                    a.body += w + 1 < length ? " " : ". ";
                }
                words -= length;
            }
            html += "</P>\r\n";
            a.body += "\n\n";
        }
        a.document = "<HTML><HEAD><MEDIA>XXX2XXX</MEDIA><ST>" + a.title + "</ST></HEAD><BODY>" + a.title + " " + html +
                     "</BODY></HTML>";
        return a;
    }

    std::vector<std::string> words_;
    std::vector<double> cumulative_;
};

} // namespace bench
