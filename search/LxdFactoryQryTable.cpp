// The factory's query tables: 1 string, 2 tree, 3 id, 4 media id values.
#include "LxdFactory.h"

#include <new>

#include "LxdQryHierarchicalTable.h"
#include "LxdQryTable.h"
#include "LxdQryTypeDO.h"

LxdQryTable* LxdFactory::CreateQryTable(eQryImpType kind) {
    switch (kind) {
    case LXD_QRY_IMP_STRING:
        return new (std::nothrow) LxdQryStringTable;
    case LXD_QRY_IMP_HIERARCHICAL:
        return new (std::nothrow) LxdQryHierarchicalTable;
    case LXD_QRY_IMP_ID:
        return new (std::nothrow) LxdQryIdTable;
    case LXD_QRY_IMP_FAST_ID:
        return new (std::nothrow) LxdQryFastIdTable;
    default:
        return nullptr;
    }
}
