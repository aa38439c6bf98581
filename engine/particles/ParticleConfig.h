#pragma once
// Everything that shapes one particle effect, as a particle file or game code gives it.

#include <string>

#include "engine/base/Geometry.h"

namespace qe {

struct ParticleConfig {
    // Colours of the effect in 0–1 per channel, like the particle files write them.
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
        constexpr bool operator==(const Color&) const = default;
    };

    // A system never keeps more live particles than this, whatever a file asks for.
    static constexpr int kParticleLimit = 10000;

    int maxParticles = 100;
    // Seconds of emission; negative = for ever.
    float duration = -1;
    // Particles per second.
    float emissionRate = 10;
    // Seconds; the variances spread a value evenly over value ± variance.
    float lifespan = 1;
    float lifespanVariance = 0;
    // Degrees, counter-clockwise from the +x axis (90 = straight up).
    float angle = 90;
    float angleVariance = 0;
    // Points per second.
    float speed = 100;
    float speedVariance = 0;
    // Points per second², in the emitter's axes.
    Vec2 gravity;
    // Points per second², away from (radial) and around (tangential, counter-clockwise) the
    // point each particle was emitted at.
    float radialAccel = 0;
    float tangentialAccel = 0;
    // Particles start within ± this many points of the emitter.
    Vec2 positionVariance;
    // Width of a particle in points (the height follows the texture's aspect).
    float startSize = 16;
    float startSizeVariance = 0;
    float endSize = 16;
    // Degrees, clockwise as seen on screen like a node's rotation.
    float startSpin = 0;
    float endSpin = 0;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    // A picture found through the data search paths; empty = a soft round dot made in code.
    std::string texture;
    bool additive = false;

    bool operator==(const ParticleConfig&) const = default;
};

}  // namespace qe
