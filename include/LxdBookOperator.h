#pragma once
// The common ground of the classes that change the set of installed books: the open library, the
// table engine and the identity of the book being handled (its folder name, path and id).
#include <string>

#include "LxdExport.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdLibrary;

class LXD_API LxdBookOperator {
public:
    explicit LxdBookOperator(LxdLibrary* library);
    LxdBookOperator(const LxdBookOperator&) = delete;
    LxdBookOperator& operator=(const LxdBookOperator&) = delete;
    virtual ~LxdBookOperator();

protected:
    LxdLibrary* m_library;
    eDBType m_tableEngine;
    std::wstring m_bookFolder; // the book's folder name in the library
    std::wstring m_bookPath;   // the book's folder
    DWORD m_bookID = 0;
};
