/*
 * Plays the carousel stage step by step: two speech bubbles, a towel that wipes dirt spots, a
 * saddle chosen for each of two horses, and the end reached even when scene files lack their
 * parts. Dirt is a spot's opacity, 255 at full and 0 when clean, and markers point out the spots
 * still dirty during a drag. Tests either play up to a step or jump to it with changeStep, and
 * cases that spoil the stage restart it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "game/boy/NanXuanZhuanMuMaMaAnView.h"
#include "game/frame/StepEndView.h"
#include "game/fx/EffectLayer.h"
#include "game/locks/LockManager.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/game/boy/CarouselTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using qe::test::CarouselTest;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::Not;

// Gives an empty string for a null node, a node that is no sprite and a sprite without a texture,
// so a comparison fails with a readable value instead of a crash.
std::string imageOf(const qe::Node* node) {
    auto* sprite = dynamic_cast<const qe::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
}

class NanXuanZhuanMuMaViewTest : public CarouselTest {};

TEST_F(NanXuanZhuanMuMaViewTest, ASpeechBubbleReactsToItsFirstTapOnly) {
    game.advance(0.9f);
    qe::Node* first = ui("duihua1");
    qe::Node* second = ui("duihua2");
    qe::Node* couple = ui("ren");
    // Read before the first tap, because the couple's slide is measured from here.
    const float home = couple->getPositionX();
    for (qe::Node* bubble : {first, second}) {
        SCOPED_TRACE(bubble->getName());
        ASSERT_TRUE(bubble->isVisible());
        game.tap(bubble);
        // A tapped bubble drops to 254, which looks the same but marks it as used.
        EXPECT_EQ(bubble->getOpacity(), 254);
        // While it shrinks, a second tap is not even taken.
        EXPECT_FALSE(takes(bubble));
        // Were this tap to count, the couple would slide twice and the towel's sound would play
        // twice, which the checks after the loop would catch.
        game.tap(bubble);
        game.advance(1.1f);
    }
    game.advance(0.5f);
    // The couple left once: one slide of 1024 to the right, and one towel.
    EXPECT_FLOAT_EQ(couple->getPositionX(), home + 1024);
    EXPECT_FALSE(couple->isVisible());
    EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_MAOJIN);
    EXPECT_EQ(effectPlays("daojuchuxian.mp3"), 1);
    EXPECT_TRUE(ui("maojin")->isVisible());
}

TEST_F(NanXuanZhuanMuMaViewTest, ATowelReleasedWithAFaintSpotKeepsTheStepAndMarksOnlyDirtSpots) {
    // A stroke takes 5 from a spot's opacity, so fifty strokes on a full spot leave 255 - 250 = 5.
    // The other two cases set the dirt directly and do not rub at all in the first drag.
    struct Case {
        const char* what;
        int strokes;     // rubs over the first spot, from full dirt
        int setOpacity;  // or its dirt set directly (0: rubbed only)
        int left;        // its dirt after the first drag
    };
    const Case cases[] = {
        {"fifty strokes leave it faint", 50, 0, 5},
        {"a spot one wipe from clean", 0, 1, 1},
        {"a spot barely touched", 0, 250, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartCarousel();
        playTo(XUANZHUANMUMA_STEP_MAOJIN);
        std::vector<qe::Node*> dirt = spots();
        ASSERT_GE(dirt.size(), 2u);
        qe::Node* faint = dirt.front();
        // With the other spots clean, whether the towel's step is over hangs on this one spot.
        for (qe::Node* spot : dirt) {
            if (spot != faint) spot->setOpacity(0);
        }
        if (c.setOpacity) faint->setOpacity(static_cast<uint8_t>(c.setOpacity));
        qe::Node* towel = ui("maojin");
        pickUp(towel);
        EXPECT_EQ(markerTags(), std::vector<int>{faint->getTag()});
        rub(faint, c.strokes);
        release(centre(towel));
        game.advance(0.35f);
        EXPECT_EQ(faint->getOpacity(), c.left);
        // Even an opacity of 1 counts as dirt: the step stays, the markers go with the release and
        // the towel returns to be used again.
        EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_MAOJIN);
        EXPECT_EQ(markers(), 0);
        EXPECT_EQ(towel->getOpacity(), 255);

        // The next drag marks it again; one more stroke than it needs cleans it and the towel
        // is done.
        pickUp(towel);
        EXPECT_EQ(markers(), 1);
        // The division rounds up to the strokes needed, and one is added: 5 left gives 9 / 5 + 1 =
        // 2, 1 left gives 2, and 250 left gives 50 + 1 = 51.
        rub(faint, (c.left + 4) / 5 + 1);
        EXPECT_EQ(faint->getOpacity(), 0);
        EXPECT_EQ(markers(), 0);
        release(centre(towel));
        game.advance(0.35f);
        EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_XIULI);
        // Once its work is done the towel does not come back, unlike after the first drag.
        EXPECT_EQ(towel->getOpacity(), 0);
    }
}

TEST_F(NanXuanZhuanMuMaViewTest, TheTowelWipesADirtySpotAndPassesOverACleanOne) {
    // Spot 1 comes first of six: the dust must fly over it too, not only over the last spot.
    struct Case {
        const char* what;
        int opacity;
        bool wiped;
    };
    const Case cases[] = {{"a dirty spot", 255, true}, {"a clean spot", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartCarousel();
        playTo(XUANZHUANMUMA_STEP_MAOJIN);
        qe::Node* spot = spots().front();
        spot->setOpacity(static_cast<uint8_t>(c.opacity));
        game.audio().clear();
        pickUp(ui("maojin"));
        const std::vector<int> marked = markerTags();
        // A spot that is clean when the towel is picked up gets no marker, so the second case has
        // one fewer than there are spots.
        EXPECT_EQ(markers(), static_cast<int>(spots().size()) - (c.wiped ? 0 : 1));
        if (!c.wiped) {
            EXPECT_THAT(marked, Not(Contains(spot->getTag())));
        }
        rub(spot, 3);
        // Three strokes of 5 take a full spot from 255 to 240; a clean one stays at 0 and must not
        // wrap round to a high opacity.
        EXPECT_EQ(spot->getOpacity(), c.wiped ? 240 : 0);
        EXPECT_EQ(BaseView::childOf(copy(), "par")->isVisible(), c.wiped);
        EXPECT_EQ(effectPlays("shua.mp3"), c.wiped ? 1 : 0);  // once per 0.5 s at the most
        // That sound belongs to a spot becoming clean, which happens in neither case: one spot is
        // still at 240 and the other was clean from the start.
        EXPECT_EQ(effectPlays("dress.mp3"), 0);
        release(centre(ui("maojin")));
        game.advance(0.35f);
    }
}

TEST_F(NanXuanZhuanMuMaViewTest, AWipedSpotTakesItsOwnMarkerAway) {
    playTo(XUANZHUANMUMA_STEP_MAOJIN);
    std::vector<qe::Node*> dirt = spots();
    ASSERT_GE(dirt.size(), 3u);
    pickUp(ui("maojin"));
    qe::Node* middle = dirt[1];
    // 51 strokes of 5 are exactly 255, so the spot is clean with the last one.
    rub(middle, 51);
    EXPECT_EQ(middle->getOpacity(), 0);
    EXPECT_EQ(effectPlays("dress.mp3"), 1);
    std::vector<int> left = markerTags();
    std::vector<int> dirty;
    for (qe::Node* spot : dirt) {
        if (spot != middle) dirty.push_back(spot->getTag());
    }
    // Both lists are sorted because only which markers remain matters, not the order in which they
    // are found.
    std::sort(left.begin(), left.end());
    std::sort(dirty.begin(), dirty.end());
    EXPECT_EQ(left, dirty);
}

TEST_F(NanXuanZhuanMuMaViewTest, TheLastSaddleTappedBeforeSureIsTheHorses) {
    // The pointer to a getter lets one loop body read either horse's saddle from the saved data.
    struct Case {
        int step;
        const char* saddle;
        int (DataManager::*chosen)() const;
    };
    const Case cases[] = {
        {XUANZHUANMUMA_STEP_MAAN1, "muma/muma1/maan", &DataManager::getXuanZhuanMaAn1},
        {XUANZHUANMUMA_STEP_MAAN2, "muma/muma2/maan", &DataManager::getXuanZhuanMaAn2},
    };
    // The jump is made once; the second horse's step has to be reached through the first one's
    // "sure".
    stage->changeStep(XUANZHUANMUMA_STEP_MAAN1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saddle);
        ASSERT_EQ(stage->getStep(), c.step);
        qe::Node* saddle = ui(c.saddle);
        game.tap(saddle);
        ASSERT_NE(chooser(), nullptr);
        EXPECT_FALSE(maan("sure")->isVisible());
        // Emptied after the chooser has opened, so only the choices are counted. Saddle 3 comes
        // first and adds two sounds, then 1 and 5 add one each, for running totals of 2, 3 and 4.
        game.audio().clear();
        int sparkles = 0;
        for (int tag : {3, 1, 5}) {
            game.tap(maan("maan#" + std::to_string(tag)));
            EXPECT_EQ((DataManager::getInstance()->*c.chosen)(), tag);
            EXPECT_THAT(imageOf(saddle),
                        EndsWith("zq_muma/zq_maan" + std::to_string(tag) + ".png"));
            EXPECT_TRUE(maan("sure")->isVisible());
            // Each choice sparkles on the horse; "sure" sparkles only when it first shows.
            sparkles += tag == 3 ? 2 : 1;
            EXPECT_EQ(effectPlays("dress.mp3"), sparkles);
        }
        game.tap(maan("sure"));
        EXPECT_EQ(chooser(), nullptr);
        // Confirming keeps the last saddle tapped, 5, and neither the first one nor a default.
        EXPECT_EQ((DataManager::getInstance()->*c.chosen)(), 5);
        EXPECT_EQ(stage->getStep(), c.step + 1);
    }
}

TEST_F(NanXuanZhuanMuMaViewTest, ALockedSaddleIsChosenOnlyAfterItsVideo) {
    stage->changeStep(XUANZHUANMUMA_STEP_MAAN1);
    game.tap(ui("muma/muma1/maan"));
    qe::Node* locked = maan("maan#2");
    ASSERT_TRUE(LockManager::getInstance()->getNodeIsLock(locked));
    LockManager::getInstance()->setRewardVideoSuccess(true);
    game.tap(locked);
    // The tap on the locked saddle has changed nothing: the saved choice is still 1, and "sure"
    // stays hidden as nothing has been chosen.
    EXPECT_EQ(DataManager::getInstance()->getXuanZhuanMaAn1(), 1);
    EXPECT_FALSE(maan("sure")->isVisible());
    // Closing the video successfully removes the lock but does not choose the saddle; that takes
    // another tap.
    LockManager::getInstance()->onRewardVideoClose(true);
    game.advance(0.3f);
    EXPECT_FALSE(LockManager::getInstance()->getNodeIsLock(locked));
    game.tap(locked);
    EXPECT_EQ(DataManager::getInstance()->getXuanZhuanMaAn1(), 2);
    EXPECT_TRUE(maan("sure")->isVisible());
}

TEST_F(NanXuanZhuanMuMaViewTest, TheSaddleTappedWhileItsChooserIsOpenOpensNoSecondOne) {
    stage->changeStep(XUANZHUANMUMA_STEP_MAAN1);
    qe::Node* saddle = ui("muma/muma1/maan");
    game.tap(saddle);
    game.tap(maan("maan#3"));
    // Tapped twice after a choice has been made, so a second chooser, or a fresh one replacing the
    // first, would show up as a wrong count or a hidden "sure".
    game.tap(saddle);
    game.tap(saddle);
    EXPECT_EQ(viewsOfType<NanXuanZhuanMuMaMaAnView>(), 1);
    // The open one keeps its state: "sure" confirms the choice made in it.
    EXPECT_TRUE(maan("sure")->isVisible());
    game.tap(maan("sure"));
    EXPECT_EQ(viewsOfType<NanXuanZhuanMuMaMaAnView>(), 0);
    EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_MAAN2);
}

TEST_F(NanXuanZhuanMuMaViewTest, ACarouselWithoutItsPartsStillPlaysToItsEndAndSaysWhy) {
    // A readable scene whose root has no children: the file is found, but the parts the stage
    // looks for are not in it.
    const std::string empty =
        R"({"version":1,"size":[1024,680],"root":{"type":"node","name":"root"}})";
    struct Case {
        const char* what;
        std::vector<const char*> emptied;
        bool tapSaddles;  // the carousel still has its saddles to tap
        std::vector<const char*> logged;
    };
    // The first case takes away everything, so the stage has to get through without a tap. The
    // second leaves the saddles on the horses and empties only what a tap on them opens.
    const Case cases[] = {
        {"every scene file empty",
         {"nan1.csb", "nan1_xiuli.csb", "nan1_youxi.csb"},
         false,
         {"no towel", "no oil can", "has no saddle to choose", "no rider to tap"}},
        {"an empty saddle chooser and ride",
         {"nan1_maan.csb", "nan1_youxi.csb"},
         true,
         {"no saddle or no \"sure\"", "no rider to tap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.restart();
        game.advance(4);
        qe::test::TempFolder broken;
        for (const char* file : c.emptied) broken.write(file, empty);
        qe::FileUtils& files = qe::FileUtils::getInstance();
        const std::vector<std::string> searched = files.getSearchPaths();
        // The folder with the emptied files comes first, so they are found before the real ones of
        // the same name; the files not emptied are still found in the folders behind it.
        std::vector<std::string> folders = {broken.root()};
        for (const std::string& folder : searched)
            folders.push_back(files.getAssetsRoot() + "/" + folder);
        files.setSearchPaths(folders);
        // Set up before the carousel opens, because parts may be missed while it is being built.
        qe::test::LogCapture log;
        openCarousel();
        if (c.tapSaddles) {
            // Skips the towel and the steps before the saddles, which would wait for a player in
            // this case. Each tap meets an empty chooser, and the stage must move on from it.
            stage->changeStep(XUANZHUANMUMA_STEP_MAAN1);
            game.tap(ui("muma/muma1/maan"));
            game.tap(ui("muma/muma2/maan"));
        }
        game.advance(12);
        // The old paths return before the temporary folder goes out of scope and before the next
        // case reads them as its own starting point.
        files.setSearchPaths(searched);
        EXPECT_EQ(stage->getStep(), XUANZHUANMUMA_STEP_END);
        EXPECT_TRUE(DataManager::getInstance()->getMapNan1());
        EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(3).open);
        // At least once is enough, since the same complaint can come up for both horses.
        for (const char* line : c.logged) EXPECT_GE(log.count(line), 1) << line;
    }
}

}  // namespace
