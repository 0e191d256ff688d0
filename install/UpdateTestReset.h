#pragma once
// Resets of the process-wide state of the update report and the download list, so that each
// test starts as a newly loaded library does.

namespace lxd::update {

// The report counter of "updschedl" back to 0.
void ResetReportCounter();
// No current download list (the one there was is deleted).
void ResetDownloadList();

} // namespace lxd::update
