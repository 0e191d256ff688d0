#pragma once
// A hook called at the steps of applying an update packet, for tests that stop the process there.
#include <cstdint>

namespace lxd::update {

enum class UpdateStep : std::int32_t {
    Staging,        // inside the staging of a packet
    AfterSave,      // the book's tables are saved
    AfterJournal,   // the "applying" journal is written
    InTreePass,     // inside a tree pass; detail = the pass (1..4)
    AfterAttributes,
    AfterVersion,
    AfterCommit,    // the "committed" journal is written
    InFinishStep,   // detail = the finish step (1..)
    InRollback,     // detail = the rollback step (1..)
};

using UpdateStepHook = void (*)(UpdateStep step, std::int32_t detail);
// Installs the hook (null: none); gives the previous one.
UpdateStepHook SetUpdateStepHook(UpdateStepHook hook);
// Calls the hook when one is installed.
void ReachedUpdateStep(UpdateStep step, std::int32_t detail = 0);

} // namespace lxd::update
