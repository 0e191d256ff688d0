// The value suppliers the book hands out for tree- and id-valued query types.
#include "LxdQryValueSuppliers.h"

#include <memory>

#include "LxdQryHierarchicalDS.h"
#include "LxdQryIDDS.h"

namespace lxd::qry {

LxdDS* NewValueSupplier(eDSType kind, eQryImpType type, const std::wstring& templatePath) {
    // The template tables are written by the template compiler with the native engine.
    switch (type) {
    case LXD_QRY_IMP_HIERARCHICAL: {
        auto tree = std::make_unique<LxdQryHierarchicalDS>(kind);
        tree->CreateHierarchicalDS(templatePath, LXD_DB_CODEBASE);
        return tree.release();
    }
    case LXD_QRY_IMP_ID:
    case LXD_QRY_IMP_FAST_ID: {
        auto list = std::make_unique<LxdQryIDDS>(kind);
        list->CreateTagListDS(templatePath, LXD_DB_CODEBASE);
        return list.release();
    }
    default:
        return nullptr;
    }
}

} // namespace lxd::qry
