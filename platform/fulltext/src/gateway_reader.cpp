/*
 * Reads documents through a table of gateway callbacks, with one gateway context open for as long
 * as the object lives. ReadFields fetches a block of short values for many keys in one call, while
 * ReadText pulls one long field through a stream. Both copy what they get into strings before
 * giving the gateway its memory back, and both return false if the context never opened.
 */
#include "gateway_reader.h"

#include <algorithm>

namespace lxft {
namespace {

// A text no document of a book comes near; a gateway that never ends its stream stops here.
constexpr std::size_t kMaxText = std::size_t(256) << 20;

} // namespace

// Only a reference to the callback table is kept, so the table must outlive the reader.
GatewayReader::GatewayReader(const VdkGateway& gateway, VdkHandle collection) : gateway_(gateway) {
    open_ = gateway_.open(collection, &context_) == VDK_OK;
}

GatewayReader::~GatewayReader() {
    // A context that failed to open is not closed.
    if (open_) gateway_.close(context_);
}

bool GatewayReader::ReadFields(const std::vector<std::string>& keys, const std::vector<std::string>& fields,
                               std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    // The request carries 16-bit counts; more than 65535 keys or fields would be cut short by the
    // casts below.
    if (!open_ || keys.size() > 0xFFFF || fields.size() > 0xFFFF) return false;
    if (keys.empty()) return true;
    std::vector<const char*> keyTexts, fieldTexts;
    for (const std::string& k : keys) keyTexts.push_back(k.c_str());
    for (const std::string& f : fields) fieldTexts.push_back(f.c_str());
    VdkDocumentRequest request{static_cast<std::uint16_t>(keys.size()), keyTexts.data(),
                               static_cast<std::uint16_t>(fields.size()), fieldTexts.data()};
    VdkDocumentValues* values = nullptr;
    const VdkStatus status = gateway_.readDocuments(context_, &request, &values);
    // The counts must match the request before anything is indexed, since the loop below trusts
    // them to stay inside the array.
    bool good = status == VDK_OK && values && values->keyCount == keys.size() &&
                values->fieldCount == fields.size() && values->values;
    if (good) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::vector<std::string> row;
            for (std::size_t f = 0; f < fields.size(); ++f) {
                // Values lie key by key: with two fields, field 1 of key 3 is at 3 * 2 + 1 = 7. A
                // null value becomes an empty string.
                const char* v = values->values[k * fields.size() + f];
                row.emplace_back(v ? v : "");
            }
            rows.push_back(std::move(row));
        }
    }
    // Runs on failure as well, because a refused call may still have handed out a record.
    if (values) gateway_.freeDocuments(values);
    return good;
}

// When this returns false after some chunks, text still holds the part read so far.
bool GatewayReader::ReadText(const std::string& key, const char* field, std::string& text) {
    text.clear();
    if (!open_) return false;
    VdkStreamRequest request{field, key.c_str()};
    VdkStream* stream = nullptr;
    if (gateway_.openStream(context_, &request, &stream) != VDK_OK) {
        if (stream) gateway_.closeStream(stream);
        return false;
    }
    bool good = true;
    for (;;) {
        VdkStreamBlock* block = nullptr;
        if (gateway_.readStream(stream, &block) != VDK_OK || !block) {
            good = false;
            break;
        }
        // The count of the last read is left over from the chunk before: only a block that
        // still has data carries a chunk.
        if (!block->moreData) break;
        const VdkChunk* chunk = block->chunk;
        // An empty chunk ends the text without an error, so an empty field reads as empty text and
        // true.
        if (!chunk || !chunk->buffer || chunk->count == 0) break;
        const std::uint32_t n = chunk->capacity ? std::min(chunk->count, chunk->capacity) : chunk->count;
        // Tested before appending, so the text never grows past the limit.
        if (text.size() + n > kMaxText) {
            good = false;
            break;
        }
        text.append(chunk->buffer, n);
    }
    gateway_.closeStream(stream);
    return good;
}

} // namespace lxft
