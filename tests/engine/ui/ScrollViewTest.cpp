/*
 * Checks how a ScrollView turns touches, flings and direct calls into a content offset, and that
 * it clips its children. A simulated Finger or a setter moves the content, advance() runs the
 * director's clock on, and the offset is read back. That offset is the container's position
 * relative to the view: with the fixture's sizes it runs from -800 to 0 on each axis, and a finger
 * moving up raises y. The delegate log keeps the offsets passed on the way, which the resting
 * position alone cannot show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "tests/engine/ui/Finger.h"
#include "tests/support/HeadlessApp.h"

namespace qe {
namespace {

using test::Finger;

// Drags add up many small float steps; a hundredth of a point is exact enough.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// A filled rectangle as big as its content size.
class SolidBox : public Node {
public:
    static SolidBox* create(Size size, Color4B color) {
        return createAutoreleased<SolidBox>(size, color);
    }
    using Node::init;
    // Declaring this overload hides the inherited init by name, so the using-declaration above
    // brings that one back into view.
    bool init(Size size, Color4B color) {
        setContentSize(size);
        color_ = color;
        return true;
    }
    void draw(Renderer& renderer, const AffineTransform& world) override {
        renderer.drawSolidRect(getContentSize(), world, color_);
    }

private:
    Color4B color_;
};

// Every offset the view reported, in order.
struct OffsetLog : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override {
        offsets.push_back(view->getContentOffset());
    }
    // With nothing logged this returns -1e9, so a test asking for a value above 0 fails instead of
    // reading an empty list.
    float maxY() const {
        float m = -1e9f;
        for (Vec2 o : offsets) m = std::max(m, o.y);
        return m;
    }
    std::vector<Vec2> offsets;
};

// A 200 × 200 view at (100, 100) onto a 1000 × 1000 container, scrolled to its middle.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = test::freshScene();
        // Frames are drawn only where a test looks at pixels.
        Director::getInstance().setDrawEveryFrame(false);
        view = ScrollView::create({200, 200});
        view->setPosition(100, 100);
        view->setContainerSize({1000, 1000});
        view->setContentOffset(kMiddle);
        // Attached after the first setContentOffset, so placing the content in the middle is not
        // logged as a scroll.
        view->setDelegate(&log);
        scene->addChild(view);
    }
    void TearDown() override {
        // Fixed-priority listeners outlive the scene; theirs point into this test.
        Director::getInstance().getEventDispatcher().removeAllListeners();
        // The director is shared by all tests in the process, so the drawing switched off in SetUp
        // has to be switched on again here.
        Director::getInstance().setDrawEveryFrame(true);
        Director::getInstance().reset();
    }

    // A listener asked after every scene-graph listener; counts the touches it is offered.
    void addListenerBehind() {
        auto* behind = EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan;
            return false;
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(behind, 1);
    }

    // Half of the lowest offset, 200 - 1000 = -800, which leaves 400 points to scroll either way.
    static constexpr Vec2 kMiddle{-400, -400};
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    OffsetLog log;
    int behindBegan = 0;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerAlongItsDirectionOnly) {
    struct Case {
        ScrollView::Direction direction;
        Vec2 expected;
    };
    // The finger goes 30 right and 40 down, and only the axes the direction allows take their
    // part: vertical gives y = -400 - 40 = -440 and leaves x at -400.
    const Case cases[] = {
        {ScrollView::Direction::Vertical, {-400, -440}},
        {ScrollView::Direction::Horizontal, {-370, -400}},
        {ScrollView::Direction::Both, {-370, -440}},
    };
    for (const Case& c : cases) {
        view->setContentOffset(kMiddle);
        view->setDirection(c.direction);
        Finger finger;
        finger.down({200, 200}).moveTo({230, 160}, 10);
        EXPECT_TRUE(view->isDragging());
        expectNear(view->getContentOffset(), c.expected,
                   std::to_string(static_cast<int>(c.direction)));
        // Held still before lifting: nothing left to coast on.
        finger.hold(0.3f).up();
        // A second of running time would show any coasting as a changed offset.
        Director::getInstance().advance(1);
        expectNear(view->getContentOffset(), c.expected,
                   std::to_string(static_cast<int>(c.direction)));
    }
}

TEST_F(ScrollViewTest, AFingerMustTravelPastTheThresholdBeforeTheContentMoves) {
    Finger finger;
    // Stops two points short of the threshold. The offset must then be untouched, so it is
    // compared exactly, not with expectNear.
    finger.down({200, 200}).moveTo({200, 200 + ScrollView::kDragThreshold - 2});
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), kMiddle);
    // Past it, the content catches up with the whole way the finger went.
    finger.moveTo({200, 220});
    EXPECT_TRUE(view->isDragging());
    expectNear(view->getContentOffset(), {-400, -380});
    finger.up();
}

TEST_F(ScrollViewTest, OwnListenerTakesOnlyTouchesInsideAndSwallowsUnlessTold) {
    struct Case {
        const char* name;
        Vec2 start;
        bool touchEnabled, swallow, visible;
        bool scrolls, behindSeesIt;
    };
    // Swallowing matters only for a touch the view has taken: in the last three rows swallow is
    // on, yet the listener behind still gets the touch.
    const Case cases[] = {
        {"inside", {200, 200}, true, true, true, true, false},
        {"inside, not swallowing", {200, 200}, true, false, true, true, true},
        {"outside the view", {350, 200}, true, true, true, false, true},
        {"listener off", {200, 200}, false, true, true, false, true},
        {"hidden", {200, 200}, true, true, false, false, true},
    };
    addListenerBehind();
    for (const Case& c : cases) {
        // Offset, flags and counter are all set anew for each row, so no row depends on the one
        // before it.
        view->setContentOffset(kMiddle);
        view->setTouchEnabled(c.touchEnabled);
        view->setSwallowTouches(c.swallow);
        view->setVisible(c.visible);
        behindBegan = 0;
        Finger finger;
        finger.down(c.start).moveTo(c.start + Vec2{0, 50}, 5).hold(0.3f).up();
        EXPECT_EQ(view->getContentOffset() != kMiddle, c.scrolls) << c.name;
        EXPECT_EQ(behindBegan == 1, c.behindSeesIt) << c.name;
    }
}

TEST_F(ScrollViewTest, AParentCanFeedTouchesInDirectly) {
    // With the view's own listener off, the handler calls below are the only way a touch gets in.
    view->setTouchEnabled(false);
    Touch outside(1, {50, 50});
    EXPECT_FALSE(view->onTouchBegan(&outside));
    Touch touch(2, {200, 200});
    ASSERT_TRUE(view->onTouchBegan(&touch));
    Touch second(3, {210, 210});
    EXPECT_FALSE(view->onTouchBegan(&second));  // one finger at a time
    touch.moveTo({200, 260});
    view->onTouchMoved(&touch);
    // Goes 190 up, so if this finger were followed the offset would be far from the -340 that the
    // first one's 60 points give.
    second.moveTo({210, 400});
    view->onTouchMoved(&second);  // not the tracked finger: ignored
    expectNear(view->getContentOffset(), {-400, -340});
    view->onTouchEnded(&touch);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, InertiaCarriesTheContentOnAfterReleaseAndThenStops) {
    view->setContentOffset({-400, -800});  // room to coast without reaching the edge
    Finger finger;
    finger.down({200, 120}).moveTo({200, 270}, 10).up();  // 15 points a frame, lifted moving
    Vec2 released = view->getContentOffset();
    Director::getInstance().advance(0.1f);
    Vec2 coasting = view->getContentOffset();
    EXPECT_GT(coasting.y, released.y);
    EXPECT_EQ(coasting.x, released.x);
    EXPECT_TRUE(view->isAutoScrolling());
    Director::getInstance().advance(4);
    Vec2 stopped = view->getContentOffset();
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_GT(stopped.y, coasting.y);
    // Still short of the upper limit, so the content ran out of speed and was not stopped by the
    // edge.
    EXPECT_LT(stopped.y, view->getMaxContainerOffset().y);
    Director::getInstance().advance(1);
    EXPECT_EQ(view->getContentOffset(), stopped);
}

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeSpringsBackExactlyToIt) {
    for (bool bounceable : {true, false}) {
        SCOPED_TRACE(bounceable ? "bounceable" : "hard edges");
        view->setBounceable(bounceable);
        view->setContentOffset({-400, -60});
        Finger finger;
        finger.down({200, 120}).moveTo({200, 260}, 10);  // 140 up: 80 past the edge at 0
        // Read while the finger is still down, before any spring back can hide how far the content
        // was pulled.
        float pulled = view->getContentOffset().y;
        if (bounceable) {
            EXPECT_GT(pulled, 0);
            EXPECT_LT(pulled, 80);  // past the edge the content lags the finger
        } else {
            EXPECT_EQ(pulled, 0);
        }
        finger.hold(0.2f).up();
        Director::getInstance().advance(1);
        EXPECT_EQ(view->getContentOffset(), (Vec2{-400, 0}));
    }
}

TEST_F(ScrollViewTest, AFlingIntoAnEdgeOvershootsOnlyWhenBounceable) {
    for (bool bounceable : {true, false}) {
        SCOPED_TRACE(bounceable ? "bounceable" : "hard edges");
        view->setBounceable(bounceable);
        // The drag covers 180 points and ends near -20, short of the edge at 0, so only the
        // coasting after release can carry the content past it.
        view->setContentOffset({-400, -200});
        // Without this the overshoot logged in the bounceable round would still count in the round
        // with hard edges.
        log.offsets.clear();
        Finger finger;
        finger.down({200, 110}).moveTo({200, 290}, 6).up();  // 30 points a frame, lifted moving
        Director::getInstance().advance(3);
        EXPECT_EQ(log.maxY() > 0, bounceable);
        EXPECT_EQ(view->getContentOffset(), (Vec2{-400, 0}));
        EXPECT_FALSE(view->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, SetContentOffsetClampsAndCanAnimate) {
    // Each axis is clamped on its own: x to the lower limit -800, y to the upper limit 0.
    view->setContentOffset({-2000, 50});
    EXPECT_EQ(view->getContentOffset(), (Vec2{-800, 0}));

    log.offsets.clear();
    view->setContentOffset({-100, -300}, true);
    EXPECT_EQ(view->getContentOffset(), (Vec2{-800, 0}));
    // One frame more than the animation lasts, so that its last step has run when the exact target
    // is compared.
    Director::getInstance().advance(ScrollView::kAnimatedScrollTime + Finger::kFrame);
    EXPECT_EQ(view->getContentOffset(), (Vec2{-100, -300}));
    // Several reports show that the content moved in steps and did not jump to the target at the
    // end.
    EXPECT_GT(log.offsets.size(), 3u);

    view->setContentOffsetInDuration({-100, -700}, 0.5f);
    Director::getInstance().advance(0.25f);
    // Only required to lie strictly between start and target, so the test does not fix the shape
    // of the easing curve.
    float halfway = view->getContentOffset().y;
    EXPECT_LT(halfway, -300);
    EXPECT_GT(halfway, -700);
    Director::getInstance().advance(0.25f);
    EXPECT_EQ(view->getContentOffset(), (Vec2{-100, -700}));
}

TEST_F(ScrollViewTest, OffsetRangeKeepsASmallContainerAtTheTopLeft) {
    struct Case {
        Size container;
        Vec2 min, max;
    };
    // The lower limit is view size minus container size, 200 - 1000 = -800. A container 50 high
    // has both y limits at 200 - 50 = 150, which puts its top edge at the view's top and leaves
    // nothing to scroll.
    const Case cases[] = {
        {{1000, 1000}, {-800, -800}, {0, 0}},
        {{100, 50}, {0, 150}, {0, 150}},
        {{200, 200}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        view->setContainerSize(c.container);
        EXPECT_EQ(view->getMinContainerOffset(), c.min);
        EXPECT_EQ(view->getMaxContainerOffset(), c.max);
        // A resize leaves the offset inside the new range.
        Vec2 offset = view->getContentOffset();
        EXPECT_TRUE(offset.x >= c.min.x && offset.x <= c.max.x && offset.y >= c.min.y &&
                    offset.y <= c.max.y);
    }
    view->setContainerSize({100, 50});
    view->setContentOffset({0, 0});
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, 150}));
}

TEST_F(ScrollViewTest, ChildrenAreClippedToTheViewRectangle) {
    view->getContainer()->addChild(SolidBox::create({1000, 1000}, {255, 0, 0, 255}));
    // Puts the box's lower left corner at (50, 50) in the world, so it also covers the points
    // tested below and to the left of the view.
    view->setContentOffset({-50, -50});
    Renderer* renderer = Director::getInstance().getRenderer();
    const float height = Director::getInstance().getWinSize().height;
    // Draws a frame for each reading, since the fixture turned automatic drawing off. World y
    // counts upwards and image rows downwards, hence height - y.
    auto pixel = [&](float x, float y) {
        Director::getInstance().drawScene();
        return renderer->readPixels()->getPixel(static_cast<int>(x), static_cast<int>(height - y));
    };
    const Color4B red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(pixel(150, 150), red);
    EXPECT_EQ(pixel(295, 295), red);
    // The box reaches these points, but they lie outside the view.
    for (Vec2 outside : {Vec2{305, 150}, Vec2{150, 305}, Vec2{60, 150}, Vec2{150, 60}}) {
        EXPECT_EQ(pixel(outside.x, outside.y), black) << outside.x << "," << outside.y;
    }
    // The same point that was black turns red, which proves that clipping hid the box there and
    // not that the box ended earlier.
    view->setClippingToBounds(false);
    EXPECT_EQ(pixel(305, 150), red);
}

TEST_F(ScrollViewTest, CancelTouchDropsTheFingerAndLetsTheContentSettle) {
    view->setContentOffset({-400, -20});
    Finger finger;
    finger.down({200, 120}).moveTo({200, 220}, 10);
    ASSERT_GT(view->getContentOffset().y, 0);
    view->cancelTouch();
    EXPECT_FALSE(view->isDragging());
    // These 80 points upwards and the lift come after the cancel, so the content has to return to
    // the edge without the view handling the end of a touch.
    finger.moveTo({200, 300}, 5).up();  // no longer followed
    Director::getInstance().advance(1);
    EXPECT_EQ(view->getContentOffset(), (Vec2{-400, 0}));
}

}  // namespace
}  // namespace qe
