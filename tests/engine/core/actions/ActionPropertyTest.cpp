/*
 * Checks what interval actions do to a node's position, scale, rotation, opacity and colour. A
 * table gives each action a start state, a factory and checks for half way and the end; one loop
 * runs the action and a clone on two nodes through two ticks of 0.5 s. Two further tests cover the
 * direction in which RotateTo turns and several actions changing one property at the same time.
 * Half-way values show the interpolation and its rounding, end values that the target is met.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "tests/engine/core/actions/ActionTest.h"

namespace qe::test {
namespace {

using ActionPropertyTest = ActionTest;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Each action lasts one second; the checks run half way through and at the end. The end values
// are compared exactly: an action's last update is update(1).
TEST_F(ActionPropertyTest, IntervalActionsReachTheirHalfWayAndEndValues) {
    struct Case {
        std::string name;
        std::function<void(Node*)> setUp;
        std::function<FiniteTimeAction*()> make;
        // May change the node as well as check it: the spawn case sets the opacity here for atEnd
        // to find.
        std::function<void(Node*)> atHalf;
        std::function<void(Node*)> atEnd;
    };
    const std::vector<Case> cases = {
        {"move to", [](Node* n) { n->setPosition(10, 20); },
         [] {
             return MoveTo::create(1, {110.3f, -20.7f});
         },
         [](Node* n) {
             expectNear(n->getPosition(), {60.15f, -0.35f});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{110.3f, -20.7f}));
         }},
        {"move by", [](Node* n) { n->setPosition(10, 20); },
         [] {
             return MoveBy::create(1, {100, -40});
         },
         [](Node* n) {
             expectNear(n->getPosition(), {60, 0});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{110, -20}));
         }},
        {"scale to, uniform", [](Node*) {}, [] { return ScaleTo::create(1, 3); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleY(), 2); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 3);
             EXPECT_EQ(n->getScaleY(), 3);
         }},
        {"scale to, per axis", [](Node*) {}, [] { return ScaleTo::create(1, 2, 0.3f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleY(), 0.65f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 2);
             EXPECT_EQ(n->getScaleY(), 0.3f);
         }},
        {"scale by", [](Node* n) { n->setScale(2, 4); },
         [] { return ScaleBy::create(1, 1.5f, 0.5f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 2.5f); },
         [](Node* n) {
             // Scaling multiplies the start value: 2 × 1.5 = 3 and 4 × 0.5 = 2, with x half way at
             // 2.5.
             EXPECT_EQ(n->getScaleX(), 3);
             EXPECT_EQ(n->getScaleY(), 2);
         }},
        {"rotate by", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, -90); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -15); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -60); }},
        {"fade to", [](Node*) {}, [] { return FadeTo::create(1, 55); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 155); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 55); }},
        {"fade in", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); },  // 127.5 rounds up
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"fade out", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"tint to", [](Node*) {},
         [] {
             return TintTo::create(1, {55, 0, 255});
         },
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{155, 128, 255}));
         },
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{55, 0, 255}));
         }},
        {"tint by, clamped",
         [](Node* n) {
             n->setColor({100, 100, 100});
         },
         [] { return TintBy::create(1, 200, -150, 10); },
         [](Node* n) {
             // The end colour is clamped before interpolating. Red heads for 300, held to 255, so
             // half way is 177.5, rounded to 178, where an unclamped path would show 200; green
             // heads for -50, held to 0, and passes 50 rather than 25.
             EXPECT_EQ(n->getColor(), (Color3B{178, 50, 105}));
         },
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{255, 0, 110}));
         }},
        {"jump by, one hop", [](Node*) {},
         [] {
             return JumpBy::create(1, {100, 20}, 40, 1);
         },
         [](Node* n) {
             // Half of the 20 rise plus the full height of 40, as one hop peaks half way.
             expectNear(n->getPosition(), {50, 10 + 40});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{100, 20}));
         }},
        {"jump to, three hops", [](Node* n) { n->setPosition(-0.1f, 0); },
         [] {
             return JumpTo::create(1, {90.7f, 0.3f}, 30, 3);
         },
         // Half way is the top of the second hop.
         [](Node* n) {
             expectNear(n->getPosition(), {45.3f, 0.15f + 30});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{90.7f, 0.3f}));
         }},
        {"delay", [](Node* n) { n->setPosition(1, 2); }, [] { return DelayTime::create(1); },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{1, 2}));
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{1, 2}));
         }},
        // The fade ends half way and then leaves the opacity to whoever sets it next.
        {"spawn", [](Node*) {},
         [] {
             return Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5f));
         },
         [](Node* n) {
             EXPECT_EQ(n->getOpacity(), 0);
             EXPECT_FLOAT_EQ(n->getPositionX(), 50);
             // The fade has finished, so a later write by it would overwrite this 200 and fail
             // atEnd.
             n->setOpacity(200);
         },
         [](Node* n) {
             EXPECT_EQ(n->getOpacity(), 200);
             EXPECT_EQ(n->getPositionX(), 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clone runs beside the original and must behave the same.
        Node* original = addNode();
        Node* twin = addNode();
        c.setUp(original);
        c.setUp(twin);
        FiniteTimeAction* action = c.make();
        original->runAction(action);
        // Cloned after the original was handed to its node, so the copy must take its start values
        // from the twin.
        twin->runAction(action->clone());
        // 0.5 is exact in binary, so two ticks make exactly one second and the action is done on
        // the second.
        tick(0.5f);
        c.atHalf(original);
        c.atHalf(twin);
        tick(0.5f);
        c.atEnd(original);
        c.atEnd(twin);
        EXPECT_EQ(original->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(twin->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionPropertyTest, RotateToTurnsTheShorterWayAndEndsOnTheAngleAsked) {
    struct Case {
        float from, to, half;
    };
    const Case cases[] = {
        {350, 10, 360},                     // across 0, clockwise
        {10, 350, 0},                       // across 0, anticlockwise
        {0, 270, -45},                      // three quarters clockwise is one quarter back
        {0, 180, 90},                       // a half turn goes clockwise
        {-170, 170, -180}, {720, 30, 735},  // whole turns in the start angle do not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        tick(0.5f);
        // For 350 to 10 the plain difference is -340; the shorter way is +20, so half way is 360.
        // For 720 to 30 it is -690, two whole turns short of +30, giving 735.
        EXPECT_FLOAT_EQ(node->getRotation(), c.half);
        tick(0.5f);
        // The turn from 350 runs up towards 370, yet the node must end on 10 as asked, not on an
        // equal angle a turn away.
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(ActionPropertyTest, ByActionsComposeWithOtherMovesOfTheSameNode) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(JumpBy::create(1, {0, 0}, 50, 1));
    node->runAction(RotateBy::create(1, 90));
    node->runAction(RotateBy::create(0.5f, 10));
    tick(0.5f);
    // At the top of its hop the jump adds 50 to y, while the move adds 50 to x; the rotation below
    // is 45 from the long turn plus the whole 10 of the short one.
    expectNear(node->getPosition(), {50, 50});
    EXPECT_FLOAT_EQ(node->getRotation(), 55);
    // The game moves the node too; the movers carry on from where it put it.
    node->setPositionY(node->getPositionY() + 30);
    tick(0.5f);
    // y was 80 after the push; coming down takes off the jump's own 50 and leaves 30. Writing an
    // absolute position would give 0 and lose the push.
    expectNear(node->getPosition(), {100, 30});
    EXPECT_FLOAT_EQ(node->getRotation(), 100);
}

}  // namespace
}  // namespace qe::test
