/*
 * Swaps in an empty log sink unless the variable exists, even as 0.
 */
#include "fuzz/support/QuietLog.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace qe::fuzz {

void quietLog() {
    if (std::getenv("QUILLORA_FUZZ_LOG")) return;
    setLogSink([](LogLevel, const std::string&) {});
}

}  // namespace qe::fuzz
