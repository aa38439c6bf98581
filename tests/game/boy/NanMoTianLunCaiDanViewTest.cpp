/*
 * Covers the picnic's dish menu: how many dishes can be ticked, when "sure" shows, and what a
 * locked dish does. SetUp plays the stage up to the menu, so each test begins with the popup open.
 * The dish and "sure" nodes are looked up through the open popup on every call, and are null once
 * it has closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/boy/NanMoTianLunCaiDanView.h"
#include "game/frame/UiLayer.h"
#include "game/host/SDKManager.h"
#include "game/locks/LockManager.h"
#include "tests/game/boy/NanMoTianLunPlay.h"

namespace nanmotianlun {
namespace {

class NanMoTianLunCaiDanViewTest : public NanMoTianLunPlay {
protected:
    void SetUp() override {
        NanMoTianLunPlay::SetUp();
        openStage();
        playUntil(MOTIANLUN_STEP_CAIDAN);
        ASSERT_NE(popup<NanMoTianLunCaiDanView>(), nullptr);
    }
    qe::Node* dish(int tag) const { return part<NanMoTianLunCaiDanView>("cai", tag); }
    qe::Node* sure() const { return part<NanMoTianLunCaiDanView>("sure"); }
    // Children alone don't prove a tick, since a locked dish carries its lock badge as a child;
    // the opacity of 254 tells them apart from the 255 of an unticked dish.
    static bool ticked(const qe::Node* node) {
        return node->getOpacity() == 254 && !node->getChildren().empty();
    }
};

TEST_F(NanMoTianLunCaiDanViewTest, AFourthDishIsNotTickedAndUntickingOneHidesSure) {
    game.tap(dish(1));
    game.tap(dish(3));
    EXPECT_FALSE(sure()->isVisible());
    game.tap(dish(5));
    EXPECT_TRUE(sure()->isVisible());
    EXPECT_TRUE(ticked(dish(5)));

    // Dishes 1, 3 and 5 fill the three places, so 7 is refused. Unticking 3 leaves two and hides
    // "sure"; 7 then fits as the third, giving 1, 5 and 7.
    game.tap(dish(7));
    EXPECT_EQ(dish(7)->getOpacity(), 255);
    EXPECT_TRUE(dish(7)->getChildren().empty());
    EXPECT_TRUE(sure()->isVisible());

    game.tap(dish(3));
    EXPECT_EQ(dish(3)->getOpacity(), 255);
    EXPECT_TRUE(dish(3)->getChildren().empty()) << "the tick and its sparkle go";
    EXPECT_FALSE(sure()->isVisible());
    game.tap(dish(7));
    EXPECT_TRUE(sure()->isVisible());

    // "sure" sends the ticked dishes in the menu's order, whatever order they were ticked in.
    game.tap(sure());
    game.advance(0.55f);
    EXPECT_EQ(popup<NanMoTianLunCaiDanView>(), nullptr);
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_CAI);
    const std::string dishes = "zq_nan2/guocheng/cai/zq_cai";
    EXPECT_EQ(imageOf(named(plate(0), "cai")), dishes + "1.png");
    EXPECT_EQ(imageOf(named(plate(1), "cai")), dishes + "5.png");
    EXPECT_EQ(imageOf(named(plate(2), "cai")), dishes + "7.png");
}

TEST_F(NanMoTianLunCaiDanViewTest, ALockedDishGoesToItsPromptAndIsNeverTicked) {
    struct Case {
        const char* what;
        bool videoReady;
        const char* hostCall;
    };
    // The order counts: the second pass reports a video as ready, so the pass without one has to
    // come first.
    for (const Case& c : {Case{"no video ready", false, "addRewardVideo"},
                          Case{"a video ready", true, "showRewardVideo"}}) {
        SCOPED_TRACE(c.what);
        // Forgets the earlier host calls, so the count of 1 below belongs to this pass alone.
        game.host().clear();
        if (c.videoReady) {
            SDKManager::onRewardVideoSuccess();
            game.advance(kFrame);
        }
        for (int tag : {2, 4, 6}) {
            ASSERT_TRUE(LockManager::getInstance()->getNodeIsLock(dish(tag)));
            EXPECT_NE(named(dish(tag), "lock_ad_buy"), nullptr);
        }
        game.tap(dish(2));
        EXPECT_EQ(game.host().count(c.hostCall), 1);
        EXPECT_EQ(dish(2)->getOpacity(), 255);
        EXPECT_FALSE(sure()->isVisible());
        // Left in place, the first pass's prompt would still be up when dish 2 is tapped again.
        UiLayer::getInstance()->removeAllChildren();  // the prompt
    }
    // Watched to the end, the dish is free for good.
    SDKManager::onRewardVideoClose(true);
    // The reported close belongs to the video shown for dish 2 in the last pass, so it is that
    // dish which loses its lock and can then be ticked.
    game.advance(0.3f);
    EXPECT_FALSE(LockManager::getInstance()->getNodeIsLock(dish(2)));
    EXPECT_EQ(named(dish(2), "lock_ad_buy"), nullptr);
    game.tap(dish(2));
    EXPECT_TRUE(ticked(dish(2)));
}

}  // namespace
}  // namespace nanmotianlun
