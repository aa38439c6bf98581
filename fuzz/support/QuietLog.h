#pragma once
// Keeps the engine's log quiet while a fuzzer runs: nearly every input it makes is refused with
// a log line, and printing them all would cost more than reading the input.

namespace qe::fuzz {

// Drops every log line, unless QUILLORA_FUZZ_LOG is set in the environment (to see why one input
// was refused when running the target on it).
void quietLog();

}  // namespace qe::fuzz
