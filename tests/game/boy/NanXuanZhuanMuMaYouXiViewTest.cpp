/*
 * Plays the ride step, where taps on the two riders are counted and the fortieth wins. Each
 * counted tap fills 1/40 of the meter and brings xin1 nearer to x = 512; after the win further
 * touches are refused, and the stage moves to its end step after a delay. Each case calls
 * restartCarousel() and then openRide(), because the case before it leaves counted taps and, after
 * a win, a finished stage behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/effects/ProgressBar.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/StepEndView.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/game/boy/CarouselTest.h"

namespace {

using qe::test::CarouselTest;
using ::testing::EndsWith;

class NanXuanZhuanMuMaYouXiViewTest : public CarouselTest {
protected:
    // The ride opened from the carousel's last saddle, both riders on screen.
    void openRide() {
        stage->changeStep(XUANZHUANMUMA_STEP_YOUXI);
        game.advance(1.5f + kFrame);
        ASSERT_NE(ride(), nullptr);
        // The first wait brings up the view, this one its horses.
        game.advance(2.0f);
        ASSERT_TRUE(horse(1)->isVisible());
        ASSERT_TRUE(horse(2)->isVisible());
    }
    qe::Node* horse(int k) const { return ride()->findDeep("muma" + std::to_string(k)); }
    qe::Node* girl() const { return at(horse(1), "girl")->getChildren().front(); }
    qe::Node* boy() const { return at(horse(2), "nan")->getChildren().front(); }
    qe::ProgressBar* meter() const {
        return dynamic_cast<qe::ProgressBar*>(at(ride()->findDeep("jindu"), "pro"));
    }
    // Each horse's head holds its pointer as a child, so the sum is 2 before the first counted tap
    // and 0 after it.
    int pointers() const {
        return static_cast<int>(at(horse(1), "head")->getChildren().size() +
                                at(horse(2), "head")->getChildren().size());
    }
};

TEST_F(NanXuanZhuanMuMaYouXiViewTest, TheFortiethTapWinsOnceAndTheFortyFirstIsRefused) {
    struct Case {
        const char* what;
        bool twoFingers;  // a second finger is down on the other rider at the winning tap
    };
    for (const Case& c : {Case{"one finger", false}, Case{"two fingers", true}}) {
        SCOPED_TRACE(c.what);
        restartCarousel();
        openRide();
        // Even i taps the girl, odd i the boy: 20 and 19 taps. One tap is worth 2.5 %, so 39 give
        // 97.5.
        for (int i = 0; i < 39; ++i) game.tap(i % 2 ? boy() : girl());
        EXPECT_EQ(ride()->getTapCount(), 39);
        EXPECT_FLOAT_EQ(meter()->getPercentage(), 97.5f);
        // The same rule gives 300 + 5.3 * 40 = 512 for the winning tap, where xin1 and xin2 meet.
        EXPECT_FLOAT_EQ(ride()->findDeep("xin1")->getPositionX(), 300 + 5.3f * 39);
        const int particles = particlesOnEffectLayer();
        press(centre(girl()), 0);
        // The first finger's press is already the fortieth tap. The second lands before any
        // release or frame and must add neither a count nor particles, so both cases share the
        // expectations below.
        if (c.twoFingers) press(centre(boy()), 1);
        release(centre(girl()), 0);
        if (c.twoFingers) release(centre(boy()), 1);
        game.advance(kFrame);
        EXPECT_EQ(ride()->getTapCount(), 40);
        EXPECT_EQ(effectPlays("zq_nan1/xintiao.mp3"), 40);
        EXPECT_EQ(particlesOnEffectLayer() - particles, 5);
        EXPECT_FLOAT_EQ(meter()->getPercentage(), 100);
        EXPECT_FLOAT_EQ(ride()->findDeep("xin1")->getPositionX(), 512);
        EXPECT_FLOAT_EQ(ride()->findDeep("xin2")->getPositionX(), 512);

        qe::Touch late(0, centre(boy()));
        // The direct call shows the touch itself refused; the tap after it goes through the game
        // and must leave the count alone.
        EXPECT_FALSE(ride()->onTouchBegan(&late, nullptr));
        game.tap(boy());
        EXPECT_EQ(ride()->getTapCount(), 40);
        EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_YOUXI);
        // The step changes only within these 2 s after the win; the end view is given 3 s more.
        game.advance(2);
        EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_END);
        game.advance(3);
        EXPECT_EQ(viewsOfType<StepEndView>(), 1);
        EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
        EXPECT_TRUE(DataManager::getInstance()->getMapNan1());
        EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(3).open);
    }
}

TEST_F(NanXuanZhuanMuMaYouXiViewTest, BothPointersGoAtTheFirstCountedTapOnEitherRider) {
    struct Case {
        const char* what;
        bool girlFirst;
    };
    for (const Case& c : {Case{"the girl first", true}, Case{"the boy first", false}}) {
        SCOPED_TRACE(c.what);
        restartCarousel();
        // Stored before the ride opens, with two different numbers so that swapped saddles would
        // fail the image checks.
        DataManager::getInstance()->setXuanZhuanMaAn1(4);
        DataManager::getInstance()->setXuanZhuanMaAn2(6);
        openRide();
        auto image = [](qe::Node* node) {
            auto* sprite = dynamic_cast<qe::Sprite*>(node);
            return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
        };
        EXPECT_THAT(image(at(horse(1), "maan")), EndsWith("zq_maan4.png"));
        EXPECT_THAT(image(at(horse(2), "maan")), EndsWith("zq_maan6.png"));
        EXPECT_EQ(pointers(), 2);
        // The horse under a rider and the empty sky count nothing.
        game.tap(at(horse(1), "ma"));
        game.tapAt({512, 450});
        EXPECT_EQ(ride()->getTapCount(), 0);
        EXPECT_EQ(pointers(), 2);
        game.tap(c.girlFirst ? girl() : boy());
        EXPECT_EQ(ride()->getTapCount(), 1);
        EXPECT_EQ(pointers(), 0);
    }
}

}  // namespace
