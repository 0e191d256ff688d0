/*
 * Serves in-memory articles to the full-text engine through a table of callbacks. Open takes the
 * shelf from the collection's user data and hands it back as the context, which ReadDocuments and
 * OpenStream then use to look articles up by key. Values go out as heap copies that FreeDocuments
 * releases; a stream reads straight from the article's document until CloseStream deletes it. The
 * shelf and its articles must therefore outlive every context and stream.
 */
#pragma once
// The document gateway of the full-text benchmark: articles held in memory, served as the
// system's gateway serves a book (TITLE and MEDIA as values, TEXT as a stream of 32 KB chunks).
// A collection's user data is the ArticleShelf the gateway reads.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "api_table.h"
#include "bench/fulltext_corpus.h"
#include "lxft/vdk_api.h"

namespace bench {

// Holds pointers into the caller's vector, so that vector must neither be destroyed nor reallocate
// while the shelf is in use. If a key occurs twice, emplace keeps the first article.
struct ArticleShelf {
    explicit ArticleShelf(const std::vector<Article>& all) {
        for (const Article& a : all) byKey.emplace(a.key, &a);
    }
    std::unordered_map<std::string, const Article*> byKey;
};

} // namespace bench

// Must stay at its address once opened: OpenStream points chunk at this object's own buffer and
// block at its chunk, so a copy would still refer to the original.
struct VdkStream {
    const std::string* text = nullptr;
    std::size_t read = 0;
    VdkChunk chunk{};
    VdkStreamBlock block{};
    char buffer[32768];
};

namespace bench {

inline const LxdFullTextApi& FullText() {
    static const LxdFullTextApi* api = lxft::FullTextApi(LXD_FULLTEXT_API_VERSION);
    return *api;
}

namespace gateway {

inline char* Copy(const std::string& s) {
    char* c = new char[s.size() + 1];
    std::memcpy(c, s.c_str(), s.size() + 1);
    return c;
}

inline VdkStatus Open(VdkHandle collection, void** context) {
    VdkContextInfo info{};
    // The context is opened only to fill info with the user data and is closed again at once.
    if (FullText().VdkOpenContext(collection, &info) != VDK_OK) return -1;
    FullText().VdkCloseContext(info.context);
    if (!info.userData) return -1;
    *context = info.userData;
    return VDK_OK;
}

inline VdkStatus Close(void*) { return VDK_OK; }

inline VdkStatus ReadDocuments(void* context, const VdkDocumentRequest* request, VdkDocumentValues** values) {
    const auto& shelf = *static_cast<ArticleShelf*>(context);
    // Values lie row by row, one row per key: with 2 fields, key 1's field 1 is at 1 * 2 + 1 = 3.
    auto* out = new VdkDocumentValues{request->keyCount, request->fieldCount,
                                      new char*[std::size_t(request->keyCount) * request->fieldCount]};
    static const std::string empty, media = "2";
    for (std::size_t k = 0; k < request->keyCount; ++k) {
        const auto found = shelf.byKey.find(request->keys[k]);
        for (std::size_t f = 0; f < request->fieldCount; ++f) {
            const std::string field = request->fields[f];
            // An unknown key or field still gets its own allocated empty string, so FreeDocuments
            // can delete every slot alike.
            const std::string& value = found == shelf.byKey.end() ? empty
                                       : field == "TITLE"         ? found->second->title
                                       : field == "MEDIA"         ? media
                                                                  : empty;
            out->values[k * request->fieldCount + f] = Copy(value);
        }
    }
    *values = out;
    return VDK_OK;
}

inline VdkStatus FreeDocuments(VdkDocumentValues* values) {
    for (std::size_t i = 0; i < std::size_t(values->keyCount) * values->fieldCount; ++i) delete[] values->values[i];
    delete[] values->values;
    delete values;
    return VDK_OK;
}

inline VdkStatus OpenStream(void* context, const VdkStreamRequest* request, VdkStream** stream) {
    if (std::strcmp(request->field, "TEXT") != 0) return -2;
    const auto& shelf = *static_cast<ArticleShelf*>(context);
    const auto found = shelf.byKey.find(request->key);
    if (found == shelf.byKey.end()) return -1;
    auto* s = new VdkStream;
    s->text = &found->second->document;
    s->chunk.buffer = s->buffer;
    s->chunk.capacity = sizeof s->buffer;
    s->block.moreData = 1;
    s->block.chunk = &s->chunk;
    *stream = s;
    return VDK_OK;
}

inline VdkStatus ReadStream(VdkStream* s, VdkStreamBlock** block) {
    // A document of 70,000 bytes comes as 32,768, 32,768 and 4,464; only the following call finds
    // n at 0 and clears moreData.
    const std::size_t n = std::min(sizeof s->buffer, s->text->size() - s->read);
    if (n > 0) {
        std::memcpy(s->buffer, s->text->data() + s->read, n);
        s->read += n;
        s->chunk.count = static_cast<std::uint32_t>(n);
    } else {
        s->block.moreData = 0;
    }
    *block = &s->block;
    return VDK_OK;
}

inline VdkStatus CloseStream(VdkStream* s) {
    delete s;
    return VDK_OK;
}

inline VdkStatus NotSupported(void*) { return VDK_OK; }

} // namespace gateway

inline const VdkGateway& ShelfGateway() {
    // The entries are positional, so their order must match the members of VdkGateway.
    static const VdkGateway served{"LxdData",         gateway::Open,          gateway::Close,
                                   nullptr,           nullptr,                gateway::ReadDocuments,
                                   gateway::FreeDocuments, gateway::NotSupported, gateway::OpenStream,
                                   gateway::CloseStream, gateway::ReadStream};
    return served;
}

} // namespace bench
