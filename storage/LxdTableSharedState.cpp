#include "LxdTableSharedState.h"

namespace lxd_table {

std::recursive_mutex& SharedStateMutex() {
    // Never destroyed: parked tables are closed at exit and table objects may end after static
    // destructors ran.
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

} // namespace lxd_table
