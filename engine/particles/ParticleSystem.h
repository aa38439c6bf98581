#pragma once
// A node that emits, moves and draws particles in gravity mode, from a particle file or a config.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qe {

class ParticleSystem : public Node {
public:
    enum class PositionType {
        // Particles stay where they were emitted when the emitter moves.
        Free,
        // Particles move with the emitter.
        Relative,
    };

    // Null (logged) when the particle file is missing or broken.
    static ParticleSystem* create(const std::string& plistFile) {
        return createAutoreleased<ParticleSystem>(plistFile);
    }
    static ParticleSystem* createWithConfig(const ParticleConfig& config) {
        return createAutoreleased<ParticleSystem>(config);
    }

    bool init(const std::string& plistFile);
    bool init(const ParticleConfig& config);
    using Node::init;
    const char* getTypeName() const override { return "particle"; }

    const ParticleConfig& getConfig() const { return config_; }

    // Stops emitting; the live particles play out.
    void stopSystem();
    // Kills every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    // Still emitting.
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Once stopped (its duration over, or by stopSystem) and out of particles, the system
    // removes itself from its parent. On by default when the duration is finite.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    // Null until the system has met a renderer.
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture);

    // Replays the same particles, for tests and recordings.
    void setRandomSeed(uint64_t seed) { random_.setSeed(seed); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    // One live particle. Its birthplace is in world space when free, in the node's space when
    // relative; the flight since then is in the node's axes.
    struct Particle {
        Vec2 origin;
        Vec2 offset;
        Vec2 velocity;
        float r, g, b, a;
        float deltaR, deltaG, deltaB, deltaA;
        float size, deltaSize;
        float spin, deltaSpin;
        float timeToLive;
    };

    void emit(std::size_t count);
    // The config's picture through the renderer's texture cache, or the soft dot.
    void loadTexture(TextureCache& cache);

    ParticleConfig config_;
    std::vector<Particle> particles_;
    // Drawing buffers, six vertices per particle, kept between frames.
    std::vector<Vec2> positions_;
    std::vector<Vec2> uvs_;
    std::vector<Color4B> colors_;
    ParticleRandom random_;
    RefPtr<Texture> texture_;
    bool textureLoaded_ = false;
    BlendMode blend_ = BlendMode::Normal;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    bool autoRemove_ = false;
    // Seconds since the start, and particles owed but not yet whole; doubles keep long runs exact.
    double elapsed_ = 0;
    double emitCarry_ = 0;
};

}  // namespace qe
