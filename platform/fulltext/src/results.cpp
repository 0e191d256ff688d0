/*
 * Reads documents and hits out of the index and hands them over as heap records. Each getter
 * checks its arguments, does its index work inside a callback given to the store's Reading, and
 * builds the record only after that callback has reported success, so the caller's pointer stays
 * untouched on every other status. The texts are separate arrays made by CopyText, which is why
 * each record goes back through its own Free function.
 */
#include "results.h"

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "document_builder.h"
#include "document_format.h"

namespace lxft {
namespace {

// Copies by size, so a zero byte inside the text is kept; an empty text still gives a one-byte
// array rather than null. Release it with delete[].
char* CopyText(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

} // namespace

// When the request carries both an id and a key, the id wins and the key returned is the
// document's own data.
VdkStatus GetDocInfo(Collection& collection, const VdkDocRequest& request, VdkDocInfo*& info) {
    if (!request.docId && (!request.key || !*request.key)) return VDK_BAD_ARGUMENT;
    std::uint32_t docId = request.docId;
    std::string key;
    // An id comes from a search and is read in the state that search saw; a key is looked up in
    // the last committed state.
    if (!request.docId) collection.store->Reader();
    const bool found = collection.store->Reading([&](Xapian::Database& db) {
        if (request.docId) {
            try {
                key = db.get_document(docId).get_data();
            } catch (const Xapian::DocNotFoundError&) {
                return false;
            }
            return true;
        }
        key = request.key;
        const std::string term = KeyTerm(key);
        // The first posting of the key's term names the document; an empty posting list means the
        // key is not indexed.
        Xapian::PostingIterator it = db.postlist_begin(term);
        if (it == db.postlist_end(term)) return false;
        docId = *it;
        return true;
    });
    if (!found) return VDK_NOT_FOUND;
    info = new VdkDocInfo{docId, CopyText(key)};
    return VDK_OK;
}

void FreeDocInfo(VdkDocInfo* info) {
    if (!info) return;
    delete[] info->key;
    delete info;
}

// Field names match exactly, case included, so "title" is a bad argument.
VdkStatus GetResultField(Collection& collection, const VdkResultFieldRequest& request, VdkFieldValue*& value) {
    if (!request.field || !request.docId) return VDK_BAD_ARGUMENT;
    const std::string_view field = request.field;
    if (field != "TITLE" && field != "MEDIA") return VDK_BAD_ARGUMENT;
    // The return type is spelled out because the two returns, a string and nullopt, would not
    // deduce to one type. A document without a value in the slot gives an empty string, which
    // still counts as found.
    std::optional<std::string> stored = collection.store->Reading([&](Xapian::Database& db) -> std::optional<std::string> {
        try {
            return db.get_document(request.docId).get_value(field == "TITLE" ? kTitleSlot : kMediaSlot);
        } catch (const Xapian::DocNotFoundError&) {
            return std::nullopt;
        }
    });
    if (!stored) return VDK_NOT_FOUND;
    const std::string text = field == "TITLE" ? TitleFromValue(*stored) : MediaFromValue(*stored);
    value = new VdkFieldValue{static_cast<std::uint32_t>(text.size()), CopyText(text)};
    return VDK_OK;
}

void FreeResultField(VdkFieldValue* value) {
    if (!value) return;
    delete[] value->text;
    delete value;
}

// Collects positions in a set, which sorts them and drops repeats: terms at 7, 3 and at 3 give the
// hits 3 and 7.
VdkStatus GetWordPositions(const SearchRun& search, std::uint32_t docId, VdkWordPositions*& positions) {
    if (!docId) return VDK_BAD_ARGUMENT;
    std::set<Xapian::termpos> found;
    std::map<std::uint32_t, std::string> words;
    const bool held = search.collection->store->Reading([&](Xapian::Database& db) {
        // Cleared at the start so that a repeated run of the callback keeps nothing from an
        // earlier one.
        found.clear();
        words.clear();
        Xapian::Document doc;
        try {
            doc = db.get_document(docId);
        } catch (const Xapian::DocNotFoundError&) {
            return false;
        }
        for (const std::string& term : search.positiveTerms) {
            // Xapian rejects a position list for an empty term.
            if (term.empty()) continue;
            for (Xapian::PositionIterator p = db.positionlist_begin(docId, term); p != db.positionlist_end(docId, term);
                 ++p)
                found.insert(*p);
        }
        for (PositionedWord& w : UnpackWords(doc.get_value(kCasedWordsSlot)))
            words.emplace(w.position, std::move(w.word));
        return true;
    });
    if (!held) return VDK_NOT_FOUND;

    auto* list = new VdkWordPositions{0, nullptr};
    // Points at the link to fill next, first the list's head and then each hit's next, so hits
    // append in ascending order without a special first case.
    VdkHit** tail = &list->first;
    for (Xapian::termpos position : found) {
        // A position without a stored word still becomes a hit, with an empty text.
        auto word = words.find(position);
        *tail = new VdkHit{nullptr, position, CopyText(word == words.end() ? std::string() : word->second)};
        tail = &(*tail)->next;
        ++list->count;
    }
    positions = list;
    return VDK_OK;
}

void FreeWordPositions(VdkWordPositions* positions) {
    if (!positions) return;
    for (VdkHit* hit = positions->first; hit;) {
        // Read before the hit is deleted, since the link lies inside it.
        VdkHit* next = hit->next;
        delete[] hit->text;
        delete hit;
        hit = next;
    }
    delete positions;
}

} // namespace lxft
