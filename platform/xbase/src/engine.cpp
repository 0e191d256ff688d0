// The engine context: options, error codes and the handles opened with it.
#include <cstdio>
#include <new>

#include "data4_internal.h"
#include "handle_registry.h"
#include "index_hooks.h"

namespace {

const char* ErrorText(int code) {
    switch (code) {
    case XB_NO_OPEN:
        return "file cannot be opened";
    case XB_ERR_PARAM:
        return "bad argument or call out of order";
    case XB_ERR_OPEN:
        return "file cannot be opened";
    case XB_ERR_CREATE:
        return "file cannot be created";
    case XB_ERR_READ:
        return "read error";
    case XB_ERR_WRITE:
        return "write error";
    case XB_ERR_DATA:
        return "data file corrupt or truncated";
    case XB_ERR_MEMO:
        return "memo file corrupt or memo reference bad";
    case XB_ERR_FIELD:
        return "unknown field name";
    case XB_ERR_FIELD_DEF:
        return "bad field declaration";
    case XB_ERR_READONLY:
        return "file opened read-only";
    case XB_ERR_LOCK:
        return "lock failed";
    case XB_ERR_MEMORY:
        return "out of memory";
    default:
        return "engine error";
    }
}

} // namespace

int code4init(CODE4* c4) {
    if (!c4) return XB_ERR_PARAM;
    *c4 = CODE4{};
    c4->accessMode = XB_DENY_NONE;
    c4->codePage = 0;
    c4->errOff = 0;
    c4->errOpen = 1;
    c4->log = 0;
    c4->memSizeMemo = 512;
    c4->optimize = -1;
    c4->optimizeWrite = -1;
    c4->safety = 1;
    c4->singleOpen = 1;
    c4->autoOpen = 1;
    c4->readOnly = 0;
    c4->collatingSequence = XB_COLLATE_MACHINE;
    c4->errFieldName = 1;
    c4->errorCode = 0;
    c4->lockWaitMs = 10000;
    c4->state = new (std::nothrow) Code4State;
    return c4->state ? XB_OK : XB_ERR_MEMORY;
}

int code4initUndo(CODE4* c4) {
    if (!c4 || !c4->state) return XB_ERR_PARAM;
    int result = XB_OK;
    while (!c4->state->open.empty()) {
        int rc = d4close(c4->state->open.back());
        if (rc != XB_OK && result == XB_OK) result = rc;
    }
    xbase_internal::IndexContextEnd(c4);
    delete c4->state;
    c4->state = nullptr;
    return result;
}

int error4code(const CODE4* c4) {
    return c4 ? c4->errorCode : XB_ERR_PARAM;
}

int error4set(CODE4* c4, int code) {
    if (!c4) return XB_ERR_PARAM;
    int old = c4->errorCode;
    c4->errorCode = code;
    return old;
}

namespace xbase_internal {

int SetError(CODE4* c4, int code) {
    if (!c4) return code;
    // A failed open is a plain condition unless the context asks for it to be an error.
    if (code == XB_NO_OPEN && c4->errOpen) code = XB_ERR_OPEN;
    c4->errorCode = code;
    if (code < 0 && !c4->errOff) std::fprintf(stderr, "xbase: %s (%d)\n", ErrorText(code), code);
    return code;
}

} // namespace xbase_internal
