#pragma once
// The full-text engine's interface, shared by the engine module (libLxdFullText) and the system
// that loads it by name. One C entry, LxdFullTextEntry, hands out the table of operations below;
// every record is a typed struct. Texts are zero-terminated narrow code page 1252 (only the
// engine speaks UTF-8, to its index). Handles are non-zero 32-bit numbers; 0 names nothing.
//
// Statuses: 0 success; negative failure (a bad handle or record, an engine error, a lock held
// elsewhere, a malformed query); positive "nothing to do" (a service call with no work left).
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int16_t VdkStatus;
typedef uint32_t VdkHandle;

enum {
    VDK_OK = 0,
    VDK_IDLE = 1,          // a service call found nothing to do
    VDK_FAILED = -1,       // any other failure
    VDK_BAD_ARGUMENT = -2, // a null or malformed record, an unknown field or action
    VDK_BAD_HANDLE = -3,
    VDK_NOT_FOUND = -4,    // a missing collection, document or result
    VDK_LOCKED = -5,       // the collection's writer lock is held elsewhere
    VDK_BAD_QUERY = -6,    // query text outside the language
    VDK_DISABLED = -7,     // the engine is switched off in this process
};

// ---- sessions -----------------------------------------------------------------------------
// A message of the engine to its session's owner (indexing progress: "Document <id> (<k> of
// <n>) indexed").
typedef void (*VdkMessageCallback)(void* context, const char* message);

typedef struct VdkSessionOptions {
    const char* engineHome; // an existing folder; its locale folders may hold "thesaurus.txt"
    const char* locale;     // "english", "portug", "svenska" ...
    VdkMessageCallback onMessage;
    void* messageContext;
} VdkSessionOptions;

// ---- the document gateway (the system's callbacks, registered per session) ------------------
typedef struct VdkFieldDescriptor {
    const char* name;  // "TITLE", "MEDIA", "TEXT"
    uint16_t numeric;  // 1: the value is a number
    uint16_t flags;
    uint32_t kind;     // 1: a stored value; 2: the indexed stream
} VdkFieldDescriptor;

typedef struct VdkFieldList {
    uint16_t count;
    VdkFieldDescriptor** fields;
} VdkFieldList;

typedef struct VdkFieldsRequest {
    uint32_t purpose; // 10: the caller only asks whether fields are served (nothing is handed back)
} VdkFieldsRequest;

typedef struct VdkDocumentRequest {
    uint16_t keyCount;
    const char* const* keys;
    uint16_t fieldCount;
    const char* const* fields;
} VdkDocumentRequest;

// keyCount rows of fieldCount values, each a zero-terminated string, rows in request order.
typedef struct VdkDocumentValues {
    uint16_t keyCount;
    uint16_t fieldCount;
    char** values;
} VdkDocumentValues;

typedef struct VdkStreamRequest {
    const char* field;
    const char* key;
} VdkStreamRequest;

typedef struct VdkChunk {
    uint32_t reading;  // non-zero while a chunk is being read, 0 once it was
    uint32_t count;    // bytes in the buffer
    uint32_t capacity; // bytes the buffer holds
    char* buffer;
} VdkChunk;

typedef struct VdkStreamBlock {
    uint32_t moreData; // 1 until the text is exhausted, then 0
    VdkChunk* chunk;
} VdkStreamBlock;

typedef struct VdkStream VdkStream; // the gateway's own stream object

typedef struct VdkGateway {
    const char* name;
    // Opens a gateway context on the collection (whose user data the gateway reads back).
    VdkStatus (*open)(VdkHandle collection, void** context);
    VdkStatus (*close)(void* context);
    VdkStatus (*getFields)(void* context, const VdkFieldsRequest* request, VdkFieldList** list);
    VdkStatus (*freeFields)(VdkFieldList* list);
    VdkStatus (*readDocuments)(void* context, const VdkDocumentRequest* request, VdkDocumentValues** values);
    VdkStatus (*freeDocuments)(VdkDocumentValues* values);
    VdkStatus (*notSupported)(void* context);
    VdkStatus (*openStream)(void* context, const VdkStreamRequest* request, VdkStream** stream);
    VdkStatus (*closeStream)(VdkStream* stream);
    // Reads the next chunk into the stream's block and hands the block back.
    VdkStatus (*readStream)(VdkStream* stream, VdkStreamBlock** block);
} VdkGateway;

// ---- collections and contexts -------------------------------------------------------------
enum { VDK_OPEN_EXISTING = 10, VDK_CREATE = 11 };

typedef struct VdkCollectionOptions {
    void* userData;          // handed back by contexts (the system's book)
    const char* folder;      // absolute, without ".."
    const char* styleFolder; // creating only: the regular files copied into "Style"; null: defaults
    int32_t mode;            // VDK_OPEN_EXISTING or VDK_CREATE
} VdkCollectionOptions;

typedef struct VdkContextInfo {
    VdkHandle context;
    VdkHandle collection;
    void* userData;
} VdkContextInfo;

// Collection modes: 34 processes and commits the next submission inside VdkSubmitDocuments;
// 63, 59, 20 and 17 change nothing.
enum { VDK_MODE_SUBMIT_AT_ONCE = 34 };

// Submission actions.
enum { VDK_INSERT = 1, VDK_UPDATE = 2, VDK_DELETE = 3 };

typedef struct VdkSubmission {
    int32_t action;
    uint32_t count;
    const char* const* keys;
} VdkSubmission;

