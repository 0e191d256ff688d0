// The display mode's accessors and its table of names, both made from the one list of values.
#include "LxdDisplayMode.h"


#define LXD_DISPLAY_MODE_BODY_yes(name, value) \
    DWORD Get_##name() { return name; }
// A value equal to another shares that value's function body.
#define LXD_DISPLAY_MODE_BODY_shared(name, value) DWORD Get_##name() __attribute__((alias("Get_" #value)));
#define LXD_DISPLAY_MODE_BODY_no(name, value)
#define LXD_DISPLAY_MODE_BODY(name, value, accessor) LXD_DISPLAY_MODE_BODY_##accessor(name, value)
extern "C" {
LXD_DISPLAY_MODE_BITS(LXD_DISPLAY_MODE_BODY)
LXD_DISPLAY_MODE_COMBINATIONS(LXD_DISPLAY_MODE_BODY)
}

namespace {

constexpr bool HasAccessor(const char* kind) { return kind[0] != 'n'; }

#define LXD_DISPLAY_MODE_BIT_ROW(name, value, accessor) {#name, name, HasAccessor(#accessor), false},
#define LXD_DISPLAY_MODE_COMBINATION_ROW(name, value, accessor) {#name, name, HasAccessor(#accessor), true},
constexpr LxdDisplayModeName kNames[] = {
    LXD_DISPLAY_MODE_BITS(LXD_DISPLAY_MODE_BIT_ROW) LXD_DISPLAY_MODE_COMBINATIONS(LXD_DISPLAY_MODE_COMBINATION_ROW)};

} // namespace

std::span<const LxdDisplayModeName> LxdDisplayModeNames() { return kNames; }
