// Changing the file: appends, record writes, deletion marks, flushes and record locks.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "data4_internal.h"
#include "dbf_header.h"
#include "file_locks.h"
#include "index_hooks.h"
#include "memo_file.h"
#include "os_files.h"

using namespace xbase_internal;

namespace {

int CheckWritable(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    if (d->readOnly) return SetError(d->c4, XB_ERR_READONLY);
    return XB_OK;
}

bool HoldsLock(const DATA4* d, std::int32_t n) {
    return std::find(d->lockedRecords.begin(), d->lockedRecords.end(), n) != d->lockedRecords.end();
}

// Writes every changed memo of the buffer and puts the block references into it.
int StoreMemos(DATA4* d, bool reuse, bool allocLocked) {
    for (FIELD4& f : d->fields) {
        if (!f.isMemo || !f.memoChanged) continue;
        int rc = MemoStore(&f, reuse, allocLocked);
        if (rc != XB_OK) return rc;
    }
    return XB_OK;
}

bool MemosChanged(const DATA4* d) {
    return std::any_of(d->fields.begin(), d->fields.end(),
                       [](const FIELD4& f) { return f.isMemo && f.memoChanged; });
}

// Date of the last change, and the record count after an append, written into the header.
bool StampHeader(DATA4* d, const std::int32_t* count) {
    unsigned char bytes[7];
    TodayForHeader(bytes);
    if (!count) return d->header.Write(kOffDate, bytes, 3);
    PutLE32(bytes + 3, static_cast<std::uint32_t>(*count));
    return d->header.Write(kOffDate, bytes, sizeof bytes);
}

// An appended record and the end mark after it: through the map over the file's end when the
// handle has the file to itself, else with one write.
bool WriteRecordAndMark(DATA4* d, std::uint64_t off) {
    const std::size_t n = d->recordLen + 1;
    if (d->exclusive && d->tail.Reserve(d->fd, off + n, d->fileSize) && d->tail.Write(d->fd, off, d->record.data(), n, d->fileSize))
        return true;
    return WriteFull(d->fd, d->record.data(), n, off);
}

// The index side of a change to record n, made before the record is written (see
// IndexUpdate): 0, or the code of a failure, after which nothing is to be written.
int ChangeIndexes(DATA4* d, IndexUpdate& update, std::int32_t n, const char* oldImage) {
    int rc = update.Begin(n, oldImage, d->record.data());
    if (rc == XB_OK) rc = update.Apply();
    if (rc != XB_OK) update.Abandon();
    return rc == XB_OK ? rc : SetError(d->c4, rc);
}

// Once the record is written (rc 0) or could not be: the index changes are kept or undone.
int EndIndexes(DATA4* d, IndexUpdate& update, int rc) {
    if (rc != XB_OK) {
        update.Abandon();
        return rc;
    }
    rc = update.Finish();
    return rc == XB_OK ? rc : SetError(d->c4, rc);
}

} // namespace

namespace xbase_internal {

bool TrimDataFile(DATA4* d) {
    const std::int32_t count = HeaderRecordCount(d);
    return count < 0 || d->tail.Trim(d->fd, RecordOffset(d, count + 1) + 1, d->fileSize);
}

int FlushRecord(DATA4* d) {
    if (!d->changed || d->appending) return XB_OK;
    if (d->recNo < 1) {
        d->changed = false;
        return XB_OK;
    }
    return d4write(d, d->recNo);
}

} // namespace xbase_internal

int d4appendStart(DATA4* d, int useMemoEntries) {
    int rc = CheckWritable(d);
    if (rc != XB_OK) return rc;
    d->appending = false;
    rc = FlushRecord(d);
    if (rc != XB_OK) return rc;
    bool onRecord = d->recNo >= 1;
    for (FIELD4& f : d->fields) {
        if (!f.isMemo) continue;
        // Copied memos go to blocks of their own: two records never share blocks, since a
        // memo is rewritten in place when its new content fits.
        if (useMemoEntries && onRecord) {
            rc = MemoLoad(&f);
            if (rc != XB_OK) return rc;
            f.memoChanged = !f.memo.empty();
        } else {
            f.memo.clear();
            f.memoLoaded = true;
            f.memoChanged = false;
        }
        FormatMemoRef(&f, d->record.data() + f.offset, 0);
    }
    d->record[0] = ' ';
    d->recNo = 0;
    d->bof = d->eof = false;
    d->changed = false;
    d->appending = true;
    return XB_OK;
}

