/*
 * Runs ParticleSystem without a window and checks it from outside: live particle counts, the
 * active state, removal from the parent and drawn pixels. A test starts from steady() or single(),
 * changes the fields it is about and creates the system. Time then passes either through direct
 * update() calls or, with the system in the scene, through the Director's advance(). For pixels,
 * picture() renders the system alone, and the readers count y from the bottom. The Director is
 * shared by the tests, so each one starts with a fresh scene and resets the Director at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace qe {
namespace {

// With this step 60 updates make one second, so the expected counts are plain rate times time.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { scene = test::freshScene(); }
    void TearDown() override {
        // The Director outlives the test. The test that turns drawing off can leave early through
        // an ASSERT, so the setting is restored here and not at that test's end.
        Director::getInstance().setDrawEveryFrame(true);
        Director::getInstance().reset();
    }

    // White particles that neither move nor change and live long enough for any test.
    static ParticleConfig steady() {
        // A life of 100 s outlasts the longest run that keeps it, 2.5 s, so nothing dies there and
        // the live count equals the number emitted, up to the maximum. The emission rate is left
        // to the caller.
        ParticleConfig c;
        c.maxParticles = 1000;
        c.lifespan = 100;
        c.speed = 0;
        c.startSize = c.endSize = 20;
        c.startColor = c.endColor = {1, 1, 1, 1};
        return c;
    }
    // One particle, emitted by the first update of at least a tenth of a second.
    static ParticleConfig single() {
        // At 10 a second one particle is due after 0.1 s. The maximum of 1 then keeps later
        // updates from adding another, so the lit pixels belong to one known particle.
        ParticleConfig c = steady();
        c.maxParticles = 1;
        c.emissionRate = 10;
        return c;
    }
    // The callers update the system without adding it to a scene, so no parent keeps it alive; the
    // RefPtr does.
    static RefPtr<ParticleSystem> make(const ParticleConfig& config) {
        RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config);
        EXPECT_TRUE(system);
        return system;
    }
    static void run(ParticleSystem* system, float dt, int steps) {
        for (int i = 0; i < steps; ++i) system->update(dt);
    }
    static Texture* white() {
        // Opaque white throughout, so the drawn colour is the particle's own and the quad has hard
        // edges, unlike the soft dot drawn when there is no texture.
        std::vector<uint8_t> rgba(8 * 8 * 4, 255);
        return Texture::createWithImage(Image::createWithRGBA(8, 8, rgba.data()));
    }
    // The system drawn alone into a fresh picture of the given background.
    static RefPtr<Image> picture(ParticleSystem* system, int w, int h, Color4B background) {
        // The clear has to come first, as blending works on the background it leaves, and the
        // image is taken only after end() has closed the drawing.
        RefPtr<RenderTexture> target = RenderTexture::create(w, h);
        target->beginWithClear(background);
        target->drawNode(system);
        target->end();
        return target->newImage();
    }
    static Color4B at(const Image* image, int x, int yFromBottom) {
        // Image rows count from the top, scene positions from the bottom. In a picture 64 high,
        // yFromBottom 5 is row 58.
        return image->getPixel(x, image->getHeight() - 1 - yFromBottom);
    }
    static void expectPixel(const Image* image, int x, int yFromBottom, Color4B want) {
        // Channels may differ by 2, since half brightness is 127.5 and can come out as 127 or 128.
        Color4B got = at(image, x, yFromBottom);
        EXPECT_NEAR(got.r, want.r, 2) << "at " << x << "," << yFromBottom;
        EXPECT_NEAR(got.g, want.g, 2) << "at " << x << "," << yFromBottom;
        EXPECT_NEAR(got.b, want.b, 2) << "at " << x << "," << yFromBottom;
        EXPECT_NEAR(got.a, want.a, 2) << "at " << x << "," << yFromBottom;
    }

    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateCarryingFractions) {
    struct Case {
        const char* what;
        float rate;
        int maxParticles;
        float duration;
        float dt;
        int steps;
        std::size_t want;
    };
    // The last column is rate times emitting time, capped by the maximum. At 7.5 a second a frame
    // is due 0.125 of a particle, so the fraction must be carried for 120 frames to give 15. The
    // largest float times one frame is far beyond a 64-bit integer, yet has to give 20. With a
    // duration of 0.3 s and steps of 0.25 s, the second step emits for just 0.05 s: 25 + 5 = 30.
    const Case cases[] = {
        {"thirty a second", 30, 1000, -1, kFrame, 60, 30},
        {"less than one a frame", 7.5f, 1000, -1, kFrame, 120, 15},
        {"less than one a second", 0.8f, 1000, -1, kFrame, 150, 2},
        {"long frames", 10, 1000, -1, 0.25f, 4, 10},
        {"no more than the maximum", 100, 20, -1, kFrame, 60, 20},
        {"an absurd rate", std::numeric_limits<float>::max(), 20, -1, kFrame, 3, 20},
        {"only within the duration", 300, 1000, 0.25f, kFrame, 60, 75},
        {"a duration that ends mid-frame", 100, 1000, 0.3f, 0.25f, 4, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = steady();
        config.emissionRate = c.rate;
        config.maxParticles = c.maxParticles;
        config.duration = c.duration;
        RefPtr<ParticleSystem> system = make(config);
        run(system, c.dt, c.steps);
        EXPECT_EQ(system->getParticleCount(), c.want);
        // Both finite durations have run out after the full second. Reaching the maximum does not
        // end a system, so the capped ones are still active.
        EXPECT_EQ(system->isActive(), c.duration < 0);
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndResetStartsAgain) {
    ParticleConfig config = steady();
    config.emissionRate = 20;
    config.lifespan = 0.5f;
    RefPtr<ParticleSystem> system = make(config);
    // 20 a second in steps of 0.05 s is one particle a step. The newest is born at 0.2 s, as the
    // system stops, and so reaches its 0.5 s of life at 0.7 s, where the third run ends.
    run(system, 0.05f, 4);
    ASSERT_EQ(system->getParticleCount(), 4u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    run(system, 0.05f, 4);
    EXPECT_EQ(system->getParticleCount(), 4u);  // the same ones, ageing
    run(system, 0.05f, 6);
    EXPECT_EQ(system->getParticleCount(), 0u);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(system, 0.05f, 2);
    EXPECT_EQ(system->getParticleCount(), 2u);
    // Reset drops the living particles at once, before any update, whereas stopSystem() lets them
    // age out.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifespan) {
    // A burst of 200 in the first 0.05 s, then nothing.
    ParticleConfig config = steady();
    // 4000 a second for 0.05 s is 200, well under the maximum of 1000. The duration equals the
    // first step, so later steps only age the burst and the count can only fall.
    config.emissionRate = 4000;
    config.duration = 0.05f;
    config.lifespan = 0.5f;
    RefPtr<ParticleSystem> exact = make(config);
    exact->update(0.05f);
    ASSERT_EQ(exact->getParticleCount(), 200u);
    run(exact, 0.05f, 9);
    EXPECT_EQ(exact->getParticleCount(), 200u);  // 0.45 s old
    exact->update(0.05f);
    EXPECT_EQ(exact->getParticleCount(), 0u);  // 0.5 s old

    config.lifespan = 1;
    // Lifespans now spread from 0.5 s to 1.5 s, which sets the three moments checked: before the
    // shortest, in the middle and after the longest.
    config.lifespanVariance = 0.5f;
    RefPtr<ParticleSystem> spread = make(config);
    spread->update(0.05f);
    run(spread, 0.05f, 9);
    EXPECT_EQ(spread->getParticleCount(), 200u);  // 0.45 s: nobody is that short-lived
    run(spread, 0.05f, 11);
    std::size_t halfway = spread->getParticleCount();  // 1.0 s: about half
    // The system is not seeded. With an even chance for each of 200 particles the count strays
    // from 100 by about 7, so these bounds leave ample room.
    EXPECT_GT(halfway, 60u);
    EXPECT_LT(halfway, 140u);
    run(spread, 0.05f, 11);
    EXPECT_EQ(spread->getParticleCount(), 0u);  // 1.55 s: beyond the longest life
}

TEST_F(ParticleSystemTest, FinishedSystemLeavesItsParentOnceTheLastParticleDied) {
    struct Case {
        const char* what;
        float duration;
        std::function<void(ParticleSystem&)> before;  // right after creation
        std::function<void(ParticleSystem&)> at045;   // at 0.45 s
        bool removed;
    };
    const auto nothing = [](ParticleSystem&) {};
    // By default a finite system removes itself and an endless one does not. The second and fourth
    // cases override that. The fourth must also be stopped, because an endless emission does not
    // finish by itself.
    const Case cases[] = {
        {"finite", 0.5f, nothing, nothing, true},
        {"finite, told to stay", 0.5f, [](ParticleSystem& s) { s.setAutoRemoveOnFinish(false); },
         nothing, false},
        {"for ever", -1, nothing, nothing, false},
        {"for ever, stopped, told to go", -1,
         [](ParticleSystem& s) { s.setAutoRemoveOnFinish(true); },
         [](ParticleSystem& s) { s.stopSystem(); }, true},
    };
    Director& director = Director::getInstance();
    director.setDrawEveryFrame(false);  // nobody looks at these frames
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = steady();
        config.duration = c.duration;
        config.emissionRate = 40;
        config.lifespan = 0.3f;
        config.lifespanVariance = 0.2f;  // the longest life: 0.5 s
        // Held by a plain pointer, because a RefPtr would keep the system alive after the scene
        // let go of it, and the weak reference below could not turn null.
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->isAutoRemoveOnFinish(), c.duration >= 0);
        c.before(*system);
        WeakRef<ParticleSystem> watch(system);
        scene->addChild(system);

        director.advance(0.45f);
        ASSERT_TRUE(watch);
        EXPECT_TRUE(system->isActive());
        c.at045(*system);
        // At 0.55 s the finite emissions are over and the fourth case has been stopped, but some
        // particles still live, so the system has to stay in the scene for now.
        director.advance(0.1f);
        ASSERT_TRUE(watch);
        EXPECT_EQ(system->getParent(), scene);
        EXPECT_EQ(system->isActive(), c.duration < 0 && !c.removed);
        EXPECT_GT(system->getParticleCount(), 0u);
        // Past the end of the emission plus the longest life, and two frames to spare.
        director.advance(0.45f + 2 * kFrame);
        // Emission ends by 0.5 s and the longest life adds 0.5 s, so a finished system is empty
        // after 1.0 s; it is now about 1.03 s. Once watch is null the plain pointer dangles, so
        // watch is tested before system is used again.
        EXPECT_EQ(!watch, c.removed);
        if (watch) {
            EXPECT_EQ(system->getParent(), scene);
            // A system that stayed is taken out by hand, or it would run on during the next case.
            system->removeFromParent();
        }
    }
}

TEST_F(ParticleSystemTest, LeavesTheGamesRandomSequenceAlone) {
    auto sequence = [] {
        std::vector<int> values(16);
        std::generate(values.begin(), values.end(), std::rand);
        return values;
    };
    std::srand(2024);
    const std::vector<int> untouched = sequence();

    // rand() repeats its values after the same srand(). A single rand() call by the engine from
    // here to the last sequence() would shift them and fail the comparison.
    std::srand(2024);
    ParticleConfig config = steady();
    config.emissionRate = 200;
    config.lifespan = 0.4f;
    // The variances give new particles something random to draw; without them the test could pass
    // and prove nothing.
    config.lifespanVariance = 0.3f;
    config.angleVariance = 180;
    config.speed = 80;
    config.speedVariance = 60;
    config.positionVariance = {20, 20};
    config.startSizeVariance = 10;
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPosition(200.0f + 200.0f * static_cast<float>(i), 300);
        scene->addChild(system);
    }
    Director::getInstance().advance(0.5f);
    auto* first = static_cast<ParticleSystem*>(scene->getChildren().front());
    EXPECT_GT(first->getParticleCount(), 0u);
    first->resetSystem();
    Director::getInstance().advance(0.25f);

    EXPECT_EQ(sequence(), untouched);
}

TEST_F(ParticleSystemTest, AdditiveFlagAddsToWhatIsBehind) {
    struct Case {
        bool additive;
        BlendMode mode;
        Color4B want;
    };
    // A half-green particle over grey: normal blending covers the grey, additive brightens it.
    const Case cases[] = {
        {false, BlendMode::Normal, {0, 128, 0, 255}},
        {true, BlendMode::Additive, {100, 228, 100, 255}},
    };
    // Additive blending sums the channels: green is 100 + 128 = 228, red and blue stay at 100 as
    // the particle has none, and alpha is capped at 255.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.additive ? "additive" : "normal");
        ParticleConfig config = single();
        config.startColor = config.endColor = {0, 0.5f, 0, 1};
        config.additive = c.additive;
        RefPtr<ParticleSystem> system = make(config);
        EXPECT_EQ(system->getBlendMode(), c.mode);
        system->setTexture(white());
        system->setPosition(32, 32);
        system->update(0.1f);
        RefPtr<Image> image = picture(system, 64, 64, {100, 100, 100, 255});
        expectPixel(image, 32, 32, c.want);
        // The quad is 20 wide around 32, from 22 to 42, so this point shows the bare background.
        expectPixel(image, 5, 5, {100, 100, 100, 255});
    }
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheEmitterMoves) {
    struct Case {
        ParticleSystem::PositionType type;
        Color4B atBirthplace, atEmitter;
    };
    const Color4B lit{255, 255, 255, 255}, dark{0, 0, 0, 255};
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, lit, dark},
        {ParticleSystem::PositionType::Relative, dark, lit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == ParticleSystem::PositionType::Free ? "free" : "relative");
        RefPtr<ParticleSystem> system = make(single());
        // Read before the setter runs, so this checks the default.
        EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::Free);
        system->setPositionType(c.type);
        system->setTexture(white());
        system->setPosition(32, 32);
        system->update(0.1f);
        // Moved after the birth with no update before drawing, so drawing alone must tell the
        // types apart. The quads around 32 and 96 do not overlap.
        system->setPosition(96, 32);
        RefPtr<Image> image = picture(system, 128, 64, dark);
        expectPixel(image, 32, 32, c.atBirthplace);
        expectPixel(image, 96, 32, c.atEmitter);
    }
}

TEST_F(ParticleSystemTest, ColourSizeAndSpinFollowTheLife) {
    ParticleConfig config = single();
    config.lifespan = 1;
    config.startColor = {1, 0, 0, 1};
    config.endColor = {0, 0, 1, 1};
    config.startSize = 10;
    config.endSize = 50;
    config.startSpin = 0;
    config.endSpin = 90;
    RefPtr<ParticleSystem> system = make(config);
    system->setTexture(white());
    system->setPosition(64, 64);
    system->update(0.1f);
    system->update(0.5f);
    // Half-way: purple, 30 points wide, turned 45° into a diamond 21 points from tip to centre.
    RefPtr<Image> image = picture(system, 128, 128, {0, 0, 0, 255});
    // Half the 30-point side is 15, so the turned corners lie 15 · √2, about 21.2, from the centre
    // along the axes: 19 is inside, 23 outside. The last point has 13 + 13 = 26, more than 21.2,
    // so the diamond misses it, while an upright square reaching 15 would cover it.
    const Color4B purple{128, 0, 128, 255}, black{0, 0, 0, 255};
    expectPixel(image, 64, 64, purple);
    expectPixel(image, 64 + 19, 64, purple);
    expectPixel(image, 64, 64 - 19, purple);
    expectPixel(image, 64 + 23, 64, black);
    expectPixel(image, 64 + 13, 64 + 13, black);  // the square's corner before it turned
}

TEST_F(ParticleSystemTest, GravityAndAccelerationsBendTheFlight) {
    struct Case {
        const char* what;
        std::function<void(ParticleConfig&)> set;
        std::function<void(Vec2 start, Vec2 end)> check;  // relative to the emitter
    };
    // 60 steps of 1/60 s at 100 points/s² cover 100 · 1830 / 3600 points.
    constexpr float kReach = 50.83f;
    // 1830 is 1 + 2 + … + 60: the speed grows first and the particle then moves at the new speed,
    // so step n covers 100 · n / 3600 points. Continuous motion would give 50.
    const Case cases[] = {
        {"gravity",
         [](ParticleConfig& c) {
             c.gravity = {0, -100};
         },
         [](Vec2 start, Vec2 end) {
             EXPECT_NEAR(end.x, start.x, 1.0f);
             EXPECT_NEAR(end.y, start.y - kReach, 1.5f);
         }},
        {"radial", [](ParticleConfig& c) { c.radialAccel = 100; },
         [](Vec2 start, Vec2 end) {
             EXPECT_NEAR(end.length(), start.length() + kReach, 1.5f);
             EXPECT_NEAR(end.y, 0, 1.0f);
             EXPECT_GT(end.x * start.x, 0);  // outwards, on the side it started
         }},
        {"tangential", [](ParticleConfig& c) { c.tangentialAccel = 100; },
         [](Vec2 start, Vec2 end) {
             // Counter-clockwise, well off the line it started on.
             EXPECT_GT(start.x * end.y - start.y * end.x, 20 * start.length());
             // The cross product above is the length of start times the distance of end from the
             // line through emitter and start, so it asks for more than 20 points sideways.
             EXPECT_GT(end.distance(start), 30);
         }},
    };
    // The centre of the lit pixels, relative to the emitter at (128, 128).
    auto centroid = [](const Image* image) {
        Vec2 sum;
        int lit = 0;
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                if (at(image, x, y).r < 128) continue;
                sum += Vec2{x + 0.5f, y + 0.5f};
                ++lit;
            }
        }
        EXPECT_GT(lit, 0);
        // With nothing lit this gives the zero vector and avoids a division by zero.
        return lit ? sum / static_cast<float>(lit) - Vec2{128, 128} : Vec2{};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = single();
        config.positionVariance = {30, 0};  // born on the x axis, off the emitter
        config.startSize = config.endSize = 4;
        c.set(config);
        RefPtr<ParticleSystem> system = make(config);
        // The birth position is drawn in the first update, so the seed must be set before it.
        system->setRandomSeed(7);
        system->setTexture(white());
        system->setPosition(128, 128);
        system->update(0.1f);
        Vec2 start = centroid(picture(system, 256, 256, {0, 0, 0, 255}));
        // On the emitter itself there is no outward or sideways direction, which the radial and
        // tangential cases need.
        ASSERT_GT(std::abs(start.x), 5) << "the seed must put the particle off the emitter";
        run(system, kFrame, 60);
        c.check(start, centroid(picture(system, 256, 256, {0, 0, 0, 255})));
    }
}

TEST_F(ParticleSystemTest, MissingTextureDrawsASoftDot) {
    test::TempFolder folder;
    Image* red = Image::createBlank(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) red->setPixel(x, y, {255, 0, 0, 255});
    const std::string redFile = folder.path("red.png");
    ASSERT_TRUE(red->saveToPNG(redFile));
    struct Case {
        const char* what;
        std::string texture;
        bool logged;
        Color4B centre, corner;
    };
    const Color4B black{0, 0, 0, 255}, white{255, 255, 255, 255}, redPixel{255, 0, 0, 255};
    const Case cases[] = {
        {"a picture that is there", redFile, false, redPixel, redPixel},
        {"a picture that is not", folder.path("none.png"), true, white, black},
        {"no picture named", "", false, white, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = single();
        config.texture = c.texture;
        // The quad reaches 20 points from its centre to each side. The corner sample at (17, 17)
        // is inside it but about 24 from the centre, beyond a dot of radius 20.
        config.startSize = config.endSize = 40;
        // Must exist before make(), as the texture is looked up during creation.
        test::LogCapture log;
        RefPtr<ParticleSystem> system = make(config);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(log.count("none.png") > 0, c.logged);
        if (!c.logged) {
            // The message is evaluated only on failure, when there is at least one line to show.
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        }
        system->setPosition(32, 32);
        system->update(0.1f);
        RefPtr<Image> image = picture(system, 64, 64, black);
        expectPixel(image, 32, 32, c.centre);
        expectPixel(image, 32 + 17, 32 + 17, c.corner);  // inside the quad, outside the dot
    }
}

TEST_F(ParticleSystemTest, SameSeedReplaysTheSameParticles) {
    ParticleConfig config = steady();
    config.emissionRate = 120;
    config.angleVariance = 180;
    config.speed = 60;
    config.speedVariance = 40;
    config.startSizeVariance = 8;
    auto draw = [&](uint64_t seed) {
        RefPtr<ParticleSystem> system = make(config);
        // Set before the first update, so that all random draws of the run depend on it.
        system->setRandomSeed(seed);
        system->setPosition(64, 64);
        run(system, kFrame, 30);
        RefPtr<Image> image = picture(system, 128, 128, {0, 0, 0, 255});
        const uint8_t* data = image->getData();
        return std::vector<uint8_t>(data, data + image->getDataLength());
    };
    std::vector<uint8_t> first = draw(5);
    EXPECT_EQ(draw(5), first);
    // Without this check, the equal pictures above could also mean that the seed has no effect.
    EXPECT_NE(draw(6), first);
}

}  // namespace
}  // namespace qe
