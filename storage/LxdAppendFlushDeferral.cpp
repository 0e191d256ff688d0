#include "LxdAppendFlushDeferral.h"

namespace lxd_table {
namespace {
thread_local int t_deferrals = 0;
}

AppendFlushDeferral::AppendFlushDeferral() { ++t_deferrals; }
AppendFlushDeferral::~AppendFlushDeferral() { --t_deferrals; }
bool AppendFlushDeferral::Active() { return t_deferrals > 0; }

} // namespace lxd_table
