// Appending, moving, deleting, writing and flushing records.
#include "LxdAppendFlushDeferral.h"
#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"

short LxdTableCodebase::StartAppend() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    return d4appendStart(m_pData, 0) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::Blank() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    return d4blank(m_pData) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::Append() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    const int result = d4append(m_pData);
    if (result == XB_OK) {
        // The book compiler appends whole tables and skips the flush of each record, and so does
        // whoever syncs what it appended as a whole.
        if (m_flushAppends && !lxd_table::AppendFlushDeferral::Active()) FlushFile();
        d4unlock(m_pData);
    }
    return static_cast<short>(result);
}

short LxdTableCodebase::GotoRec(std::int32_t recordNumber) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    if (d4go(m_pData, recordNumber) != XB_OK) return -1;
    return d4deleted(m_pData) ? -1 : 0;
}

short LxdTableCodebase::GotoFirstRec(const char* tag) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    SelectTag(tag);
    if (d4top(m_pData) != XB_OK) return -1;
    return d4deleted(m_pData) ? SkipRecs(tag, 1) : 0;
}

short LxdTableCodebase::GotoLastRec(const char* tag) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    SelectTag(tag);
    if (d4bottom(m_pData) != XB_OK) return -1;
    return d4deleted(m_pData) ? SkipRecs(tag, -1) : 0;
}

short LxdTableCodebase::SkipRecs(const char* tag, std::int32_t count) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    SelectTag(tag);
    if (count == 0) return d4recNo(m_pData) >= 1 && !d4deleted(m_pData) ? 0 : -1;
    // |count| unmarked records, one step at a time, so that marked ones do not shift the target.
    const std::int32_t step = count > 0 ? 1 : -1;
    for (std::int64_t left = count > 0 ? std::int64_t(count) : -std::int64_t(count); left > 0;) {
        if (d4skip(m_pData, step) != XB_OK) return -1;
        if (!d4deleted(m_pData)) --left;
    }
    return 0;
}

bool LxdTableCodebase::IsBeginningOfFile() {
    ObjectLock lock(*this);
    return !lock.Refused() && m_pData && d4bof(m_pData) > 0;
}

bool LxdTableCodebase::IsEndOfFile() {
    ObjectLock lock(*this);
    return !lock.Refused() && m_pData && d4eof(m_pData) > 0;
}

short LxdTableCodebase::DeleteRec(std::int32_t recordNumber) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData || m_readOnly) return -1;
    // A record that cannot be reached is not replaced by whichever record is current.
    if (recordNumber != -1 && d4go(m_pData, recordNumber) != XB_OK) return -1;
    if (d4recNo(m_pData) < 1 || d4delete(m_pData) != XB_OK) return -1;
    m_recordsDeleted = true;
    return 0;
}

std::int32_t LxdTableCodebase::NumRecs() {
    ObjectLock lock(*this);
    if (lock.Refused()) return -1;
    return m_pData ? d4recCount(m_pData) : 0;
}

std::int32_t LxdTableCodebase::CurrentRecNum() {
    ObjectLock lock(*this);
    if (lock.Refused()) return -1;
    return m_pData ? d4recNo(m_pData) : 0;
}

short LxdTableCodebase::WriteRec() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData || m_readOnly) return -1;
    if (d4write(m_pData, d4recNo(m_pData)) != XB_OK) return -1;
    d4unlock(m_pData);
    return 0;
}

short LxdTableCodebase::FlushFile() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData || m_readOnly) return -1;
    if (d4flush(m_pData) != XB_OK) return -1;
    d4unlock(m_pData);
    return 0;
}
