#pragma once
// The updater's private steps, reached directly by the tests of single steps. One definition for
// every test of the install tests' program.
#include <memory>
#include <string>
#include <vector>

#include "LxdBookCompiler.h"
#include "LxdBookUpdater.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "install/UpdatePacketWork.h"

struct LxdBookUpdaterTestAccess {
    using Ids = std::vector<DWORD>;
    using PacketWork = lxd::update::PacketWork;
    static Ids Of(const std::unique_ptr<LxdIdList>& list) {
        Ids ids;
        if (list)
            for (DWORD id = list->GetFirst(); id != 0; id = list->GetNext()) ids.push_back(id);
        return ids;
    }
    // The run as the tests need it: the query tables opened when the start did not open them.
    static bool Start(LxdBookUpdater& updater, LxdBookCompiler& compiler) {
        if (!updater.StartUpdate(&compiler)) return false;
        if (updater.m_queryTables.empty()) {
            compiler.GetQryTypes(updater.m_queryTypes);
            compiler.BuildQryTableVector(updater.m_queryTypes, false, updater.m_queryTables);
        }
        return true;
    }
    // Applies tree packet `number` inside a packet; the packet's collected work into `work`.
    static bool Apply(LxdBookUpdater& updater, const std::wstring& number, lxd::update::PacketWork& work) {
        updater.m_work = std::make_unique<lxd::update::PacketWork>();
        std::wstring book = updater.m_bookPath;
        if (!book.empty() && book.back() != L'/') book += L'/';
        book += L"tree";
        std::wstring packet = book + number;
        const bool applied = updater.UpdateTree(packet, book);
        work = *updater.m_work;
        updater.m_work.reset();
        return applied;
    }
    static Ids Deleted(LxdBookUpdater& u) { return Of(u.m_deletedIds); }
    static Ids Added(LxdBookUpdater& u) { return Of(u.m_addedIds); }
    static Ids Updated(LxdBookUpdater& u) { return Of(u.m_updatedIds); }
    static void Submit(LxdBookUpdater& u) { u.SubmitIDLists(); }
    // Closes the query tables and the tree before the run ends (left to the caller's tests while
    // the run's own end does not do it).
    static bool Finish(LxdBookUpdater& u) {
        if (u.m_compiler && !u.m_queryTables.empty()) u.m_compiler->CloseQryTables(u.m_queryTables);
        u.m_queryTables.clear();
        u.m_queryTypes.Flush();
        u.m_treeSupplier.reset();
        return u.FinishUpdate(false);
    }
    // The library-entry step on a packet's work of its own.
    static bool EntriesUpdateLibrary(LxdBookUpdater& updater, std::wstring entry, std::wstring library,
                                     PacketWork& work) {
        updater.m_work = std::make_unique<PacketWork>(work);
        const bool taken = updater.UpdateLibrary(entry, library);
        work = *updater.m_work;
        updater.m_work.reset();
        return taken;
    }
};
