#pragma once
// A seam for tests of a pack that stops part way: a function called at each step of the file
// replacement (see data_pack.cpp), which may stop the process there. None is set outside tests.
namespace xbase_internal {

enum class PackStep {
    kMemoWritten, // the memo temporary is complete and on disk; the data temporary is not
    kDataWritten, // both temporaries are complete and on disk
    kMemoRenamed, // the new memo file is in place: the pack is committed
    kDataRenamed, // the new data file is in place too
};

using PackHook = void (*)(PackStep step);

// Sets the hook (null: none).
void SetPackHookForTests(PackHook hook);
// The pack calls this at each step.
void PackStepReached(PackStep step);

} // namespace xbase_internal
