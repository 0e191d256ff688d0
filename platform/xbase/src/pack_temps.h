#pragma once
// The temporary files of a pack, beside the table, and what an open does with those that a pack
// left when its process died. The protocol they follow is described in data_pack.cpp.
#include <string>

namespace xbase_internal {

// The fixed names of a pack's temporaries for the data file at `dbfPath`: the new data file,
// and the new memo file (named after the data file, whatever the spelling of the memo file).
std::string PackDataTempPath(const std::string& dbfPath);
std::string PackMemoTempPath(const std::string& dbfPath);
// Removes both temporaries, the data one first. False when one is left.
bool DiscardPackTemps(const std::string& dbfPath);

// SettleInterruptedPack's answer when another open holds the file, so that a committed pack
// cannot be rolled forward now: the open tries again.
constexpr int kPackSettleRetry = 1;

// Called by an open that holds the share lock of `fd` (exclusive or not as `exclusive` says)
// and has checked that `dbfPath` still names that file, so that no pack is running on it.
// Rolls a committed pack forward, replacing `fd` by a descriptor of the new file that holds the
// same share lock, or discards the temporaries of a pack that did not commit (a read-only open
// leaves those, which do not change what it reads). 0, kPackSettleRetry, or an error code.
// A read-only open rolls forward as well: the rename writes no byte of any file, it completes a
// change that is already committed. When the rename is refused (a folder it may not change),
// the open fails with XB_NO_OPEN rather than read the old records against the new memo file.
int SettleInterruptedPack(int& fd, const std::string& dbfPath, bool readOnly, bool exclusive);

} // namespace xbase_internal
