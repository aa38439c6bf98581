#include <cmath>
#include <string>
#include <vector>

#include "engine/effects/MotionStreak.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneTest.h"

namespace qe::test {
namespace {

class MotionStreakTest : public SceneTest {
protected:
    MotionStreak* addStreak(float fade, float minSegment, float stroke = 10,
                            Color3B color = Color3B::GREEN) {
        MotionStreak* streak =
            MotionStreak::createWithTexture(fade, minSegment, stroke, color, nullptr);
        scene->addChild(streak);
        return streak;
    }
    // One frame per step, the streak moved by step before each.
    static void move(MotionStreak* streak, Vec2 step, int count) {
        for (int i = 0; i < count; ++i) {
            streak->setPosition(streak->getPosition() + step);
            frames(1);
        }
    }
    static std::vector<float> xs(const MotionStreak* streak) {
        std::vector<float> out;
        for (const auto& p : streak->getPoints()) out.push_back(p.position.x);
        return out;
    }
};

TEST_F(MotionStreakTest, APointIsAddedOnlyOnceTheNodeHasMovedTheMinimumSegment) {
    struct Case {
        std::string name;
        float minSegment;
        float step;
        std::vector<float> points;  // x of each point after a first frame at 0 and nine steps
    };
    const std::vector<Case> cases = {
        {"steps longer than the segment", 3, 4, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
        {"three steps per segment", 10, 4, {0, 12, 24, 36}},
        {"a step exactly the segment", 4, 4, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
        {"standing still", 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionStreak* streak = addStreak(10, c.minSegment);
        frames(1);
        move(streak, {c.step, 0}, 9);
        EXPECT_EQ(xs(streak), c.points);
        streak->removeFromParent();
    }
}

TEST_F(MotionStreakTest, PointsDropOffOnceOlderThanTheFadeTime) {
    MotionStreak* streak = addStreak(0.5f, 1);
    move(streak, {5, 0}, 10);  // points made on frames 1 to 10, then the streak stands still
    // A point made on frame f is gone on frame f + 30.
    const std::vector<std::pair<int, std::size_t>> countOnFrame = {{30, 10}, {31, 9}, {35, 5},
                                                                   {39, 1},  {40, 0}, {50, 0}};
    int frame = 10;
    for (auto [at, count] : countOnFrame) {
        frames(at - frame);
        frame = at;
        EXPECT_EQ(streak->getPoints().size(), count) << "frame " << at;
    }

    streak->reset();
    frames(1);
    ASSERT_EQ(streak->getPoints().size(), 1u);
    EXPECT_EQ(streak->getPoints().front().position, (Vec2{50, 0}));
}

TEST_F(MotionStreakTest, TheStrokeIsDrawnAlongTheTrailAndFadesTowardsItsTail) {
    MotionStreak* streak = addStreak(1, 1, 10, Color3B::GREEN);
    streak->setPosition(100, 200);
    frames(1);
    move(streak, {10, 0}, 20);  // to x = 300, the oldest point a third of a second old
    RefPtr<Image> frame = drawFrame();
    ASSERT_TRUE(frame);

    const Color4B head = pixelAt(frame, 295, 200);
    const Color4B tail = pixelAt(frame, 105, 200);
    EXPECT_NEAR(head.g, 255, 10);
    EXPECT_NEAR(tail.g, 255 * 2 / 3, 10);
    EXPECT_EQ(head.r, 0);
    EXPECT_TRUE(near(pixelAt(frame, 200, 208), kBlack));  // beyond half the stroke width
    EXPECT_TRUE(near(pixelAt(frame, 95, 200), kBlack));   // behind the oldest point
}

TEST_F(MotionStreakTest, UnusableSettingsAreLoggedAndDrawNothing) {
    LogCapture log;
    MotionStreak* streak =
        MotionStreak::create(NAN, -1, INFINITY, Color3B::WHITE, "no-such-streak.png");
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getTexture(), nullptr);
    EXPECT_EQ(log.count("fade time"), 1);
    EXPECT_EQ(log.count("minimum segment"), 1);
    EXPECT_EQ(log.count("stroke width"), 1);
    EXPECT_EQ(log.count("no-such-streak.png"), 2);  // not found, and the solid stroke
    scene->addChild(streak);
    move(streak, {10, 10}, 5);
    EXPECT_TRUE(streak->getPoints().empty());
    EXPECT_TRUE(near(pixelAt(drawFrame(), 20, 20), kBlack));
}

}  // namespace
}  // namespace qe::test
