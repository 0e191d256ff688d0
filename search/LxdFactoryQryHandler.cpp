// The factory's query handlers: 1 the full-text handler, 2 the media handler.
#include "LxdFactory.h"

#include <new>

#include "LxdQryHandlerMedia.h"
#include "LxdQryHandlerVerity.h"
#include "LxdSearchTypes.h"

LxdQryHandler* LxdFactory::CreateQryHandler(eQueryEngineType kind, LxdBook* book, LxdQryControl* control) {
    switch (kind) {
    case LXD_QUERY_ENGINE_FULL_TEXT:
        return new (std::nothrow) LxdQryHandlerVerity(book, control);
    case LXD_QUERY_ENGINE_MEDIA:
        return new (std::nothrow) LxdQryHandlerMedia(book);
    default:
        return nullptr;
    }
}
