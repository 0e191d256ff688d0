#pragma once
// Compound index files (.cdx) of the engine: tags over key expressions with optional filters,
// navigation in tag order, seeks, fractional positions, and transactions with their log.
// Keys are character keys as wide as their expression; tags of the general collation fold
// their keys and the sought keys through the code page's case map.
#include "xbase/export.h"
#include <cstdint>
#include <xbase/engine.h>

// Codes of the index layer (see engine.h for the rest).
enum : int {
    XB_ERR_INDEX = -100, // the index file is damaged or unreadable
    XB_ERR_EXPR = -101,  // a key or filter expression is not understood
    XB_ERR_TAG = -102,   // a bad tag declaration (name, key width, repeated name)
    XB_ERR_TRAN = -110,  // a transaction call out of order, or an undo that could not be done
    XB_ERR_LOG = -111,   // the transaction log cannot be written
};

// --- index files ---
// Creates an index file holding `tags` (ended by an entry with a null name), built from the
// records; a null or empty name makes the production index named like the data file. An index
// of that name already open on the handle is replaced. The collation of each tag is that of
// the tag of the same name in the index being replaced, else that of the index's other tags,
// else the context's collatingSequence. Null on failure (error4code tells why).
XB_API INDEX4* i4create(DATA4* d, const char* name, const TAG4INFO* tags);
// Opens an index file (null name: the production index); the one already open when it is.
XB_API INDEX4* i4open(DATA4* d, const char* name);
// Closes an index file; its tags leave the handle. 0, or an error code.
XB_API int i4close(INDEX4* index);

// --- tags ---
// The tag of a name (any letter case) among the handle's open indexes, or null.
XB_API TAG4* d4tag(DATA4* d, const char* name);
// Selects the order of later moves and seeks; null selects record order.
XB_API void d4tagSelect(DATA4* d, TAG4* tag);
// The selected tag, or null for record order.
XB_API TAG4* d4tagSelected(DATA4* d);
// The tag after `tag` over all open indexes (null: the first one); null after the last.
XB_API TAG4* d4tagNext(DATA4* d, TAG4* tag);
// The selected tag, else the first tag of the first open index, else null.
XB_API TAG4* d4tagDefault(DATA4* d);
// Name, unique code (XB_UNIQUE or 0), key expression, filter (null when none), descending code
// (XB_DESCENDING or 0) and collation (XB_COLLATE_MACHINE or XB_COLLATE_GENERAL) of a tag.
XB_API const char* t4alias(const TAG4* tag);
XB_API short t4unique(const TAG4* tag);
XB_API const char* t4expr(const TAG4* tag);
XB_API const char* t4filter(const TAG4* tag);
XB_API unsigned short t4descending(const TAG4* tag);
XB_API int t4collation(const TAG4* tag);

// --- seeks on the selected tag ---
// Stands on the first entry in tag order whose key begins with the given bytes: 0 found;
// otherwise the handle stands on the first entry whose key is not less than them (in tag order)
// and gives XB_AFTER, or stands past the end and gives XB_EOF. Bytes past the key width are
// ignored; XB_ERR_PARAM without a selected tag. The zero-terminated forms take the text's
// length.
XB_API int d4seek(DATA4* d, const char* key);
XB_API int d4seekN(DATA4* d, const char* key, int len);
// As d4seek, continuing after the current record when its own key begins with the bytes.
XB_API int d4seekNext(DATA4* d, const char* key);
XB_API int d4seekNextN(DATA4* d, const char* key, int len);

// --- positions in the selected order (record order without a tag) ---
// (rank - 1) / (entries - 1) of the current record: 0.0 on the first, 1.0 on the last; 0.0 for
// an order of one entry; -1.0 on an error.
XB_API double d4position(DATA4* d);
// Stands on entry min(n, floor(f * n + 1e-9) + 1) of the n entries, so that (k - 1) / n lands
// on entry k. 0, XB_EOF for an empty order, or an error code.
XB_API int d4positionSet(DATA4* d, double fraction);
// Number of entries of the selected order (the record count without a tag); negative on error.
XB_API std::int32_t d4tagEntryCount(DATA4* d);

// --- transactions ---
// Opens the transaction log (null name: "C4.log" in the current folder; null user: "PUBLIC"):
// 0; XB_NO_OPEN when it does not exist; XB_LOG_OPEN while this context has one open.
XB_API int code4logOpen(CODE4* c4, const char* name, const char* user);
// Creates (replaces) the log and opens it. 0, XB_LOG_OPEN, or an error code.
XB_API int code4logCreate(CODE4* c4, const char* name, const char* user);
// Closes the log. 0, or XB_ERR_TRAN while a transaction runs.
XB_API int code4logClose(CODE4* c4);
// Starts a transaction on the open log: from now on every record written with the context can
// be undone. 0, or XB_ERR_TRAN (no log, or one running).
XB_API int code4tranStart(CODE4* c4);
// Keeps the transaction's writes and closes the log, so that a next transaction can start.
XB_API int code4tranCommit(CODE4* c4);
// Writes back every record's image from before the transaction (records appended in it are
// marked deleted) and closes the log. 0, or an error code.
XB_API int code4tranRollback(CODE4* c4);
