/*
 * Emits, moves and draws the particles of one effect. init copies the config, clamps the particle
 * limit and sizes the buffers for it once; each update then ages and moves the live particles,
 * adds new ones up to that limit and, when the effect is over, may take the node out of its
 * parent. draw turns the live particles into six vertices each and sends them as one batch. Since
 * draw writes through raw pointers into those buffers, the particle count must never exceed the
 * limit set in init.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/particles/ParticleFile.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"

namespace qe {

namespace {

// Sums of 1/60 s steps drift by a few ulps; a duration or a life within this is over.
constexpr double kTimeEpsilon = 1e-5;
// Likewise for the particles owed: 74.9999999 of them are 75.
constexpr double kCountEpsilon = 1e-6;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
const char* const kSoftDotKey = "__particle_soft_dot";

// Systems made one after another get different, but reproducible, sequences.
uint64_t nextSeed() {
    static uint64_t systemsMade = 0;
    return 0x9E3779B97F4A7C15ULL * ++systemsMade;
}

uint8_t toByte(float unit) {
    // Written so that NaN lands on 0.
    if (!(unit > 0)) return 0;
    if (unit >= 1) return 255;
    return static_cast<uint8_t>(unit * 255.0f + 0.5f);
}

// White, opaque in the middle and fading smoothly to nothing at the rim; shared by every system.
Texture* softDot(TextureCache& cache) {
    if (Texture* cached = cache.getTextureForKey(kSoftDotKey)) return cached;
    constexpr int kSize = 32;
    Image* image = Image::createBlank(kSize, kSize);
    if (!image) return nullptr;
    const float radius = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            // The corner pixel has d of about 1.37. Without the clamp t would be -0.37 and the
            // curve below would give about 0.51, a visible corner instead of a clear one.
            float t = std::clamp(1.0f - d, 0.0f, 1.0f);
            image->setPixel(x, y, {255, 255, 255, toByte(t * t * (3 - 2 * t))});
        }
    }
    Texture* texture = Texture::createWithImage(image);
    cache.addTexture(kSoftDotKey, texture);
    return texture;
}

}  // namespace

bool ParticleSystem::init(const std::string& plistFile) {
    std::optional<ParticleConfig> config = ParticleFile::load(plistFile);
    return config && init(*config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
    config_ = config;
    if (config_.maxParticles < 0 || config_.maxParticles > ParticleConfig::kParticleLimit) {
        int clamped = std::clamp(config_.maxParticles, 0, ParticleConfig::kParticleLimit);
        logWarning("particles: maxParticles " + std::to_string(config_.maxParticles) +
                   " is out of 0 to " + std::to_string(ParticleConfig::kParticleLimit) +
                   "; using " + std::to_string(clamped));
        config_.maxParticles = clamped;
    }
    const auto capacity = static_cast<std::size_t>(config_.maxParticles);
    particles_.reserve(capacity);
    positions_.resize(capacity * 6);
    colors_.resize(capacity * 6);
    uvs_.resize(capacity * 6);
    // Corners bottom-left, bottom-right, top-right, top-left; v = 0 is the picture's top row.
    const Vec2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::size_t i = 0; i < uvs_.size(); ++i)
        uvs_[i] = corners[Renderer::QUAD_TRIANGLES[i % 6]];
    blend_ = config_.additive ? BlendMode::Additive : BlendMode::Normal;
    autoRemove_ = config_.duration >= 0;
    // init overwrites the blend mode, auto-removal and seed, so setters for these must be called
    // after it.
    random_.setSeed(nextSeed());
    if (Renderer* renderer = Director::getInstance().getRenderer()) {
        loadTexture(renderer->getTextureCache());
    }
    return true;
}

void ParticleSystem::loadTexture(TextureCache& cache) {
    // Set before the outcome is known, so a missing picture is looked up and logged once and not
    // at every draw.
    textureLoaded_ = true;
    if (!config_.texture.empty()) {
        if (Texture* texture = cache.addImage(config_.texture)) {
            texture_ = texture;
            return;
        }
        logWarning("particles: texture \"" + config_.texture + "\" not found; drawing soft dots");
    }
    texture_ = softDot(cache);
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
    // Without one, the config's picture comes back at the next draw.
    textureLoaded_ = texture != nullptr;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCarry_ = 0;
}

// The random sequence runs on from where it was, so a restarted effect differs from its first run
// unless setRandomSeed is called too.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Removal with cleanup drops the update; a system added again must move again.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    const bool accelerated = config_.radialAccel != 0 || config_.tangentialAccel != 0;
    // Survivors are packed towards the front in their old order. kept never passes the element
    // being read, so no unread particle is overwritten.
    std::size_t kept = 0;
    for (const Particle& old : particles_) {
        Particle p = old;
        p.timeToLive -= dt;
        if (p.timeToLive <= kTimeEpsilon) continue;
        Vec2 accel = config_.gravity;
        if (accelerated) {
            // sqrt, not the hypot inside Vec2::normalized: this runs for every particle, every
            // frame.
            float length = std::sqrt(p.offset.dot(p.offset));
            Vec2 radial = length > 0 ? p.offset / length : Vec2{};
            accel +=
                radial * config_.radialAccel + Vec2{-radial.y, radial.x} * config_.tangentialAccel;
        }
        p.velocity += accel * dt;
        // Uses the velocity just changed: from rest, with gravity -10 and dt 0.1, velocity becomes
        // -1 and offset -0.1. Swapping the two steps alters the paths.
        p.offset += p.velocity * dt;
        p.r += p.deltaR * dt;
        p.g += p.deltaG * dt;
        p.b += p.deltaB * dt;
        p.a += p.deltaA * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.spin += p.deltaSpin * dt;
        particles_[kept++] = p;
    }
    particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(kept), particles_.end());

    if (active_) {
        // Just the part of the frame inside the duration emits: with duration 1, elapsed 0.95 and
        // dt 0.1, that is 0.05 s.
        double emitTime = dt;
        if (config_.duration >= 0)
            emitTime = std::clamp(config_.duration - elapsed_, 0.0, emitTime);
        elapsed_ += dt;
        if (config_.emissionRate > 0) {
            // At a rate of 90 and 1/60 s a frame owes 1.5: one is emitted and 0.5 carried, so the
            // next frame owes 2.
            emitCarry_ += emitTime * config_.emissionRate;
            double whole = std::floor(emitCarry_ + kCountEpsilon);
            emitCarry_ -= whole;
            // Particles that find no room are dropped, not saved up for a burst later.
            std::size_t room = static_cast<std::size_t>(config_.maxParticles) - particles_.size();
            // Compared as doubles first, so a huge count is never cast to an integer too small for
            // it.
            emit(whole >= static_cast<double>(room) ? room : static_cast<std::size_t>(whole));
        }
        if (config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();
    }
    if (!active_ && autoRemove_ && particles_.empty() && getParent()) {
        // This may destroy the system, so nothing may follow.
        removeFromParent();
    }
}

void ParticleSystem::emit(std::size_t count) {
    const Vec2 emitter = getAnchorPointInPoints();
    // A free particle's birthplace is fixed in world space now, so later moves of the node do not
    // shift it.
    const Vec2 origin =
        positionType_ == PositionType::Free ? getNodeToWorldTransform().apply(emitter) : emitter;
    const ParticleConfig& c = config_;
    for (std::size_t i = 0; i < count; ++i) {
        // Always six draws per particle, so a seed replays the same effect whatever the values.
        float life = c.lifespan + c.lifespanVariance * random_.symmetric();
        // Braced initialisers evaluate left to right, so x draws before y; call arguments would
        // give no such order.
        Vec2 offset{c.positionVariance.x * random_.symmetric(),
                    c.positionVariance.y * random_.symmetric()};
        float angle = (c.angle + c.angleVariance * random_.symmetric()) * kDegreesToRadians;
        float speed = c.speed + c.speedVariance * random_.symmetric();
        float size = std::max(0.0f, c.startSize + c.startSizeVariance * random_.symmetric());
        // Tested after the draws to keep the sequence in step; a life above zero is also needed
        // for the divisions below.
        if (!(life > 0)) continue;  // NaN too
        Particle p;
        p.origin = origin;
        p.offset = offset;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.r = c.startColor.r;
        p.g = c.startColor.g;
        p.b = c.startColor.b;
        p.a = c.startColor.a;
        p.deltaR = (c.endColor.r - c.startColor.r) / life;
        p.deltaG = (c.endColor.g - c.startColor.g) / life;
        p.deltaB = (c.endColor.b - c.startColor.b) / life;
        p.deltaA = (c.endColor.a - c.startColor.a) / life;
        p.size = size;
        // Starts from the size drawn for this particle, so particles of different sizes all head
        // for endSize at the end of their life: 10 to 4 over 2 s is -3 per second.
        p.deltaSize = (std::max(0.0f, c.endSize) - size) / life;
        p.spin = c.startSpin;
        p.deltaSpin = (c.endSpin - c.startSpin) / life;
        p.timeToLive = life;
        particles_.push_back(p);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (!textureLoaded_) loadTexture(renderer.getTextureCache());
    if (particles_.empty() || !texture_) return;
    const Color3B& tint = getDisplayedColor();
    const float tintR = tint.r / 255.0f, tintG = tint.g / 255.0f, tintB = tint.b / 255.0f;
    const float opacity = getDisplayedOpacity() / 255.0f;
    // The node's scale and rotation, without its place: a particle's flight is in the node's axes.
    AffineTransform axes = world;
    axes.tx = axes.ty = 0;
    const bool free = positionType_ == PositionType::Free;
    // size is the width; a 64 by 32 picture gives 0.5, so a particle of size 10 is 10 wide and 5
    // high.
    const float aspect = static_cast<float>(texture_->getPixelsHigh()) /
                         static_cast<float>(texture_->getPixelsWide());
    Vec2* out = positions_.data();
    Color4B* colors = colors_.data();
    for (const Particle& p : particles_) {
        // A free origin is already in world space; a relative one is mapped now and so follows the
        // node. The offset goes through the present axes either way, so turning or scaling the
        // node also affects free particles in flight.
        Vec2 centre = (free ? p.origin : world.apply(p.origin)) + axes.apply(p.offset);
        float halfWidth = p.size / 2;
        float angle = -p.spin * kDegreesToRadians;
        float cs = std::cos(angle), sn = std::sin(angle);
        Vec2 right = axes.apply(Vec2{cs, sn} * halfWidth);
        Vec2 up = axes.apply(Vec2{-sn, cs} * (halfWidth * aspect));
        const Vec2 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                 centre - right + up};
        // The same index order filled uvs_ in init, so each position meets its own texture corner.
        for (int i : Renderer::QUAD_TRIANGLES) *out++ = corners[i];
        Color4B color{toByte(p.r * tintR), toByte(p.g * tintG), toByte(p.b * tintB),
                      toByte(p.a * opacity)};
        std::fill_n(colors, 6, color);
        colors += 6;
    }
    renderer.drawTriangles(texture_.get(), positions_.data(), uvs_.data(), colors_.data(),
                           particles_.size() * 6, blend_);
}

}  // namespace qe
