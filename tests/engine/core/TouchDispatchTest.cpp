/*
 * Feeds touches and keys straight into the dispatcher and compares the calls its listeners
 * received with an expected list. Listeners made by the fixture write their name and the phase to
 * a shared log, so one comparison covers both who was called and in what order. A touch starts by
 * asking listeners in turn; those that claim it get the later phases, and a claimer that swallows
 * stops the asking. Listeners are registered either with a fixed priority or with a node, whose
 * place and state in the scene then count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessApp.h"

namespace qe {
namespace {

// Records which listeners saw which phases, in order.
class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override { scene = test::freshScene(); }
    void TearDown() override {
        // The callbacks capture the fixture, and the dispatcher belongs to the shared director,
        // which outlives it. They must be gone before the fixture is destroyed.
        dispatcher().removeAllListeners();
        Director::getInstance().reset();
    }
    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // Makes a listener whose answer to the began phase is fixed by claims. Swallowing is a
    // separate setting, so a test can combine the two freely.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // Sends one whole touch under id 0. The end must come, or the touch would stay active for the
    // next tap with the same id.
    void tap() {
        dispatcher().touchBegan(0, {10, 10});
        dispatcher().touchMoved(0, {12, 12});
        dispatcher().touchEnded(0, {12, 12});
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, AskingOrderIsNegativeFixedThenSceneGraphFrontFirstThenPositiveFixed) {
    Node* back = child(scene, 0);
    Node* front = child(scene, 5);
    Node* frontChild = child(front, -1);  // drawn before front itself
    // Registration is deliberately out of order, so the result can come only from priorities and
    // the scene graph. Lower numbers go first, and the two listeners at 1 keep the order in which
    // they were added.
    dispatcher().addEventListenerWithFixedPriority(listener("p+1", false, false), 1);
    dispatcher().addEventListenerWithFixedPriority(listener("p-1", false, false), -1);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("back", false, false), back);
    dispatcher().addEventListenerWithFixedPriority(listener("p-1002", false, false), -1002);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("frontChild", false, false),
                                                        frontChild);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("front", false, false), front);
    dispatcher().addEventListenerWithFixedPriority(listener("p-3", false, false), -3);
    dispatcher().addEventListenerWithFixedPriority(listener("p+1b", false, false), 1);
    dispatcher().touchBegan(0, {10, 10});
    // Nobody claims, so every listener is asked. Nodes are asked in reverse drawing order: back is
    // drawn first, then frontChild because of its negative z, then front, which is therefore asked
    // first.
    std::vector<std::string> expected = {"p-1002:began", "p-3:began",        "p-1:began",
                                         "front:began",  "frontChild:began", "back:began",
                                         "p+1:began",    "p+1b:began"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(dispatcher().isTouchActive(0));  // nobody claimed it
}

TEST_F(TouchDispatchTest, ClaimingAndSwallowing) {
    struct Case {
        const char* name;
        bool firstClaims, firstSwallows, secondClaims;
        std::vector<std::string> expected;
    };
    // The first listener has priority -2 and is asked before the second at -1. In the third case
    // it declines, so its swallowing has no effect: the second is asked, claims, and alone gets
    // moved and ended.
    const Case cases[] = {
        {"claim+swallow hides the touch from later listeners",
         true,
         true,
         true,
         {"a:began", "a:moved", "a:ended"}},
        {"claim without swallow shares the touch",
         true,
         false,
         true,
         {"a:began", "b:began", "a:moved", "b:moved", "a:ended", "b:ended"}},
        {"a swallower that does not claim passes the touch on",
         false,
         true,
         true,
         {"a:began", "b:began", "b:moved", "b:ended"}},
        {"moved and ended go only to claimers", false, false, false, {"a:began", "b:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the dispatcher last through the whole loop, so both are emptied to keep one
        // case out of the next.
        log.clear();
        dispatcher().removeAllListeners();
        dispatcher().addEventListenerWithFixedPriority(
            listener("a", c.firstClaims, c.firstSwallows), -2);
        dispatcher().addEventListenerWithFixedPriority(listener("b", c.secondClaims, false), -1);
        tap();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatchTest, HiddenOffSceneAndRemovedNodesGetNoTouches) {
    Node* hiddenParent = child(scene);
    Node* underHidden = child(hiddenParent);
    hiddenParent->setVisible(false);
    // Held by a RefPtr because it never gets a parent. Its listener is registered but has no place
    // in the scene.
    RefPtr<Node> detached = Node::create();
    Node* removed = child(scene);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("underHidden", true, false),
                                                        underHidden);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("detached", true, false),
                                                        detached);
    dispatcher().addEventListenerWithSceneGraphPriority(listener("removed", true, false), removed);
    // A fixed listener is asked for as long as it is registered, whatever nodes do.
    dispatcher().addEventListenerWithFixedPriority(listener("fixed", false, false), 1);
    removed->removeFromParent();  // cleans up its listeners
    tap();
    EXPECT_EQ(log, std::vector<std::string>{"fixed:began"});
    log.clear();
    hiddenParent->setVisible(true);
    tap();
    // Showing the parent is enough, with no new registration. The fixed listener is asked as well
    // because underHidden claims without swallowing, but it declines and so gets no later phases.
    // The detached and removed nodes stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{"underHidden:began", "fixed:began",
                                             "underHidden:moved", "underHidden:ended"}));
}

TEST_F(TouchDispatchTest, ListenerRemovedMidTouchGetsNothingMore) {
    auto* a = listener("a", true, false);
    dispatcher().addEventListenerWithFixedPriority(a, -1);
    dispatcher().addEventListenerWithFixedPriority(listener("b", true, false), 1);
    dispatcher().touchBegan(0, {1, 1});
    // By now both listeners have claimed the touch, so the removal must also take this one off the
    // touch's list of claimers, while the other goes on undisturbed.
    dispatcher().removeEventListener(a);
    dispatcher().touchMoved(0, {2, 2});
    dispatcher().touchEnded(0, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "b:moved", "b:ended"}));
}

TEST_F(TouchDispatchTest, ANodeDestroyedFromItsOwnHandlerIsSafe) {
    Node* n = child(scene);
    auto* l = listener("n", true, true);
    l->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("n:ended");
        // Removing the node also cleans up the listener whose callback is running. The log entry
        // is written first, and nothing captured is used after this call.
        n->removeFromParent();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, n);
    tap();
    // The pool may still hold the node after the scene has let go of it, so it is drained before
    // the counts are read.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    EXPECT_EQ(log.back(), "n:ended");
}

TEST_F(TouchDispatchTest, BackKeyReachesKeyboardListenersOfRunningNodes) {
    int backs = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int code, Event*) {
        // The comparison adds 1 for the back key and 0 for any other.
        backs += code == EventListenerKeyboard::KEY_BACK;
    };
    Node* n = child(scene);
    n->setVisible(false);  // keys are not aimed at a place
    dispatcher().addEventListenerWithSceneGraphPriority(keys, n);
    dispatcher().keyReleased(EventListenerKeyboard::KEY_BACK);
    EXPECT_EQ(backs, 1);
    // Keeps the node, and with it the registration, alive while it has no parent. The count then
    // stays at 1 because the node is off the scene, not because the listener is gone.
    RefPtr<Node> keep = n;
    n->removeFromParentAndCleanup(false);  // off the scene but still registered
    dispatcher().keyReleased(EventListenerKeyboard::KEY_BACK);
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace qe
