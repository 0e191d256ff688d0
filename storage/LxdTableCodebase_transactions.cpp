// Transactions of the engine context, with its default log file and user.
#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"
#include "xbase/index.h"

short LxdTableCodebase::StartTransaction() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pCodeBase) return -1;
    int result = code4logOpen(m_pCodeBase, nullptr, nullptr);
    if (result == XB_NO_OPEN) {
        error4set(m_pCodeBase, 0);
        result = code4logCreate(m_pCodeBase, nullptr, nullptr);
    }
    // A log this context already has open serves the next transaction as well.
    if (result == XB_LOG_OPEN) result = XB_OK;
    if (result != XB_OK) return -1;
    return code4tranStart(m_pCodeBase) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::CommitTransaction() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pCodeBase) return -1;
    return code4tranCommit(m_pCodeBase) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::CancelTransaction() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pCodeBase) return -1;
    return code4tranRollback(m_pCodeBase) == XB_OK ? 0 : -1;
}
