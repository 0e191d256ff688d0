#include "storage/LxdFieldNames.h"

#define LXD_LIST_NAME(name) name,

namespace lxd::fld {
std::span<const char* const> All() {
    static constexpr const char* names[] = {LXD_FIELD_NAMES(LXD_LIST_NAME)};
    return names;
}
} // namespace lxd::fld

namespace lxd::tag {
std::span<const char* const> All() {
    static constexpr const char* names[] = {LXD_TAG_NAMES(LXD_LIST_NAME)};
    return names;
}
} // namespace lxd::tag
