// Loading the full-text engine module on first use, and the calls through its table.
#include "LxdFullTextStubs.h"

#include "LxdExport.h"
#include "lxw/windows.h"

#include <atomic>
#include <mutex>

namespace {

constexpr const char* kModuleName = "LxdFullText.dll";
constexpr const char* kEntryName = "LxdFullTextEntry";

std::atomic<bool> g_disabled{false};
std::once_flag g_loadOnce;
const LxdFullTextApi* g_api = nullptr;

void LoadEngine() {
    if (g_disabled.load()) return;
    HMODULE module = LoadLibraryA(kModuleName);
    if (!module) return;
    auto entry = reinterpret_cast<LxdFullTextEntryFn>(GetProcAddress(module, kEntryName));
    const LxdFullTextApi* api = entry ? entry(LXD_FULLTEXT_API_VERSION) : nullptr;
    if (!api) {
        FreeLibrary(module);
        return;
    }
    g_api = api; // the module stays loaded for the process
}

// The table, or null; `call` runs with it.
template <class Call>
VdkStatus Through(Call call) {
    const LxdFullTextApi* api = lxd::search::FullTextEngine();
    return api ? call(*api) : static_cast<VdkStatus>(VDK_DISABLED);
}

} // namespace

// Switches the engine off for the whole process: it is never loaded afterwards (a table that is
// loaded already is no longer called), so every engine call answers a failure.
extern "C" LXD_API void SetAntiVerityNotifyHook() { g_disabled.store(true); }

// Kept for hosts that install it as their loader hook; there is nothing to redirect.
extern "C" LXD_API void* AntiVerityDelayLoadHook(unsigned, void*) { return nullptr; }

namespace lxd::search {

const LxdFullTextApi* FullTextEngine() {
    if (g_disabled.load()) return nullptr;
    std::call_once(g_loadOnce, LoadEngine);
    return g_disabled.load() ? nullptr : g_api;
}

bool FullTextEngineDisabled() { return g_disabled.load(); }

#define LXD_VDK_STUB(name, params, args)                                                             \
    VdkStatus name params {                                                                          \
        return Through([&](const LxdFullTextApi& api) { return api.name args; });                    \
    }

LXD_VDK_STUB(VdkOpenSession, (VdkHandle * session, const VdkSessionOptions* options), (session, options))
LXD_VDK_STUB(VdkCloseSession, (VdkHandle session), (session))
LXD_VDK_STUB(VdkRegisterGateway, (VdkHandle session, const VdkGateway* gateway), (session, gateway))
LXD_VDK_STUB(VdkOpenCollection, (VdkHandle session, VdkHandle* collection, const VdkCollectionOptions* options),
             (session, collection, options))
LXD_VDK_STUB(VdkCloseCollection, (VdkHandle collection), (collection))
LXD_VDK_STUB(VdkOpenContext, (VdkHandle collection, VdkContextInfo* info), (collection, info))
LXD_VDK_STUB(VdkCloseContext, (VdkHandle context), (context))
LXD_VDK_STUB(VdkServiceSession, (VdkHandle context), (context))
LXD_VDK_STUB(VdkSearch, (VdkHandle context, const VdkSearchOptions* options, VdkHandle* search),
             (context, options, search))
LXD_VDK_STUB(VdkFreeSearch, (VdkHandle search), (search))
LXD_VDK_STUB(VdkGetSearchInfo, (VdkHandle search, VdkSearchInfo** info), (search, info))
LXD_VDK_STUB(VdkFreeSearchInfo, (VdkSearchInfo * info), (info))
LXD_VDK_STUB(VdkGetResult, (VdkHandle search, uint32_t n, uint32_t* docId, uint8_t* score),
             (search, n, docId, score))
LXD_VDK_STUB(VdkGetDocInfo, (VdkHandle context, const VdkDocRequest* request, VdkDocInfo** info),
             (context, request, info))
LXD_VDK_STUB(VdkFreeDocInfo, (VdkDocInfo * info), (info))
LXD_VDK_STUB(VdkGetResultField, (VdkHandle context, const VdkResultFieldRequest* request, VdkFieldValue** value),
             (context, request, value))
LXD_VDK_STUB(VdkFreeResultField, (VdkFieldValue * value), (value))
LXD_VDK_STUB(VdkSetCollectionMode, (VdkHandle collection, uint16_t mode), (collection, mode))
LXD_VDK_STUB(VdkSubmitDocuments, (VdkHandle collection, const VdkSubmission* submission), (collection, submission))
LXD_VDK_STUB(VdkOptimizeCollection, (VdkHandle context, const VdkOptimization* step), (context, step))
LXD_VDK_STUB(VdkOpenWordPositions,
             (VdkHandle context, const VdkWordPositionsRequest* request, VdkWordPositions** positions),
             (context, request, positions))
LXD_VDK_STUB(VdkReadWordPositions, (VdkHandle search, uint32_t docId, VdkWordPositions** positions),
             (search, docId, positions))
LXD_VDK_STUB(VdkCloseWordPositions, (VdkWordPositions * positions), (positions))

#undef LXD_VDK_STUB

} // namespace lxd::search
