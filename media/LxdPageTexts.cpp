// The list of page texts as a table, for the code that walks all of them.
#include "media/LxdPageTexts.h"

namespace lxd::page {

namespace {
#define LXD_PAGE_TEXT_ROW(group, id, text) {Group::group, #id, text},
constexpr Entry kEntries[] = {LXD_PAGE_TEXTS(LXD_PAGE_TEXT_ROW)};
#undef LXD_PAGE_TEXT_ROW
} // namespace

std::span<const Entry> All() { return kEntries; }

} // namespace lxd::page
