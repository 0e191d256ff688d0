#pragma once
// The search control: the one object through which the library reaches the full-text engine. It
// opens and closes the books' collections, tells whether the engine's files for a search language
// are installed, and keeps a registry of the query handlers that exist, so that an object found
// by a handler can tell whether that handler is still alive before it calls it.
#include "LxdExport.h"
#include <cstdint>
#include <list>
#include <string>

#include "lxu/types.h"

class LxdBook;
class LxdBookCompiler;
enum eSearchLanguage : std::int32_t;

class LXD_API LxdQryControl {
public:
    LxdQryControl();
    LxdQryControl(const LxdQryControl&) = delete;
    LxdQryControl& operator=(const LxdQryControl&) = delete;
    // Empties the registry.
    virtual ~LxdQryControl();

    // Starts the control on the engine's configuration folder; the compiler, when given, hears of
    // the progress of indexing.
    virtual bool Init(std::wstring engineFolder, std::wstring otherFolder, LxdBookCompiler* compiler) = 0;
    virtual void SetCompiler(LxdBookCompiler* compiler);
    virtual bool OpenCollection(LxdBook* book) = 0;
    virtual bool CloseCollection(LxdBook* book) = 0;
    // The registry of live handlers, each known by its address (duplicates are kept): adding
    // gives the new count; removing takes out every entry of the handler.
    virtual DWORD RegisterHandler(const void* handler);
    virtual void UnregisterHandler(const void* handler);
    virtual bool IsHandlerRegistered(const void* handler);
    // Puts the highlight element into the book's style file; true here.
    virtual bool FixStyleFile(LxdBook* book);
    virtual bool IsLanguageAvailable(eSearchLanguage language) = 0;

protected:
    std::list<const void*> m_handlers;
};
