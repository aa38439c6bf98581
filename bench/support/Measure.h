#pragma once
// The clocks and the statistic the benchmarks share: the frame thread's CPU time, wall time, and
// the median of a run's samples.

#include <chrono>
#include <vector>

namespace qe::bench {

using WallClock = std::chrono::steady_clock;

// CPU time this thread has used, in milliseconds: what a frame costs the frame thread, without
// the time it waits for a driver's worker threads.
double threadCpuMs();

double msSince(WallClock::time_point start);

// The middle sample (the upper one of an even count); 0 for none.
double median(std::vector<double> values);

}  // namespace qe::bench
