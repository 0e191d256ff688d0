#include <climits>
#include <cstdlib>
#include <mutex>

#include "LxdTableCodebase.h"
#include "LxdTableSharedState.h"
#include "lxu/codepage.h"
#include "xbase/index.h"

namespace {

// About three descriptors per parked table (data, index, memo files).
constexpr short kDefaultLimit = 64;

// The host may never end the registry, so its tables are closed when the library is unloaded or
// the process exits. Exit hooks run in the reverse order of their making: this one is made at the
// first park, after the engine's own process-wide state, so that it runs while that still exists.
void CloseParkedAtExit() {
    if (auto* registry = dynamic_cast<LxdTableManager*>(GetTableManager())) registry->CloseAllTables();
}

void RegisterExitClose() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Parking follows an open, which made the engine's handle bookkeeping; its transaction
        // state is made on first use, so use it once now.
        CODE4 scratch{};
        code4logClose(&scratch);
        std::atexit(CloseParkedAtExit);
    });
}

} // namespace

LxdTableManager::LxdTableManager() : m_limit(kDefaultLimit) {}

LxdTableManager::~LxdTableManager() { CloseAllTables(); }

// Every operation holds the table layer's shared-state lock: tables on other threads park and
// take files, and closing by path comes from anywhere through the utility library.

void LxdTableManager::CloseTablesFromPath(const std::wstring& prefix) {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    const std::wstring lower = WstrToLower(prefix);
    for (short i = GetCount(); i-- > 0;) {
        const std::wstring* path = m_slots[std::size_t(i)].path.get();
        if (path && path->compare(0, lower.size(), lower) == 0) CloseSlot(i);
    }
}

void LxdTableManager::CloseTablesFromPath(const char* prefix) {
    if (!prefix) return;
    std::wstring wide;
    PCharToWstring(wide, prefix);
    CloseTablesFromPath(wide);
}

void LxdTableManager::CloseAllTables() {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    for (short i = GetCount(); i-- > 0;) CloseSlot(i);
}

void LxdTableManager::ParkTable(const std::wstring& path, DATA4* data) { ParkTable(path, data, LxdParkInfo{}); }

void LxdTableManager::ParkTable(const std::wstring& path, DATA4* data, LxdParkInfo info) {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    if (!data) return;
    RegisterExitClose();
    while (Occupied() >= m_limit) CloseOldest();
    std::size_t index = 0;
    while (index < m_slots.size() && m_slots[index].path) ++index;
    if (index == m_slots.size()) {
        if (m_slots.size() >= std::size_t(SHRT_MAX)) {
            d4close(data);
            return;
        }
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.path = std::make_unique<std::wstring>(WstrToLower(path));
    slot.data = data;
    slot.info = std::move(info);
    slot.parked = ++m_sequence;
}

DATA4* LxdTableManager::TakeTable(const std::wstring& path) {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    // Only a handle of the published context is handed out: nothing else keeps its context alive.
    auto* settings = dynamic_cast<LxdSettingsCodeBase*>(GetDatabaseObject());
    return TakeTable(path, settings ? settings->GetCodeBase() : nullptr, nullptr);
}

DATA4* LxdTableManager::TakeTable(const std::wstring& path, const CODE4* context, bool* readOnly, LxdTableFiles* files,
                                  bool* filesFound) {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    const std::wstring lower = WstrToLower(path);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (!slot.path || *slot.path != lower) continue;
        bool foreign = slot.info.owner && slot.info.owner->GetCodeBase() != context;
        const LxdTableFiles current = slot.info.checkFiles ? LxdTableFiles::Of(path) : LxdTableFiles{};
        bool stale = slot.info.checkFiles && current != slot.info.files;
        if (foreign || stale) {
            CloseSlot(short(i));
            continue;
        }
        DATA4* data = slot.data;
        if (readOnly) *readOnly = slot.info.readOnly;
        if (files && filesFound && slot.info.checkFiles) {
            *files = current;
            *filesFound = true;
        }
        slot = Slot{};
        return data;
    }
    return nullptr;
}

void LxdTableManager::CloseSlot(short index) {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    if (index < 0 || std::size_t(index) >= m_slots.size()) return;
    Slot& slot = m_slots[std::size_t(index)];
    if (slot.path && slot.data) d4close(slot.data);
    slot = Slot{}; // lets go of the handle's engine context after the close
}

short LxdTableManager::GetCount() const {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    return static_cast<short>(m_slots.size());
}

const std::wstring* LxdTableManager::GetSlotPath(short index) const {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    if (index < 0 || std::size_t(index) >= m_slots.size()) return nullptr;
    return m_slots[std::size_t(index)].path.get();
}

void LxdTableManager::SetLimit(short limit) {
    lxd_table::SharedStateLock shared(lxd_table::SharedStateMutex());
    m_limit = limit < 1 ? 1 : limit;
    while (Occupied() > m_limit) CloseOldest();
}

short LxdTableManager::Occupied() const {
    short n = 0;
    for (const Slot& slot : m_slots) n += slot.path ? 1 : 0;
    return n;
}

void LxdTableManager::CloseOldest() {
    short oldest = -1;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].path && (oldest < 0 || m_slots[i].parked < m_slots[std::size_t(oldest)].parked))
            oldest = short(i);
    if (oldest >= 0) CloseSlot(oldest);
}
