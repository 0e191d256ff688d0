// Repair of an index whose last writer died in the middle of an update: its change counter is
// left odd on disk, and no live writer holds its lock (see IndexUpdate in index_hooks.h for the
// order of a writer's steps that makes this the only sign needed). The tag definitions stay
// readable through every update and rebuild (cdx_build.cpp writes them before any tree), so the
// repair reads them and builds every tree anew from the records, each tag keeping its collation.
// A tree found damaged by a handle that may write is left the same way, for the same repair.
#include "index_internal.h"

namespace xbase_internal {
namespace {

int RefuseInterrupted(INDEX4* index) {
    return IndexFail(index->data, cdx::kInterrupted,
                     index->path +
                         ": a writer stopped in the middle of an update; the index is rebuilt by the next "
                         "process that opens the table for writing");
}

} // namespace

int RepairInterrupted(INDEX4* index) {
    cdx::File& file = *index->file;
    if (file.ReadOnly()) return RefuseInterrupted(index);
    // The exclusive lock: a writer at work finishes first, and two repairs never run at once.
    cdx::File::Session session(file, cdx::File::Session::Kind::kRepair);
    if (session.Status() != cdx::kOk) return IndexFail(index->data, session.Status(), file.Error());
    // The tags as the file defines them now (a handle just opened has none yet).
    if (int rc = index->tags.empty() ? LoadTags(index) : RefreshTags(index); rc != XB_OK) return rc;
    // Not odd when the lock came: another process repaired it meanwhile.
    return session.Interrupted() ? RebuildTags(index) : XB_OK;
}

void LeaveForRepair(INDEX4& index) {
    cdx::File& file = *index.file;
    if (file.ReadOnly()) return;
    cdx::File::Session session(file);
    if (session.Status() != cdx::kOk || file.MarkChanging() != cdx::kOk) return;
    file.LeaveInterrupted();
}

int OpenIndexTags(INDEX4* index) {
    cdx::File& file = *index->file;
    if (!file.CounterOdd()) {
        if (int rc = LoadTags(index); rc == XB_OK || !file.CounterOdd()) return rc;
    }
    index->tags.clear(); // no handle of them was given out yet
    if (!file.ReadOnly()) return RepairInterrupted(index);
    // A reader cannot rebuild: it takes the definitions, and its tag operations fail until a
    // writer has rebuilt the file.
    cdx::File::Session session(file, cdx::File::Session::Kind::kInspect);
    if (session.Status() != cdx::kOk) return IndexFail(index->data, session.Status(), file.Error());
    return LoadTags(index);
}

} // namespace xbase_internal
