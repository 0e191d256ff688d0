#pragma once
// Seams between the data-file layer and the compound-index layer of the engine. The data layer
// calls these at the points where an index must follow the data; the index layer implements them.
#include <cstdint>
#include <memory>

struct DATA4;
struct TAG4;
struct TAG4INFO;
struct CODE4;

namespace xbase_internal {

// Opens the production index beside the data file (when auto open is on). 0, or an error code.
int IndexOpenProduction(DATA4* data);
// Creates the production index with the given tags (null-name terminated) over the current records.
int IndexCreateProduction(DATA4* data, const TAG4INFO* tags);
// Closes every index the handle holds.
void IndexClose(DATA4* data);

// A change of records and of every index of the handle that follows them.
//
// Invariant: an index whose change counter is even on disk holds exactly the keys of the records as
// the data file holds them, each tag with its filter applied. Every writer keeps it: it takes the
// write session of each index and puts the counter odd on disk (Begin), changes the tags (Apply),
// then writes the memos, the record and the record count, and only then ends the sessions (Finish),
// which makes the counter even again. A change that changes no tag needs no mark, since the tags
// hold for the record before and after it. Pack puts the counter odd and commits it to disk before
// it replaces the data file, and ends the session after the rebuild. The session holds the
// exclusive lock of the .cdx, which goes with its process: a process that takes the lock and finds
// the counter odd knows that the writer died part way, and before anyone reads a tag it rebuilds
// the index from the records (index_repair.cpp), under that lock, so that two processes never
// rebuild at once. A change that fails ends as a dead writer would (Abandon): nothing of the record
// is written, and the index is left odd for the same repair, so a change that reports failure
// leaves no trace.
class IndexUpdate {
public:
    explicit IndexUpdate(DATA4* data);
    // Ends every session still open (as Finish does, without the journal).
    ~IndexUpdate();
    IndexUpdate(const IndexUpdate&) = delete;
    IndexUpdate& operator=(const IndexUpdate&) = delete;

    // Record recNo becomes `newImage` (whole records with the deletion byte); `oldImage` is the
    // record as the file holds it, null for an append. Takes every index's lock (repairing an
    // index a writer left part way), works out the tag changes and marks the indexes they
    // change. 0, or an error code.
    int Begin(std::int32_t recNo, const char* oldImage, const char* newImage);
    // Every record may change or move (a pack): marks every index and commits the mark to disk.
    int BeginAll();
    // The tag changes of Begin, made before the record is written; after BeginAll, the rebuild
    // of every index from the records, made once they are in place. 0, or an error code (the
    // caller then abandons the update).
    int Apply();
    // The records are as they were before Begin, or could not be written: every index written
    // since is left odd for the repair.
    void Abandon();
    // The records are written: hands the change to a running transaction's journal and ends the
    // sessions. 0, or an error code.
    int Finish();

private:
    struct State;
    DATA4* data_;
    std::unique_ptr<State> state_;
};

// Commits every open index of the handle to disk (with d4flush). 0, or an error code.
int IndexFlush(DATA4* data);
// Whether the record hooks above want the images of the handle's changes: while it has an
// index open, and while a transaction of its context runs (the undo journal needs them).
bool RecordHooksWanted(const DATA4* data);
// The context ends (code4initUndo): its transaction log closes and its journal goes.
void IndexContextEnd(CODE4* c4);
// Navigation in a tag's order; same results as the record-order forms.
int TagTop(DATA4* data, TAG4* tag);
int TagBottom(DATA4* data, TAG4* tag);
int TagSkip(DATA4* data, TAG4* tag, long count);

} // namespace xbase_internal
