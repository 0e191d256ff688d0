// PENDING: the full-text handler's indexing (replaced by its implementation).
#include "LxdQryHandlerVerity.h"

bool LxdQryHandlerVerity::BeginUpdate(DWORD, std::int32_t, bool) { return false; }
bool LxdQryHandlerVerity::AddDocumentByID(DWORD) { return false; }
bool LxdQryHandlerVerity::AddDocument(LxdDO&) { return false; }
bool LxdQryHandlerVerity::EndUpdate(bool) { return false; }
bool LxdQryHandlerVerity::IndexAllDocuments() { return false; }
bool LxdQryHandlerVerity::IndexIDList(LxdIdList&, std::int32_t, bool) { return false; }
bool LxdQryHandlerVerity::UpdateDocument(LxdDO&, std::int32_t) { return false; }
bool LxdQryHandlerVerity::OptimizeCollection() { return false; }
bool LxdQryHandlerVerity::SetCollectionMode(WORD) { return false; }
bool LxdQryHandlerVerity::SubmitBatch() { return false; }
bool LxdQryHandlerVerity::AddKey(DWORD) { return false; }
