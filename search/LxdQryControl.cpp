// The search control's registry of live query handlers.
#include "LxdQryControl.h"

#include <algorithm>

// Keeps a plain list of handler addresses that are compared, not followed. Registering appends
// without a duplicate check and returns the new list length; unregistering removes every equal
// entry, so one call undoes repeated registrations.
LxdQryControl::LxdQryControl() = default;

LxdQryControl::~LxdQryControl() { m_handlers.clear(); }

void LxdQryControl::SetCompiler(LxdBookCompiler*) {}

DWORD LxdQryControl::RegisterHandler(const void* handler) {
    m_handlers.push_back(handler);
    return static_cast<DWORD>(m_handlers.size());
}

void LxdQryControl::UnregisterHandler(const void* handler) { m_handlers.remove(handler); }

bool LxdQryControl::IsHandlerRegistered(const void* handler) {
    return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
}

bool LxdQryControl::FixStyleFile(LxdBook*) { return true; }
