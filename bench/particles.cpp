// Particle costs per frame with 2,000 live particles: the update and the draw into a render
// texture, each beside a floor that does the bare work by hand.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/HeadlessApp.h"

using namespace qe;

namespace {

// Sizes the effect, the hand-written floors and the item counts alike, so the per-item times of an
// engine benchmark and its floor can be set side by side.
constexpr int kParticles = 2000;
constexpr float kFrame = 1.0f / 60.0f;

// A busy effect: every key varies, and particles die and are replaced all the time.
ParticleConfig busyEffect() {
    ParticleConfig c;
    c.maxParticles = kParticles;
    // With lives of about 1.5 s, 4000 births a second would need some 6000 places, three times the
    // cap. A longer life or a higher cap has to keep that product above maxParticles.
    c.emissionRate = 4000;  // more than fits, so the system stays full
    c.lifespan = 1.5f;
    c.lifespanVariance = 0.5f;
    c.angleVariance = 180;
    c.speed = 120;
    c.speedVariance = 60;
    c.gravity = {0, -150};
    c.radialAccel = 20;
    c.tangentialAccel = 30;
    c.positionVariance = {40, 40};
    c.startSize = 24;
    c.startSizeVariance = 8;
    c.endSize = 6;
    c.endSpin = 360;
    c.startColor = {1, 0.8f, 0.3f, 1};
    c.endColor = {1, 0.3f, 0.6f, 0};
    return c;
}

// Runs 120 steps of 1/60 s, two seconds of effect time, before anything is measured. At 4000 a
// second the 2000 places could fill in about half a second; the remaining time lets early
// particles die and be replaced, so the timed frames start from mixed ages.
RefPtr<ParticleSystem> fullSystem() {
    test::freshScene();
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(busyEffect());
    system->setPosition(512, 340);
    for (int i = 0; i < 120; ++i) system->update(kFrame);
    // The pool is emptied here so that leftovers of the set-up are not held during the timing; the
    // RefPtr keeps the system itself alive through it.
    AutoreleasePool::getInstance().drain();
    return system;
}

// Reading one pixel waits for the picture to be drawn on every backend.
void finishFrame(Renderer& renderer) {
    // The read below goes straight to SDL, so whatever the engine's renderer still holds back has
    // to be handed over first or it would escape the timing.
    renderer.flush();
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// One iteration is one frame, and the system carries its state from each to the next.
void BM_ParticleUpdate2000(benchmark::State& state) {
    RefPtr<ParticleSystem> system = fullSystem();
    for (auto _ : state) system->update(kFrame);
    // The item count below assumes 2000 particles, so the per-item time holds only while this
    // counter reads close to that.
    state.counters["live"] = static_cast<double>(system->getParticleCount());
    state.SetItemsProcessed(state.iterations() * kParticles);
    Director::getInstance().reset();
}
BENCHMARK(BM_ParticleUpdate2000)->Unit(benchmark::kMicrosecond);

// The floor: the same motion and fading for 2,000 particles that never die or get born.
void BM_ParticleUpdateFloor2000(benchmark::State& state) {
    struct Point {
        float x, y, vx, vy, r, g, b, a, size, spin, life;
    };
    std::vector<Point> points(kParticles);
    for (int i = 0; i < kParticles; ++i) {
        float angle = static_cast<float>(i) * 0.01f;
        // The points start on a unit circle, 0.01 radians apart, so none sits at the origin. The
        // life of 1e9 is so large that a float cannot register the loss of 1/60 s, and no branch
        // below tests it.
        points[static_cast<std::size_t>(i)] = {
            std::cos(angle), std::sin(angle), 50, 50, 1, 1, 1, 1, 20, 0, 1e9f};
    }
    for (auto _ : state) {
        for (Point& p : points) {
            p.life -= kFrame;
            // The unit vector from the origin gives the radial pull, and turned by a quarter it
            // gives the tangential one. A point exactly at the origin gets zero for both instead
            // of a division by zero.
            float length = std::sqrt(p.x * p.x + p.y * p.y);
            float rx = length > 0 ? p.x / length : 0, ry = length > 0 ? p.y / length : 0;
            // The 20, 30 and -150 repeat busyEffect's radial, tangential and gravity values and
            // must follow them. For a point at (3, 4), rx is 0.6 and ry 0.8, so the acceleration
            // is 12 - 24 = -12 across and -150 + 16 + 18 = -116 up.
            p.vx += (rx * 20 - ry * 30) * kFrame;
            p.vy += (-150 + ry * 20 + rx * 30) * kFrame;
            p.x += p.vx * kFrame;
            p.y += p.vy * kFrame;
            p.r -= 0.01f * kFrame;
            p.g -= 0.01f * kFrame;
            p.b -= 0.01f * kFrame;
            p.a -= 0.01f * kFrame;
            p.size -= 0.01f * kFrame;
            p.spin += 90 * kFrame;
        }
        // Nothing else reads the points, so without this the compiler could drop the whole loop.
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdateFloor2000)->Unit(benchmark::kMicrosecond);

// The system is not updated inside the loop, so each iteration draws the same particles and only
// drawing is timed. The clear and the one-pixel read are in the floor's loop too.
void BM_ParticleDraw2000(benchmark::State& state) {
    RefPtr<ParticleSystem> system = fullSystem();
    RefPtr<RenderTexture> target = RenderTexture::create(1024, 680);
    Renderer& renderer = *Director::getInstance().getRenderer();
    for (auto _ : state) {
        target->beginWithClear({0, 0, 0, 255});
        target->drawNode(system);
        // Comes before end() because SDL reads from the current render target, which must still be
        // the texture just drawn into.
        finishFrame(renderer);
        target->end();
    }
    state.counters["live"] = static_cast<double>(system->getParticleCount());
    state.SetItemsProcessed(state.iterations() * kParticles);
    Director::getInstance().reset();
}
BENCHMARK(BM_ParticleDraw2000)->Unit(benchmark::kMicrosecond);

// The floor: the same 2,000 quads, already placed, handed to SDL in one call.
void BM_ParticleDrawFloor2000(benchmark::State& state) {
    // Built only for its texture, which the floor's quads share; holding the system keeps that
    // texture in use.
    RefPtr<ParticleSystem> system = fullSystem();
    RefPtr<RenderTexture> target = RenderTexture::create(1024, 680);
    Renderer& renderer = *Director::getInstance().getRenderer();
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    SDL_Texture* texture = system->getTexture()->getSDLTexture();
    std::vector<SDL_Vertex> vertices;
    for (int i = 0; i < kParticles; ++i) {
        // Centres stay within 400 across and 300 down of the middle. With the 8-pixel half size, x
        // runs from 104 to 920 and y from 32 to 648, so no quad is clipped by the 1024 by 680
        // target.
        float x = 512 + 400 * std::cos(static_cast<float>(i)), y = 340 + 300 * std::sin(i * 1.3f);
        // Two triangles a quad with the shared corners repeated, since the draw call passes no
        // index list: 2000 quads make 12,000 vertices.
        const SDL_FPoint corners[6] = {{x - 8, y + 8}, {x + 8, y + 8}, {x + 8, y - 8},
                                       {x - 8, y + 8}, {x + 8, y - 8}, {x - 8, y - 8}};
        const SDL_FPoint uvs[6] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 6; ++k) vertices.push_back({corners[k], {255, 200, 80, 160}, uvs[k]});
    }
    // Blending is a setting of the texture, so once before the loop is enough. It makes the vertex
    // alpha of 160 mix with what lies beneath.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        target->beginWithClear({0, 0, 0, 255});
        SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
        finishFrame(renderer);
        target->end();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    Director::getInstance().reset();
}
BENCHMARK(BM_ParticleDrawFloor2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