// Optimisation steps: 1 commits; 4, 8, 64 and 16 change nothing.
typedef struct VdkOptimization {
    VdkHandle collection;
    uint16_t step;
} VdkOptimization;

// ---- searches -----------------------------------------------------------------------------
enum { VDK_QUERY_LANGUAGE = -1, VDK_NATURAL_LANGUAGE = -3 };

typedef VdkStatus (*VdkSearchCallback)(void* context, VdkHandle search);

typedef struct VdkSearchOptions {
    void* userData;
    const char* query;
    int32_t mode;     // VDK_QUERY_LANGUAGE or VDK_NATURAL_LANGUAGE
    int32_t maxHits;  // -1: all
    const char* sort; // "TITLE asc", "Score desc TITLE asc" or "MEDIA asc TITLE asc"
    VdkSearchCallback onDone;
    void* callbackContext;
    uint16_t collectionCount;
    const VdkHandle* collections;
} VdkSearchOptions;

typedef struct VdkSearchInfo {
    uint32_t found;    // documents found
    uint32_t retained; // documents handed out (found, bounded by the maximum)
    uint32_t done;     // progress: equal to total once finished
    uint16_t total;
} VdkSearchInfo;

// A document of a collection: by id (docId non-zero) or by key.
typedef struct VdkDocRequest {
    uint32_t docId;
    const char* key;
} VdkDocRequest;

typedef struct VdkDocInfo {
    uint32_t docId;
    const char* key;
} VdkDocInfo;

typedef struct VdkResultFieldRequest {
    uint32_t docId;
    const char* field; // "TITLE" or "MEDIA"
} VdkResultFieldRequest;

typedef struct VdkFieldValue {
    uint32_t length;
    const char* text;
} VdkFieldValue;

// The positions of the words a search found in one document, ascending.
typedef struct VdkHit {
    struct VdkHit* next;
    uint32_t wordNumber;
    const char* text; // the document's word there, its case kept
} VdkHit;

typedef struct VdkWordPositions {
    uint32_t count;
    VdkHit* first;
} VdkWordPositions;

typedef struct VdkWordPositionsRequest {
    VdkHandle search;
    uint32_t docId;
} VdkWordPositionsRequest;

// ---- the table of operations ------------------------------------------------------------------
#define LXD_FULLTEXT_API_VERSION 1u

typedef struct LxdFullTextApi {
    uint32_t version; // LXD_FULLTEXT_API_VERSION
    VdkStatus (*VdkOpenSession)(VdkHandle* session, const VdkSessionOptions* options);
    VdkStatus (*VdkCloseSession)(VdkHandle session);
    VdkStatus (*VdkRegisterGateway)(VdkHandle session, const VdkGateway* gateway);
    VdkStatus (*VdkOpenCollection)(VdkHandle session, VdkHandle* collection, const VdkCollectionOptions* options);
    VdkStatus (*VdkCloseCollection)(VdkHandle collection);
    // A context on the collection: its handle, the collection and the collection's user data.
    VdkStatus (*VdkOpenContext)(VdkHandle collection, VdkContextInfo* info);
    VdkStatus (*VdkCloseContext)(VdkHandle context);
    // Works off a slice of the pending submissions of the context's collection: 0 while it
    // worked, VDK_IDLE when nothing is left.
    VdkStatus (*VdkServiceSession)(VdkHandle context);
    VdkStatus (*VdkSearch)(VdkHandle context, const VdkSearchOptions* options, VdkHandle* search);
    VdkStatus (*VdkFreeSearch)(VdkHandle search);
    VdkStatus (*VdkGetSearchInfo)(VdkHandle search, VdkSearchInfo** info);
    VdkStatus (*VdkFreeSearchInfo)(VdkSearchInfo* info);
    // Result n from 0: its document id and its score in percent.
    VdkStatus (*VdkGetResult)(VdkHandle search, uint32_t n, uint32_t* docId, uint8_t* score);
    VdkStatus (*VdkGetDocInfo)(VdkHandle context, const VdkDocRequest* request, VdkDocInfo** info);
    VdkStatus (*VdkFreeDocInfo)(VdkDocInfo* info);
    VdkStatus (*VdkGetResultField)(VdkHandle context, const VdkResultFieldRequest* request, VdkFieldValue** value);
    VdkStatus (*VdkFreeResultField)(VdkFieldValue* value);
    VdkStatus (*VdkSetCollectionMode)(VdkHandle collection, uint16_t mode);
    VdkStatus (*VdkSubmitDocuments)(VdkHandle collection, const VdkSubmission* submission);
    VdkStatus (*VdkOptimizeCollection)(VdkHandle context, const VdkOptimization* step);
    VdkStatus (*VdkOpenWordPositions)(VdkHandle context, const VdkWordPositionsRequest* request,
                                      VdkWordPositions** positions);
    // 0 when the document is among the search's results.
    VdkStatus (*VdkReadWordPositions)(VdkHandle search, uint32_t docId, VdkWordPositions** positions);
    VdkStatus (*VdkCloseWordPositions)(VdkWordPositions* positions);
} LxdFullTextApi;

// The module's one entry: the table of a version the caller speaks, or null.
typedef const LxdFullTextApi* (*LxdFullTextEntryFn)(uint32_t version);
const LxdFullTextApi* LxdFullTextEntry(uint32_t version);

#ifdef __cplusplus
}
#endif
