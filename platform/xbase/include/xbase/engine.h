#pragma once
// Our xBase engine for FoxPro tables: data (.dbf), memo (.fpt) and compound index (.cdx) files,
// reached through C-style calls. Names and paths are narrow (Windows 1252) zero-terminated text;
// a table path may be given without its ".dbf" extension. Record numbers and counts are 32 bits.
#include "xbase/export.h"
#include <cstdint>

struct Code4State;
struct DATA4;
struct FIELD4;
struct TAG4;
struct INDEX4;

// Result and condition codes. 0 is success; positive codes are conditions, negative ones errors.
inline constexpr int XB_OK = 0;
inline constexpr int XB_BOF = 2;         // moved before the first record
inline constexpr int XB_EOF = 3;         // moved past the last record
inline constexpr int XB_AFTER = 4;       // a seek stopped on a greater key
inline constexpr int XB_DESCENDING = 10; // TAG4INFO::descending: reverse order
inline constexpr int XB_UNIQUE = 25;     // TAG4INFO::unique: first record of a key kept, others
                                         // added to the table without an error
inline constexpr int XB_BINARY_KEYS = 1; // TAG4INFO::binary: keys compared byte by byte
inline constexpr int XB_LOCKED = 50;     // another holder has the lock
inline constexpr int XB_NO_OPEN = 70;    // a file could not be opened (errOpen 0)
inline constexpr int XB_LOG_OPEN = 170;  // a transaction log is already open

inline constexpr int XB_ERR_PARAM = -10;  // bad argument or call out of order
inline constexpr int XB_ERR_OPEN = -20;   // a file could not be opened (errOpen nonzero)
inline constexpr int XB_ERR_CREATE = -21; // a file could not be created
inline constexpr int XB_ERR_READ = -30;
inline constexpr int XB_ERR_WRITE = -31;
inline constexpr int XB_ERR_DATA = -40;      // corrupt or truncated data file
inline constexpr int XB_ERR_MEMO = -41;      // corrupt or truncated memo file, or a bad memo reference
inline constexpr int XB_ERR_FIELD = -50;     // unknown field name (errFieldName nonzero)
inline constexpr int XB_ERR_FIELD_DEF = -51; // bad field declaration
inline constexpr int XB_ERR_READONLY = -60;  // the handle was opened without write access
inline constexpr int XB_ERR_LOCK = -70;      // a lock call failed, not for another holder
inline constexpr int XB_ERR_MEMORY = -80;
// Codes -100 to -199 belong to the index layer.

// Share modes of CODE4::accessMode.
inline constexpr int XB_DENY_NONE = 0;
inline constexpr int XB_DENY_RW = 1;
// Collations of CODE4::collatingSequence.
inline constexpr int XB_COLLATE_MACHINE = 0;
inline constexpr int XB_COLLATE_GENERAL = 1;

// The engine context: options read by every call made with it, and its last error code.
struct CODE4 {
    int accessMode;        // share mode of later opens and creates: XB_DENY_NONE or XB_DENY_RW
    int codePage;          // code-page mark written into new data files (3: Windows 1252)
    int errOff;            // nonzero: errors are only codes; 0: they are also printed to stderr
    int errOpen;           // 0: a failed open gives no handle and code XB_NO_OPEN, no error
    int log;               // change-log level, kept for the transaction layer
    unsigned memSizeMemo;  // block size of new memo files in bytes (1..32 mean that many 512s)
    int optimize;          // read caching wish; reads are never cached, so every writer is seen
    int optimizeWrite;     // write caching wish; writes always go to the file at once
    int safety;            // 0: create replaces an existing file; nonzero: create refuses it
    int singleOpen;        // nonzero: a data file may be open only once in this context
    int autoOpen;          // nonzero: opening a data file also opens its production index
    int readOnly;          // nonzero: later opens have no write access
    int collatingSequence; // collation of the tags created: XB_COLLATE_MACHINE or GENERAL
    int errFieldName;      // nonzero: an unknown field name sets XB_ERR_FIELD
    int errorCode;         // last error or condition code; 0 when none
    int lockWaitMs;        // how long the implicit locks of writes and appends wait for a holder
    Code4State* state;     // engine-private
};

// A field declaration for d4create; an entry with a null name ends the array.
struct FIELD4INFO {
    char* name;           // at most 10 characters
    short type;           // type letter: 'C', 'M', 'B', 'G', 'N', 'F', 'D', 'L'
    unsigned short len;   // width in bytes (memo fields are 10 wide whatever is given)
    unsigned short dec;   // decimals of N and F fields, else 0
    unsigned short nulls; // left 0
};

// A tag declaration for d4create and the index layer; an entry with a null name ends the array.
struct TAG4INFO {
    char* name;                // at most 10 characters
    const char* expression;    // key expression
    const char* filter;        // filter expression, or null
    short unique;              // XB_UNIQUE or 0
    unsigned short descending; // XB_DESCENDING or 0
    unsigned short binary;     // XB_BINARY_KEYS: the machine collation whatever the context's (keys
                               // holding binary numbers, whose bytes must not fold as letters); 0
};

