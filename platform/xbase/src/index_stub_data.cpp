// Stand-ins for the index layer, so that the data layer links on its own; the index layer's
// definitions replace them.
#include "index_hooks.h"

namespace xbase_internal {

__attribute__((weak)) int IndexOpenProduction(DATA4*) {
    return 0;
}
__attribute__((weak)) int IndexCreateProduction(DATA4*, const TAG4INFO*) {
    return 0;
}
__attribute__((weak)) void IndexClose(DATA4*) {}
__attribute__((weak)) int IndexFlush(DATA4*) { return 0; }
__attribute__((weak)) bool RecordHooksWanted(const DATA4*) {
    return false;
}
__attribute__((weak)) void IndexContextEnd(CODE4*) {}
__attribute__((weak)) int TagTop(DATA4*, TAG4*) {
    return 0;
}
__attribute__((weak)) int TagBottom(DATA4*, TAG4*) {
    return 0;
}
__attribute__((weak)) int TagSkip(DATA4*, TAG4*, long) {
    return 0;
}

} // namespace xbase_internal
