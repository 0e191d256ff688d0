// The submission queue of a collection and its work through the session's document gateway.
#include <set>
#include <vector>

#include "collection.h"
#include "document_builder.h"
#include "document_format.h"
#include "document_words.h"
#include "gateway_reader.h"

namespace lxft {
namespace {

// Documents read per service call: small enough for the caller's progress to move.
constexpr std::size_t kSlice = 32;

// Returns 0 for an unknown key, which no document can have as its id because Xapian numbers from
// 1. The first posting is enough, as documents are stored by replacing on this same term.
Xapian::docid DocIdOfKey(Xapian::Database& db, const std::string& key) {
    Xapian::PostingIterator it = db.postlist_begin(KeyTerm(key));
    return it == db.postlist_end(KeyTerm(key)) ? 0 : *it;
}

// The work is over once the queue is empty: committed, and the writer let go.
void FinishIfEmpty(Collection& c) {
    if (!c.queue.empty() || !c.holdsWriter) return;
    // Cleared before the release, so that if the release throws, Close does not try it a second
    // time.
    c.holdsWriter = false;
    c.runDone = c.runTotal = 0;
    c.store->ReleaseWriter();
}

} // namespace

// Drops whatever is still queued without working on it. A second call finds no writer held and
// does nothing more, so the destructor may follow an explicit Close.
void Collection::Close() {
    queue.clear();
    runDone = runTotal = 0;
    submitAtOnce = false;
    if (!holdsWriter) return;
    holdsWriter = false;
    // The destructor comes through here, and an exception leaving a destructor would end the
    // process.
    try {
        store->ReleaseWriter();
    } catch (const Xapian::Error&) {
    }
}

Collection::~Collection() { Close(); }

VdkStatus SetCollectionMode(Collection& collection, std::uint16_t mode) {
    switch (mode) {
    case VDK_MODE_SUBMIT_AT_ONCE:
        collection.submitAtOnce = true;
        return VDK_OK;
    // These modes are accepted and change nothing.
    case 63:
    case 59:
    case 20:
    case 17:
        return VDK_OK;
    default:
        return VDK_BAD_ARGUMENT;
    }
}

// Everything is checked before the queue is touched, so one empty key refuses the whole submission
// and leaves earlier work as it was. Deletions are accepted without a gateway because they read
// nothing through it.
VdkStatus SubmitDocuments(Collection& c, const VdkSubmission* submission) {
    if (!submission || (submission->count && !submission->keys)) return VDK_BAD_ARGUMENT;
    if (submission->action != VDK_INSERT && submission->action != VDK_UPDATE && submission->action != VDK_DELETE)
        return VDK_BAD_ARGUMENT;
    for (std::uint32_t i = 0; i < submission->count; ++i)
        if (!submission->keys[i] || !*submission->keys[i]) return VDK_BAD_ARGUMENT;
    if (!c.store->Writable()) return VDK_FAILED;
    if (!c.session->hasGateway && submission->action != VDK_DELETE) return VDK_FAILED;

    const bool atOnce = c.submitAtOnce;
    // The mode serves one submission: even an empty one uses it up, while one refused above leaves
    // it set.
    c.submitAtOnce = false;
    if (submission->count == 0) return VDK_OK;
    if (!c.holdsWriter) {
        c.store->AcquireWriter(); // a lock held elsewhere throws here, before anything is queued
        c.holdsWriter = true;
    }
    for (std::uint32_t i = 0; i < submission->count; ++i) c.queue.push_back({submission->action, submission->keys[i]});
    // Submissions made while work is pending join the same run: 10 documents and then 5 more are
    // counted "of 15".
    c.runTotal += submission->count;
    if (!atOnce) return VDK_OK;

    VdkStatus result = VDK_OK;
    // Each call takes at least one item off the queue, so the loop ends. A failed slice does not
    // stop the rest, and its status is not overwritten by a later success.
    while (!c.queue.empty()) {
        const VdkStatus status = ServiceCollection(c);
        if (status < 0) result = status;
    }
    return result;
}

// Works off at most one slice from the front of the queue, so 70 documents take three calls of 32,
// 32 and 6. The writer stays held between calls and is released by the call that empties the
// queue.
VdkStatus ServiceCollection(Collection& c) {
    if (c.queue.empty()) return VDK_IDLE;
    Xapian::WritableDatabase& writer = c.store->Writer();
    const std::size_t count = std::min(kSlice, c.queue.size());
    std::vector<std::string> textKeys;
    for (std::size_t i = 0; i < count; ++i)
        if (c.queue[i].action != VDK_DELETE) textKeys.push_back(c.queue[i].key);

    VdkStatus result = VDK_OK;
    std::vector<std::vector<std::string>> rows;
    std::optional<GatewayReader> reader;
    bool served = true;
    if (!textKeys.empty()) {
        reader.emplace(c.session->gateway, c.handle);
        // A gateway that cannot serve the slice leaves its documents unindexed; its deletions
        // need no gateway and go on.
        served = reader->ReadFields(textKeys, {"TITLE", "MEDIA"}, rows);
        if (!served) result = VDK_FAILED;
    }

    const std::set<std::string> zones = ReadStyleZones(c.store->StyleFile());
    // Rows exist only for items that are not deletions, so they need a counter of their own: for
    // insert A, delete B, update C, rows 0 and 1 belong to A and C.
    std::size_t row = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const QueuedDocument& item = c.queue.front();
        Xapian::docid id = 0;
        bool indexed = true;
        if (item.action == VDK_DELETE) {
            id = DocIdOfKey(writer, item.key);
            // Deleting a key the index does not have is no failure; the item counts as done with
            // id 0.
            if (id) writer.delete_document(id);
        } else if (!served) {
            indexed = false;
        } else {
            DocumentFields fields{item.key, rows[row][0], rows[row][1], {}};
            // Advanced before the text is read, so that a failed read does not shift the rows of
            // later documents.
            ++row;
            if (reader->ReadText(item.key, "TEXT", fields.text)) {
                // Replacing by the key term adds the document when there is none, so inserts and
                // updates share this path and a key submitted twice still gives one document.
                id = writer.replace_document(KeyTerm(item.key), BuildDocument(fields, *c.session->terms, zones));
            } else {
                indexed = false;
                result = VDK_FAILED;
            }
        }
        // The reference item ends here; what the message needs is kept in locals. Failed items are
        // removed as well and are not tried again.
        c.queue.pop_front();
        ++c.runDone;
        if (indexed)
            c.session->Message("Document " + std::to_string(id) + " (" + std::to_string(c.runDone) + " of " +
                               std::to_string(c.runTotal) + ") indexed");
    }
    // Closes the gateway context before the writer may be released.
    reader.reset();
    FinishIfEmpty(c);
    return result;
}

VdkStatus OptimizeCollection(Collection& c, std::uint16_t step) {
    switch (step) {
    case 1:
        // Commits the work done so far while the writer stays held and the queue stays as it is.
        // Without a writer there is nothing to commit.
        if (c.holdsWriter) c.store->Commit();
        return VDK_OK;
    case 4:
    case 8:
    case 64:
    case 16:
        // Compaction would have to wait for every reader; the index stays as it is.
        return VDK_OK;
    default:
        return VDK_BAD_ARGUMENT;
    }
}

} // namespace lxft
