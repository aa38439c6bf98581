/*
 * Checks on which frames scheduled callbacks run by advancing the director a known time and
 * counting calls. The tests take a frame as 1/60 second, so 0.1 seconds is six frames. Callbacks
 * belong to nodes and run while the node is in the running scene. Drawing is switched off during
 * these tests, since only the timing matters, and is switched on again afterwards because the
 * director is shared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/HeadlessApp.h"

namespace qe {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = test::freshScene();
        Director::getInstance().setDrawEveryFrame(false);
    }
    void TearDown() override {
        Director::getInstance().setDrawEveryFrame(true);
        Director::getInstance().reset();
    }
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayFireOnTheRightFrames) {
    struct Case {
        float interval;
        int repeat;
        float delay;
        std::vector<unsigned long long> frames;  // frames (1-based, 60 fps) on which it fires
    };
    // The repeat number counts the calls after the first, so 2 means three calls. With a delay of
    // 0.25 and an interval of 0.5, the first call is on frame 0.25 * 60 = 15 and the next 30
    // frames later, on 45.
    const Case cases[] = {
        {0, 0, 0.5f, {30}},           // once after half a second
        {0.25f, 2, 0, {15, 30, 45}},  // three calls, a quarter second apart
        {0.5f, 1, 0.25f, {15, 45}},   // after the delay, then every interval
        {0, 2, 0, {1, 2, 3}},         // every frame, three times
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        std::vector<unsigned long long> fired;
        const unsigned long long start = Director::getInstance().getTotalFrames();
        n->schedule(
            [&](float) { fired.push_back(Director::getInstance().getTotalFrames() - start + 1); },
            c.interval, c.repeat, c.delay, "probe");
        // Ninety frames run well past the last expected call on 45, so one call too many would
        // show in the list.
        Director::getInstance().advance(1.5f);
        EXPECT_EQ(fired, c.frames) << "interval " << c.interval << " repeat " << c.repeat;
        EXPECT_FALSE(n->isScheduled("probe"));
        // The callback refers to this round's local list, so it must not outlive the round.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbacksWaitOffTheSceneAndStopOnCleanup) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    Director::getInstance().advance(0.1f);
    EXPECT_EQ(calls, 6);
    RefPtr<Node> keep = n;
    n->removeFromParentAndCleanup(false);
    Director::getInstance().advance(0.1f);
    EXPECT_EQ(calls, 6);  // paused, not lost
    scene->addChild(n);
    Director::getInstance().advance(0.1f);
    // The schedule survived the detour without being made again: six calls before it and six
    // after.
    EXPECT_EQ(calls, 12);
    n->removeFromParent();  // cleans up
    scene->addChild(n);
    Director::getInstance().advance(0.1f);
    EXPECT_EQ(calls, 12);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndScheduleAnother) {
    Node* n = Node::create();
    scene->addChild(n);
    int first = 0, second = 0;
    n->schedule(
        [&](float) {
            ++first;
            // The callback goes on using its captures after cancelling itself, so the scheduler
            // must keep it alive until it returns.
            n->unschedule("first");
            n->schedule([&](float) { ++second; }, "second");
        },
        "first");
    Director::getInstance().advance(5.0f / 60);
    EXPECT_EQ(first, 1);
    // Of five frames, the first is spent on the first callback, which leaves frames 2 to 5.
    EXPECT_EQ(second, 4);  // starts on the frame after it was made
}

TEST_F(SchedulerTest, QueuedCallsFromOtherThreadsRunOnTheFrame) {
    int ran = 0;
    std::thread worker([&] { Director::getInstance().runOnFrameThread([&] { ++ran; }); });
    // Joining first means the call is surely queued and the counter can be read without a race. It
    // is still zero because queuing runs nothing on the worker.
    worker.join();
    EXPECT_EQ(ran, 0);
    Director::getInstance().advance(1.0f / 60);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace qe