int d4blank(DATA4* d) {
    int rc = CheckWritable(d);
    if (rc != XB_OK) return rc;
    std::memset(d->record.data() + 1, ' ', d->recordLen - 1);
    for (FIELD4& f : d->fields) {
        if (!f.isMemo) continue;
        f.memo.clear();
        f.memoLoaded = true;
        f.memoChanged = true;
        FormatMemoRef(&f, d->record.data() + f.offset, 0);
    }
    d->changed = true;
    return XB_OK;
}

int d4append(DATA4* d) {
    int rc = CheckWritable(d);
    if (rc != XB_OK) return rc;
    if (!d->appending) return SetError(d->c4, XB_ERR_PARAM);
    // One lock serialises appends and memo allocation across handles and processes.
    if (!d->exclusive) {
        rc = RangeLock(d->fd, kLockBase, 1, true, d->c4->lockWaitMs);
        if (rc != XB_OK) return rc == XB_LOCKED ? rc : SetError(d->c4, rc);
    }
    std::int32_t count = HeaderRecordCount(d);
    if (count < 0 || count == INT32_MAX) rc = SetError(d->c4, XB_ERR_DATA);
    // The tags take the record first, then the memos, the record and the count are written: a
    // failure anywhere leaves the old count, and the tags to the index layer's repair.
    IndexUpdate update(d);
    const bool hooks = RecordHooksWanted(d);
    if (rc == XB_OK && hooks) rc = ChangeIndexes(d, update, count + 1, nullptr);
    if (rc == XB_OK) rc = StoreMemos(d, false, true);
    if (rc == XB_OK) {
        // The record and the end mark go first, the count after: a process killed in between
        // leaves the old count and a table that still reads.
        std::uint64_t off = RecordOffset(d, count + 1);
        if (!WriteRecordAndMark(d, off)) {
            rc = SetError(d->c4, XB_ERR_WRITE);
        } else {
            d->fileSize = std::max(d->fileSize, off + d->recordLen + 1);
            ++count;
            if (!StampHeader(d, &count)) rc = SetError(d->c4, XB_ERR_WRITE);
            d->recNo = count;
            d->appending = false;
            d->changed = false;
            d->bof = d->eof = false;
            d->dirty = true;
        }
    }
    if (hooks) rc = EndIndexes(d, update, rc);
    if (!d->exclusive) RangeUnlock(d->fd, kLockBase, 1);
    return rc;
}

