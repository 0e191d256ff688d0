#pragma once
// While one of these lives on a thread, the tables that thread appends to are not synced to the
// disk record by record: the one who made it brings them to the disk as a whole at its end (the
// book updater does, at a packet's commit, and takes the tables back from its copies when the
// process dies before).
namespace lxd_table {

class AppendFlushDeferral {
public:
    AppendFlushDeferral();
    ~AppendFlushDeferral();
    AppendFlushDeferral(const AppendFlushDeferral&) = delete;
    AppendFlushDeferral& operator=(const AppendFlushDeferral&) = delete;
    // Whether one lives on the calling thread.
    static bool Active();
};

} // namespace lxd_table
