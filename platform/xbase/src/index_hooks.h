#pragma once
// Seams between the data-file layer and the compound-index layer of the engine. The data layer
// calls these at the points where an index must follow the data; the index layer implements them.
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
// A record was appended (oldImage null) or rewritten; images are whole records with the
// deletion byte. 0, or an error code.
int IndexRecordChanged(DATA4* data, long recNo, const char* oldImage, const char* newImage);
// Commits every open index of the handle to disk (with d4flush). 0, or an error code.
int IndexFlush(DATA4* data);
// Rebuilds every open index from the records (after pack).
int IndexRebuild(DATA4* data);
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
