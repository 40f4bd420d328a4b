// The memory of the test process itself, as the kernel counts it.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>

namespace tessera::test {

// A figure of /proc/self/status ("VmRSS:", "VmHWM:"), in bytes; 0 where it is missing.
inline int64_t StatusBytes(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The most resident memory the process has had so far.
inline int64_t PeakResidentBytes() {
    return StatusBytes("VmHWM:");
}

inline int64_t ResidentBytes() {
    return StatusBytes("VmRSS:");
}

} // namespace tessera::test
