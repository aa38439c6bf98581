#pragma once
// The resident memory of this process as the kernel counts it, in megabytes (2^20 bytes).

namespace qe::bench {

// Now (VmRSS); 0 when the kernel does not say.
double residentMb();
// The most since the process started or since the last resetPeakResident (VmHWM).
double peakResidentMb();
// Starts the peak again from the present size; false where the kernel does not allow it.
bool resetPeakResident();

}  // namespace qe::bench
