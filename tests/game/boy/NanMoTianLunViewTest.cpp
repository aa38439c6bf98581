/*
 * Plays the wheel stage from its opening to its end, with playUntil carrying it to the step a test
 * is about. The tests then try awkward input there: plates over served places, a glass filled
 * twice, dishes tapped while fading, a scene left during a pour. From the serving on, the steps
 * run through the wine, the rising cabin, the eating and the salad popup to the end. Each test
 * starts with a stage opened by SetUp, and those that vary the window or the cart open it again
 * for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/boy/NanMoTianLunView.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/StepEndView.h"
#include "game/fx/SoundManager.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/game/boy/NanMoTianLunPlay.h"
#include "tests/support/LogCapture.h"

namespace nanmotianlun {
namespace {

const std::string kDishes = "zq_nan2/guocheng/cai/zq_cai";

// Builds the picture name that imageOf is compared with: dish(4) ends in "zq_cai4.png".
std::string dish(int n) {
    return kDishes + std::to_string(n) + ".png";
}

class NanMoTianLunViewTest : public NanMoTianLunPlay {
protected:
    void SetUp() override {
        NanMoTianLunPlay::SetUp();
        openStage();
    }

    // Whether the stage would take a touch beginning at the node, asked directly.
    bool takes(const qe::Node* node) {
        // The stage is called past the usual touch dispatch. If it takes the touch, the touch is
        // ended at once so that none stays open, which means that a yes also plays a whole tap.
        qe::Touch touch(0, centreOf(node));
        const bool taken = stage->onTouchBegan(&touch, nullptr);
        if (taken) stage->onTouchEnded(&touch, nullptr);
        return taken;
    }

    // The stage's pouring animations now playing.
    std::size_t pourings() const {
        // Walks the whole tree under the stage and adds one for each node whose source file begins
        // with "nan2_daojiu_"; find has to return 0, so a name with that text further on does not
        // count.
        std::size_t count = 0;
        std::function<void(const qe::Node*)> walk = [&](const qe::Node* node) {
            count += node->getSourceFile().find("nan2_daojiu_") == 0;
            for (const qe::Node* child : node->getChildren()) walk(child);
        };
        walk(stage);
        return count;
    }
};

TEST_F(NanMoTianLunViewTest, ThePicnicEndsWithTheSaladTrophyFourAndNext) {
    playUntil(MOTIANLUN_STEP_CAI);
    EXPECT_EQ(imageOf(named(stage->getUIBgNode(), "motianlun")),
              "zq_nan2/zq_motianlun/ps_motlun2.png");
    EXPECT_TRUE(table("nan")->isVisible());
    EXPECT_EQ(table("girl")->getOpacity(), 255);
    EXPECT_EQ(ui("nan")->getOpacity(), 0);
    // Plates 0, 1 and 2 carry dishes 1, 3 and 5, by 2 * i + 1; after the serving the same pictures
    // are expected on the table, place by place.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(imageOf(named(plate(i), "cai")), dish(2 * i + 1));

    playUntil(MOTIANLUN_STEP_SHUIGUO);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(imageOf(named(place(i), "cai")), dish(2 * i + 1));
    EXPECT_EQ(stage->getBites(), 6);
    // The stage must not count as finished while the salad is still to be made: the map flag and
    // the next button wait for the last step.
    EXPECT_FALSE(DataManager::getInstance()->getMapNan2());
    EXPECT_FALSE(ButtonLayer::getInstance()->getNextButton()->isVisible());

    playUntil(MOTIANLUN_STEP_END);
    EXPECT_EQ(popup<NanMoTianLunShuiGuoView>(), nullptr);
    EXPECT_TRUE(table("sala")->isVisible());
    EXPECT_TRUE(DataManager::getInstance()->getMapNan2());
    EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(4).open);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 4);
    EXPECT_NE(popup<StepEndView>(), nullptr);
    EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
}

TEST_F(NanMoTianLunViewTest, TheCartsPlatesTakeOnlyTheDishesDelivered) {
    // The pictures are listed per plate in cart order, and the warnings count the log lines about
    // a number of plates that does not match the dishes.
    struct Case {
        const char* what;
        std::vector<int> tags;
        int plates;  // on the cart
        std::vector<std::string> pictures;
        int warnings;
    };
    const std::string kept = dish(1);  // what the scene file gives every plate
    // Dishes fill the plates from the front. With tags 2, 3, 5 and 7 on three plates, the 7 finds
    // no plate; with 4, 6 and 8 on four, the last plate keeps its old picture. Either mismatch
    // logs one line, however large it is.
    const Case cases[] = {
        {"three for three", {4, 6, 8}, 3, {dish(4), dish(6), dish(8)}, 0},
        {"a plate more than dishes", {4, 6, 8}, 4, {dish(4), dish(6), dish(8), kept}, 1},
        {"one dish", {7}, 3, {dish(7), kept, kept}, 1},
        {"no dish", {}, 3, {kept, kept, kept}, 1},
        {"more dishes than plates", {2, 3, 5, 7}, 3, {dish(2), dish(3), dish(5)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openStage();
        qe::Node* cart = ui("shangcai");
        // Adds plates until the cart holds the number the case asks for. An added plate needs the
        // same names as the others, "panzi" with a "cai" inside, to be found like them.
        while (int(std::count_if(cart->getChildren().begin(), cart->getChildren().end(),
                                 [](qe::Node* n) { return n->getName() == "panzi"; })) < c.plates) {
            qe::Sprite* extra = qe::Sprite::create("zq_nan2/guocheng/panzi.png");
            extra->setName("panzi");
            qe::Sprite* food = qe::Sprite::create(kept);
            food->setName("cai");
            extra->addChild(food);
            cart->addChild(extra);
        }
        // Created after the stage is open, so only what addCai logs is counted.
        qe::test::LogCapture log;
        stage->addCai(c.tags);
        std::vector<std::string> pictures;
        // plate(i) gives null past the last plate, which ends the loop and makes the list as long
        // as the cart's row of plates.
        for (std::size_t i = 0; plate(i); ++i) pictures.push_back(imageOf(named(plate(i), "cai")));
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(log.count("plates for"), c.warnings);
    }
}

TEST_F(NanMoTianLunViewTest, APlateLeftOverForAFullTableStillLetsTheWineCome) {
    playUntil(MOTIANLUN_STEP_CAIDAN);
    qe::Node* cart = ui("shangcai");
    qe::Sprite* extra = qe::Sprite::create("zq_nan2/guocheng/panzi.png");
    extra->setName("panzi");
    extra->setPosition(plate(1)->getPosition() + qe::Vec2{0, 60});
    // The plate joins the cart before the dishes are delivered, so it takes part in the serving
    // like the other three.
    cart->addChild(extra);
    playUntil(MOTIANLUN_STEP_CAI);
    qe::test::LogCapture log;
    // Three plates fill the three places. The step must go on because the table is full, not
    // because the cart is empty: plate 3 is still on it and would otherwise hold the stage up.
    for (std::size_t i = 0; i < 3; ++i) carry(plate(i), place(i));
    EXPECT_EQ(plate(3)->getOpacity(), 255);
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_JIU);
    EXPECT_EQ(log.count("no empty place left"), 1);
}

TEST_F(NanMoTianLunViewTest, APlateOverAServedPlaceFliesBackToTheCart) {
    playUntil(MOTIANLUN_STEP_CAI);
    carry(plate(0), place(0));
    // A served plate fades to 0 on the cart, while the refused one below must be back at 255 and
    // at its old position.
    ASSERT_EQ(plate(0)->getOpacity(), 0);
    const qe::Vec2 home = plate(1)->getPosition();
    carry(plate(1), place(0));
    EXPECT_EQ(copy(), nullptr);
    EXPECT_EQ(plate(1)->getOpacity(), 255);
    EXPECT_TRUE(plate(1)->isVisible());
    EXPECT_EQ(plate(1)->getPosition(), home);
    // The place keeps the dish it was served first; the refused plate would have brought dish 3.
    EXPECT_EQ(imageOf(named(place(0), "cai")), dish(1));
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_CAI);
}

TEST_F(NanMoTianLunViewTest, OnlyABottleReleasedWithBothGlassesFilledLetsTheCabinRise) {
    playUntil(MOTIANLUN_STEP_JIU);
    // Taken as a base, so that the checks count the pourings this test starts.
    const std::size_t before = pourings();
    carry(table("jiuping"), glass(1), kPouringTip);
    EXPECT_EQ(pourings(), before + 1);
    EXPECT_EQ(table("jiuping")->getOpacity(), 0) << "the bottle pours";
    game.advance(1);
    EXPECT_EQ(pourings(), before);
    EXPECT_EQ(table("jiuping")->getOpacity(), 255);
    EXPECT_EQ(wine(1)->getOpacity(), 255);
    EXPECT_EQ(wine(2)->getOpacity(), 0);
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_JIU);

    // The same glass again plays its pouring again and changes nothing else.
    carry(table("jiuping"), glass(1), kPouringTip);
    EXPECT_EQ(pourings(), before + 1);
    game.advance(1);
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_JIU);

    carry(table("jiuping"), glass(2), kPouringTip);
    // The step changes on the release itself, while the second glass is still being filled; the
    // cabin then takes until 2.5 s after the release to reach the eating step.
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_SHENGKONG);
    game.advance(1);
    EXPECT_EQ(wine(2)->getOpacity(), 255);
    game.advance(1.5f);
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_CHI);
}

TEST_F(NanMoTianLunViewTest, ADishIsEatenAgainOnlyWholeAndTheSeventhBiteIsRefused) {
    playUntil(MOTIANLUN_STEP_CHI);
    game.tap(place(0));
    EXPECT_EQ(stage->getBites(), 1);
    game.advance(1);
    EXPECT_FALSE(takes(place(0))) << "still fading";
    // Together with the second before it, this makes 2.6 s, the time a bitten dish is given here
    // to be whole again.
    game.advance(1.6f);
    EXPECT_EQ(named(place(0), "cai")->getOpacity(), 255);
    // Bites 2 to 6 go to places 2, 0, 1, 2 and 0. The waits after bites 2 and 5 let every dish
    // recover before its next turn: place 2 rests between bites 2 and 5, and place 0 between 3 and
    // 6.
    for (int bite = 2; bite <= 6; ++bite) {
        game.tap(place(bite % 3));
        if (bite % 3 == 2) game.advance(2.6f);
    }
    ASSERT_EQ(stage->getBites(), 6);
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_XIANGFA);
    // Place 0 was bitten last, so it gets time to become whole; a refusal after that comes from
    // the six bites and not from the fading.
    game.advance(2.6f);
    EXPECT_FALSE(takes(place(0)));
    EXPECT_EQ(stage->getBites(), 6);
}

TEST_F(NanMoTianLunViewTest, ASecondTapOnAFigureSittingDownDoesNothing) {
    struct Case {
        const char* figure;
        MOTIANLUN_STEP step;
    };
    // The same stage serves both cases, as the girl's step comes after the boy's.
    for (const Case& c : {Case{"nan", MOTIANLUN_STEP_NAN}, Case{"girl", MOTIANLUN_STEP_GIRL}}) {
        SCOPED_TRACE(c.figure);
        playUntil(c.step);
        game.advance(0.5f);
        qe::Node* body = named(ui(c.figure), "shenti");
        game.tap(body);
        EXPECT_LT(ui(c.figure)->getOpacity(), 255) << "tapped, it fades to its seat";
        EXPECT_FALSE(takes(body));
        game.advance(0.55f);
        // One step further and no more: a second tap that counted would have moved the stage on
        // twice.
        EXPECT_EQ(stage->getStep(), c.step + 1);
        EXPECT_FALSE(takes(body));
        EXPECT_EQ(stage->getStep(), c.step + 1);
    }
}

TEST_F(NanMoTianLunViewTest, ThePouringLinesUpWithItsGlassOnEveryWindow) {
    struct Window {
        int w, h;
    };
    // The stream's place against its glass in design units, as on the design window.
    auto streamFromGlass = [this](int n) {
        stage->addDaoJiuAction(n);
        qe::Node* stream =
            named(loadedFrom(stage, "nan2_daojiu_" + std::to_string(n) + "_animate.csb"), "liu");
        EXPECT_NE(stream, nullptr);
        // The missing stream is reported above; returning a zero offset keeps centreOf from being
        // called with null.
        if (!stream) return qe::Vec2{};
        const float fit = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
        return (centreOf(stream) - centreOf(glass(n))) * (1 / fit);
    };
    // Both glasses are measured in the starting window, glass 1 at index 0, which is why the loop
    // reads expected[n - 1].
    const qe::Vec2 expected[] = {streamFromGlass(1), streamFromGlass(2)};
    for (const Window& window : {Window{1280, 680}, Window{1024, 768}, Window{2048, 1360}}) {
        SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
        resize(window.w, window.h);
        // Opened after the resize, so the stage is laid out for the window under test.
        openStage();
        for (int n : {1, 2}) {
            const qe::Vec2 found = streamFromGlass(n);
            EXPECT_NEAR(found.x, expected[n - 1].x, 0.5f) << "glass " << n;
            EXPECT_NEAR(found.y, expected[n - 1].y, 0.5f) << "glass " << n;
        }
    }
}

TEST_F(NanMoTianLunViewTest, EveryPouringSoundStopsAndTheStageGoesOnWithSoundOff) {
    // The round without sound comes second because nothing here turns the sound on again.
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        if (!sound) SoundManager::getInstance()->onStopSound();
        openStage();
        playUntil(MOTIANLUN_STEP_JIU);
        // Cleared at the wine step, so that the list holds the pourings alone.
        game.audio().clear();
        playUntil(MOTIANLUN_STEP_CHI);
        EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
        std::vector<std::string> looped;
        for (const auto& call : game.audio().calls()) {
            if (call.method != "playEffect" || !call.loop) continue;
            looped.push_back(call.file);
            const auto& calls = game.audio().calls();
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                    [&](const auto& stop) {
                                        return stop.method == "stopEffect" && stop.id == call.id;
                                    }))
                << call.file << " was never stopped";
        }
        // Two glasses make two loops with sound on and none with it off. The stage reaches the
        // eating step both times, so its progress must not depend on a sound having been played.
        const std::vector<std::string> wanted =
            sound ? std::vector<std::string>{"daoshui.mp3", "daoshui.mp3"}
                  : std::vector<std::string>{};
        EXPECT_EQ(looped, wanted);
    }
}

TEST_F(NanMoTianLunViewTest, LeavingWhilePouringLeavesNoSoundLooping) {
    playUntil(MOTIANLUN_STEP_JIU);
    carry(table("jiuping"), glass(1), kPouringTip);
    // Makes sure a pour is sounding at the moment of leaving; without it, the empty list below
    // would prove nothing.
    ASSERT_EQ(SoundManager::getInstance()->getLoopEffects().size(), 1u);
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    game.advance(0.4f);
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
    // Leaves time for anything the abandoned pour had still planned; the game must stay on the
    // map.
    game.advance(3);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_MAP);
}

}  // namespace
}  // namespace nanmotianlun
