#pragma once
// What a caller reads about the documents of a collection and a search: a document's key and
// id, its stored fields, and the positions of the words a search found in it. Ids are read in the
// index's state the last search saw, so that they name what that search found; a key is looked
// up in the last committed state.
#include "collection.h"
#include "lxft/vdk_api.h"
#include "search_run.h"

namespace lxft {

VdkStatus GetDocInfo(Collection& collection, const VdkDocRequest& request, VdkDocInfo*& info);
void FreeDocInfo(VdkDocInfo* info);

VdkStatus GetResultField(Collection& collection, const VdkResultFieldRequest& request, VdkFieldValue*& value);
void FreeResultField(VdkFieldValue* value);

// Every position of a positive leaf term of the search in the document, ascending and once each,
// with the document's case-kept word there.
VdkStatus GetWordPositions(const SearchRun& search, std::uint32_t docId, VdkWordPositions*& positions);
void FreeWordPositions(VdkWordPositions* positions);

} // namespace lxft
