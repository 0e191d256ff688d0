#include "results.h"

#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "document_builder.h"
#include "document_format.h"

namespace lxft {
namespace {

char* CopyText(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

} // namespace

VdkStatus GetDocInfo(Collection& collection, const VdkDocRequest& request, VdkDocInfo*& info) {
    Xapian::Database& db = collection.store->Reader();
    std::uint32_t docId = request.docId;
    std::string key;
    if (docId) {
        try {
            key = db.get_document(docId).get_data();
        } catch (const Xapian::DocNotFoundError&) {
            return VDK_NOT_FOUND;
        }
    } else {
        if (!request.key || !*request.key) return VDK_BAD_ARGUMENT;
        key = request.key;
        const std::string term = KeyTerm(key);
        Xapian::PostingIterator it = db.postlist_begin(term);
        if (it == db.postlist_end(term)) return VDK_NOT_FOUND;
        docId = *it;
    }
    info = new VdkDocInfo{docId, CopyText(key)};
    return VDK_OK;
}

void FreeDocInfo(VdkDocInfo* info) {
    if (!info) return;
    delete[] info->key;
    delete info;
}

VdkStatus GetResultField(Collection& collection, const VdkResultFieldRequest& request, VdkFieldValue*& value) {
    if (!request.field || !request.docId) return VDK_BAD_ARGUMENT;
    const std::string_view field = request.field;
    if (field != "TITLE" && field != "MEDIA") return VDK_BAD_ARGUMENT;
    Xapian::Document doc;
    try {
        doc = collection.store->Reader().get_document(request.docId);
    } catch (const Xapian::DocNotFoundError&) {
        return VDK_NOT_FOUND;
    }
    const std::string text = field == "TITLE" ? TitleFromValue(doc.get_value(kTitleSlot))
                                              : MediaFromValue(doc.get_value(kMediaSlot));
    value = new VdkFieldValue{static_cast<std::uint32_t>(text.size()), CopyText(text)};
    return VDK_OK;
}

void FreeResultField(VdkFieldValue* value) {
    if (!value) return;
    delete[] value->text;
    delete value;
}

VdkStatus GetWordPositions(const SearchRun& search, std::uint32_t docId, VdkWordPositions*& positions) {
    if (!docId) return VDK_BAD_ARGUMENT;
    Xapian::Database& db = search.collection->store->Reader();
    Xapian::Document doc;
    try {
        doc = db.get_document(docId);
    } catch (const Xapian::DocNotFoundError&) {
        return VDK_NOT_FOUND;
    }
    std::set<Xapian::termpos> found;
    for (const std::string& term : search.positiveTerms) {
        if (term.empty()) continue;
        for (Xapian::PositionIterator p = db.positionlist_begin(docId, term); p != db.positionlist_end(docId, term); ++p)
            found.insert(*p);
    }
    std::map<std::uint32_t, std::string> words;
    for (PositionedWord& w : UnpackWords(doc.get_value(kCasedWordsSlot))) words.emplace(w.position, std::move(w.word));

    auto* list = new VdkWordPositions{0, nullptr};
    VdkHit** tail = &list->first;
    for (Xapian::termpos position : found) {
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
        VdkHit* next = hit->next;
        delete[] hit->text;
        delete hit;
        hit = next;
    }
    delete positions;
}

} // namespace lxft
