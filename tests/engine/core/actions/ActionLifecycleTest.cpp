/*
 * Checks who keeps actions and nodes alive, and when actions stop, wait or resume. The tests give
 * actions to nodes under the fixture's running root, advance the manager with tick, and then look
 * at positions, running-action counts and weak references. Draining the autorelease pool matters
 * here: a created object is also held by the pool, so a weak reference shows a release only after
 * that hold is gone. The last tests cover cloning a half-run sequence and bad arguments, which are
 * logged.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "tests/engine/core/actions/ActionTest.h"

namespace qe::test {
namespace {

using ActionLifecycleTest = ActionTest;

// A child whose only owner is its parent, so removing it destroys it.
Node* ownedOnlyByParent(Node* parent) {
    Node* node = Node::create();
    parent->addChild(node);
    node->retain();
    // The pool's reference goes here while the retain holds the node; after the release below only
    // the parent's is left. The returned pointer dangles once the parent lets go, so pair it with
    // a WeakRef. The drain empties the whole pool, so call this before creating actions that
    // nothing else holds yet.
    AutoreleasePool::getInstance().drain();
    node->release();
    return node;
}

TEST_F(ActionLifecycleTest, RepeatForeverEndsWithItsNodesCleanup) {
    RefPtr<Node> node = addNode();
    Action* forever = RepeatForever::create(MoveBy::create(0.25f, {10, 0}));
    WeakRef<Action> watch(forever);
    node->runAction(forever);
    AutoreleasePool::getInstance().drain();
    tick(0.1f);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(watch);  // released, not leaked
    float x = node->getPositionX();
    tick(0.1f);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(ActionLifecycleTest, ActionsWaitWhileTheNodeIsOffTheRunningSceneAndResumeOnReentry) {
    RefPtr<Node> node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(0.25f, {10, 0})));
    tick(0.1f);
    tick(0.1f);
    node->removeFromParentAndCleanup(false);
    for (int i = 0; i < 5; ++i) tick(0.1f);
    // The move covers 40 units a second: 0.2 s gives 8, and the five frames off the scene add
    // nothing.
    EXPECT_NEAR(node->getPositionX(), 8, 1e-4);
    root->addChild(node);
    for (int i = 0; i < 3; ++i) tick(0.1f);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);  // 0.5 s of running time in all

    // An action given to a node before it joins the scene starts when it joins.
    RefPtr<Node> late = Node::create();
    late->runAction(MoveBy::create(0.5f, {10, 0}));
    tick(0.1f);
    EXPECT_EQ(late->getPositionX(), 0);
    root->addChild(late);
    for (int i = 0; i < 5; ++i) tick(0.1f);
    EXPECT_EQ(late->getPositionX(), 10);
}

TEST_F(ActionLifecycleTest, StopByTagStopsOneAndStopAllStopsEvery) {
    Node* node = addNode();
    auto tagged = [](float dx, int tag) {
        // The distances are powers of ten, so the final x tells which actions ran: 1110 is 10 +
        // 100 + 1000, with the first one stopped.
        Action* a = MoveBy::create(1, {dx, 0});
        a->setTag(tag);
        return a;
    };
    node->runAction(tagged(1, 7));
    Action* second = node->runAction(tagged(10, 8));
    node->runAction(tagged(100, 7));
    node->runAction(tagged(1000, 7));
    node->stopActionByTag(7);  // the first with the tag only
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(8), second);
    tick(1);
    EXPECT_EQ(node->getPositionX(), 1110);

    node->setPositionX(0);
    node->runAction(tagged(1, 7));
    node->runAction(tagged(10, 8));
    node->runAction(tagged(100, 7));
    node->stopAllActionsByTag(7);
    tick(1);
    EXPECT_EQ(node->getPositionX(), 10);

    node->runAction(tagged(1, 7));
    node->runAction(RepeatForever::create(MoveBy::create(1, {10, 0})));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tick(1);
    EXPECT_EQ(node->getPositionX(), 10);
}

// Each case removes the node from inside its own action; the node is destroyed there and then.
TEST_F(ActionLifecycleTest, ACallBackMayRemoveItsOwnNode) {
    struct Case {
        std::string name;
        // The node is passed and captured as a plain pointer; an owning capture would keep it
        // alive and the weak reference would not clear.
        std::function<Action*(Node*, int& calls)> build;
        int calls;  // call-backs run before the node went
    };
    const std::vector<Case> cases = {
        {"remove self in a sequence",
         [](Node*, int& calls) -> Action* {
             // Both captures refer to the int declared in the loop below, which outlives the
             // ticks. The second call-back adds 100, so if it still ran after the removal the
             // count would be 101.
             return Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }),
                                     RemoveSelf::create(), CallFunc::create([&] { calls += 100; }));
         },
         1},
        {"call-back in a sequence",
         [](Node* node, int& calls) -> Action* {
             return Sequence::create(DelayTime::create(0.1f), CallFunc::create([node, &calls] {
                                         ++calls;
                                         node->removeFromParent();
                                     }),
                                     MoveBy::create(0.1f, {1, 0}));
         },
         1},
        {"call-back in a repeat forever, second cycle",
         [](Node* node, int& calls) -> Action* {
             return RepeatForever::create(
                 Sequence::create(DelayTime::create(0.05f), CallFunc::create([node, &calls] {
                                      if (++calls == 2) node->removeFromParent();
                                  })));
         },
         2},
        {"call-back in an eased spawn inside a repeat",
         [](Node* node, int& calls) -> Action* {
             // The removal happens deep inside repeat, ease, spawn and sequence, with the 0.2 s
             // move unfinished and two repeats to go, so no level may touch the node afterwards.
             return Repeat::create(
                 EaseSineOut::create(Spawn::create(
                     Sequence::create(DelayTime::create(0.1f), CallFunc::create([node, &calls] {
                                          ++calls;
                                          node->removeFromParent();
                                      })),
                     MoveBy::create(0.2f, {1, 0}))),
                 3);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = ownedOnlyByParent(root.get());
        WeakRef<Node> watch(node);
        int calls = 0;
        node->runAction(c.build(node, calls));
        // A bystander on the same frame keeps running.
        Node* bystander = addNode();
        bystander->runAction(MoveBy::create(1, {50, 0}));
        for (int i = 0; i < 60; ++i) tick(1.0f / 60);
        EXPECT_FALSE(watch);
        EXPECT_EQ(calls, c.calls);
        // Sixty frames make the full second, so an exact 50 shows that removing the other node
        // mid-update cost the bystander no frame.
        EXPECT_EQ(bystander->getPositionX(), 50);
        root->removeAllChildren();
    }
}

TEST_F(ActionLifecycleTest, AClonedSequenceRunsIndependentlyOfItsOriginal) {
    Node* a = addNode();
    Node* b = addNode();
    b->setPosition(0, 1000);
    std::vector<Node*> calledOn;
    RefPtr<Sequence> original = Sequence::create(MoveBy::create(0.5f, {100, 0}),
                                                 CallFunc::create([&] { calledOn.push_back(a); }));
    a->runAction(original);
    tick(0.25f);
    // Cloned half way: the copy starts from its own beginning on its own node.
    b->runAction(original->clone());
    tick(0.25f);
    EXPECT_EQ(a->getPosition(), (Vec2{100, 0}));
    // The copy is half way while the original ends, since it did not inherit the 0.25 s already
    // run.
    EXPECT_FLOAT_EQ(b->getPositionX(), 50);
    EXPECT_EQ(calledOn.size(), 1u);
    tick(0.25f);
    EXPECT_EQ(b->getPosition(), (Vec2{100, 1000}));
    EXPECT_EQ(calledOn.size(), 2u);  // the copy's call-back is a copy of the same function
    EXPECT_EQ(a->getPosition(), (Vec2{100, 0}));
}

TEST_F(ActionLifecycleTest, BadInputIsLoggedAndLeavesAWorkingAction) {
    std::vector<std::string> warnings;
    LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Warning) warnings.push_back(message);
    });
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    Node* node = addNode();
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // A failed creation inside a sequence, a negative duration and a negative count.
    node->runAction(Sequence::create(MoveBy::create(-1, {5, 0}), Repeat::create(nullptr, 1),
                                     Repeat::create(MoveBy::create(1, {1, 0}), -3),
                                     MoveBy::create(0.5f, {0, 5})));
    // The sink refers to the local warnings, so it must be taken out before the test returns; a
    // fatal assertion above this line would skip the restore.
    setLogSink(previous);
    // Seven: the four null calls above, then the negative duration, the null repeat and the
    // negative count, one each.
    EXPECT_EQ(warnings.size(), 7u);
    tick(0.5f);
    // x = 5 comes from the move whose negative duration counts as zero; the repeat with a count of
    // -3 adds nothing, or x would be larger.
    EXPECT_EQ(node->getPosition(), (Vec2{5, 5}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace qe::test
