/*
 * Turns the fields served for one document into a Xapian document. BuildDocument cuts the text
 * into words once, then feeds each word's term forms to the index, first without a prefix and then
 * once for each zone the word lies in. The word positions used for the terms are also the ones
 * written to the packed sentence, paragraph and cased-word values, so the lists can be compared
 * with the postings. MediaFromValue and TitleFromValue go the other way, from a stored value to
 * text.
 */
#include "document_builder.h"

#include <lxu/clean.h>
#include <lxu/codepage.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "document_format.h"
#include "document_words.h"
#include "text_codes.h"

namespace lxft {
namespace {

// Xapian refuses terms longer than this; such a "word" is no word anyone searches.
constexpr std::size_t kMaxTermBytes = 240;

// Position 0 marks a word without a place: its term can still be looked up, but phrases and
// groups, which read positions, find nothing for it. The length limit counts the zone prefix too,
// since callers pass the finished term.
void AddTerm(Xapian::Document& doc, const std::string& term, std::uint32_t position) {
    if (term.empty() || term.size() > kMaxTermBytes) return;
    if (position) {
        doc.add_posting(term, position);
    } else {
        doc.add_term(term);
    }
}

// All forms of a word share its position, so a phrase may match one word by its stem and the next
// by its plain form. Emptiness is tested before the prefix goes on, because a bare prefix would
// pass as a term.
void AddForms(Xapian::Document& doc, const WordTerms& forms, const std::string& prefix, std::uint32_t position) {
    for (const std::string* form : {&forms.plain, &forms.cased, &forms.stem, &forms.soundex})
        if (!form->empty()) AddTerm(doc, prefix + *form, position);
}

// The word as a reader sees it: its character entities decoded, its case kept.
std::string CaseKeptWord(const std::string& word) {
    if (word.find('&') == std::string::npos) return word;
    std::wstring wide = PCharToWstring(word);
    CleanString(wide, Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_HTML_CHARACTER_ENTITIES() |
                          Get_const_CS_HTML_SPECIAL_CHAR_ENTITIES());
    return WstringToPChar(wide);
}

} // namespace

std::string TitleFromValue(const std::string& value) { return Utf8ToCp1252(value); }

std::string MediaValue(const std::string& media) {
    char* end = nullptr;
    // strtod reads the leading number, so "12abc" gives 12; text with no number leaves end at the
    // start, and "inf" or "nan" is turned down by isfinite. Both cases store 0.
    const double number = std::strtod(media.c_str(), &end);
    return Xapian::sortable_serialise(end != media.c_str() && std::isfinite(number) ? number : 0.0);
}

std::string MediaFromValue(const std::string& value) {
    const double number = value.empty() ? 0.0 : Xapian::sortable_unserialise(value);
    char text[64];
    // Whole numbers print in full: 1234567 stays "1234567", where %g would give "1.23457e+06". A
    // fraction such as 2.5 takes the other branch.
    if (number == std::floor(number) && std::fabs(number) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", number);
    } else {
        std::snprintf(text, sizeof text, "%g", number);
    }
    return text;
}

Xapian::Document BuildDocument(const DocumentFields& fields, const TermMaker& terms,
                               const std::set<std::string>& bodyZones) {
    Xapian::Document doc;
    doc.set_data(fields.key);
    // The boolean term identifies the document without weighing in its ranking; replacing and
    // deleting find the document by it.
    doc.add_boolean_term(KeyTerm(fields.key));
    doc.add_value(kTitleSlot, terms.Plain(fields.title));
    doc.add_value(kMediaSlot, MediaValue(fields.media));

    const DocumentWords words = ReadDocumentWords(fields.text, bodyZones);
    std::vector<PositionedWord> cased;
    for (const DocumentWord& word : words.words) {
        const WordTerms forms = terms.Terms(word.text);
        AddForms(doc, forms, "", word.position);
        for (const std::string& zone : word.zones) AddForms(doc, forms, TermMaker::ZonePrefix(zone), word.position);
        // Words without a position stay out, as this list is keyed by position.
        if (word.position) cased.push_back({word.position, CaseKeptWord(word.text)});
    }
    doc.add_value(kSentenceSlot, PackPositions(words.sentenceStarts));
    doc.add_value(kParagraphSlot, PackPositions(words.paragraphStarts));
    doc.add_value(kCasedWordsSlot, PackWords(cased));
    return doc;
}

} // namespace lxft
