// Positioning in record order and reading records into the buffer.
#include <algorithm>
#include <climits>
#include <cstring>

#include "data4_internal.h"
#include "dbf_header.h"
#include "index_hooks.h"
#include "os_files.h"

namespace xbase_internal {

std::int32_t HeaderRecordCount(const DATA4* d) {
    unsigned char bytes[4];
    if (!d->header.Read(kOffCount, bytes, sizeof bytes)) return -1;
    std::uint32_t count = GetLE32(bytes);
    return count > std::uint32_t(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(count);
}

int ReadRecordImage(DATA4* d, std::int32_t n, char* out) {
    if (n < 1) return XB_ERR_PARAM;
    std::uint64_t off = RecordOffset(d, n);
    if (off + d->recordLen > d->fileSize) {
        // Another handle may have appended since: look at the file again.
        std::int64_t size = FileSize(d->fd);
        if (size >= 0) d->fileSize = static_cast<std::uint64_t>(size);
        if (off + d->recordLen > d->fileSize) return XB_ERR_DATA;
    }
    if (d->window.Read(d->fd, off, d->recordLen, d->recordLen, d->fileSize, out) != d->recordLen)
        return XB_ERR_DATA;
    return XB_OK;
}

void BlankBuffer(DATA4* d) {
    std::memset(d->record.data(), ' ', d->recordLen);
    for (FIELD4& f : d->fields) {
        f.memo.clear();
        f.memoLoaded = true;
        f.memoChanged = false;
        if (f.isMemo && f.binaryRef) std::memset(d->record.data() + f.offset, 0, f.len);
    }
    d->changed = false;
}

int GoRecord(DATA4* d, std::int32_t n) {
    d->appending = false;
    d->changed = false;
    d->bof = d->eof = false;
    int rc = ReadRecordImage(d, n, d->record.data());
    if (rc != XB_OK) {
        BlankBuffer(d);
        d->recNo = 0;
        return SetError(d->c4, rc);
    }
    d->recNo = n;
    for (FIELD4& f : d->fields) {
        f.memoLoaded = false;
        f.memoChanged = false;
    }
    return XB_OK;
}

void SetEofPosition(DATA4* d) {
    BlankBuffer(d);
    d->appending = false;
    d->recNo = 0;
    d->eof = true;
    d->bof = false;
}

void SetBofPosition(DATA4* d) {
    BlankBuffer(d);
    d->appending = false;
    d->recNo = 0;
    d->bof = true;
    d->eof = false;
}

} // namespace xbase_internal

using namespace xbase_internal;

namespace {

// Before moving: a pending change is written, a pending append is dropped.
int LeaveRecord(DATA4* d) {
    d->appending = false;
    return FlushRecord(d);
}

int EmptyOrder(DATA4* d) {
    SetEofPosition(d);
    d->bof = true;
    return XB_EOF;
}

} // namespace

int d4go(DATA4* d, std::int32_t n) {
    if (!d) return XB_ERR_PARAM;
    int rc = LeaveRecord(d);
    if (rc != XB_OK) return rc;
    if (n < 1) {
        SetBofPosition(d);
        return XB_BOF;
    }
    if (n > HeaderRecordCount(d)) {
        SetEofPosition(d);
        return XB_EOF;
    }
    return GoRecord(d, n);
}

int d4top(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    int rc = LeaveRecord(d);
    if (rc != XB_OK) return rc;
    if (d->selectedTag) return TagTop(d, d->selectedTag);
    if (HeaderRecordCount(d) == 0) return EmptyOrder(d);
    return GoRecord(d, 1);
}

int d4bottom(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    int rc = LeaveRecord(d);
    if (rc != XB_OK) return rc;
    if (d->selectedTag) return TagBottom(d, d->selectedTag);
    std::int32_t count = HeaderRecordCount(d);
    if (count == 0) return EmptyOrder(d);
    return GoRecord(d, count);
}

int d4skip(DATA4* d, std::int32_t n) {
    if (!d) return XB_ERR_PARAM;
    int rc = LeaveRecord(d);
    if (rc != XB_OK) return rc;
    if (d->selectedTag) return TagSkip(d, d->selectedTag, n);
    std::int64_t count = HeaderRecordCount(d);
    std::int64_t from = d->eof ? count + 1 : d->recNo;
    std::int64_t target = from + n;
    if (target > count) {
        SetEofPosition(d);
        return XB_EOF;
    }
    if (target < 1) {
        if (count == 0) return EmptyOrder(d);
        // Like a move before the start: stand on the first record with the flag set.
        rc = GoRecord(d, 1);
        if (rc != XB_OK) return rc;
        d->bof = true;
        return XB_BOF;
    }
    return GoRecord(d, static_cast<std::int32_t>(target));
}

int d4bof(const DATA4* d) {
    return d && d->bof ? 1 : 0;
}

int d4eof(const DATA4* d) {
    return d && d->eof ? 1 : 0;
}

std::int32_t d4recNo(const DATA4* d) {
    return d ? d->recNo : 0;
}

std::int32_t d4recCount(DATA4* d) {
    return d ? HeaderRecordCount(d) : 0;
}

int d4deleted(const DATA4* d) {
    return d && d->record[0] == '*' ? 1 : 0;
}
