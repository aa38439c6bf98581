#pragma once
// Stops the fuzzer on an input that breaks a promise of the code under test, as a crash would.

#include <cstdio>
#include <cstdlib>

namespace qe::fuzz {

inline void check(bool held, const char* promise) {
    if (held) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

}  // namespace qe::fuzz
