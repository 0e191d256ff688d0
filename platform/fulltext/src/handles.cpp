/*
 * Holds the process's single handle table, built on the first call, even when threads race to it.
 */
#include "handles.h"

namespace lxft {

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

} // namespace lxft
