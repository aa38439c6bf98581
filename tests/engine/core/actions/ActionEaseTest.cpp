/*
 * Checks ease actions, which bend the progress passed to the action they wrap. The first test
 * drives each ease by hand through startWithTarget, update and stop, and compares the node's x
 * with a formula written out in the table. The second runs two eased moves through the action
 * manager, frame by frame, to check overshoot, duration and final position. Nodes come from the
 * fixture's addNode, so the running root owns them.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/core/actions/ActionTest.h"

namespace qe::test {
namespace {

using ActionEaseTest = ActionTest;

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Each ease drives a move from x = 20 to x = 120, so x = 20 + 100 × curve(t).
TEST_F(ActionEaseTest, EasesKeepTheEndsAndFollowTheirCurves) {
    struct Case {
        std::string name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        std::function<double(double)> curve;
    };
    const std::vector<Case> cases = {
        {"in", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); },
         [](double t) { return std::pow(t, 2.5); }},
        {"out", [](ActionInterval* a) { return EaseOut::create(a, 3); },
         [](double t) { return std::pow(t, 1.0 / 3); }},
        {"in-out", [](ActionInterval* a) { return EaseInOut::create(a, 3); },
         [](double t) {
             return t < 0.5 ? 0.5 * std::pow(2 * t, 3) : 1 - 0.5 * std::pow(2 - 2 * t, 3);
         }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](double t) { return t * t * ((kBack + 1) * t - kBack); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [](double t) {
             // At t = 0.8, u = -0.2 and the curve gives 0.04 × (-0.5403 + 1.7016) + 1 ≈ 1.046, so
             // x is about 124.6, beyond the end at 120.
             double u = t - 1;
             return u * u * ((kBack + 1) * u + kBack) + 1;
         }},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); },
         [](double t) {
             // u runs from 0 to 2, so t = 0.3 takes the first half with u = 0.6 and t = 0.8 the
             // second with u = -0.4 after the shift; the two sample points cover both branches.
             double u = 2 * t;
             if (u < 1) return 0.5 * u * u * ((kBackInOut + 1) * u - kBackInOut);
             u -= 2;
             return 0.5 * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
         }},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](double t) { return 1 - std::pow(2, -10 * t); }},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); },
         [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); },
         [](double t) { return std::sin(t * kPi / 2); }},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         [](double t) { return 0.5 * (1 - std::cos(t * kPi)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ActionInterval> ease = c.wrap(MoveTo::create(1, {120, 0}));
        ASSERT_TRUE(ease);
        // A clone keeps the curve and its rate.
        RefPtr<ActionInterval> copy = ease->clone();
        for (ActionInterval* action : {ease.get(), copy.get()}) {
            Node* node = addNode();
            node->setPositionX(20);
            action->startWithTarget(node);
            action->update(0);
            EXPECT_EQ(node->getPositionX(), 20);
            for (double t : {0.3, 0.8}) {
                action->update(static_cast<float>(t));
                EXPECT_NEAR(node->getPositionX(), 20 + 100 * c.curve(t), 1e-3) << "t = " << t;
            }
            action->update(1);
            // Exact, though the exponential formula gives only 1 - 1/1024 ≈ 0.999 at t = 1, which
            // would leave x near 119.9; the ease has to land on the end itself.
            EXPECT_EQ(node->getPositionX(), 120);
            action->stop();
        }
    }
}

TEST_F(ActionEaseTest, AnEasedActionRunsItsFullDurationAndEndsExactly) {
    // Alone and as the last step of a sequence, which must pass the swing on too.
    Node* alone = addNode();
    Node* chained = addNode();
    for (Node* node : {alone, chained}) node->setPosition(0.1f, 0.7f);
    alone->runAction(EaseBackOut::create(MoveTo::create(0.5f, {-33.3f, 9.9f})));
    chained->runAction(EaseBackOut::create(
        Sequence::create(DelayTime::create(0.25f), MoveTo::create(0.25f, {-33.3f, 9.9f}))));
    float furthestAlone = 0, furthestChained = 0;
    // 29 frames make 0.483 s of the 0.5 s. The target lies to the left, so the smallest x is the
    // furthest point, and an x below -33.3 proves the swing past it.
    for (int i = 0; i < 29; ++i) {
        tick(1.0f / 60);
        furthestAlone = std::min(furthestAlone, alone->getPositionX());
        furthestChained = std::min(furthestChained, chained->getPositionX());
    }
    EXPECT_LT(furthestAlone, -33.3f);
    EXPECT_LT(furthestChained, -33.3f);
    // The curve first reaches 1 at t ≈ 0.37, on frame 12 of 30, yet the action must go on until
    // its time is up.
    for (Node* node : {alone, chained}) EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(1.0f / 60);
    for (Node* node : {alone, chained}) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Start plus distance may round to a neighbour of -33.3f or 9.9f, so the comparison is
        // exact to catch an end that is only nearly right.
        EXPECT_EQ(node->getPosition(), (Vec2{-33.3f, 9.9f}));
    }
}

}  // namespace
}  // namespace qe::test
