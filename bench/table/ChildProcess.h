#pragma once
// Runs a measurement in a process of its own, so that what one measurement leaves behind (heap the
// allocator keeps, a driver's caches) weighs on no other's memory or time.

#include <functional>
#include <optional>

#include "bench/table/Figures.h"

namespace qe::bench {

// The figures the measurement returned in a forked child; nothing (and a line on stderr) when the
// child failed. Call it before anything has started SDL or a GL driver in this process.
std::optional<Figures> runInChildProcess(const char* what, const std::function<Figures()>& measure);

}  // namespace qe::bench
