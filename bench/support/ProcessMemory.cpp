/*
 * Scans the kernel's per-process text files for memory sizes, and writes to one of them to restart
 * the peak.
 */
#include "bench/support/ProcessMemory.h"

#include <fstream>
#include <string>

namespace qe::bench {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in megabytes.
double statusMb(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == name + ":") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
        // Skips the rest of the line, so the next word read is again a key.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace

double residentMb() {
    return statusMb("VmRSS");
}

double peakResidentMb() {
    return statusMb("VmHWM");
}

bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Forces the write now; otherwise a refusal by the kernel would not show in the stream's
    // state.
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace qe::bench
