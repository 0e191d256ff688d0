#include "LxdFactory.h"

#include "LxdBook.h"
#include "LxdFactoryKinds.h"
#include "LxdLQBookContent.h"
#include "LxdOEBBookContent.h"
#include "LxdLQMetaData.h"
#include "LxdOEBMetaData.h"
#include "LxdTableCodebase.h"

namespace {

template <class T> T* Make() {
    try {
        return new T;
    } catch (...) {
        return nullptr;
    }
}

// Engine kinds and the table classes they make.
struct TableKind {
    eDBType kind;
    LxdTable* (*create)();
};

constexpr TableKind kTableKinds[] = {
    {LXD_DB_CODEBASE, [] { return static_cast<LxdTable*>(Make<LxdTableCodebase>()); }},
};

// Book kinds and the book classes they make.
struct BookKind {
    eBookType kind;
    LxdBook* (*create)();
};

constexpr BookKind kBookKinds[] = {
    {LXD_BOOK_TYPE_NATIVE, [] { return static_cast<LxdBook*>(Make<LxdLQBook>()); }},
};

} // namespace

LxdTable* LxdFactory::CreateTable(eDBType kind) {
    for (const TableKind& entry : kTableKinds)
        if (entry.kind == kind) return entry.create();
    return nullptr;
}

LxdDO* LxdFactory::CreateDO(eDOType kind) { return lxd::CreateDOOfKind(kind); }

LxdDOID* LxdFactory::CreateDOID(eDOType kind, DWORD value) { return lxd::CreateDOIDOfKind(kind, value); }

LxdBook* LxdFactory::CreateBook(eBookType kind) {
    for (const BookKind& entry : kBookKinds)
        if (entry.kind == kind) return entry.create();
    return nullptr;
}

LxdBookContent* LxdFactory::CreateBookContent(eBCInputType kind) {
    switch (kind) {
    case LXD_BC_INPUT_NATIVE: return Make<LxdLQBookContent>();
    case LXD_BC_INPUT_OEB: return Make<LxdOEBBookContent>();
    }
    return nullptr;
}

LxdMetaData* LxdFactory::CreateMetaData(eBCInputType kind) {
    switch (kind) {
    case LXD_BC_INPUT_NATIVE: return Make<LxdLQMetaData>();
    case LXD_BC_INPUT_OEB: return Make<LxdOEBMetaData>();
    }
    return nullptr;
}
