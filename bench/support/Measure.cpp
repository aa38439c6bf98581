/*
 * Reads a per-thread CPU clock and a steady wall clock, both as milliseconds, and picks a middle
 * sample.
 */
#include "bench/support/Measure.h"

#include <algorithm>
#include <ctime>

namespace qe::bench {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double msSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    // Sorting fully is not needed to place this element: 4, 1, 3, 2 gives index 2, which holds 3.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace qe::bench
