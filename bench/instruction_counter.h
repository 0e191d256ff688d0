#pragma once
// The work of a timed loop as instructions retired in user space by this thread, read from the
// hardware counter. Kernels and machines without it (no PMU in a virtual machine, a strict
// perf_event_paranoid) leave it unavailable, and the benchmark says so in its label.
#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace bench {

class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (fd_ < 0) why_ = std::strerror(errno);
    }
    ~InstructionCounter() {
        if (fd_ >= 0) ::close(fd_);
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    // Counts from here (adding to what earlier Start/Stop pairs counted).
    void Start() {
        if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    }
    void Stop() {
        if (fd_ < 0) return;
        ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        std::uint64_t v = 0;
        if (::read(fd_, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) {
            ::close(fd_);
            fd_ = -1;
            why_ = "the counter could not be read";
        }
        total_ = v;
    }

    // The counter `name` with instructions per operation, or a label saying why there is none.
    void Report(benchmark::State& state, const char* name, std::int64_t operations) const {
        if (fd_ >= 0 && operations > 0)
            state.counters[name] = static_cast<double>(total_) / static_cast<double>(operations);
        else
            state.SetLabel(std::string(name) + " unavailable: " + why_);
    }

private:
    int fd_ = -1;
    std::uint64_t total_ = 0; // the counter accumulates while enabled; never reset
    std::string why_;
};

} // namespace bench
