#pragma once
// The document gateway: the callbacks through which the full-text engine reads the documents of
// a book's collection ("TITLE" and "MEDIA" as values, "TEXT" as a stream of chunks of 32768
// bytes). Every session of the search control registers it; a collection's user data is its
// book, which a gateway context holds.
#include "lxft/vdk_api.h"

namespace lxd::search {

// The gateway "LxdData".
const VdkGateway& SearchGateway();

// The size of a stream's chunks.
constexpr uint32_t kStreamChunk = 32768;

} // namespace lxd::search
