// The document gateway's callbacks.
#include "LxdSearchGateway.h"

#include "LxdBook.h"
#include "LxdFullTextStubs.h"
#include "LxdQryControlVerity.h"
#include "LxdSearchDocument.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

struct GatewayContext {
    LxdBook* book;
};

constexpr VdkFieldDescriptor kFields[] = {
    {"TITLE", 0, 1, 1},
    {"MEDIA", 1, 1, 1},
    {"TEXT", 0, 1, 2},
};
constexpr uint16_t kFieldCount = sizeof kFields / sizeof kFields[0];
// The fields request that only asks whether fields are served.
constexpr uint32_t kProbeOnly = 10;

char* CopyText(const char* text, std::size_t length) {
    char* out = new char[length + 1];
    if (length) std::memcpy(out, text, length);
    out[length] = '\0';
    return out;
}

VdkStatus GatewayOpen(VdkHandle collection, void** context) {
    if (!context) return VDK_FAILED;
    *context = nullptr;
    VdkContextInfo info{};
    if (lxd::search::VdkOpenContext(collection, &info) != VDK_OK || !info.context) return VDK_FAILED;
    *context = new (std::nothrow) GatewayContext{static_cast<LxdBook*>(info.userData)};
    lxd::search::VdkCloseContext(info.context);
    return *context ? VDK_OK : VDK_FAILED;
}

VdkStatus GatewayClose(void* context) {
    delete static_cast<GatewayContext*>(context);
    return VDK_OK;
}

VdkStatus GatewayGetFields(void*, const VdkFieldsRequest* request, VdkFieldList** list) {
    if (request && request->purpose == kProbeOnly) return VDK_OK;
    if (!list) return VDK_BAD_ARGUMENT;
    auto* fields = new VdkFieldList{kFieldCount, new VdkFieldDescriptor*[kFieldCount]};
    for (uint16_t i = 0; i < kFieldCount; ++i) fields->fields[i] = new VdkFieldDescriptor(kFields[i]);
    *list = fields;
    return VDK_OK;
}

VdkStatus GatewayFreeFields(VdkFieldList* list) {
    if (!list) return VDK_OK;
    for (uint16_t i = 0; i < list->count; ++i) delete list->fields[i];
    delete[] list->fields;
    delete list;
    return VDK_OK;
}

VdkStatus GatewayReadDocuments(void* context, const VdkDocumentRequest* request, VdkDocumentValues** values) {
    auto* gateway = static_cast<GatewayContext*>(context);
    if (!gateway || !request || !values) return VDK_BAD_ARGUMENT;
    const std::size_t total = std::size_t(request->keyCount) * request->fieldCount;
    auto* out = new VdkDocumentValues{request->keyCount, request->fieldCount, new char*[total]()};
    for (uint16_t k = 0; k < request->keyCount; ++k) {
        LxdSearchDocument document(gateway->book, LxdQryControlVerity::DocumentKeyToID(request->keys[k]));
        for (uint16_t f = 0; f < request->fieldCount; ++f) {
            const char* name = request->fields[f];
            const uint32_t length = document.GetFieldLength(name);
            std::string text(length, '\0');
            if (length) text.resize(document.ReadField(name, text.data(), length, 0));
            out->values[std::size_t(k) * request->fieldCount + f] = CopyText(text.data(), text.size());
        }
    }
    *values = out;
    return VDK_OK;
}

VdkStatus GatewayFreeDocuments(VdkDocumentValues* values) {
    if (!values) return VDK_OK;
    const std::size_t total = std::size_t(values->keyCount) * values->fieldCount;
    for (std::size_t i = 0; i < total; ++i) delete[] values->values[i];
    delete[] values->values;
    delete values;
    return VDK_OK;
}

VdkStatus GatewayNotSupported(void*) { return VDK_OK; }

} // namespace

// The gateway's stream: the document, its block and chunk record, and the chunk buffer (one byte
// over the chunk size, so a chunk can be terminated).
struct VdkStream {
    VdkStream(LxdBook* book, uint32_t id) : document(book, id), buffer(lxd::search::kStreamChunk + 1, '\0') {
        chunk.capacity = lxd::search::kStreamChunk;
        chunk.buffer = buffer.data();
        block.moreData = 1;
        block.chunk = &chunk;
    }
    LxdSearchDocument document;
    std::vector<char> buffer;
    VdkChunk chunk{};
    VdkStreamBlock block{};
};

namespace {

VdkStatus GatewayOpenStream(void* context, const VdkStreamRequest* request, VdkStream** stream) {
    auto* gateway = static_cast<GatewayContext*>(context);
    if (!stream) return VDK_BAD_ARGUMENT;
    *stream = nullptr;
    if (!request || !request->field || std::strcmp(request->field, "TEXT") != 0) return VDK_BAD_ARGUMENT;
    if (!gateway || !request->key) return VDK_BAD_ARGUMENT;
    auto* made = new VdkStream(gateway->book, LxdQryControlVerity::DocumentKeyToID(request->key));
    made->document.SelectField("TEXT");
    *stream = made;
    return VDK_OK;
}

VdkStatus GatewayReadStream(VdkStream* stream, VdkStreamBlock** block) {
    if (!stream || !block) return VDK_BAD_ARGUMENT;
    stream->chunk.reading = 1;
    const uint32_t n = stream->document.ReadNextChunk("TEXT", stream->buffer.data(), lxd::search::kStreamChunk);
    stream->chunk.reading = 0;
    if (n > 0) {
        stream->chunk.count = n;
        stream->buffer[n] = '\0';
    } else {
        stream->block.moreData = 0;
    }
    *block = &stream->block;
    return VDK_OK;
}

VdkStatus GatewayCloseStream(VdkStream* stream) {
    delete stream;
    return VDK_OK;
}

constexpr VdkGateway kGateway = {
    "LxdData",           GatewayOpen,         GatewayClose,      GatewayGetFields,
    GatewayFreeFields,   GatewayReadDocuments, GatewayFreeDocuments, GatewayNotSupported,
    GatewayOpenStream,   GatewayCloseStream,  GatewayReadStream,
};

} // namespace

namespace lxd::search {

const VdkGateway& SearchGateway() { return kGateway; }

} // namespace lxd::search
