/*
 * Drives a drag from press to landing with synthetic touches and a clock that the tests move by
 * hand. A small stage built on DropView names its item as the drop node, floats a copy of it,
 * carries the copy along and lets it go, or marks the item used when it lands on the target. The
 * tests look for that copy in the shared effect layer and check that the item, its shadow and the
 * global buttons come back, however the drag ends. A drag needs setDropNode before onDropBegin,
 * and onDropEnd or a cleanup by DropView to finish it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/effects/MotionStreak.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectLayer.h"
#include "game/widgets/DropView.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace {

// A view with one draggable item (and its shadow) in a scrollable list, and one drop target,
// following the drag protocol of the stages.
class DragView : public DropView {
public:
    static DragView* create() { return qe::createAutoreleased<DragView>(); }

    // Places the item at (100, 100) in a list that itself stands at (100, 100), so in the view's
    // coordinates it is at (200, 200). A second call on the same view adds a new set of nodes and
    // points the fields at it; the earlier list and target stay on as children.
    void onRun() override {
        list = qe::Node::create();
        list->setPosition(100, 100);
        addChild(list);
        item = qe::Sprite::create("head_move.png");
        item->setTag(3);
        item->setPosition(100, 100);
        list->addChild(item);
        shadow = qe::Sprite::create("head_guide.png");
        // The stage never hands the shadow to the drag code, yet the shadow has to hide and return
        // with the item. What ties the two together is this name, the shared tag 3 and the common
        // parent.
        shadow->setName("yingzi");
        shadow->setTag(3);
        shadow->setPosition(100, 90);
        list->addChild(shadow, -1);
        target = qe::Node::create();
        target->setContentSize({100, 100});
        target->setPosition(700, 300);
        addChild(target);
    }
    bool onTouchBegan(qe::Touch* touch, qe::Event*) override {
        // Counted before the hit test, so a touch that misses the item counts too. An unchanged
        // count therefore means that the touch never reached this view.
        ++began;
        if (!getIsClickNode(item, touch->getLocation())) return false;
        // onDropBegin is given the touch but not the object, so the drop node has to be set first.
        // The 1.2 is the scale the copy springs to; image and withStreak let a test choose the
        // kind of copy and the trail.
        setDropNode(item);
        onDropBegin(touch, image, false, 0, 1.2f, withStreak);
        return true;
    }
    void onTouchMoved(qe::Touch* touch, qe::Event*) override {
        if (getDropNode()) onDropMove(touch);
    }
    void onTouchEnded(qe::Touch* touch, qe::Event*) override {
        if (!getDropNode()) return;
        // The verdict comes before onDropEnd: hiding the copy keeps its flight home out of sight,
        // and opacity 0 marks the item as used. onDropEnd runs for a hit and a miss alike, since
        // the landing is what shows the item again and clears the drop node.
        if (getIsClickNode(target, touch->getLocation())) {
            getDropingView()->setVisible(false);
            item->setOpacity(0);
        }
        onDropEnd(touch);
    }

    qe::Node* list = nullptr;
    qe::Sprite* item = nullptr;
    qe::Sprite* shadow = nullptr;
    qe::Node* target = nullptr;
    std::string image;
    bool withStreak = false;
    int began = 0;
};

class DropViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The wait comes before the two clears, so that whatever the game adds to these layers in
        // its first 3.5 seconds is removed as well.
        game.advance(3.5f);
        MainLayer::getInstance()->removeAllChildren();
        effects->removeAllChildren();
        view = DragView::create();
        MainLayer::getInstance()->addChild(view);
        game.audio().clear();
    }
    qe::Vec2 itemPoint() const { return view->item->getWorldBoundingBox().center(); }
    static qe::EventDispatcher& dispatcher() {
        return qe::Director::getInstance().getEventDispatcher();
    }
    // Searched by name each time, so the result is null once the copy is gone, where a pointer
    // kept from before would dangle.
    qe::Sprite* copy() const { return effects->getChildByName<qe::Sprite>("drop_view"); }
    // The buttons are moved as a group through their parent, which rests at (0, 0) and stands at
    // (200, 0) during a drag.
    static qe::Vec2 nextMenuPosition() {
        return ButtonLayer::getInstance()->getNextButton()->getParent()->getPosition();
    }
    static void expectNear(qe::Vec2 actual, qe::Vec2 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    // Members are built in this order: the harness has to exist before finger takes its reference
    // and before the effect layer is fetched.
    qe::test::GameHarness game;
    qe::test::Finger finger{game};
    EffectLayer* effects = EffectLayer::getInstance();
    DragView* view = nullptr;
};

TEST_F(DropViewTest, TheCopySpringsInFollowsTheFingerAndFliesBackToTheObjectThatScrolled) {
    const qe::Vec2 grab = itemPoint();
    dispatcher().touchBegan(0, grab);
    qe::Sprite* floating = copy();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(view->getDropingView(), floating);
    EXPECT_EQ(floating->getLocalZOrder(), 100);
    EXPECT_EQ(floating->getAnchorPoint(), (qe::Vec2{0.8f, 0.2f}));
    expectNear(floating->getPosition(), grab);
    EXPECT_FLOAT_EQ(floating->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(floating->getRotation(), 30);
    EXPECT_FALSE(view->item->isVisible());
    EXPECT_FALSE(view->shadow->isVisible());
    EXPECT_TRUE(game.audio().wasEffectPlayed("drop_music.mp3"));

    game.advance(0.5f);
    EXPECT_NEAR(floating->getScaleX(), 1.2f, 1e-4);
    EXPECT_NEAR(floating->getRotation(), 0, 1e-4);
    expectNear(nextMenuPosition(), {200, 0});  // the global buttons slid out of the way

    const qe::Vec2 away{600, 500};
    finger.moveTo(away);
    expectNear(floating->getPosition(), away);
    view->list->setPosition(20, 140);  // the list scrolls while the finger is down
    // With the list at (20, 140) the item's place is (120, 240) if the view stands at the origin.
    // Half way from (600, 500) is then (360, 370); a copy flying back to the point where it was
    // grabbed, (200, 200), would be at (400, 350) and fail.
    const qe::Vec2 home = view->list->convertToWorldSpace(view->item->getPosition());

    finger.release(away);
    game.advance(0.15f);  // a straight flight: half way after half the time
    expectNear(floating->getPosition(), (away + home) * 0.5f, 0.5f);
    EXPECT_FALSE(view->item->isVisible());
    game.advance(0.2f);
    EXPECT_EQ(copy(), nullptr);
    EXPECT_EQ(view->getDropingView(), nullptr);
    EXPECT_EQ(view->getDropNode(), nullptr);
    EXPECT_TRUE(view->item->isVisible());
    EXPECT_TRUE(view->shadow->isVisible());
    EXPECT_EQ(view->item->getOpacity(), 255);
    expectNear(nextMenuPosition(), {0, 0});
}

TEST_F(DropViewTest, AnAcceptedDropHidesTheFlightAndStillBringsEverythingBack) {
    finger.press(itemPoint());
    finger.moveTo({750, 350});
    finger.release({750, 350});
    qe::Sprite* floating = copy();
    // The copy still exists though it is hidden: its unseen flight has to run to the end, because
    // showing the item and clearing the drop node come with the landing.
    ASSERT_NE(floating, nullptr);
    EXPECT_FALSE(floating->isVisible());
    game.advance(0.35f);
    EXPECT_EQ(copy(), nullptr);
    EXPECT_TRUE(view->item->isVisible());
    EXPECT_EQ(view->item->getOpacity(), 0);  // used up: hit tests skip it from now on
    EXPECT_EQ(view->getDropNode(), nullptr);
    expectNear(nextMenuPosition(), {0, 0});
}

TEST_F(DropViewTest, NoOtherTouchStartsWhileTheCopyFloatsOrFlies) {
    finger.press(itemPoint());
    ASSERT_EQ(view->began, 1);
    // began would rise even for a miss, so its staying at 1 shows that the second finger was held
    // off before it got to the view.
    dispatcher().touchBegan(1, itemPoint());  // a second finger
    dispatcher().touchEnded(1, itemPoint());
    EXPECT_EQ(view->began, 1);
    finger.release({600, 500});
    game.advance(0.1f);
    game.tapAt(itemPoint());  // during the flight home
    EXPECT_EQ(view->began, 1);
    game.advance(0.3f);
    finger.press(itemPoint());
    EXPECT_EQ(view->began, 2);
    EXPECT_NE(copy(), nullptr);
}

TEST_F(DropViewTest, TheKindsOfFloatingCopy) {
    // The item carries a shrunk, faded sprite with a grandchild, a plain node with a sprite
    // grandchild, and a painted surface with a sticker on it.
    view->item->setScale(1.5f);
    qe::Sprite* badge = qe::Sprite::create("head_guide.png");
    badge->setAnchorPoint({0.2f, 0.1f});
    badge->setPosition(10, 20);
    badge->setScale(0.5f, 0.25f);
    badge->setOpacity(120);
    badge->setVisible(false);
    qe::Node* badgeNote = qe::Node::create();
    badgeNote->setContentSize({5, 6});
    badgeNote->setPosition(3, 3);
    badge->addChild(badgeNote);
    view->item->addChild(badge, 2);
    qe::Node* group = qe::Node::create();
    group->setContentSize({30, 40});
    group->setAnchorPoint({0.5f, 0.5f});
    group->setPosition(40, 40);
    group->setScale(3);
    group->addChild(qe::Sprite::create("head_click1.png"));
    view->item->addChild(group, -1);
    qe::RenderTexture* painting = qe::RenderTexture::create(32, 24);
    painting->setPosition(5, 6);
    painting->addChild(qe::Sprite::create("head_click2.png"));
    view->item->addChild(painting, 1);

    struct Case {
        std::string image;
        float scale;             // of the copy once sprung in, at a fit of 1
        std::size_t children;    // of the copy
        std::size_t onPainting;  // copies on the painting's copy
        std::string picture;     // of the copy
    };
    // The first case keeps the item's own scale: 1.5 × 1.2 = 1.8. "reader" takes the children too,
    // but neither that scale nor the sticker on the painting. A named picture comes at 1.2 without
    // children, and a missing one still gives a sprite that can be dragged, with no texture.
    const Case cases[] = {{"", 1.5f * 1.2f, 3, 1, "head_move.png"},
                          {"reader", 1.2f, 3, 0, "head_move.png"},
                          {"head_guide.png", 1.2f, 0, 0, "head_guide.png"},
                          {"no_such_picture.png", 1.2f, 0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        view->image = c.image;
        finger.press(itemPoint());
        game.advance(0.5f);
        qe::Sprite* floating = copy();
        ASSERT_NE(floating, nullptr);
        EXPECT_NEAR(floating->getScaleX(), c.scale, 1e-4);
        qe::Texture* texture = floating->getTexture();
        EXPECT_EQ(texture ? texture->getFileName() : "", c.picture);
        ASSERT_EQ(floating->getChildrenCount(), c.children);
        if (c.children > 0) {
            // Children keep their drawing order: the group (z −1), the painting, the badge.
            auto* groupCopy = floating->getChildren()[0];
            auto* paintingCopy = dynamic_cast<qe::Sprite*>(floating->getChildren()[1]);
            auto* badgeCopy = dynamic_cast<qe::Sprite*>(floating->getChildren()[2]);
            ASSERT_NE(paintingCopy, nullptr);
            ASSERT_NE(badgeCopy, nullptr);
            EXPECT_EQ(badgeCopy->getTexture(), badge->getTexture());
            EXPECT_EQ(badgeCopy->getAnchorPoint(), badge->getAnchorPoint());
            EXPECT_EQ(badgeCopy->getPosition(), badge->getPosition());
            EXPECT_EQ(badgeCopy->getScaleY(), 0.25f);
            EXPECT_EQ(badgeCopy->getOpacity(), 120);
            EXPECT_FALSE(badgeCopy->isVisible());
            ASSERT_EQ(badgeCopy->getChildrenCount(), 1u);
            EXPECT_EQ(badgeCopy->getChildren()[0]->getContentSize(), (qe::Size{5, 6}));
            EXPECT_EQ(badgeCopy->getChildren()[0]->getPosition(), (qe::Vec2{0, 0}));
            // A plain node gives only its box: not its place or scale.
            EXPECT_EQ(dynamic_cast<qe::Sprite*>(groupCopy), nullptr);
            EXPECT_EQ(groupCopy->getContentSize(), (qe::Size{30, 40}));
            EXPECT_EQ(groupCopy->getAnchorPoint(), (qe::Vec2{0.5f, 0.5f}));
            EXPECT_EQ(groupCopy->getPosition(), (qe::Vec2{0, 0}));
            EXPECT_EQ(groupCopy->getScaleX(), 1);
            EXPECT_EQ(groupCopy->getChildrenCount(), 1u);
            // The painting becomes a picture of its own, not the live surface.
            EXPECT_NE(paintingCopy->getTexture(), painting->getTexture());
            EXPECT_EQ(paintingCopy->getContentSize(), (qe::Size{32, 24}));
            EXPECT_EQ(paintingCopy->getAnchorPoint(), (qe::Vec2{0, 0}));
            EXPECT_EQ(paintingCopy->getPosition(), (qe::Vec2{5, 6}));
            EXPECT_EQ(paintingCopy->getChildrenCount(), c.onPainting);
        }
        // The item's point is outside the target, so the drop is missed and the item keeps its
        // opacity. An accepted drop would leave it at 0 and the next case could not pick it up.
        finger.release(itemPoint());
        game.advance(0.35f);
        EXPECT_EQ(copy(), nullptr);
        EXPECT_TRUE(view->item->isVisible());
    }
}

TEST_F(DropViewTest, ThePaintingOnTheCopyIsTheOneOfTheMomentTheDragBegan) {
    qe::RenderTexture* painting = qe::RenderTexture::create(40, 40);
    // Red before the press and blue after it: a copy that showed the live surface would turn blue
    // with it.
    painting->clear({220, 20, 20, 255});
    view->item->addChild(painting);
    finger.press(itemPoint());
    painting->clear({20, 20, 220, 255});  // painted over while the copy floats
    game.advance(0.5f);
    qe::Node* paintingCopy = copy()->getChildren().at(0);
    const qe::Vec2 middle = paintingCopy->convertToWorldSpace({20, 20});
    qe::Director& director = qe::Director::getInstance();
    director.drawScene();
    qe::Image* frame = director.getRenderer()->readPixels();
    ASSERT_NE(frame, nullptr);
    // World y runs up from the bottom and image rows run down from the top, hence the flip: with a
    // height of 680, y = 200 is read from row 480.
    const qe::Color4B pixel = frame->getPixel(
        static_cast<int>(middle.x), static_cast<int>(director.getWinSize().height - middle.y));
    EXPECT_NEAR(pixel.r, 220, 2);
    EXPECT_NEAR(pixel.b, 20, 2);
}

TEST_F(DropViewTest, TheTrailFollowsTheCopyAndGoesAtTheRelease) {
    view->withStreak = true;
    finger.press(itemPoint());
    auto streaks = [this] {
        qe::MotionStreak* found = nullptr;
        for (qe::Node* child : effects->getChildren()) {
            if (auto* s = dynamic_cast<qe::MotionStreak*>(child)) found = s;
        }
        return found;
    };
    qe::MotionStreak* trail = streaks();
    ASSERT_NE(trail, nullptr);
    finger.moveTo({400, 400});
    EXPECT_EQ(trail->getPosition(), copy()->getPosition());
    finger.release({400, 400});
    EXPECT_EQ(streaks(), nullptr);  // at once, while the copy still flies
    EXPECT_NE(copy(), nullptr);
}

TEST_F(DropViewTest, ADragOutlivingItsObjectItsViewOrItsCopyEndsCleanly) {
    finger.press(itemPoint());
    game.advance(0.4f);
    view->item->removeFromParent();  // the stage took the object away mid-drag
    game.advance(1.0f / 60);
    EXPECT_EQ(copy(), nullptr);  // or it would block every touch from now on
    EXPECT_EQ(view->getDropingView(), nullptr);
    finger.moveTo({300, 300});
    finger.release({300, 300});
    game.advance(0.35f);
    expectNear(nextMenuPosition(), {0, 0});

    view->onRun();  // a fresh item in the same view
    finger.press(itemPoint());
    ScreenManager::getInstance()->changeScene(SCENE_MAP,
                                              true);  // clears the effect layer, copy and all
    finger.moveTo({300, 300});
    finger.release({300, 300});
    // The copy went with the effect layer, but the view is still there at this point. The release
    // must therefore clear the drop node and show the item without a copy to land.
    EXPECT_EQ(view->getDropNode(), nullptr);
    EXPECT_TRUE(view->item->isVisible());
    game.advance(0.35f);  // the cover has cleared the main layer, our view with it
}

TEST_F(DropViewTest, AViewClosedMidDragTakesItsCopyAlong) {
    view->withStreak = true;
    finger.press(itemPoint());
    game.advance(0.4f);
    view->removeFromParent();  // a popup closing on a timer while the finger is down
    game.advance(1.0f / 60);
    EXPECT_EQ(effects->getChildrenCount(), 0u);  // copy and trail
    finger.release({300, 300});
    game.advance(0.35f);
    expectNear(nextMenuPosition(), {0, 0});
}

TEST_F(DropViewTest, HoweverADragEndsTheGlobalButtonsComeBack) {
    struct Case {
        const char* ending;
        std::function<void()> end;
    };
    // The lambdas read view when they run, not when the table is built, so each ending acts on the
    // fresh view made at the bottom of the loop.
    const Case cases[] = {
        {"the touch cancelled", [] { dispatcher().cancelAllTouches(); }},
        {"the object taken away", [this] { view->item->removeFromParent(); }},
        {"the view closed", [this] { view->removeFromParent(); }},
        {"the copy cleared, then the view",
         [this] {
             effects->removeAllChildren();  // a scene switch clears the effect layer first
             game.advance(0.3f);
             view->removeFromParent();  // and the old screen a moment later
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        finger.press(itemPoint());
        game.advance(0.4f);
        // Makes sure the buttons have left their place; without that, finding them at (0, 0)
        // afterwards would prove nothing.
        ASSERT_NE(nextMenuPosition().x, 0);
        c.end();
        game.advance(0.35f);  // the finger may still be down
        expectNear(nextMenuPosition(), {0, 0});
        EXPECT_EQ(copy(), nullptr);
        finger.release({300, 300});
        game.advance(0.35f);
        expectNear(nextMenuPosition(), {0, 0});
        // A fresh view for the next ending.
        dispatcher().cancelAllTouches();
        MainLayer::getInstance()->removeAllChildren();  // the view, unless it went already
        view = DragView::create();
        MainLayer::getInstance()->addChild(view);
    }
}

}  // namespace
