#pragma once
// A copy of the archive library loaded by name, with its entry points looked up as the front does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lxw/windows.h"
#include "platform/archive/include/cx/cx_api.h"

namespace lxdtest {

class ArchiveModule {
public:
    explicit ArchiveModule(const char* name = "VoDizav.dll") : m_module(LoadLibraryA(name)) {
        if (m_module) Entry<decltype(&::cxInit)>("cxInit")();
    }
    ~ArchiveModule() {
        if (!m_module) return;
        Entry<decltype(&::cxCleanup)>("cxCleanup")();
        FreeLibrary(m_module);
    }
    ArchiveModule(const ArchiveModule&) = delete;
    ArchiveModule& operator=(const ArchiveModule&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    template <class F> F Entry(const char* name) const {
        F f = reinterpret_cast<F>(GetProcAddress(m_module, name));
        if (!f) ADD_FAILURE() << "entry point missing: " << name;
        return f;
    }

private:
    HMODULE m_module;
};

// The entry point `name` of a loaded copy, typed as the library declares it.
#define CX(module, name) (module).Entry<decltype(&::name)>(#name)

} // namespace lxdtest
