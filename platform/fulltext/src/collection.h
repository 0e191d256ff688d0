#pragma once
// A collection as one session opened it: the shared store of its folder, the caller's user data,
// and the submissions waiting to be worked off through the session's gateway.
//
// Queue invariant: while the queue holds anything the collection holds the store's writer
// (taken by the submission that filled an empty queue); the work that empties the queue commits
// and lets the writer go. A document leaves the queue only once it is in the writer, so an
// error on the way leaves it queued for the next service call.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "collection_store.h"
#include "lxft/vdk_api.h"
#include "session.h"

namespace lxft {

struct QueuedDocument {
    std::int32_t action; // VDK_INSERT, VDK_UPDATE or VDK_DELETE
    std::string key;
};

struct Collection {
    std::shared_ptr<Session> session;
    std::shared_ptr<Store> store;
    void* userData = nullptr;
    VdkHandle handle = 0; // its own handle, which the gateway is opened on

    std::deque<QueuedDocument> queue;
    std::uint32_t runDone = 0;  // documents worked off since the queue was last empty
    std::uint32_t runTotal = 0; // documents submitted since then
    bool submitAtOnce = false;  // the next submission is worked off and committed at once
    bool holdsWriter = false;

    // Drops what waits and lets the writer go (what was worked off is committed); the collection
    // still serves the contexts and searches that hold it.
    void Close();
    ~Collection();
};

VdkStatus SetCollectionMode(Collection& collection, std::uint16_t mode);
// Queues the submission's keys; refused whole (nothing queued) when the writer cannot be had.
VdkStatus SubmitDocuments(Collection& collection, const VdkSubmission* submission);
// Works off one slice of the queue: VDK_OK when it worked (negative when a document could not
// be read; the others went on), VDK_IDLE when there was nothing to do.
VdkStatus ServiceCollection(Collection& collection);
VdkStatus OptimizeCollection(Collection& collection, std::uint16_t step);

} // namespace lxft