// --- context ---
// Sets the options to their defaults and prepares the context. 0, or an error code.
XB_API int code4init(CODE4* c4);
// Closes every file still open in the context and frees it. 0, or the first close error.
XB_API int code4initUndo(CODE4* c4);
// The context's last error or condition code.
XB_API int error4code(const CODE4* c4);
// Sets the code (0 clears it); gives the previous one.
XB_API int error4set(CODE4* c4, int code);

// --- data files ---
// Opens a data file (and its memo file) with the context's share mode; null on failure.
XB_API DATA4* d4open(CODE4* c4, const char* name);
// Creates a data file with the fields (and its memo file when a memo field is declared, and the
// production index when tags are given) and opens it; null on failure.
XB_API DATA4* d4create(CODE4* c4, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags);
// Writes a changed record buffer and closes the handle. 0, or the code of the failed write.
XB_API int d4close(DATA4* d);
// The file name without folder and extension.
XB_API const char* d4alias(const DATA4* d);
// The fields as declarations, ended by a zeroed entry; owned by the handle.
XB_API const FIELD4INFO* d4fieldInfo(DATA4* d);
// Number of fields.
XB_API int d4numFields(const DATA4* d);
// The field of a name (any letter case), or null.
XB_API FIELD4* d4field(DATA4* d, const char* name);
// The field's number from 1, or 0 and less when there is none.
XB_API int d4fieldNumber(DATA4* d, const char* name);
// The j-th field (from 1), or null.
XB_API FIELD4* d4fieldJ(DATA4* d, int j);

// --- fields of the current record buffer ---
// Type letter, width and name of a field.
XB_API char f4type(const FIELD4* f);
XB_API unsigned f4len(const FIELD4* f);
XB_API const char* f4name(const FIELD4* f);
// The field's bytes in the record buffer (not zero-terminated), and its first byte.
XB_API char* f4ptr(const FIELD4* f);
XB_API char f4char(const FIELD4* f);
// Assigns zero-terminated text / n bytes, blank-padded or cut to the width (memo fields: content).
XB_API int f4assign(FIELD4* f, const char* text);
XB_API int f4assignN(FIELD4* f, const char* data, unsigned n);
// Replaces a memo's content with zero-terminated text / n bytes (other fields: as f4assignN).
XB_API int f4memoAssign(FIELD4* f, const char* text);
XB_API int f4memoAssignN(FIELD4* f, const char* data, unsigned n);
// A memo's length and bytes (zero-terminated; other fields: their width and bytes). A memo that
// cannot be read gives 0 and an empty text, and sets XB_ERR_MEMO.
XB_API unsigned f4memoLen(FIELD4* f);
XB_API const char* f4memoPtr(FIELD4* f);

// --- records ---
// Prepares the record buffer for a new record; memo fields start empty unless useMemoEntries
// is nonzero (then they start with the current record's contents).
XB_API int d4appendStart(DATA4* d, int useMemoEntries);
// Sets every field of the record buffer to blanks; memos become empty.
XB_API int d4blank(DATA4* d);
// Adds the record buffer as a new record and writes the header at once. 0, or a code.
XB_API int d4append(DATA4* d);
// Moves to record n: 0, XB_EOF past the last, XB_BOF below 1, or an error.
XB_API int d4go(DATA4* d, std::int32_t n);
// First / last record of the selected order: 0, or XB_EOF for an empty order.
XB_API int d4top(DATA4* d);
XB_API int d4bottom(DATA4* d);
// Moves n records in the selected order: 0, XB_BOF or XB_EOF when the start or end is passed.
XB_API int d4skip(DATA4* d, std::int32_t n);
// 1 when a move passed the start / end, else 0.
XB_API int d4bof(const DATA4* d);
XB_API int d4eof(const DATA4* d);
// The current record number; 0 when the handle stands on no record.
XB_API std::int32_t d4recNo(const DATA4* d);
// Records in the file, marked ones included (read from the file each time).
XB_API std::int32_t d4recCount(DATA4* d);
// 1 when the record buffer is marked deleted.
XB_API int d4deleted(const DATA4* d);
// Marks / unmarks the record buffer deleted; written like any change.
XB_API int d4delete(DATA4* d);
XB_API int d4recall(DATA4* d);
// Writes the record buffer as record n (under its lock). 0, XB_LOCKED, or an error.
XB_API int d4write(DATA4* d, std::int32_t n);
// Queries (flag < 0), clears (0) or sets (> 0) the buffer's changed mark; gives the old mark.
XB_API int d4changed(DATA4* d, int flag);
// Writes a changed record buffer and commits the handle's writes to disk.
XB_API int d4flush(DATA4* d);
// Removes the marked records, renumbers the rest and compacts the memo file. Needs the only
// open of the file: XB_LOCKED while another exists.
XB_API int d4pack(DATA4* d);
// Locks record n for this handle: 0, XB_LOCKED when another holder has it, or an error.
XB_API int d4lock(DATA4* d, std::int32_t n);
// Releases every record lock the handle holds.
XB_API int d4unlock(DATA4* d);

// --- dates ---
// Reads `value` laid out as `picture` (C century, Y year, M month, D day; three or more M mark a
// month name) into CCYYMMDD at `result` (8 bytes, not terminated). Without a picture the first
// eight characters are taken. 0, or -1 for an invalid date (result blank).
XB_API int date4init(char* result, const char* value, const char* picture);
