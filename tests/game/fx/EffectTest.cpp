/*
 * Exercises the effects that play on and above the main layer: the block on touches during a drag,
 * the squash of a pressed button, the dress-up particles and the twinkling stars. Tests put plain
 * nodes into the main layer, start an effect through the effect manager or the effect layer, and
 * then step time to look at scales, children and sounds. The effect layer is shared, so tests that
 * count its children empty it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "game/fx/EffectManager.h"
#include "tests/support/game/GameHarness.h"

namespace {

class EffectTest : public ::testing::Test {
protected:
    // Lets the start-up switch to home finish, so that its loading cover neither swallows the taps
    // nor lies on the effect layer.
    void SetUp() override { game.advance(3.5f); }
    qe::test::GameHarness game;
    EffectLayer* effects = EffectLayer::getInstance();
};

TEST_F(EffectTest, WhileSomethingIsDraggedNoTouchStartsAnywhere) {
    int touched = 0;
    qe::Node* target = qe::Node::create();
    MainLayer::getInstance()->addChild(target);
    auto* listener = qe::EventListenerTouchOneByOne::create();
    // The target has no size, yet the listener still counts the tap, because it does no hit test
    // of its own.
    listener->onTouchBegan = [&](qe::Touch*, qe::Event*) { return ++touched, true; };
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, target);
    qe::Node* dragged = qe::Node::create();
    // The block depends on a child of this name on the effect layer. An empty node without a
    // listener is enough to cause it.
    effects->addChild(dragged, 0, "drop_view");
    game.tapAt({100, 100});
    EXPECT_EQ(touched, 0);
    dragged->removeFromParent();
    // The same tap now arrives, so the zero above was due to the dragged node and not to a
    // listener that never worked.
    game.tapAt({100, 100});
    EXPECT_EQ(touched, 1);
}

TEST_F(EffectTest, TheSquashEndsAnIdleLoopAndRestoresTheGivenScale) {
    qe::Node* button = qe::Node::create();
    MainLayer::getInstance()->addChild(button);
    // An action that never ends by itself, so the count of zero at the end can only come from the
    // squash stopping it.
    button->runAction(qe::RepeatForever::create(qe::RotateBy::create(1, 90)));
    const float s = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
    EffectManager::getInstance()->playToFlatToInit(button, s, s);
    // The flattest point: 1.1 times the given width and 0.7 times the given height.
    game.advance(0.1f);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.1f * s);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.7f * s);
    // At 0.35 s in all the squash is over, and the node has exactly the scale that was passed in.
    game.advance(0.25f);
    EXPECT_FLOAT_EQ(button->getScaleX(), s);
    EXPECT_FLOAT_EQ(button->getScaleY(), s);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);  // the idle loop is gone too
}

TEST_F(EffectTest, AStoppedSquashPutsTheNodeBackToItsScale) {
    // Whatever stops the squash half way, the node does not keep the squashed shape.
    const float s = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
    struct Case {
        const char* stopper;
        std::function<void(qe::Node*)> stop;
    };
    const Case cases[] = {
        {"every action stopped", [](qe::Node* n) { n->stopAllActions(); }},
        {"the node removed", [](qe::Node* n) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        // One moment before the flattest point at 0.1 s and two after it, all while the shape is
        // still off.
        for (float after : {0.05f, 0.15f, 0.25f}) {
            SCOPED_TRACE(std::string(c.stopper) + " after " + std::to_string(after) + " s");
            // The removal case takes away the parent's hold on the button, so the test needs its
            // own to read the scale afterwards.
            qe::RefPtr<qe::Node> button(qe::Node::create());
            button->setScale(s);
            MainLayer::getInstance()->addChild(button.get());
            EffectManager::getInstance()->playToFlatToInit(button.get(), s, s);
            game.advance(after);
            // Without this check a case stopped too early or too late would pass without testing
            // the restore.
            ASSERT_FALSE(button->getScaleX() == s && button->getScaleY() == s);  // squashed
            c.stop(button.get());
            // Longer than the whole squash, so an action that survived the stop would have time to
            // change the scale and be noticed.
            game.advance(0.4f);
            EXPECT_FLOAT_EQ(button->getScaleX(), s);
            EXPECT_FLOAT_EQ(button->getScaleY(), s);
            button->removeFromParent();
        }
    }
}

TEST_F(EffectTest, ParticlesAreScaledToTheWindowAndPlacedAtTheNode) {
    // The width ratio is 1.25 and the height ratio 1, so a particle scaled to cover instead of fit
    // would show.
    game.app().getWindow()->setSize(1280, 680);
    qe::Node* holder = qe::Node::create();
    holder->setPosition(100, 50);
    MainLayer::getInstance()->addChild(holder);
    qe::Node* spot = qe::Node::create();
    spot->setPosition(10, 20);
    holder->addChild(spot);
    effects->removeAllChildren();
    game.audio().clear();
    EffectManager::getInstance()->addDressUpPar(spot);
    ASSERT_EQ(effects->getChildrenCount(), 1u);
    auto* particle = dynamic_cast<qe::ParticleSystem*>(effects->getChildren()[0]);
    ASSERT_NE(particle, nullptr);
    EXPECT_FLOAT_EQ(particle->getScale(), 1.0f);  // fit of 1280 × 680 is 1
    // The particle has another parent than the spot, so positions are compared in world space: 100
    // + 10 and 50 + 20.
    EXPECT_EQ(particle->convertToWorldSpaceAR({0, 0}), (qe::Vec2{110, 70}));
    EXPECT_TRUE(game.audio().wasEffectPlayed("dress.mp3"));
}

TEST_F(EffectTest, StarsTwinkleTenASecondAndLiveAboutOnePointOneSeconds) {
    effects->removeAllChildren();
    effects->addScreenStar();
    // Longer than a star lives, so births and deaths balance: ten a second for 1.1 s makes about
    // 11, with one either way for frame rounding.
    game.advance(3.0f);
    ASSERT_EQ(effects->getChildrenCount(), 1u);
    // The stars hang under one common node, which is why the layer itself has a single child.
    const std::size_t stars = effects->getChildren()[0]->getChildrenCount();
    EXPECT_GE(stars, 10u);
    EXPECT_LE(stars, 12u);
    // The scene switch clears the layer, and the stars with it.
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    // The switch was made without a cover, so no loading view takes the place of the stars and the
    // layer is empty.
    EXPECT_EQ(effects->getChildrenCount(), 0u);
}

}  // namespace
