#include "test_support.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace lxdtest {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("lxdtest-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool ObeyFilePermissions() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[right / 32].effective &= ~(1u << (right % 32));
        data[right / 32].permitted &= ~(1u << (right % 32));
    }
    if (::syscall(SYS_capset, &header, data) != 0) return false;
    // The proof: a file of no one's may no longer be opened.
    TempDir dir;
    const std::filesystem::path probe = dir.path() / "probe";
    std::ofstream(probe) << "x";
    std::filesystem::permissions(probe, std::filesystem::perms::none);
    return !std::ifstream(probe).is_open();
}

} // namespace lxdtest
