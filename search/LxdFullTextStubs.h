#pragma once
// The full-text engine as the rest of the system calls it: one function per operation of the
// engine module's table. The module ("LxdFullText.dll", the loader's name for libLxdFullText.so)
// is loaded at the first call of any of them and stays loaded for the process. When it cannot be
// loaded, or when the engine was switched off (SetAntiVerityNotifyHook), every call answers
// VDK_DISABLED and hands nothing back.
#include "lxft/vdk_api.h"

namespace lxd::search {

// The module's table, loading it at the first call; null when switched off or not loadable.
const LxdFullTextApi* FullTextEngine();
// Whether the engine was switched off for the process.
bool FullTextEngineDisabled();

VdkStatus VdkOpenSession(VdkHandle* session, const VdkSessionOptions* options);
VdkStatus VdkCloseSession(VdkHandle session);
VdkStatus VdkRegisterGateway(VdkHandle session, const VdkGateway* gateway);
VdkStatus VdkOpenCollection(VdkHandle session, VdkHandle* collection, const VdkCollectionOptions* options);
VdkStatus VdkCloseCollection(VdkHandle collection);
VdkStatus VdkOpenContext(VdkHandle collection, VdkContextInfo* info);
VdkStatus VdkCloseContext(VdkHandle context);
VdkStatus VdkServiceSession(VdkHandle context);
VdkStatus VdkSearch(VdkHandle context, const VdkSearchOptions* options, VdkHandle* search);
VdkStatus VdkFreeSearch(VdkHandle search);
VdkStatus VdkGetSearchInfo(VdkHandle search, VdkSearchInfo** info);
VdkStatus VdkFreeSearchInfo(VdkSearchInfo* info);
VdkStatus VdkGetResult(VdkHandle search, uint32_t n, uint32_t* docId, uint8_t* score);
VdkStatus VdkGetDocInfo(VdkHandle context, const VdkDocRequest* request, VdkDocInfo** info);
VdkStatus VdkFreeDocInfo(VdkDocInfo* info);
VdkStatus VdkGetResultField(VdkHandle context, const VdkResultFieldRequest* request, VdkFieldValue** value);
VdkStatus VdkFreeResultField(VdkFieldValue* value);
VdkStatus VdkSetCollectionMode(VdkHandle collection, uint16_t mode);
VdkStatus VdkSubmitDocuments(VdkHandle collection, const VdkSubmission* submission);
VdkStatus VdkOptimizeCollection(VdkHandle context, const VdkOptimization* step);
VdkStatus VdkOpenWordPositions(VdkHandle context, const VdkWordPositionsRequest* request,
                               VdkWordPositions** positions);
VdkStatus VdkReadWordPositions(VdkHandle search, uint32_t docId, VdkWordPositions** positions);
VdkStatus VdkCloseWordPositions(VdkWordPositions* positions);

} // namespace lxd::search
