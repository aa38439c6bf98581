/*
 * Checks on which frame sequences, repeats, spawns and eases reach each step, and that time is
 * neither lost nor gained between steps. Tests feed the action manager fixed or uneven frame
 * lengths through tick; call-backs record the frame number, the clock or a count, which is
 * compared with what the elapsed time calls for. The fixture's frame counter and fired list are
 * shared by the cases of a table, so they are reset before each one. The last test covers steps of
 * zero length.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "tests/engine/core/actions/ActionTest.h"

namespace qe::test {
namespace {

using ActionTimingTest = ActionTest;

const std::vector<float> k60fps{1.0f / 60};
const std::vector<float> k30fps{1.0f / 30};
// Cumulative 0.013, 0.034, 0.074, …: no sum lands on a half second.
const std::vector<float> kUneven{0.013f, 0.021f, 0.04f};

TEST_F(ActionTimingTest, CallBacksFireOnTheFrameTheirTimeIsReached) {
    struct Case {
        std::string name;
        std::vector<float> dts;  // used in turn, over and over
        std::function<Action*()> build;
        std::vector<int> fired;  // frames on which the marks fire
        int doneFrame;
    };
    auto halves = [this]() -> Action* {
        // With kUneven, three frames make 0.074 s, so 20 frames reach 0.478 s and frame 21 reaches
        // 0.518 s; likewise 0.996 s on frame 41 and 1.036 s on frame 42.
        return Sequence::create(MoveBy::create(0.5f, {100, 0}), mark(),
                                MoveBy::create(0.5f, {0, 100}), mark());
    };
    auto quarters = [this]() -> Action* {
        // At 0.1 s a frame the quarters fall at 0.25, 0.5, 0.75 and 1 s, so the marks come on
        // frames 3, 5, 8 and 10; dropping the leftover 0.05 s of a cycle would give 3, 6, 9 and
        // 12.
        return Repeat::create(Sequence::create(DelayTime::create(0.25f), mark()), 4);
    };
    const std::vector<Case> cases = {
        {"sequence at 60 fps", k60fps, halves, {30, 60}, 60},
        {"sequence at 30 fps", k30fps, halves, {15, 30}, 30},
        {"sequence at uneven frames", kUneven, halves, {21, 42}, 42},
        {"repeat at 60 fps", k60fps, quarters, {15, 30, 45, 60}, 60},
        {"repeat at 0.1 s frames", {0.1f}, quarters, {3, 5, 8, 10}, 10},
        {"instants at both ends",
         k60fps,
         [this]() -> Action* { return Sequence::create(mark(), DelayTime::create(0.1f), mark()); },
         {1, 6},
         6},
        {"nested sequence and spawn",
         k30fps,
         [this]() -> Action* {
             // At 30 fps the first mark at 0.2 s is frame 6, the one inside the spawn at 0.3 s is
             // frame 9, and the last waits for the spawn's longer branch, 0.5 s, frame 15.
             return Sequence::create(
                 Sequence::create(DelayTime::create(0.2f), mark()),
                 Spawn::create(DelayTime::create(0.3f),
                               Sequence::create(DelayTime::create(0.1f), mark())),
                 mark());
         },
         {6, 9, 15},
         15},
        // t² reaches one half at t = 0.7071: frame 42.4 of 60.
        {"eased sequence",
         k60fps,
         [this]() -> Action* {
             return EaseIn::create(
                 Sequence::create(DelayTime::create(0.5f), mark(), DelayTime::create(0.5f)), 2);
         },
         {43},
         60},
        // Swinging past the end from frame 23 on must not fire the last call-back again.
        {"overshooting ease",
         k60fps,
         [this]() -> Action* {
             // Eased progress is about 0.47 on frame 7 and 0.52 on frame 8, which fires the first
             // mark; it passes 1 at t ≈ 0.37, just after frame 22. Coming back down to 1 must fire
             // nothing either.
             return EaseBackOut::create(Sequence::create(DelayTime::create(0.5f), mark(),
                                                         DelayTime::create(0.5f), mark()));
         },
         {8, 23},
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame = 0;
        fired.clear();
        Node* node = addNode();
        node->runAction(c.build());
        int doneFrame = 0;
        // The cap keeps an action that does not end from hanging the test; doneFrame then stays 0,
        // which cannot match because frames count from 1.
        for (std::size_t i = 0; i < 200 && !doneFrame; ++i) {
            tick(c.dts[i % c.dts.size()]);
            if (node->getNumberOfRunningActions() == 0) doneFrame = frame;
        }
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(doneFrame, c.doneFrame);
    }
}

TEST_F(ActionTimingTest, TimeLeftOverCarriesIntoTheNextStepAndTheEndIsExact) {
    for (const auto& dts : {k60fps, k30fps, kUneven}) {
        SCOPED_TRACE(dts.size() == 3 ? "uneven" : std::to_string(dts[0]));
        Node* node = addNode();
        node->setPosition(0.1f, 0.2f);
        double clock = 0, lastFrameStart = 0;
        std::vector<double> firedAt;
        node->runAction(Sequence::create(MoveBy::create(0.5f, {100, 0}),
                                         CallFunc::create([&] { firedAt.push_back(clock); }),
                                         MoveTo::create(0.5f, {30.3f, 70.7f})));
        for (std::size_t i = 0; i < 200 && node->getNumberOfRunningActions() > 0; ++i) {
            float dt = dts[i % dts.size()];
            lastFrameStart = clock;
            // Advanced before the tick, so a call-back reads the time at the end of its frame.
            clock += dt;
            tick(dt);
            if (firedAt.size() == 1 && firedAt[0] == clock) {
                // The move to has already used the part of this frame after the half second.
                double carried = clock - 0.5;
                // With uneven frames the call-back comes at 0.518 s, so 0.018 s carries over and y
                // is already 0.2 + 70.5 × 0.036 ≈ 2.74.
                EXPECT_NEAR(node->getPositionY(), 0.2 + (70.7 - 0.2) * carried / 0.5, 1e-3);
            }
        }
        ASSERT_EQ(firedAt.size(), 1u);
        EXPECT_GE(firedAt[0], 0.5 - 1e-6);
        EXPECT_GE(clock, 1.0 - 1e-6);
        EXPECT_LT(lastFrameStart, 1.0 - 1e-6);  // not one frame more than needed
        EXPECT_EQ(node->getPosition(), (Vec2{30.3f, 70.7f}));
    }
}

TEST_F(ActionTimingTest, RepeatForeverKeepsItsPhaseAcrossCycles) {
    Node* node = addNode();
    int cycles = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { ++cycles; }), MoveBy::create(0.25f, {100, 0}))));
    // The counter runs at the start of a cycle, so it is one ahead of the finished cycles. If each
    // cycle dropped its leftover it would last three frames, and x would be 280 with 3 starts.
    for (int i = 0; i < 8; ++i) tick(0.1f);
    // 0.8 s: three cycles done, the fourth one fifth of the way in.
    EXPECT_EQ(cycles, 4);
    EXPECT_NEAR(node->getPositionX(), 320, 1e-3);
    for (int i = 0; i < 2; ++i) tick(0.1f);
    // 1.0 s: four cycles done and the fifth just started.
    EXPECT_EQ(cycles, 5);
    EXPECT_NEAR(node->getPositionX(), 400, 1e-3);
    // One long frame runs every cycle it spans.
    tick(1.0f);
    // 2.0 s in all: eight cycles done and the ninth just started.
    EXPECT_EQ(cycles, 9);
    EXPECT_NEAR(node->getPositionX(), 800, 1e-3);
}

TEST_F(ActionTimingTest, ZeroLengthActionsAllRunOnTheFirstStep) {
    Node* node = addNode();
    std::vector<std::string> order;
    node->runAction(Sequence::create(
        Place::create({5, 6}), CallFunc::create([&] { order.push_back("call"); }), Hide::create(),
        MoveBy::create(0, {10, 0}),
        Repeat::create(CallFunc::create([&] { order.push_back("repeat"); }), 3),
        CallFunc::create([&] { order.push_back(node->isVisible() ? "shown" : "hidden"); }),
        Show::create()));
    tick(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "repeat", "repeat", "repeat", "hidden"}));
    // x is 5 from the place plus 10 from the move of zero length, so that move still applies its
    // whole distance.
    EXPECT_EQ(node->getPosition(), (Vec2{15, 6}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A repeat forever of nothing runs one cycle per frame, not for ever within one.
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    for (int i = 0; i < 3; ++i) tick(1.0f / 60);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace qe::test
