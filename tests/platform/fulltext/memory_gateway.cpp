/*
 * Answers the gateway callbacks of a full-text engine from maps in memory and wraps the engine's
 * function table for tests. A collection carries a MemoryBook as its user data; GwOpen fetches it
 * through the engine and hands it back as the gateway context, so document reads and text streams
 * look up that book and record there what was asked. A test opens a session, then a collection,
 * then a context, and only then submits, services and searches. Engine notes the handles it
 * opened, and its destructor closes them.
 */
#include "memory_gateway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

// The state of one open text. The block points at the chunk and the chunk at the buffer of the
// same object, so it must stay at one address: a copy would still point into the first one.
struct VdkStream {
    fttest::MemoryBook* book;
    std::string text;
    std::size_t read = 0;
    VdkChunk chunk{};
    VdkStreamBlock block{};
    // One byte more than kChunk; a read copies at most 32768 bytes and leaves the last one alone.
    char buffer[32769];
};

namespace fttest {
namespace {

constexpr std::uint32_t kChunk = 32768;

// The copy includes the final zero and comes from new[], so GwFreeDocuments must release it with
// delete[].
char* Copy(const std::string& s) {
    char* c = new char[s.size() + 1];
    std::memcpy(c, s.c_str(), s.size() + 1);
    return c;
}

// The call brings only a collection handle, so the book is found by opening an engine context on
// it and reading its user data. A missing book or refuseOpen answers -1 before anything is
// counted, and *context is left as it was.
VdkStatus GwOpen(VdkHandle collection, void** context) {
    VdkContextInfo info{};
    if (Api().VdkOpenContext(collection, &info) != VDK_OK) return -1;
    // Closed before the refusal test, so neither outcome leaves this short-lived context open. The
    // info struct is local, so its userData pointer can still be read afterwards.
    Api().VdkCloseContext(info.context);
    auto* book = static_cast<MemoryBook*>(info.userData);
    if (!book || book->refuseOpen) return -1;
    ++book->opened;
    *context = book;
    return VDK_OK;
}

// Only counts: the book belongs to the test and must outlive the gateway context.
VdkStatus GwClose(void* context) {
    ++static_cast<MemoryBook*>(context)->closed;
    return VDK_OK;
}

// Fills one flat table row by row: field f of key k sits at k * fieldCount + f, so with 3 fields
// the last field of the second key is at 1 * 3 + 2 = 5. An unknown key or field gives an empty
// string, not a failure.
VdkStatus GwReadDocuments(void* context, const VdkDocumentRequest* request, VdkDocumentValues** values) {
    auto* book = static_cast<MemoryBook*>(context);
    // The cast makes the product of the two counts run in size_t.
    auto* out = new VdkDocumentValues{request->keyCount, request->fieldCount,
                                      new char*[std::size_t(request->keyCount) * request->fieldCount]};
    for (std::size_t k = 0; k < request->keyCount; ++k) {
        auto doc = book->documents.find(request->keys[k]);
        for (std::size_t f = 0; f < request->fieldCount; ++f) {
            std::string value;
            if (doc != book->documents.end()) {
                const std::string field = request->fields[f];
                value = field == "TITLE" ? doc->second.title : field == "MEDIA" ? doc->second.media : "";
            }
            out->values[k * request->fieldCount + f] = Copy(value);
        }
    }
    *values = out;
    return VDK_OK;
}

VdkStatus GwFreeDocuments(VdkDocumentValues* values) {
    for (std::size_t i = 0; i < std::size_t(values->keyCount) * values->fieldCount; ++i) delete[] values->values[i];
    delete[] values->values;
    delete values;
    return VDK_OK;
}

// Fields other than "TEXT" are turned away with -2 before anything is allocated. An unknown key
// still gets a stream, with empty text, whose first read reports the end.
VdkStatus GwOpenStream(void* context, const VdkStreamRequest* request, VdkStream** stream) {
    if (std::strcmp(request->field, "TEXT") != 0) return -2;
    auto* book = static_cast<MemoryBook*>(context);
    auto* s = new VdkStream{};
    s->book = book;
    if (auto doc = book->documents.find(request->key); doc != book->documents.end()) s->text = doc->second.text;
    s->chunk.buffer = s->buffer;
    s->chunk.capacity = kChunk;
    s->block.moreData = 1;
    s->block.chunk = &s->chunk;
    ++book->openStreams;
    *stream = s;
    return VDK_OK;
}

// Hands out the text in pieces and reuses the same block and buffer, so each read overwrites the
// piece before it. A text of 70000 bytes comes as 32768, 32768 and 4464; the fourth call clears
// moreData.
VdkStatus GwReadStream(VdkStream* s, VdkStreamBlock** block) {
    const std::size_t n = std::min<std::size_t>(kChunk, s->text.size() - s->read);
    if (n > 0) {
        std::memcpy(s->buffer, s->text.data() + s->read, n);
        s->read += n;
        s->chunk.count = static_cast<std::uint32_t>(n);
        s->chunk.reading = 0;
        s->book->chunks.push_back(static_cast<std::uint32_t>(n));
    } else {
        // The end is told by a read of its own, after the last bytes. count keeps the size of the
        // last piece, so moreData alone marks the end.
        s->block.moreData = 0;
    }
    *block = &s->block;
    return VDK_OK;
}

VdkStatus GwCloseStream(VdkStream* s) {
    if (!s) return VDK_OK;
    // Needs s->book, so it must come before the delete.
    --s->book->openStreams;
    delete s;
    return VDK_OK;
}

VdkStatus GwNotSupported(void*) { return VDK_OK; }

// The context is the Engine that OpenSession passed as `this`, so an Engine must stay where it is
// while its sessions are open.
void KeepMessage(void* context, const char* message) { static_cast<Engine*>(context)->messages.push_back(message); }

} // namespace

const LxdFullTextApi& Api() {
    static const LxdFullTextApi* api = lxft::FullTextApi(LXD_FULLTEXT_API_VERSION);
    return *api;
}

const VdkGateway& MemoryGateway() {
    // The callbacks are matched by position, so their order must follow the members of VdkGateway.
    static const VdkGateway gateway{"LxdData",      GwOpen,         GwClose,       nullptr,
                                    nullptr,        GwReadDocuments, GwFreeDocuments, GwNotSupported,
                                    GwOpenStream,   GwCloseStream,  GwReadStream};
    return gateway;
}

// home is built from temp, which works because temp is declared first. The "english" folder
// matches the name OpenSession passes.
Engine::Engine() : home(temp.path() / "Verity") {
    std::filesystem::create_directories(home / "english");
}

// Closes from the inside out: contexts, then their collections, then the sessions. The members
// outlive this body, so the folder object and `messages` still exist while the engine shuts down.
Engine::~Engine() {
    for (VdkHandle c : contexts_) api.VdkCloseContext(c);
    for (VdkHandle c : collections_) api.VdkCloseCollection(c);
    for (VdkHandle s : sessions_) api.VdkCloseSession(s);
}

VdkHandle Engine::OpenSession() {
    const std::string homeText = home.string();
    VdkSessionOptions options{homeText.c_str(), "english", KeepMessage, this};
    VdkHandle session = 0;
    EXPECT_EQ(api.VdkOpenSession(&session, &options), VDK_OK);
    EXPECT_EQ(api.VdkRegisterGateway(session, &MemoryGateway()), VDK_OK);
    sessions_.push_back(session);
    return session;
}

// Reports the status instead of expecting success, so a test can check a refusal. Only an opened
// collection is noted for closing, and the book must outlive it.
VdkStatus Engine::Open(VdkHandle session, const std::filesystem::path& folder, int mode, MemoryBook* book,
                       VdkHandle& collection, const char* styleFolder) {
    const std::string folderText = folder.string();
    VdkCollectionOptions options{book, folderText.c_str(), styleFolder, mode};
    collection = 0;
    const VdkStatus status = api.VdkOpenCollection(session, &collection, &options);
    if (status == VDK_OK) collections_.push_back(collection);
    return status;
}

VdkHandle Engine::Collection(VdkHandle session, const std::filesystem::path& folder, int mode, MemoryBook* book) {
    VdkHandle collection = 0;
    EXPECT_EQ(Open(session, folder, mode, book, collection), VDK_OK) << folder;
    return collection;
}

VdkHandle Engine::ContextOf(VdkHandle collection) {
    VdkContextInfo info{};
    EXPECT_EQ(api.VdkOpenContext(collection, &info), VDK_OK);
    EXPECT_EQ(info.collection, collection);
    contexts_.push_back(info.context);
    return info.context;
}

VdkStatus Engine::Submit(VdkHandle collection, int action, const std::vector<std::string>& keys) {
    // These are pointers into the caller's keys, good for the length of this call.
    std::vector<const char*> texts;
    for (const std::string& k : keys) texts.push_back(k.c_str());
    VdkSubmission submission{action, static_cast<std::uint32_t>(texts.size()), texts.data()};
    return api.VdkSubmitDocuments(collection, &submission);
}

VdkStatus Engine::ServiceUntilIdle(VdkHandle context) {
    VdkStatus status = VDK_OK;
    // The work is done in the condition. If all 10000 calls answer VDK_OK, the result is VDK_OK,
    // which tells an engine that never settled from an idle one.
    for (int guard = 0; guard < 10000 && (status = api.VdkServiceSession(context)) == VDK_OK; ++guard) {
    }
    return status;
}

std::vector<std::string> Engine::Find(VdkHandle context, VdkHandle collection, const std::string& query,
                                      const char* sort, int maxHits, VdkStatus* statusOut, VdkHandle* keep) {
    struct Done {
        int calls = 0;
        static VdkStatus Call(void* context, VdkHandle) {
            ++static_cast<Done*>(context)->calls;
            return VDK_OK;
        }
    } done;
    VdkSearchOptions options{};
    options.query = query.c_str();
    options.mode = VDK_QUERY_LANGUAGE;
    options.maxHits = maxHits;
    options.sort = sort;
    options.onDone = Done::Call;
    options.callbackContext = &done;
    options.collectionCount = 1;
    options.collections = &collection;
    VdkHandle search = 0;
    const VdkStatus status = api.VdkSearch(context, &options, &search);
    if (statusOut) *statusOut = status;
    std::vector<std::string> keys;
    // A refused search leaves before the callback count is checked and before any result is read.
    if (status != VDK_OK) return keys;
    EXPECT_EQ(done.calls, 1) << "the search callback comes before the search returns";
    std::uint32_t docId = 0;
    std::uint8_t score = 0;
    // The number of hits is not asked for: results are read from 0 up until the engine has no
    // more.
    for (std::uint32_t n = 0; api.VdkGetResult(search, n, &docId, &score) == VDK_OK; ++n) keys.push_back(KeyOf(context, docId));
    // With `keep` the search handle passes to the caller, who must free it.
    if (keep) {
        *keep = search;
    } else {
        api.VdkFreeSearch(search);
    }
    return keys;
}

std::string Engine::KeyOf(VdkHandle context, std::uint32_t docId) {
    VdkDocRequest request{docId, nullptr};
    VdkDocInfo* info = nullptr;
    if (api.VdkGetDocInfo(context, &request, &info) != VDK_OK) return "?";
    // Copied before the info is freed, since the key's text belongs to it.
    std::string key = info->key;
    api.VdkFreeDocInfo(info);
    return key;
}

std::string Engine::Field(VdkHandle context, std::uint32_t docId, const char* field) {
    VdkResultFieldRequest request{docId, field};
    VdkFieldValue* value = nullptr;
    if (api.VdkGetResultField(context, &request, &value) != VDK_OK) return "?";
    // Built from the given length, not from a final zero, and before the value is freed.
    std::string text(value->text, value->length);
    api.VdkFreeResultField(value);
    return text;
}

} // namespace fttest
