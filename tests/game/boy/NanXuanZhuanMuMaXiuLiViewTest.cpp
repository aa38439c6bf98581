/*
 * Plays the carousel's repair step with simulated taps, flicks and drags. SetUp moves the stage to
 * that step and waits for the popup, which repair() returns until it closes. The phases build on
 * each other: tapping away the broken gears brings the tray, putting its gears on the slots of the
 * same tag brings the can, and oiling the last point closes the popup and moves the stage on. The
 * later tests therefore replay the earlier phases first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/boy/NanXuanZhuanMuMaXiuLiToolView.h"
#include "game/fx/EffectLayer.h"
#include "tests/game/boy/CarouselTest.h"

namespace {

using qe::test::CarouselTest;

class NanXuanZhuanMuMaXiuLiViewTest : public CarouselTest {
protected:
    void SetUp() override {
        CarouselTest::SetUp();
        stage->changeStep(XUANZHUANMUMA_STEP_XIULI);
        game.advance(0.5f + kFrame);
        // The helpers below dereference repair() unchecked. A fatal failure in SetUp makes gtest
        // skip the test body, so they do not run on a null popup.
        ASSERT_NE(repair(), nullptr);
    }
    // Parts of a kind share one name under the same parent, so this gathers them in child order
    // instead of stopping at the first match.
    std::vector<qe::Node*> kuang(const std::string& name) const {
        std::vector<qe::Node*> parts;
        for (qe::Node* child : xiuli("kuang")->getChildren()) {
            if (child->getName() == name) parts.push_back(child);
        }
        return parts;
    }
    NanXuanZhuanMuMaXiuLiToolView* tray() const { return repair()->getToolView(); }
    qe::Node* gear(int tag) const {
        return at(tray()->getUINode(), "tool/tool1/chilun#" + std::to_string(tag));
    }
    // Takes the same tags as gear(): gear(1) belongs on slot(1), and different numbers make a
    // mismatch.
    qe::Node* slot(int tag) const { return xiuli("kuang/chilun#" + std::to_string(tag)); }
    static qe::Node* pointer() { return EffectLayer::getInstance()->getChildByName("click_head"); }
    void tapAllBroken() {
        for (qe::Node* s : kuang("chilun")) game.tap(at(s, "huai"));
        game.advance(0.6f);
    }
};

TEST_F(NanXuanZhuanMuMaXiuLiViewTest, ABrokenGearGoesAtItsFirstTapAndTheTrayComesOnce) {
    std::vector<qe::Node*> slots = kuang("chilun");
    ASSERT_GE(slots.size(), 2u);
    // The first gear tapped away before the pointer shows: the pointer goes to the next one.
    qe::Node* first = at(slots[0], "huai");
    game.tap(first);
    game.advance(0.6f);
    ASSERT_NE(pointer(), nullptr);
    EXPECT_TRUE(
        at(slots[1], "huai")->getWorldBoundingBox().containsPoint(pointer()->getPosition()));
    EXPECT_FALSE(tray()->isVisible());
    // Slot 0 is already done. With three slots the test would make 1 + 2 * 2 = 5 taps and still
    // expect 3 sounds.
    for (std::size_t i = 1; i < slots.size(); ++i) {
        qe::Node* broken = at(slots[i], "huai");
        game.tap(broken);
        // On its way out (254, fading) it is passed over: no second clank, no second entry of the
        // tray.
        EXPECT_LT(broken->getOpacity(), 255);
        game.tap(broken);
    }
    EXPECT_EQ(pointer(), nullptr);
    EXPECT_EQ(effectPlays("zq_nan1/chilun_chu.mp3"), static_cast<int>(slots.size()));
    EXPECT_TRUE(tray()->isVisible());
    game.advance(0.6f);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_EQ(tray()->getPosition(), (qe::Vec2{0, 0}));
}

TEST_F(NanXuanZhuanMuMaXiuLiViewTest, ANewGearOnASlotOfAnotherTagFliesBackToTheTray) {
    tapAllBroken();
    struct Case {
        int gear, slot;
    };
    for (const Case& c : {Case{1, 3}, Case{3, 2}}) {
        SCOPED_TRACE(std::to_string(c.gear) + " on " + std::to_string(c.slot));
        qe::Node* g = gear(c.gear);
        const qe::Vec2 home = g->getPosition();
        game.audio().clear();
        flick(g, slot(c.slot), kGear);
        EXPECT_EQ(copy(), nullptr);
        EXPECT_EQ(g->getOpacity(), 255);
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(g->getPosition(), home);
        EXPECT_FALSE(at(slot(c.slot), "hao")->isVisible());
        EXPECT_EQ(effectPlays("dress.mp3"), 0);
        EXPECT_TRUE(tray()->isVisible());
    }
    // On its own slot it snaps in.
    flick(gear(1), slot(1), kGear);
    // Gear 1 has already missed on slot 3, so this also shows that a miss does not use it up.
    EXPECT_EQ(gear(1)->getOpacity(), 0);
    EXPECT_TRUE(at(slot(1), "hao")->isVisible());
    EXPECT_EQ(effectPlays("dress.mp3"), 1);
}

TEST_F(NanXuanZhuanMuMaXiuLiViewTest, EveryOilingPointIsOiledOnceAndTheLastClosesTheRepair) {
    tapAllBroken();
    for (int tag : {1, 2, 3}) flick(gear(tag), slot(tag), kGear);
    game.advance(1.1f);  // the tray out, the can in
    qe::Node* can = xiuli("you");
    ASSERT_TRUE(can->isVisible());
    std::vector<qe::Node*> points = kuang("quan");
    ASSERT_GE(points.size(), 2u);
    game.audio().clear();

    pickUp(can);
    for (qe::Node* point : points) EXPECT_TRUE(point->isVisible());
    // The last point is left dry; i + 1 < size() avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const qe::Vec2 spout = fingerFor(centre(points[i]), kSpout);
        // The five moves swing 2 to either side of the target and together may oil the point only
        // once: four points would give 15 moves and 3 sounds.
        for (int move = 0; move < 5; ++move) moveTo(spout + qe::Vec2{move % 2 ? 2.0f : -2.0f, 0});
        EXPECT_EQ(points[i]->getOpacity(), 0);
    }
    EXPECT_EQ(effectPlays("zq_nan1/naiyou.mp3"), static_cast<int>(points.size()) - 1);
    release(centre(can));
    game.advance(0.35f);
    // One point still dry: the popup stays, and the next lift shows only that point.
    for (qe::Node* point : points) EXPECT_FALSE(point->isVisible());
    EXPECT_EQ(can->getOpacity(), 255);
    ASSERT_NE(repair(), nullptr);
    pickUp(can);
    for (qe::Node* point : points) EXPECT_EQ(point->isVisible(), point == points.back());
    moveTo(fingerFor(centre(points.front()), kSpout));
    EXPECT_EQ(effectPlays("zq_nan1/naiyou.mp3"), static_cast<int>(points.size()) - 1);
    moveTo(fingerFor(centre(points.back()), kSpout));
    EXPECT_EQ(effectPlays("zq_nan1/naiyou.mp3"), static_cast<int>(points.size()));
    release(centre(can));
    // The can is gone on release, before time moves; the popup itself is given 0.6 s more to
    // close.
    EXPECT_EQ(can->getOpacity(), 0);
    game.advance(0.6f);
    EXPECT_EQ(repair(), nullptr);
    EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_MAAN1);
    EXPECT_TRUE(ui("muma/muma1/dengliang")->isVisible());
    EXPECT_FALSE(ui("muma/muma2/dengmei")->isVisible());
    EXPECT_NE(pointer(), nullptr);
}

}  // namespace
