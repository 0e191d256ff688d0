// The full-text handler's indexing: document keys go to the engine in batches (the engine reads
// each document through the document gateway while the session is serviced), single documents
// at once, and the collection's optimisation steps.
//
// A batch runs from BeginUpdate to EndUpdate. Its keys wait in a growable array and are
// submitted whenever 200 wait, and the rest at the end. Every step of a batch that fails (the
// begin, a mode change, a submission, a negative service answer) marks the batch failed; the
// keys of a failed submission are dropped so that the batch can go on, and EndUpdate then
// answers false: the collection does not hold what the caller asked for.
#include "LxdQryHandlerVerity.h"

#include "LxdBook.h"
#include "LxdDO.h"
#include "LxdDOID.h"
#include "LxdFullTextStubs.h"
#include "LxdIdList.h"
#include "LxdLQTable.h"
#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "LxdQryControlVerity.h"
#include "LxdTable.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vdk = lxd::search;

namespace {

// Keys submitted together.
constexpr std::size_t kBatchKeys = 200;
// The supplier kind of a sequential list.
constexpr eDSType kSequentialSupplier = static_cast<eDSType>(8);

// Collection modes set before the engine's work.
constexpr WORD kModeBatchIndexing = 63;
constexpr WORD kModeBatchSingleArticle = 59;
constexpr WORD kModeSubmitAtOnce = VDK_MODE_SUBMIT_AT_ONCE;
constexpr WORD kModeOptimizeStep = 20;
constexpr WORD kModeOptimized = 17;

// The engine's submission action of an update mode (1 add, 2 delete, 3 update); 0 otherwise.
std::int32_t ActionOf(std::int32_t mode) {
    switch (mode) {
    case 1: return VDK_INSERT;
    case 2: return VDK_DELETE;
    case 3: return VDK_UPDATE;
    default: return 0;
    }
}

// Services the session until the engine has nothing left; false when it stopped on a failure.
bool ServiceUntilIdle(VdkHandle context) {
    VdkStatus status;
    while ((status = vdk::VdkServiceSession(context)) == VDK_OK) {
    }
    return status > 0;
}

} // namespace

bool LxdQryHandlerVerity::SetCollectionMode(WORD code) {
    return vdk::VdkSetCollectionMode(m_collection, code) == VDK_OK;
}

bool LxdQryHandlerVerity::BeginUpdate(DWORD capacity, std::int32_t mode, bool create) {
    m_keys.clear();
    m_batchOpen = false;
    if (!OpenContext(create)) {
        m_batchFailed = true;
        return false;
    }
    m_keys.reserve(std::min<std::size_t>(capacity, kBatchKeys));
    m_capacity = capacity;
    m_updateMode = mode;
    m_batchFailed = false;
    m_batchOpen = true;
    return true;
}

bool LxdQryHandlerVerity::AddKey(DWORD id) {
    if (!m_batchOpen) return false;
    m_keys.emplace_back(LxdQryControlVerity::MakeDocumentKey(m_book, id));
    if (m_keys.size() >= kBatchKeys) SubmitBatch();
    return true;
}

bool LxdQryHandlerVerity::AddDocumentByID(DWORD id) { return AddKey(id); }

bool LxdQryHandlerVerity::AddDocument(LxdDO& object) {
    if (!m_batchOpen) return false;
    LxdDOID* id = object.GetID(nullptr, false);
    return id && AddKey(id->GetID());
}

bool LxdQryHandlerVerity::SubmitBatch() {
    if (m_keys.empty()) return true;
    if (!SetCollectionMode(m_indexing ? kModeBatchIndexing : kModeBatchSingleArticle)) {
        m_keys.clear();
        m_batchFailed = true;
        return false;
    }
    std::vector<const char*> keys;
    keys.reserve(m_keys.size());
    for (const auto& key : m_keys) keys.push_back(key.get());
    const VdkSubmission submission{ActionOf(m_updateMode), std::uint32_t(keys.size()), keys.data()};
    const VdkStatus status = vdk::VdkSubmitDocuments(m_collection, &submission);
    m_keys.clear();
    if (status != VDK_OK || !ServiceUntilIdle(m_context)) {
        m_batchFailed = true;
        return false;
    }
    return true;
}

bool LxdQryHandlerVerity::EndUpdate(bool optimise) {
    if (!m_keys.empty()) SubmitBatch();
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_batchOpen = false;
    const bool succeeded = !m_batchFailed;
    m_batchFailed = false;
    if (optimise) {
        OptimizeCollection();
        if (!SetCollectionMode(kModeOptimized)) return false;
    }
    return succeeded;
}

bool LxdQryHandlerVerity::IndexAllDocuments() {
    // Without a batch in progress nothing could be added.
    if (!m_batchOpen || !m_book || !OpenContext(true)) return false;
    LxdTable* tree = m_book->GetTreeTable(true);
    if (!tree) return false;
    LxdSeqListDS supplier(kSequentialSupplier);
    supplier.SetInitPointer(m_book);
    supplier.SetBookID(m_book->GetID());
    supplier.SetTable(tree, LXD_DO_NONE);
    std::unique_ptr<LxdDO> object(supplier.GetStart());
    while (object) {
        auto* media = dynamic_cast<LxdMediaDO*>(object.get());
        const eMOType kind = media ? media->GetMOType() : LXD_MO_UNDEF;
        // Embedded media and media-database items are indexed with their articles.
        if (kind != LXD_MO_EMBEDDED && kind != LXD_MO_MB) AddDocument(*object);
        std::unique_ptr<LxdDO> next(supplier.GetNext(*object));
        object = std::move(next);
    }
    return true;
}

bool LxdQryHandlerVerity::IndexIDList(LxdIdList& ids, std::int32_t mode, bool create) {
    BeginUpdate(ids.GetByteCount() / 4, mode, create);
    for (DWORD id = ids.GetFirst(); id != 0; id = ids.GetNext()) AddDocumentByID(id);
    return EndUpdate(false);
}

// The engine processes and commits a submission made in mode 34 inside the submission itself:
// the document is searchable when this returns, without servicing the session.
bool LxdQryHandlerVerity::UpdateDocument(LxdDO& object, std::int32_t mode) {
    LxdDOID* id = object.GetID(nullptr, false);
    if (!id || !OpenContext(false)) return false;
    std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(m_book, id->GetID()));
    if (!SetCollectionMode(kModeSubmitAtOnce)) return false;
    const char* keys[1] = {key.get()};
    const VdkSubmission submission{ActionOf(mode), 1, keys};
    return vdk::VdkSubmitDocuments(m_collection, &submission) == VDK_OK;
}

bool LxdQryHandlerVerity::OptimizeCollection() {
    for (WORD flag : std::initializer_list<WORD>{1, 4, 8, 64, 16}) {
        if (!OpenContext(false) || !SetCollectionMode(kModeOptimizeStep)) return false;
        const VdkOptimization step{m_collection, flag};
        if (vdk::VdkOptimizeCollection(m_context, &step) != VDK_OK || !ServiceUntilIdle(m_context)) return false;
    }
    return true;
}
