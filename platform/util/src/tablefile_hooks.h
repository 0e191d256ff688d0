#pragma once
// Test seams of the table file checks, not part of the library's interface: tests link the
// utility layer's objects to reach them.
#include <string>

namespace lxu {

// Stand-ins for IsTableReadOnly and MakeTableWritable (tests run with every permission); null
// restores the real checks. Each returns the hook it replaces.
using TableFileHook = bool (*)(const std::wstring& tablePath);
TableFileHook SetIsTableReadOnlyHook(TableFileHook hook);
TableFileHook SetMakeTableWritableHook(TableFileHook hook);

} // namespace lxu
