// The operations of the table: each checks its handles and records, calls the part that does
// the work, and turns every exception into a negative status (nothing escapes into the caller).
#include "api_table.h"

#include <new>
#include <system_error>

#include "collection.h"
#include "handles.h"
#include "results.h"
#include "search_run.h"
#include "session.h"

namespace lxft {

// Holding the collection by shared pointer lets a context go on serving it after CloseCollection.
struct Context {
    std::shared_ptr<Collection> collection;
};

namespace {

// A lambda with several returns must give VdkStatus from each; the status constants belong to an
// unnamed enum, hence the VdkStatus(...) wrapping. The two database errors are caught before
// Xapian::Error because they derive from it, and Xapian::Error needs its own clause since it does
// not derive from std::exception. A lock conflict thus becomes -5, a database that cannot be
// opened -4.
template <class Work> VdkStatus Guarded(Work&& work) noexcept {
    try {
        return work();
    } catch (const Xapian::DatabaseLockError&) {
        return VDK_LOCKED;
    } catch (const Xapian::DatabaseOpeningError&) {
        return VDK_NOT_FOUND;
    } catch (const Xapian::Error&) {
        return VDK_FAILED;
    } catch (const std::exception&) {
        return VDK_FAILED;
    } catch (...) {
        return VDK_FAILED;
    }
}

std::shared_ptr<Collection> CollectionOfContext(VdkHandle context) {
    auto held = Handles().Get<Context>(context);
    return held ? held->collection : nullptr;
}

// The caller's handle is set to 0 before the work starts, so a call that fails later leaves the
// value that names nothing.
VdkStatus OpenSession(VdkHandle* session, const VdkSessionOptions* options) {
    return Guarded([&] {
        if (!session) return VdkStatus(VDK_BAD_ARGUMENT);
        *session = 0;
        std::shared_ptr<Session> made;
        // Qualified, because inside this unnamed namespace the plain name finds the table's
        // handler, which hides the function that does the work.
        if (VdkStatus status = lxft::OpenSession(options, made); status != VDK_OK) return status;
        *session = Handles().Add(std::move(made));
        return VdkStatus(VDK_OK);
    });
}

// Collections opened in the session share ownership of it, so the session object lives on until
// the last of them is gone.
VdkStatus CloseSession(VdkHandle session) {
    return Guarded([&] { return VdkStatus(Handles().Take<Session>(session) ? VDK_OK : VDK_BAD_HANDLE); });
}

VdkStatus RegisterGateway(VdkHandle session, const VdkGateway* gateway) {
    return Guarded([&] {
        auto held = Handles().Get<Session>(session);
        return held ? lxft::RegisterGateway(*held, gateway) : VdkStatus(VDK_BAD_HANDLE);
    });
}

VdkStatus OpenCollection(VdkHandle session, VdkHandle* collection, const VdkCollectionOptions* options) {
    return Guarded([&] {
        if (!collection) return VdkStatus(VDK_BAD_ARGUMENT);
        *collection = 0;
        // The session is looked up before OpenStore, which may create folders, so a bad handle
        // leaves nothing behind on disk.
        auto held = Handles().Get<Session>(session);
        if (!held) return VdkStatus(VDK_BAD_HANDLE);
        std::shared_ptr<Store> store;
        if (VdkStatus status = OpenStore(options, store); status != VDK_OK) return status;
        auto made = std::make_shared<Collection>();
        made->session = std::move(held);
        made->store = std::move(store);
        made->userData = options->userData;
        // The pointer is copied into the table, not moved, since the new handle must still be
        // written into the same object: OptimizeCollection compares against it.
        made->handle = Handles().Add(made);
        *collection = made->handle;
        return VdkStatus(VDK_OK);
    });
}

VdkStatus CloseCollection(VdkHandle collection) {
    return Guarded([&] {
        auto closed = Handles().Take<Collection>(collection);
        if (!closed) return VdkStatus(VDK_BAD_HANDLE);
        // Called outright instead of left to the destructor: contexts and searches may still own
        // the object, and the store's writer has to be let go now.
        closed->Close();
        return VdkStatus(VDK_OK);
    });
}

VdkStatus OpenContext(VdkHandle collection, VdkContextInfo* info) {
    return Guarded([&] {
        if (!info) return VdkStatus(VDK_BAD_ARGUMENT);
        auto held = Handles().Get<Collection>(collection);
        if (!held) return VdkStatus(VDK_BAD_HANDLE);
        // Read before the next line moves held away; after that held is null.
        void* userData = held->userData;
        info->context = Handles().Add(std::make_shared<Context>(Context{std::move(held)}));
        info->collection = collection;
        info->userData = userData;
        return VdkStatus(VDK_OK);
    });
}

VdkStatus CloseContext(VdkHandle context) {
    return Guarded([&] { return VdkStatus(Handles().Take<Context>(context) ? VDK_OK : VDK_BAD_HANDLE); });
}

// Takes a context handle despite its name. The status of ServiceCollection passes through
// unchanged, so a caller can repeat the call while it gets 0 and stop at VDK_IDLE (1) or a
// negative value.
VdkStatus ServiceSession(VdkHandle context) {
    return Guarded([&] {
        auto collection = CollectionOfContext(context);
        return collection ? ServiceCollection(*collection) : VdkStatus(VDK_BAD_HANDLE);
    });
}

VdkStatus Search(VdkHandle context, const VdkSearchOptions* options, VdkHandle* search) {
    return Guarded([&] {
        if (!options || !search) return VdkStatus(VDK_BAD_ARGUMENT);
        *search = 0;
        if (!CollectionOfContext(context)) return VdkStatus(VDK_BAD_HANDLE);
        if (options->collectionCount != 1 || !options->collections) return VdkStatus(VDK_BAD_ARGUMENT);
        auto collection = Handles().Get<Collection>(options->collections[0]);
        if (!collection) return VdkStatus(VDK_BAD_HANDLE);
        std::shared_ptr<SearchRun> run;
        if (VdkStatus status = RunSearch(collection, *options, run); status != VDK_OK) return status;
        *search = Handles().Add(std::move(run));
        // Runs before Search returns and with the handle already stored, so the callback can fetch
        // info and results through it. Its return value is ignored.
        if (options->onDone) options->onDone(options->callbackContext, *search);
        return VdkStatus(VDK_OK);
    });
}

VdkStatus FreeSearch(VdkHandle search) {
    return Guarded([&] { return VdkStatus(Handles().Take<SearchRun>(search) ? VDK_OK : VDK_BAD_HANDLE); });
}

// The record is allocated for the caller, who gives it back through FreeSearchInfo. With 250
// documents found and 100 kept as results, found is 250 and retained 100.
VdkStatus GetSearchInfo(VdkHandle search, VdkSearchInfo** info) {
    return Guarded([&] {
        if (!info) return VdkStatus(VDK_BAD_ARGUMENT);
        auto run = Handles().Get<SearchRun>(search);
        if (!run) return VdkStatus(VDK_BAD_HANDLE);
        // A search is finished when it is handed out: its progress stands at its end.
        *info = new VdkSearchInfo{run->found, static_cast<std::uint32_t>(run->results.size()), 1000, 1000};
        return VdkStatus(VDK_OK);
    });
}

VdkStatus FreeSearchInfo(VdkSearchInfo* info) {
    // Freed by the module that allocated it, so caller and engine need not share a heap; deleting
    // null does nothing.
    delete info;
    return VDK_OK;
}

VdkStatus GetResult(VdkHandle search, std::uint32_t n, std::uint32_t* docId, std::uint8_t* score) {
    return Guarded([&] {
        auto run = Handles().Get<SearchRun>(search);
        if (!run) return VdkStatus(VDK_BAD_HANDLE);
        // With 3 results n runs from 0 to 2, and n = 3 gives VDK_NOT_FOUND. Either output pointer
        // may be null when the caller does not want that value.
        if (n >= run->results.size()) return VdkStatus(VDK_NOT_FOUND);
        if (docId) *docId = run->results[n].docId;
        if (score) *score = run->results[n].score;
        return VdkStatus(VDK_OK);
    });
}

VdkStatus GetDocInfo(VdkHandle context, const VdkDocRequest* request, VdkDocInfo** info) {
    return Guarded([&] {
        if (!request || !info) return VdkStatus(VDK_BAD_ARGUMENT);
        auto collection = CollectionOfContext(context);
        return collection ? lxft::GetDocInfo(*collection, *request, *info) : VdkStatus(VDK_BAD_HANDLE);
    });
}

VdkStatus FreeDocInfo(VdkDocInfo* info) {
    lxft::FreeDocInfo(info);
    return VDK_OK;
}

VdkStatus GetResultField(VdkHandle context, const VdkResultFieldRequest* request, VdkFieldValue** value) {
    return Guarded([&] {
        if (!request || !value) return VdkStatus(VDK_BAD_ARGUMENT);
        auto collection = CollectionOfContext(context);
        return collection ? lxft::GetResultField(*collection, *request, *value) : VdkStatus(VDK_BAD_HANDLE);
    });
}

VdkStatus FreeResultField(VdkFieldValue* value) {
    lxft::FreeResultField(value);
    return VDK_OK;
}

VdkStatus SetCollectionMode(VdkHandle collection, std::uint16_t mode) {
    return Guarded([&] {
        auto held = Handles().Get<Collection>(collection);
        return held ? lxft::SetCollectionMode(*held, mode) : VdkStatus(VDK_BAD_HANDLE);
    });
}

VdkStatus SubmitDocuments(VdkHandle collection, const VdkSubmission* submission) {
    return Guarded([&] {
        auto held = Handles().Get<Collection>(collection);
        return held ? lxft::SubmitDocuments(*held, submission) : VdkStatus(VDK_BAD_HANDLE);
    });
}

VdkStatus OptimizeCollection(VdkHandle context, const VdkOptimization* step) {
    return Guarded([&] {
        if (!step) return VdkStatus(VDK_BAD_ARGUMENT);
        auto collection = CollectionOfContext(context);
        if (!collection) return VdkStatus(VDK_BAD_HANDLE);
        // The step names the context's own collection, or none.
        if (step->collection && step->collection != collection->handle) return VdkStatus(VDK_BAD_ARGUMENT);
        return lxft::OptimizeCollection(*collection, step->step);
    });
}

VdkStatus OpenWordPositions(VdkHandle context, const VdkWordPositionsRequest* request, VdkWordPositions** positions) {
    return Guarded([&] {
        if (!request || !positions) return VdkStatus(VDK_BAD_ARGUMENT);
        auto collection = CollectionOfContext(context);
        auto run = Handles().Get<SearchRun>(request->search);
        if (!collection || !run) return VdkStatus(VDK_BAD_HANDLE);
        // A document id has meaning only within one index. Stores are compared, not collections,
        // because two collections opened on the same folder share one store, and a search run on
        // one may be read through a context of the other.
        if (run->collection->store != collection->store) return VdkStatus(VDK_BAD_ARGUMENT);
        return GetWordPositions(*run, request->docId, *positions);
    });
}

VdkStatus ReadWordPositions(VdkHandle search, std::uint32_t docId, VdkWordPositions** positions) {
    return Guarded([&] {
        if (!positions) return VdkStatus(VDK_BAD_ARGUMENT);
        auto run = Handles().Get<SearchRun>(search);
        if (!run) return VdkStatus(VDK_BAD_HANDLE);
        // A document the search did not keep is refused here; OpenWordPositions makes no such test
        // itself.
        if (!run->Holds(docId)) return VdkStatus(VDK_NOT_FOUND);
        return GetWordPositions(*run, docId, *positions);
    });
}

VdkStatus CloseWordPositions(VdkWordPositions* positions) {
    FreeWordPositions(positions);
    return VDK_OK;
}

// Filled by position, so the order must follow the fields of LxdFullTextApi. Several operations
// share one signature, such as CloseSession, CloseCollection and FreeSearch, and the compiler
// would accept them swapped.
constexpr LxdFullTextApi kTable{
    LXD_FULLTEXT_API_VERSION, OpenSession,    CloseSession,       RegisterGateway,   OpenCollection,
    CloseCollection,          OpenContext,    CloseContext,       ServiceSession,    Search,
    FreeSearch,               GetSearchInfo,  FreeSearchInfo,     GetResult,         GetDocInfo,
    FreeDocInfo,              GetResultField, FreeResultField,    SetCollectionMode, SubmitDocuments,
    OptimizeCollection,       OpenWordPositions, ReadWordPositions, CloseWordPositions,
};

} // namespace

// The match is exact: version 1 gets the table, 0 or 2 gets null. The table has static lifetime,
// so the caller does not free it.
const LxdFullTextApi* FullTextApi(std::uint32_t version) {
    return version == LXD_FULLTEXT_API_VERSION ? &kTable : nullptr;
}

} // namespace lxft
