// Field lookup and access to the fields of the record buffer.
#include <cstring>
#include <new>

#include "data4_internal.h"
#include "memo_file.h"

using namespace xbase_internal;

namespace {

// Field names are ASCII: they compare folded to upper case without the locale's tables, since
// lookups by name run for every field access of the table layer.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiUpper(*a) != AsciiUpper(*b)) return false;
    // The loop stops at the end of the shorter name, so this is true only when both ended
    // together: "NAM" does not match "NAME".
    return *a == *b;
}

// Gives the index from 0, or -1. An unknown name is recorded as an error only when the context's
// errFieldName is set; null arguments give -1 silently.
int FindField(DATA4* d, const char* name) {
    if (!d || !name) return -1;
    for (std::size_t i = 0; i < d->fields.size(); ++i)
        if (SameName(d->fields[i].name, name)) return static_cast<int>(i);
    if (d->c4->errFieldName) SetError(d->c4, XB_ERR_FIELD);
    return -1;
}

int CheckWritable(const FIELD4* f) {
    // Without a field there is no context to record the error in, so only the code is returned.
    if (!f) return XB_ERR_PARAM;
    if (f->data->readOnly) return SetError(f->data->c4, XB_ERR_READONLY);
    return XB_OK;
}

// Raw assignment into the record buffer: cut or blank-padded to the width.
int AssignBytes(FIELD4* f, const char* data, unsigned n) {
    int rc = CheckWritable(f);
    if (rc != XB_OK) return rc;
    if (!data) n = 0;
    // For a width of 5, "AB" is stored with three blanks after it and "ABCDEFG" as "ABCDE". Null
    // data blanks the whole field.
    unsigned copy = n < f->len ? n : f->len;
    char* p = f4ptr(f);
    if (copy) std::memcpy(p, data, copy);
    std::memset(p + copy, ' ', f->len - copy);
    f->data->changed = true;
    return XB_OK;
}

} // namespace

const FIELD4INFO* d4fieldInfo(DATA4* d) {
    return d ? d->fieldInfo.data() : nullptr;
}

int d4numFields(const DATA4* d) {
    return d ? static_cast<int>(d->fields.size()) : 0;
}

FIELD4* d4field(DATA4* d, const char* name) {
    int i = FindField(d, name);
    return i < 0 ? nullptr : &d->fields[static_cast<std::size_t>(i)];
}

int d4fieldNumber(DATA4* d, const char* name) {
    // Numbers count from 1, so a failed lookup's -1 becomes 0.
    return FindField(d, name) + 1;
}

FIELD4* d4fieldJ(DATA4* d, int j) {
    // Unlike a lookup by name, a number out of range records no error.
    if (!d || j < 1 || j > static_cast<int>(d->fields.size())) return nullptr;
    return &d->fields[static_cast<std::size_t>(j - 1)];
}

char f4type(const FIELD4* f) {
    return f ? f->type : '\0';
}

unsigned f4len(const FIELD4* f) {
    return f ? f->len : 0;
}

const char* f4name(const FIELD4* f) {
    return f ? f->name : "";
}

char* f4ptr(const FIELD4* f) {
    // Points straight into the record buffer, where the next field follows without a terminator,
    // so readers must go by f4len. For a memo field these bytes are the block reference, not the
    // content. Writing through the pointer does not set `changed`.
    return f ? f->data->record.data() + f->offset : nullptr;
}

char f4char(const FIELD4* f) {
    return f ? *f4ptr(f) : '\0';
}

int f4assign(FIELD4* f, const char* text) {
    return f4assignN(f, text, text ? static_cast<unsigned>(std::strlen(text)) : 0);
}

int f4assignN(FIELD4* f, const char* data, unsigned n) {
    // Raw bytes over a block reference would corrupt the memo link: memos take content.
    if (f && f->isMemo) return f4memoAssignN(f, data, n);
    return AssignBytes(f, data, n);
}

int f4memoAssign(FIELD4* f, const char* text) {
    return f4memoAssignN(f, text, text ? static_cast<unsigned>(std::strlen(text)) : 0);
}

int f4memoAssignN(FIELD4* f, const char* data, unsigned n) {
    // Goes to AssignBytes rather than back to f4assignN, which sends memo fields here. A null
    // field falls through to CheckWritable and gives a parameter error.
    if (f && !f->isMemo) return AssignBytes(f, data, n);
    int rc = CheckWritable(f);
    if (rc != XB_OK) return rc;
    try {
        // The explicit length keeps zero bytes inside binary content; null data empties the memo
        // whatever `n` says.
        f->memo.assign(data ? data : "", data ? n : 0);
    } catch (const std::bad_alloc&) {
        return SetError(f->data->c4, XB_ERR_MEMORY);
    }
    // Marks the new content as the current one, held in memory only: nothing is written to the
    // memo file here. A failed allocation returns before these flags change.
    f->memoLoaded = true;
    f->memoChanged = true;
    f->data->changed = true;
    return XB_OK;
}

unsigned f4memoLen(FIELD4* f) {
    if (!f) return 0;
    // An ordinary field reports its full width, trailing blanks included.
    if (!f->isMemo) return f->len;
    MemoLoad(f);
    return static_cast<unsigned>(f->memo.size());
}

const char* f4memoPtr(FIELD4* f) {
    if (!f) return "";
    // Only memo content is terminated; for other fields, pair this pointer with f4memoLen. A
    // memo's pointer may dangle once the memo is assigned again.
    if (!f->isMemo) return f4ptr(f);
    MemoLoad(f);
    return f->memo.c_str();
}
