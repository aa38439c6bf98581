/*
 * Opens a fresh stage for colours 1, 4 and 6, taps one in the colour popup and watches what
 * follows. The wheel is repainted at once, while the step and the hidden boy change after the
 * popup has closed, so the checks stand on both sides of the half second wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/boy/NanMoTianLunSelectView.h"
#include "tests/game/boy/NanMoTianLunPlay.h"

namespace nanmotianlun {
namespace {

class NanMoTianLunSelectViewTest : public NanMoTianLunPlay {};

TEST_F(NanMoTianLunSelectViewTest, TheColourTappedFirstPaintsTheWheelAndTheBoyWalksIn) {
    for (int colour : {1, 4, 6}) {
        SCOPED_TRACE(colour);
        openStage();
        qe::Node* wheel = named(stage->getUIBgNode(), "motianlun");
        // The second tap goes to the next colour round the six: colour 4 gives 5, and 6 gives 6 %
        // 6 + 1 = 1.
        game.tap(part<NanMoTianLunSelectView>("yanse", colour));
        // A second colour tapped while the popup closes is not taken.
        game.tap(part<NanMoTianLunSelectView>("yanse", colour % 6 + 1));
        EXPECT_EQ(imageOf(wheel),
                  "zq_nan2/zq_motianlun/ps_motlun" + std::to_string(colour) + ".png");
        EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_SELECT);
        EXPECT_FALSE(ui("nan")->isVisible());
        game.advance(0.5f);
        EXPECT_EQ(popup<NanMoTianLunSelectView>(), nullptr);
        EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_NAN);
        EXPECT_TRUE(ui("nan")->isVisible());
        game.advance(0.55f);
        EXPECT_EQ(imageOf(wheel),
                  "zq_nan2/zq_motianlun/ps_motlun" + std::to_string(colour) + ".png");
        EXPECT_NE(EffectLayer::getInstance()->getChildByName("click_head"), nullptr)
            << "the boy shows where to tap him";
    }
}

}  // namespace
}  // namespace nanmotianlun
