// The factory's search controls.
#include "LxdFactory.h"

#include "LxdQryControlVerity.h"

namespace {

// Engine kinds and the search controls they make.
struct QryControlKind {
    std::int32_t kind;
    LxdQryControl* (*create)();
};

constexpr QryControlKind kQryControlKinds[] = {
    {1, []() -> LxdQryControl* {
         try {
             return new LxdQryControlVerity;
         } catch (...) {
             return nullptr;
         }
     }},
};

} // namespace

LxdQryControl* LxdFactory::CreateQryControl(eQueryEngineType kind) {
    for (const QryControlKind& entry : kQryControlKinds)
        if (entry.kind == static_cast<std::int32_t>(kind)) return entry.create();
    return nullptr;
}
