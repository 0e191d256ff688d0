// Construction, the object lock, opening, creating, closing, parking and packing a table file.
#include <memory>
#include <new>
#include <system_error>
#include <vector>

#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"
#include "LxdTableSharedState.h"
#include "lxu/codepage.h"
#include "lxu/exception.h"
#include "lxu/files.h"

LxdTableCodebase::LxdTableCodebase() {
    const bool compiler = GetFromBookCompiler();
    m_flushAppends = !compiler;
    {
        // The registry is looked for and made in one step: objects made at once share one.
        lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
        m_settings = LxdSettingsCodeBase::Acquire();
        if (m_settings && m_settings->IsReady()) m_pCodeBase = m_settings->GetCodeBase();
        // Inside the book compiler nothing is parked, so no registry is made.
        m_useRegistry = !compiler;
        if (m_useRegistry && !Registry()) {
            if (auto* registry = new (std::nothrow) LxdTableManager) SetTableManager(registry);
        }
        m_pFields = std::make_unique<LxdFieldInfoArray>(m_pCodeBase);
        m_pTags = std::make_unique<LxdTagInfoArray>(m_pCodeBase);
    }
    m_pMadeCompressor = MakeOwnCompressor();
}

LxdTableCodebase::~LxdTableCodebase() {
    {
        lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
        // Nothing may leave a destructor: a pack whose reopen fails raises, and the teardown goes on.
        try {
            PackFile(true);
        } catch (...) {
        }
        m_pFields.reset();
        m_pTags.reset();
        try {
            ReleaseFile();
        } catch (...) {
        }
        // The last holder of a withdrawn context ends it here, while no other table works.
        m_settings.reset();
    }
    EndOwnCompressor(m_pMadeCompressor);
}

eLockResult LxdTableCodebase::SetLock() {
    if (m_lockOwner.load() == std::this_thread::get_id()) return LOCK_ALREADY_HELD;
    // The shared state first, always: two threads never hold one lock each and wait for the other.
    std::recursive_mutex& shared = lxd_table::SharedStateMutex();
    try {
        shared.lock();
    } catch (const std::system_error&) {
        return LOCK_REFUSED;
    }
    try {
        m_lock.lock();
    } catch (const std::system_error&) {
        shared.unlock();
        return LOCK_REFUSED;
    }
    m_lockOwner = std::this_thread::get_id();
    return LOCK_TAKEN;
}

void LxdTableCodebase::DoUnlock(eLockResult result) {
    if (result != LOCK_TAKEN) return;
    m_lockOwner = std::thread::id();
    m_lock.unlock();
    lxd_table::SharedStateMutex().unlock();
}

LxdTableManager* LxdTableCodebase::Registry() const {
    // Looked up at each use: another object may have ended the registry since.
    return m_useRegistry ? dynamic_cast<LxdTableManager*>(GetTableManager()) : nullptr;
}

void LxdTableCodebase::DestroyDatabaseObject() {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    LxdSettingsCodeBase::Withdraw();
}

namespace {

// Registries ended by DestroyTableManager, empty and withdrawn. They are kept, not deleted: a
// caller of the utility library's CloseAllTablesFromPath on another thread may have taken the
// published pointer just before it was withdrawn, and reaches the object after that. Never
// destroyed, and reachable, for as long as the process runs.
std::vector<std::unique_ptr<LxdTableManager>>& EndedRegistries() {
    static auto* ended = new std::vector<std::unique_ptr<LxdTableManager>>;
    return *ended;
}

} // namespace

void LxdTableCodebase::DestroyTableManager() {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    LxuTableManager* published = GetTableManager();
    if (!published) return;
    if (auto* registry = dynamic_cast<LxdTableManager*>(published)) {
        // Withdrawn first, so that no table finds it while it closes its tables.
        ResetTableManager(registry);
        registry->CloseAllTables();
        EndedRegistries().emplace_back(registry);
    } else {
        published->CloseAllTables();
    }
}

bool LxdTableCodebase::IsTableOpen() {
    ObjectLock lock(*this);
    return !lock.Refused() && m_pData;
}

bool LxdTableCodebase::AutoOpenProductionIndex(bool open) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pCodeBase) return false;
    m_pCodeBase->autoOpen = open ? 1 : 0;
    return true;
}