int d4write(DATA4* d, std::int32_t n) {
    int rc = CheckWritable(d);
    if (rc != XB_OK) return rc;
    if (n < 1 || n > HeaderRecordCount(d)) return SetError(d->c4, XB_ERR_PARAM);
    bool reuse = n == d->recNo;
    if (!reuse) {
        // The buffer's memo references belong to its own record: give record n copies.
        for (FIELD4& f : d->fields) {
            if (!f.isMemo) continue;
            rc = MemoLoad(&f);
            if (rc != XB_OK) return rc;
            f.memoChanged = true;
        }
    }
    bool takeLock = !d->exclusive && !HoldsLock(d, n);
    if (takeLock) {
        rc = RangeLock(d->fd, kLockBase + std::uint64_t(n), 1, true, d->c4->lockWaitMs);
        if (rc != XB_OK) return rc == XB_LOCKED ? rc : SetError(d->c4, rc);
    }
    // The record as the file holds it now, under the lock: the index layer takes its keys out,
    // and puts the new ones in before the memos and the record are written.
    const bool hooks = RecordHooksWanted(d);
    // Locks are taken in one order by every writer: the record's, the append lock (which memo
    // allocation needs), the index's. The memos are stored inside the index update, so the
    // append lock comes first here.
    const bool memoLock = hooks && !d->exclusive && MemosChanged(d);
    if (memoLock) {
        rc = RangeLock(d->fd, kLockBase, 1, true, d->c4->lockWaitMs);
        if (rc != XB_OK) {
            if (takeLock) RangeUnlock(d->fd, kLockBase + std::uint64_t(n), 1);
            return rc == XB_LOCKED ? rc : SetError(d->c4, rc);
        }
    }
    IndexUpdate update(d);
    d->oldImage.resize(d->recordLen);
    if (hooks) {
        rc = ReadRecordImage(d, n, d->oldImage.data());
        rc = rc == XB_OK ? ChangeIndexes(d, update, n, d->oldImage.data()) : SetError(d->c4, rc);
    }
    if (rc == XB_OK) rc = StoreMemos(d, reuse, memoLock);
    if (rc == XB_OK) {
        if (!WriteFull(d->fd, d->record.data(), d->recordLen, RecordOffset(d, n))) {
            rc = SetError(d->c4, XB_ERR_WRITE);
        } else {
            d->changed = false;
            d->dirty = true;
            d->dateDirty = true;
        }
    }
    if (hooks) rc = EndIndexes(d, update, rc);
    if (memoLock) RangeUnlock(d->fd, kLockBase, 1);
    if (takeLock) RangeUnlock(d->fd, kLockBase + std::uint64_t(n), 1);
    return rc;
}

int d4changed(DATA4* d, int flag) {
    if (!d) return XB_ERR_PARAM;
    int old = d->changed ? 1 : 0;
    if (flag == 0) {
        d->changed = false;
        for (FIELD4& f : d->fields) {
            if (f.memoChanged) {
                f.memoChanged = false;
                f.memoLoaded = false;
            }
        }
    } else if (flag > 0) {
        d->changed = true;
    }
    return old;
}

static int Mark(DATA4* d, char mark) {
    int rc = CheckWritable(d);
    if (rc != XB_OK) return rc;
    if (d->recNo < 1 && !d->appending) return SetError(d->c4, XB_ERR_PARAM);
    if (d->record[0] != mark) {
        d->record[0] = mark;
        d->changed = true;
    }
    return XB_OK;
}

int d4delete(DATA4* d) {
    return Mark(d, '*');
}

int d4recall(DATA4* d) {
    return Mark(d, ' ');
}

int d4flush(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    int rc = FlushRecord(d);
    if (d->readOnly) return rc;
    if (d->dateDirty) {
        if (!StampHeader(d, nullptr) && rc == XB_OK) rc = SetError(d->c4, XB_ERR_WRITE);
        d->dateDirty = false;
    }
    if (d->dirty) {
        bool ok = TrimDataFile(d);
        ok = ::fdatasync(d->fd) == 0 && ok;
        if (d->memo.fd >= 0) ok = ::fdatasync(d->memo.fd) == 0 && ok;
        d->dirty = false;
        if (!ok && rc == XB_OK) rc = SetError(d->c4, XB_ERR_WRITE);
    }
    // The index must reach the disk with the records it describes.
    if (xbase_internal::IndexFlush(d) != XB_OK && rc == XB_OK) rc = SetError(d->c4, XB_ERR_WRITE);
    return rc;
}

int d4lock(DATA4* d, std::int32_t n) {
    if (!d || n < 1) return d ? SetError(d->c4, XB_ERR_PARAM) : XB_ERR_PARAM;
    if (HoldsLock(d, n)) return XB_OK;
    int rc = RangeLock(d->fd, kLockBase + std::uint64_t(n), 1, !d->readOnly, 0);
    if (rc == XB_OK)
        d->lockedRecords.push_back(n);
    else if (rc != XB_LOCKED)
        SetError(d->c4, rc);
    return rc;
}

int d4unlock(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    if (d->lockedRecords.empty()) return XB_OK;
    d->lockedRecords.clear();
    int rc = RangeUnlock(d->fd, kLockBase + 1, kRecordLockSpan);
    return rc == XB_OK ? rc : SetError(d->c4, rc);
}
