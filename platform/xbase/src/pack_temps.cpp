// Leftovers of a pack whose process died, settled by the next open.
#include "pack_temps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <xbase/engine.h>

#include "data_open.h"
#include "file_locks.h"
#include "os_files.h"

namespace xbase_internal {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// The pack committed (its new memo file is in place) but its new data file still waits under
// the temporary name: puts it in place, which needs the only open of the file, as the pack did.
int RollForward(int& fd, const std::string& dbfPath, const std::string& dataTemp, bool readOnly, bool exclusive) {
    if (!exclusive && ShareLock(fd, true) != XB_OK) return kPackSettleRetry;
    int packed = OpenFile(dataTemp, readOnly ? O_RDONLY : O_RDWR);
    if (packed < 0) return XB_NO_OPEN;
    // Locked before it takes the name, so that no other open of the new file comes first.
    if (ShareLock(packed, true) != XB_OK || ::rename(dataTemp.c_str(), dbfPath.c_str()) != 0) {
        ::close(packed);
        return XB_NO_OPEN;
    }
    SyncFolder(dbfPath);
    ::close(fd);
    fd = packed;
    // An exclusive open that slips in while the lock is converted wins the file.
    if (!exclusive && ShareLock(fd, false) != XB_OK) return kPackSettleRetry;
    return XB_OK;
}

} // namespace

std::string PackDataTempPath(const std::string& dbfPath) {
    return dbfPath + ".pack";
}

std::string PackMemoTempPath(const std::string& dbfPath) {
    return ReplaceExtension(dbfPath, ".fpt") + ".pack";
}

bool DiscardPackTemps(const std::string& dbfPath) {
    // The data temporary first: one left without the memo temporary would read as committed.
    return Remove(PackDataTempPath(dbfPath)) && Remove(PackMemoTempPath(dbfPath));
}

int SettleInterruptedPack(int& fd, const std::string& dbfPath, bool readOnly, bool exclusive) {
    const std::string dataTemp = PackDataTempPath(dbfPath);
    if (!Exists(dataTemp)) {
        // At most a memo temporary of a pack that died before it made its data temporary.
        if (!readOnly) Remove(PackMemoTempPath(dbfPath));
        return XB_OK;
    }
    bool hasMemo = false;
    int rc = ReadHasMemo(fd, hasMemo);
    if (rc != XB_OK) return rc;
    if (!hasMemo || Exists(PackMemoTempPath(dbfPath))) {
        // The pack did not commit: the files in place are the table as it was before it.
        if (!readOnly) DiscardPackTemps(dbfPath);
        return XB_OK;
    }
    return RollForward(fd, dbfPath, dataTemp, readOnly, exclusive);
}

} // namespace xbase_internal
