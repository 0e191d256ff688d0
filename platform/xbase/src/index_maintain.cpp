// Keeping every tag in step with the records: appends, rewrites and deletion marks.
#include "index_hooks.h"
#include "index_internal.h"

namespace xbase_internal {

int IndexRecordChanged(DATA4* d, long recNo, const char* oldImage, const char* newImage) {
    if (!d || !newImage || recNo < 1) return XB_ERR_PARAM;
    JournalRecord(d, static_cast<std::int32_t>(recNo), oldImage);
    const auto rec = static_cast<std::uint32_t>(recNo);
    for (INDEX4* index : d->indexes) {
        // One write session per file: one lock and one change of the counter per record.
        cdx::File::Session session(*index->file);
        if (session.Status() != cdx::kOk) return IndexFail(d, session.Status(), index->file->Error());
        if (int rc = RefreshTags(index); rc != XB_OK) return rc;
        for (const auto& tag : index->tags) {
            if (tag->stale) continue;
            const bool wasIn = oldImage && TagHolds(*tag, oldImage);
            const bool isIn = TagHolds(*tag, newImage);
            const std::string newKey = isIn ? TagKey(*tag, newImage) : std::string();
            if (wasIn) {
                const std::string oldKey = TagKey(*tag, oldImage);
                if (isIn && oldKey == newKey) {
                    // A unique tag takes the record when its key has become free meanwhile.
                    if (!tag->Unique()) continue;
                } else {
                    // Not there is no fault: a unique tag may hold another record of the key.
                    const int rc = tag->tree->Remove(oldKey, rec);
                    if (rc < 0) return IndexFail(d, rc, index->file->Error());
                }
            }
            if (isIn) {
                const int rc = tag->tree->Insert(newKey, rec, tag->Unique());
                if (rc < 0) return IndexFail(d, rc, index->file->Error());
            }
        }
    }
    return XB_OK;
}

} // namespace xbase_internal
