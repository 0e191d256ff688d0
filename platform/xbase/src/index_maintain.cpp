// Keeping every tag in step with the records: appends, rewrites and deletion marks, each one
// update across the handle's indexes (the order of its steps is set out in index_hooks.h), and
// the rebuild that follows a pack.
#include <algorithm>

#include "index_hooks.h"
#include "index_internal.h"

namespace xbase_internal {

namespace {

// What one record change does to one tag.
struct TagChange {
    TAG4* tag = nullptr;
    bool remove = false;
    std::string oldKey;
    bool insert = false;
    std::string newKey;
};

struct OpenIndex {
    INDEX4* index = nullptr;
    std::unique_ptr<cdx::File::Session> session;
    std::vector<TagChange> changes;
};

// Whether a unique tag holds the record under `key` (it may hold another record of the key).
bool HoldsEntry(TAG4& tag, const std::string& key, std::uint32_t recNo) {
    cdx::Entry e;
    return tag.tree->FirstNotBelow(key, e) == cdx::kOk && e.key == key && e.recNo == recNo;
}

// The tag changes of record recNo going from `oldImage` (null: not in the file) to `newImage`.
void PlanChanges(INDEX4* index, std::uint32_t recNo, const char* oldImage, const char* newImage,
                 std::vector<TagChange>& out) {
    for (const auto& tag : index->tags) {
        if (tag->stale) continue;
        TagChange c;
        c.tag = tag.get();
        const bool wasIn = oldImage && TagHolds(*tag, oldImage);
        const bool isIn = TagHolds(*tag, newImage);
        if (isIn) c.newKey = TagKey(*tag, newImage);
        if (wasIn) c.oldKey = TagKey(*tag, oldImage);
        // A unique tag takes the record when its key has become free meanwhile, so an unchanged
        // key is inserted again there unless the record holds it already.
        const bool same = wasIn && isIn && c.oldKey == c.newKey;
        c.remove = wasIn && !same;
        c.insert = isIn && (!same || (tag->Unique() && !HoldsEntry(*tag, c.newKey, recNo)));
        if (c.remove || c.insert) out.push_back(std::move(c));
    }
}

// Takes the write session of every index of the handle; an index a writer left part way is
// repaired first.
int OpenSessions(DATA4* d, std::vector<OpenIndex>& out) {
    std::vector<INDEX4*> order(d->indexes.begin(), d->indexes.end());
    std::sort(order.begin(), order.end(), [](const INDEX4* a, const INDEX4* b) { return a->path < b->path; });
    for (INDEX4* index : order) {
        cdx::File& file = *index->file;
        auto session = std::make_unique<cdx::File::Session>(file);
        if (session->Status() == cdx::kInterrupted) {
            session.reset();
            if (int rc = RepairInterrupted(index); rc != XB_OK) return rc;
            session = std::make_unique<cdx::File::Session>(file);
        }
        if (session->Status() != cdx::kOk) return IndexFail(d, session->Status(), file.Error());
        if (int rc = RefreshTags(index); rc != XB_OK) return rc;
        out.push_back({index, std::move(session), {}});
    }
    return XB_OK;
}

} // namespace

struct IndexUpdate::State {
    std::vector<OpenIndex> indexes; // in the order of their paths, the order every writer locks them
    bool all = false;               // BeginAll: every index is rebuilt
    std::int32_t recNo = 0;
    const char* oldImage = nullptr;
};

IndexUpdate::IndexUpdate(DATA4* data) : data_(data) {}

IndexUpdate::~IndexUpdate() = default;

int IndexUpdate::Begin(std::int32_t recNo, const char* oldImage, const char* newImage) {
    state_ = std::make_unique<State>();
    state_->recNo = recNo;
    state_->oldImage = oldImage;
    if (int rc = OpenSessions(data_, state_->indexes); rc != XB_OK) return rc;
    // The counter goes odd on disk before the record is written (and before any tag is: node
    // writes may be put off to the end of the session); a change that writes no tag leaves it.
    for (auto& open : state_->indexes) {
        PlanChanges(open.index, static_cast<std::uint32_t>(recNo), oldImage, newImage, open.changes);
        if (open.changes.empty()) continue;
        cdx::File& file = *open.index->file;
        if (int rc = file.MarkChanging(); rc != cdx::kOk) return IndexFail(data_, rc, file.Error());
    }
    return XB_OK;
}

int IndexUpdate::BeginAll() {
    state_ = std::make_unique<State>();
    state_->all = true;
    if (int rc = OpenSessions(data_, state_->indexes); rc != XB_OK) return rc;
    for (auto& open : state_->indexes) {
        cdx::File& file = *open.index->file;
        // On disk before the data file is replaced: a crash after it finds the mark.
        int rc = file.MarkChanging();
        if (rc == cdx::kOk) rc = file.Sync() == 0 ? cdx::kOk : cdx::kIoError;
        if (rc != cdx::kOk) return IndexFail(data_, rc, file.Error());
    }
    return XB_OK;
}

int IndexUpdate::Apply() {
    if (!state_) return XB_OK;
    if (state_->all) {
        JournalFileRenumbered(data_);
        for (auto& open : state_->indexes)
            if (int rc = RebuildTags(open.index); rc != XB_OK) return rc;
        return XB_OK;
    }
    const auto rec = static_cast<std::uint32_t>(state_->recNo);
    for (auto& open : state_->indexes) {
        for (const auto& c : open.changes) {
            cdx::Tree& tree = *c.tag->tree;
            // Not there is no fault on removal: a unique tag may hold another record of the key.
            int rc = c.remove ? tree.Remove(c.oldKey, rec) : cdx::kOk;
            if (rc >= 0 && c.insert) rc = tree.Insert(c.newKey, rec, c.tag->Unique());
            if (rc < 0) return IndexFail(data_, rc, open.index->file->Error());
        }
    }
    return XB_OK;
}

void IndexUpdate::Abandon() {
    if (!state_) return;
    // A session that wrote nothing ends as it began.
    for (auto& open : state_->indexes)
        open.index->file->LeaveInterrupted();
    state_.reset();
}

int IndexUpdate::Finish() {
    if (!state_) return XB_OK;
    if (!state_->all) JournalRecord(data_, state_->recNo, state_->oldImage);
    state_.reset();
    return XB_OK;
}

} // namespace xbase_internal
