// A word's index terms: the folds a cleaned query word meets, the stemmers by locale, American
// Soundex, the thesaurus groups and the zone prefixes.
#include "terms.h"

#include <gtest/gtest.h>

#include "lxu/clean.h"
#include "lxu/codepage.h"

#include <filesystem>
#include <fstream>

namespace {

TEST(Terms, FoldsMeetTheCleanedQueryWord) {
    lxft::TermMaker terms("english", "");
    struct Case {
        const char* word;
        const char* plain;
        const char* cased;
    };
    const Case cases[] = {
        {"Cats", "cats", "CCats"},
        {"Caf&eacute;s", "cafes", "CCafes"}, // named entity, then the accent made plain
        {"Caf&#233;", "cafe", "CCafe"},      // decimal entity
        {"Caf\xE9", "cafe", "CCafe"},        // the code page's own e acute
        {"\xC6sop", "aesop", "CAEsop"},      // the ligature spelled out
        {"don't", "dont", "Cdont"},          // apostrophes go, as the query's cleaning drops them
        {"3.5", "3.5", "C3.5"},
        {"XXX12XXX", "xxx12xxx", "CXXX12XXX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(terms.Plain(c.word), c.plain);
        EXPECT_EQ(terms.Cased(c.word), c.cased);
        const lxft::WordTerms all = terms.Terms(c.word);
        EXPECT_EQ(all.plain, c.plain);
        EXPECT_EQ(all.cased, c.cased);
        EXPECT_EQ(all.stem, terms.Stem(c.word));
        EXPECT_EQ(all.soundex, terms.Soundex(c.word));
    }
    // Words the cleaning leaves as they are take a shorter road to the same terms.
    for (const char* word : {"Cats", "a<b>C", "3.5", "A-B", "x_Y~z", "[86]", "MiXeD"}) {
        std::wstring cleaned = PCharToWstring(word);
        CleanString(cleaned,
                    static_cast<unsigned short>(Get_const_CS_HTML_DECIMAL_ENTITIES() |
                                                Get_const_CS_HTML_CHARACTER_ENTITIES() |
                                                Get_const_CS_EXTENDED() | Get_const_CS_APOSTROPHE()));
        EXPECT_EQ(terms.Cased(word), "C" + WstringToPChar(cleaned)) << word;
        EXPECT_EQ(terms.Plain(word), WstringToPChar(WstrToLower(cleaned))) << word;
    }
    // A word of nothing but characters the fold drops has no terms at all.
    const lxft::WordTerms none = terms.Terms("\x80");
    EXPECT_TRUE(none.plain.empty() && none.cased.empty() && none.stem.empty() && none.soundex.empty());
}

// A word as a document holds it and the same word typed into a search, cleaned as the query text's
// free words are, give one term.
TEST(Terms, DocumentWordMeetsItsCleanedQueryWord) {
    lxft::TermMaker terms("french", "");
    const unsigned short queryMask = static_cast<unsigned short>(
        Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_CROP() | Get_const_CS_HTML_CHARACTER_ENTITIES() |
        Get_const_CS_PUNCTUATION_TO_SPACE() | Get_const_CS_EXTENDED() |
        Get_const_CS_LEAVE_INTERNAL_PERIODS() | Get_const_CS_APOSTROPHE());
    const std::pair<const char*, const char*> cases[] = {
        {"Caf\xE9's", "Caf\xE9's"},
        {"&Eacute;cole", "\xC9"
                         "cole"},
        {"na&iuml;ve", "na\xEFve"},
        {"3.5", "3.5"},
        {"\xC6sop", "&AElig;sop"},
        {"Ma&#238;tre", "Ma\xEEtre"},
        {"l\x92homme", "l'homme"},
        {"Gar\xE7on", "GAR\xC7ON"},
    };
    for (const auto& [documentWord, typed] : cases) {
        std::wstring query = PCharToWstring(typed);
        CleanString(query, queryMask);
        const std::string cleaned = WstringToPChar(query);
        SCOPED_TRACE(std::string(documentWord) + " / " + cleaned);
        EXPECT_EQ(terms.Plain(cleaned), terms.Plain(documentWord));
        EXPECT_EQ(terms.Stem(cleaned), terms.Stem(documentWord));
        EXPECT_EQ(terms.Soundex(cleaned), terms.Soundex(documentWord));
    }
}

TEST(Terms, StemmerByLocale) {
    struct Case {
        const char* locale;
        const char* word;
        const char* stem;
    };
    const Case cases[] = {
        {"english", "Cats", "Zcat"},      {"english", "running", "Zrun"},
        {"portug", "gatos", "Zgat"},      {"svenska", "katterna", "Zkatt"},
        {"bokmal", "hestene", "Zhest"},   {"nynorsk", "hestene", "Zhest"},
        {"german", "Katzen", "Zkatz"},    {"polish", "kotami", "Zkotami"}, // no stemmer: the plain form
        {"czech", "kockami", "Zkockami"}, {"slovak", "macky", "Zmacky"},
        {"klingon", "Cats", "Zcats"}, // a language Xapian does not know: no stemmer either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.word);
        EXPECT_EQ(lxft::TermMaker(c.locale, "").Stem(c.word), c.stem);
    }
}

TEST(Terms, AmericanSoundex) {
    lxft::TermMaker terms("english", "");
    const std::pair<const char*, const char*> cases[] = {
        {"Robert", "SR163"},   {"rupert", "SR163"},    {"Rubin", "SR150"},
        {"Ashcraft", "SA261"}, // h parts nothing
        {"Tymczak", "ST522"},  {"Pfister", "SP236"},   {"Honeyman", "SH555"},
        {"Lee", "SL000"},      {"Gutierrez", "SG362"}, {"Jackson", "SJ250"},
        {"1200", "S1200"}, // no letters: the word itself
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(terms.Soundex(word), code) << word;
}

TEST(Terms, ThesaurusGroupsAndZonePrefixes) {
    const auto file = std::filesystem::temp_directory_path() / "lxft_terms_thesaurus.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "cat, Kitten ,feline\r\nhound,dog\n\nlonely\ndog,puppy,dog\n";
    }
    lxft::TermMaker terms("english", file.string());
    using Words = std::vector<std::string>;
    EXPECT_EQ(terms.Synonyms("Cat"), (Words{"cat", "kitten", "feline"}));
    EXPECT_EQ(terms.Synonyms("kitten"), (Words{"kitten", "cat", "feline"}));
    EXPECT_EQ(terms.Synonyms("dog"), (Words{"dog", "hound", "puppy"})); // in two groups
    EXPECT_EQ(terms.Synonyms("lonely"), (Words{"lonely"}));
    EXPECT_EQ(terms.Synonyms("horse"), (Words{"horse"}));
    EXPECT_EQ(lxft::TermMaker("english", "/nonexistent/thesaurus.txt").Synonyms("cat"), (Words{"cat"}));
    {
        std::ofstream out(file, std::ios::binary); // UTF-8 after its signature
        out << "\xEF\xBB\xBF"
               "caf\xC3\xA9,bistro\n";
    }
    EXPECT_EQ(lxft::TermMaker("english", file.string()).Synonyms("Caf\xE9"), (Words{"cafe", "bistro"}));
    std::filesystem::remove(file);

    EXPECT_EQ(lxft::TermMaker::ZonePrefix("periodStart"), "XPERIODSTART:");
    EXPECT_EQ(lxft::TermMaker::ZonePrefix("media"), lxft::TermMaker::ZonePrefix("MEDIA"));
    EXPECT_EQ(lxft::TermMaker::ZonePrefix("\xE9t\xE9"), "X\xC3\x89T\xC3\x89:"); // UTF-8 of the upper case
}

} // namespace
