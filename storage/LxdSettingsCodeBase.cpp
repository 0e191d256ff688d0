#include <mutex>

#include "LxdTableCodebase.h"

namespace {

// The options the system runs the engine with.
void SetSystemOptions(CODE4& c4) {
    c4.accessMode = XB_DENY_NONE;
    c4.codePage = 3; // Windows 1252
    c4.errOff = 1;
    c4.errOpen = 0;
    c4.log = 0;
    c4.memSizeMemo = 33;
    c4.optimize = 0;
    c4.optimizeWrite = 0;
    c4.safety = 0;
    c4.singleOpen = 0;
}

struct Publication {
    std::mutex mutex;
    std::shared_ptr<LxdSettingsCodeBase> held; // the object we published, if any
};

// Never destroyed: table objects and parked handles may still end after static destructors ran.
Publication& Published() {
    static Publication* publication = new Publication;
    return *publication;
}

} // namespace

LxdSettingsCodeBase::LxdSettingsCodeBase() : m_codeBase{} {
    m_ready = code4init(&m_codeBase) == XB_OK;
    if (m_ready) SetSystemOptions(m_codeBase);
}

LxdSettingsCodeBase::~LxdSettingsCodeBase() {
    if (m_ready) code4initUndo(&m_codeBase);
}

std::shared_ptr<LxdSettingsCodeBase> LxdSettingsCodeBase::Acquire() {
    Publication& p = Published();
    std::lock_guard<std::mutex> guard(p.mutex);
    LxdSettings* current = GetDatabaseObject();
    if (current && current == p.held.get()) return p.held;
    if (auto* foreign = dynamic_cast<LxdSettingsCodeBase*>(current))
        return std::shared_ptr<LxdSettingsCodeBase>(std::shared_ptr<void>(), foreign); // its publisher owns it
    std::shared_ptr<LxdSettingsCodeBase> made;
    try {
        made = std::make_shared<LxdSettingsCodeBase>();
    } catch (const std::bad_alloc&) {
        made.reset();
    }
    p.held = made;
    SetDatabaseObject(made.get());
    return made;
}

void LxdSettingsCodeBase::Withdraw() {
    std::shared_ptr<LxdSettingsCodeBase> old;
    {
        Publication& p = Published();
        std::lock_guard<std::mutex> guard(p.mutex);
        old = std::move(p.held);
        p.held.reset();
        SetDatabaseObject(nullptr); // an object published by someone else stays its publisher's
    }
    // `old` ends the context here unless tables or parked handles still hold it.
}
