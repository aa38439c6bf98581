#pragma once
// The particles' own random numbers (a PCG32 generator), so effects never draw from std::rand,
// whose sequence belongs to the game's choices.

#include <cstdint>

namespace qe {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0) { setSeed(seed); }

    // The same seed gives the same sequence.
    void setSeed(uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        auto mixed = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
        auto rotation = static_cast<uint32_t>(old >> 59);
        return (mixed >> rotation) | (mixed << ((0u - rotation) & 31u));
    }

    // Evenly in [0, 1).
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Evenly in [-1, 1), for "value ± variance".
    float symmetric() { return uniform() * 2.0f - 1.0f; }

private:
    uint64_t state_ = 0;
};

}  // namespace qe
