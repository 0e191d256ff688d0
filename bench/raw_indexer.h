#pragma once
// Raw Xapian indexing, the peer of the engine's indexing in the benchmarks: each document's terms
// and positions worked out beforehand with the engine's own word reader and term maker (every
// form of every word, plain and under each of its zones' prefixes, as the engine adds them), then
// added with replace_document on the key term and one commit, which syncs the files.
#include <xapian.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document_format.h"
#include "document_words.h"
#include "terms.h"

namespace bench {

struct RawDocument {
    std::string key, title, media;
    std::vector<std::pair<std::string, Xapian::termpos>> postings; // position 0: a term without one
};

// The terms and positions the engine gives a document of `key`, `title` (its TITLE field), media
// type `media` and zone-tagged `text` (its TEXT field).
inline RawDocument RawOf(const std::string& key, const std::string& title, double media, const std::string& text,
                         const std::set<std::string>& zones, const lxft::TermMaker& terms) {
    constexpr std::size_t kMaxTermBytes = 240; // the engine leaves longer terms out
    RawDocument raw{key, terms.Plain(title), Xapian::sortable_serialise(media), {}};
    for (const lxft::DocumentWord& word : lxft::ReadDocumentWords(text, zones).words) {
        const lxft::WordTerms forms = terms.Terms(word.text);
        std::vector<std::string> prefixes{""};
        for (const std::string& zone : word.zones) prefixes.push_back(lxft::TermMaker::ZonePrefix(zone));
        for (const std::string& prefix : prefixes)
            for (const std::string* form : {&forms.plain, &forms.cased, &forms.stem, &forms.soundex}) {
                if (form->empty() || prefix.size() + form->size() > kMaxTermBytes) continue;
                raw.postings.emplace_back(prefix + *form, word.position);
            }
    }
    return raw;
}

// A new database in `folder` (one there is overwritten) holding `docs`, committed once.
inline void IndexWithXapian(const std::filesystem::path& folder, const std::vector<RawDocument>& docs) {
    Xapian::WritableDatabase db(folder.string(), Xapian::DB_CREATE_OR_OVERWRITE);
    for (const RawDocument& raw : docs) {
        Xapian::Document doc;
        doc.set_data(raw.key);
        const std::string keyTerm = lxft::KeyTerm(raw.key);
        doc.add_boolean_term(keyTerm);
        doc.add_value(lxft::kTitleSlot, raw.title);
        doc.add_value(lxft::kMediaSlot, raw.media);
        for (const auto& [term, position] : raw.postings) {
            if (position) {
                doc.add_posting(term, position);
            } else {
                doc.add_term(term);
            }
        }
        db.replace_document(keyTerm, doc);
    }
    db.commit();
    db.close();
}

} // namespace bench