short LxdTableCodebase::ReleaseFile() {
    if (!m_pData) return 0;
    DATA4* data = m_pData;
    m_pData = nullptr;
    m_pTagCursor = nullptr;
    if (LxdTableManager* registry = m_shared ? Registry() : nullptr) {
        // A parked handle may stay open until the process ends, and other handles read the
        // file: a changed record must reach the file now.
        bool written = true;
        if (!m_readOnly && d4changed(data, -1) > 0 && d4recNo(data) >= 1)
            written = d4write(data, d4recNo(data)) == XB_OK;
        if (written) {
            d4unlock(data);
            registry->ParkTable(m_path, data, LxdParkInfo{m_readOnly, m_settings, m_files, true});
            return 0;
        }
    }
    return d4close(data) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::CloseFile() {
    ObjectLock lock(*this);
    if (lock.Refused()) return -1;
    return ReleaseFile();
}

short LxdTableCodebase::CreateFileA(const char* path) {
    m_pCodeBase->readOnly = 0;
    CloseAllTablesFromPath(m_path);
    m_pData = d4create(m_pCodeBase, path, m_pFields->GetEntries(), m_pTags->GetEntries());
    return m_pData ? 0 : -1;
}

short LxdTableCodebase::InitFile(const std::wstring& path, bool create, bool, bool generalCollation, bool shared) {
    ObjectLock lock(*this);
    if (lock.Refused()) return -1;
    // The object holds one file at a time: the earlier one is given up, not left open.
    ReleaseFile();
    m_path = path;
    m_generalCollation = generalCollation;
    m_shared = shared;
    m_recordsDeleted = false;
    m_readOnly = false;
    m_indexCollation = -1;
    const std::string narrow = WstringToPChar(path);
    if (m_pCodeBase) m_pCodeBase->accessMode = shared ? XB_DENY_NONE : XB_DENY_RW;

    if (create) {
        if (!m_pCodeBase) return -1;
        // The collation is kept with each tag of the new index; the shared context keeps none.
        const int collation = generalCollation ? XB_COLLATE_GENERAL : XB_COLLATE_MACHINE;
        const int saved = m_pCodeBase->collatingSequence;
        m_pCodeBase->collatingSequence = collation;
        short result = CreateFileA(narrow.c_str());
        m_pCodeBase->collatingSequence = saved;
        if (result == 0) {
            m_indexCollation = collation;
            m_files = LxdTableFiles::Of(path);
        }
        return result;
    }

    // A parked handle whose files were checked as it was taken brings their identity along.
    LxdTableFiles taken;
    bool takenFiles = false;
    if (m_pCodeBase) {
        m_pCodeBase->readOnly = 0;
        LxdTableManager* registry = Registry();
        // Only shared opens take a parked handle: parked handles are shared ones.
        if (registry && shared) m_pData = registry->TakeTable(path, m_pCodeBase, &m_readOnly, &taken, &takenFiles);
        if (!m_pData) {
            if (IsTableReadOnly(path) && !MakeTableWritable(path)) {
                m_pCodeBase->readOnly = 1;
                m_readOnly = true;
            }
            m_pData = d4open(m_pCodeBase, narrow.c_str());
            if (!m_pData && registry) {
                // A parked copy may be in the way (an exclusive open, or a replaced file).
                error4set(m_pCodeBase, 0);
                CloseAllTablesFromPath(path);
                m_pData = d4open(m_pCodeBase, narrow.c_str());
            }
            if (!m_pData) {
                error4set(m_pCodeBase, 0);
                m_pCodeBase->readOnly = 1;
                m_readOnly = true;
                m_pData = d4open(m_pCodeBase, narrow.c_str());
            }
            m_pCodeBase->readOnly = 0;
        }
    }
    if (!m_pData) {
        m_readOnly = false;
        throw LxuException(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED, &path);
    }
    m_files = takenFiles ? taken : LxdTableFiles::Of(path);
    NoteIndexCollation();
    return 0;
}

short LxdTableCodebase::PackFile(bool) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    if (!m_recordsDeleted) return 0;
    // The pack needs the only open of the file.
    CloseAllTablesFromPath(m_path);
    if (d4pack(m_pData) != XB_OK) return -1;
    m_recordsDeleted = false;
    d4unlock(m_pData);
    FlushFile();
    d4close(m_pData);
    m_pData = nullptr;
    m_pTagCursor = nullptr;
    return InitFile(m_path, false, m_readOnly, m_generalCollation, m_shared) == 0 ? 0 : -1;
}

void LxdTableCodebase::GetFileName(std::wstring& name) {
    ObjectLock lock(*this);
    if (lock.Refused()) return;
    name.clear();
    if (m_pData) {
        PCharToWstring(name, d4alias(m_pData));
        name = WstrToLower(name);
    }
}

std::wstring LxdTableCodebase::GetFullPathNameA() const { return m_path; }

short LxdTableCodebase::LockRecord() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData || d4recNo(m_pData) < 1) return -1;
    return static_cast<short>(d4lock(m_pData, d4recNo(m_pData)));
}

short LxdTableCodebase::UnlockRecord() {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    return static_cast<short>(d4unlock(m_pData));
}
