/*
 * Drives the salad popup by touches, mostly on a plain view and once from inside the whole stage.
 * A fruit is dragged from its choice to the board, cut along its dotted lines with the knife and
 * counted as cut when the knife is let go; the finished salad closes the popup and ends the stage.
 * The checks read opacities and visible parts as the popup's state, and time moves only through
 * the game's clock, so waits must outlast the flights and fades before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/boy/NanMoTianLunShuiGuoView.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/UiLayer.h"
#include "game/fx/SoundManager.h"
#include "game/locks/LockManager.h"
#include "tests/game/boy/NanMoTianLunPlay.h"

namespace nanmotianlun {
namespace {

class NanMoTianLunShuiGuoViewTest : public NanMoTianLunPlay {
protected:
    // The popup opened here serves the tests that need nothing special; those that repeat cases,
    // resize the window or want the whole stage empty the main layer and open their own.
    void SetUp() override {
        NanMoTianLunPlay::SetUp();
        openSaladOnPlainView();
    }

    // The names of the fruit's parts that show, in child order.
    std::vector<std::string> shown(int tag) const {
        std::vector<std::string> names;
        for (qe::Node* partOf : onBoard(tag)->getChildren()) {
            if (partOf->isVisible()) names.push_back(partOf->getName());
        }
        return names;
    }
    // The slices lie under "shuiguo_pian", apart from the parts on the board, with one "shuiguo"
    // node per fruit tag, so both places have to be checked after a cut.
    bool sliceShown(int tag, const char* which) const {
        return named(named(fruit("shuiguo_pian"), "shuiguo", tag), which)->isVisible();
    }
};

TEST_F(NanMoTianLunShuiGuoViewTest, ASecondFruitLeavesTheFruitOnTheBoardToBeCut) {
    // Three ways to bring a second fruit into play while fruit 3 lies uncut; each has to leave
    // fruit 3 exactly as it was.
    enum Second { Beside, OnTheBoard, LockedTapped };
    struct Case {
        const char* what;
        Second second;
    };
    const Case cases[] = {
        {"dropped beside the board", Beside},
        {"dropped on the board taken", OnTheBoard},
        {"a locked fruit tapped", LockedTapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both layers are emptied because the popup stands on one and a locked fruit's prompt on
        // the other; the case then starts from a new popup.
        MainLayer::getInstance()->removeAllChildren();
        UiLayer::getInstance()->removeAllChildren();
        openSaladOnPlainView();
        placeFruit(3);
        ASSERT_EQ(onBoard(3)->getOpacity(), 255);
        // Kept before the disturbance, so the later comparison needs no fixed list of fruit 3's
        // parts.
        const std::vector<std::string> lying = shown(3);

        switch (c.second) {
            case Beside:
                carry(choice(5), fruit("wan"));  // the bowl is hidden: nothing takes it there
                break;
            case OnTheBoard:
                carry(choice(5), fruit("panzi"));
                break;
            case LockedTapped:
                game.tap(choice(2));
                // Ending no drag, it calls no global buttons back either.
                for (qe::Node* menu : ButtonLayer::getInstance()->getChildren())
                    EXPECT_EQ(menu->getNumberOfRunningActions(), 0u) << menu->getTypeName();
                break;
        }
        // Gives a refused fruit time to return to its choice before its opacity is read.
        game.advance(0.4f);
        UiLayer::getInstance()->removeAllChildren();  // the locked fruit's prompt
        EXPECT_EQ(onBoard(3)->getOpacity(), 255) << "the fruit on the board vanished";
        EXPECT_EQ(shown(3), lying);
        EXPECT_EQ(onBoard(5)->getOpacity(), 0) << "the preview stays";
        EXPECT_EQ(choice(5)->getOpacity(), 255);
        EXPECT_TRUE(choice(5)->isVisible());
        // The board reads 254 while a fruit lies on it and 255 once that fruit is cut. The eye
        // cannot see the difference, but it tells whether the board is taken.
        EXPECT_EQ(fruit("panzi")->getOpacity(), 254);

        // The fruit on the board is cut as ever, and the salad can go on.
        cutFruit(3);
        EXPECT_EQ(salad->getCutFruits(), std::vector<int>{3});
        EXPECT_EQ(fruit("panzi")->getOpacity(), 255);
        // Fruit 5, refused in two of the cases while the board was taken, can be placed now that
        // the board is free.
        placeFruit(5);
        EXPECT_EQ(onBoard(5)->getOpacity(), 255);
    }
}

TEST_F(NanMoTianLunShuiGuoViewTest, AFruitMissingTheBoardFliesBackAndItsPreviewGoes) {
    // The finger goes down and up at the same point, so the fruit is released over its own choice
    // and not over the board.
    touches().touchBegan(0, centreOf(choice(1)));
    game.advance(0.2f);
    // A fruit on the board has three opacities: 100 as a preview during the drag, 255 once placed
    // and 0 when absent.
    EXPECT_EQ(onBoard(1)->getOpacity(), 100) << "the preview while dragged";
    EXPECT_EQ(shown(1), std::vector<std::string>{"shuiguo"});
    touches().touchEnded(0, centreOf(choice(1)));
    game.advance(0.35f);
    EXPECT_EQ(onBoard(1)->getOpacity(), 0);
    EXPECT_EQ(choice(1)->getOpacity(), 255);
    EXPECT_EQ(fruit("panzi")->getOpacity(), 255);
    // The knife stays hidden because no fruit has reached the board to be cut.
    EXPECT_FALSE(fruit("dao")->isVisible());
}

TEST_F(NanMoTianLunShuiGuoViewTest, ALockedFruitIsNeverDragged) {
    for (int tag : {2, 4, 6, 8}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(named(choice(tag), "lock_ad_buy"), nullptr);
        // Clears the host's record so that the single "addRewardVideo" call counted below belongs
        // to this tag's touch.
        game.host().clear();
        touches().touchBegan(0, centreOf(choice(tag)));
        game.advance(0.2f);
        // Held for 0.2 s, a free fruit would by now have a preview on the board; a locked one has
        // neither a drag copy nor a preview.
        EXPECT_EQ(copy(), nullptr);
        EXPECT_TRUE(choice(tag)->isVisible());
        EXPECT_EQ(onBoard(tag)->getOpacity(), 0);
        touches().touchEnded(0, centreOf(choice(tag)));
        game.advance(kFrame);
        EXPECT_EQ(game.host().count("addRewardVideo"), 1) << "the prompt instead";
        UiLayer::getInstance()->removeAllChildren();
    }
}

TEST_F(NanMoTianLunShuiGuoViewTest, EachKindShowsItsPartsWhilePreviewedPlacedAndCut) {
    // The lists name the visible parts in child order at four moments. "xuxian1" and "xuxian2" are
    // the lines to cut along, so each is listed only while its line waits for the knife.
    struct Case {
        int tag;
        std::vector<std::string> preview, placed, firstCut, secondCut;
    };
    // Used for fruit 3, which shows no second line after its first cut; the second stroke below is
    // played only where line(tag, 2) exists.
    const std::vector<std::string> none;
    // Fruits 2, 3, 7 and 8 lose a part at each cut; the others show a cut mark.
    const Case cases[] = {
        {1,
         {"shuiguo"},
         {"shuiguo", "xuxian1"},
         {"shuiguo", "shuiguo1", "xuxian2"},
         {"shuiguo", "shuiguo1", "shuiguo2"}},
        {3,
         {"shuiguo"},
         {"shuiguo", "shuiguo1", "shuiguo2", "xuxian1"},
         {"shuiguo", "shuiguo2"},
         none},
        {8,
         {"shuiguo", "shuiguo1", "shuiguo2"},
         {"shuiguo", "shuiguo1", "shuiguo2", "xuxian1"},
         {"shuiguo", "shuiguo2", "xuxian2"},
         {"shuiguo"}},
        {7,
         {"shuiguo1"},
         {"shuiguo", "shuiguo1", "shuiguo2", "xuxian1"},
         {"shuiguo", "shuiguo2", "xuxian2"},
         {"shuiguo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        MainLayer::getInstance()->removeAllChildren();
        openSaladOnPlainView();
        // Done before the touch, since a locked fruit would answer with its prompt instead of a
        // drag. The call is made for the free fruits too, which keeps the loop the same for all
        // four.
        LockManager::getInstance()->removeNodeLock(choice(c.tag));  // 8 is locked
        touches().touchBegan(0, centreOf(choice(c.tag)));
        game.advance(0.2f);
        EXPECT_EQ(shown(c.tag), c.preview);
        // Let go over its own choice, the fruit flies back, and the 0.35 s let it arrive before it
        // is dragged again in earnest.
        touches().touchEnded(0, centreOf(choice(c.tag)));
        game.advance(0.35f);

        placeFruit(c.tag);
        EXPECT_EQ(shown(c.tag), c.placed);
        EXPECT_FALSE(sliceShown(c.tag, "pian1"));
        // The knife stays in hand after the stroke, so the parts are compared in the middle of the
        // drag and not after the fruit has left the board.
        stroke(line(c.tag, 1), 8, false);
        EXPECT_EQ(shown(c.tag), c.firstCut);
        EXPECT_TRUE(sliceShown(c.tag, "pian1"));
        EXPECT_FALSE(sliceShown(c.tag, "pian2"));
        if (line(c.tag, 2)) {
            // Along the second line only now: it shows once the first is cut.
            touches().touchEnded(0, centreOf(fruit("dao")));
            game.advance(0.35f);
            stroke(line(c.tag, 2), 8, false);
            EXPECT_EQ(shown(c.tag), c.secondCut);
            EXPECT_TRUE(sliceShown(c.tag, "pian2"));
        }
        // Cutting the last line is not enough to count the fruit: it enters the list when the
        // knife is released, which the next lines do.
        EXPECT_TRUE(salad->getCutFruits().empty()) << "the knife is still held";
        touches().touchEnded(0, centreOf(fruit("dao")));
        game.advance(0.35f);
        EXPECT_EQ(salad->getCutFruits(), std::vector<int>{c.tag});
        EXPECT_FALSE(onBoard(c.tag)->isVisible());
        EXPECT_EQ(choice(c.tag)->getOpacity(), 0) << "a fruit is chosen once";
        // The used choice is still touched once more, to show that at opacity 0 it starts no drag.
        // The touch is also ended, so no finger is left down for the next case.
        touches().touchBegan(0, centreOf(choice(c.tag)));
        game.advance(kFrame);
        EXPECT_EQ(copy(), nullptr);
        touches().touchEnded(0, centreOf(choice(c.tag)));
        game.advance(kFrame);
    }
}

TEST_F(NanMoTianLunShuiGuoViewTest, TheSecondLineWaitsForTheFirstAndOnlyEverySecondKnifeMoveCuts) {
    placeFruit(1);
    qe::Node* first = line(1, 1);
    qe::Node* second = line(1, 2);
    ASSERT_FALSE(second->isVisible());
    // On the second line beside the first (A), and on the first beside the second (B).
    const qe::Rect across = second->getWorldBoundingBox();
    const qe::Vec2 a{across.getMinX() + 15, across.getMidY()};
    const qe::Vec2 b = centreOf(first) + qe::Vec2{0, 50};
    touches().touchBegan(0, centreOf(fruit("dao")));
    game.advance(0.55f);
    auto moveTo = [this](qe::Vec2 tip) {
        // The wanted place is that of the knife's tip, so the finger goes where fingerFor puts it
        // for that tip.
        touches().touchMoved(0, fingerFor(tip, kPouringTip));
        game.advance(kFrame);
    };
    // Each move over the fruit turns the knife's toggle; only the moves that turn it back to 0
    // are tested.
    for (int i = 0; i < 4; ++i) moveTo(a);
    EXPECT_FALSE(second->isVisible()) << "the second line cannot be cut first";
    EXPECT_TRUE(first->isVisible());
    moveTo(b);
    EXPECT_TRUE(first->isVisible()) << "a single move on the line was tested";
    moveTo(b);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    moveTo(a);
    EXPECT_TRUE(second->isVisible());
    moveTo(a);
    EXPECT_FALSE(second->isVisible());
    // Both lines are cut by now, yet the list stays empty until the finger lifts.
    EXPECT_TRUE(salad->getCutFruits().empty());
    touches().touchEnded(0, fingerFor(a, kPouringTip));
    game.advance(0.35f);
    EXPECT_EQ(salad->getCutFruits(), std::vector<int>{1});
}

TEST_F(NanMoTianLunShuiGuoViewTest, TheAnimationsLineUpWithTheBowlOnEveryWindow) {
    struct Window {
        int w, h;
    };
    // Each animation's tool against the bowl in design units.
    auto toolsFromBowl = [this] {
        std::vector<qe::Vec2> found;
        salad->addShaLaAction();
        salad->addShaoZiAction();
        // Dividing by the scale turns screen distances back into design units, so windows of
        // different sizes can be compared: with a scale of 2, 100 pixels become 50 units.
        const float fit = ScreenManager::getInstance()->getScreenSmallScale(1024, 680);
        for (const auto& [file, tool] : {std::pair{"nan2_shala_animate.csb", "shala"},
                                         std::pair{"nan2_jiaoban_animate.csb", "shaozi"}}) {
            qe::Node* shown = named(loadedFrom(salad, file), tool);
            EXPECT_NE(shown, nullptr) << file;
            // A tool that was not found is left out, which shortens the list; the size check
            // further down then stops the test before it reads past the end.
            if (shown) found.push_back((centreOf(shown) - centreOf(fruit("wan"))) * (1 / fit));
        }
        return found;
    };
    fruit("wan")->setPositionX(512);  // where the bowl stands while dressed and stirred
    // Measured before any resize, these offsets are the reference for the three windows below.
    const std::vector<qe::Vec2> expected = toolsFromBowl();
    for (const Window& window : {Window{1280, 680}, Window{1024, 768}, Window{2048, 1360}}) {
        SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
        MainLayer::getInstance()->removeAllChildren();
        // The old popup is gone before the size changes and the new one opens after it, so it is
        // laid out for the new window.
        resize(window.w, window.h);
        openSaladOnPlainView();
        fruit("wan")->setPositionX(512);
        const std::vector<qe::Vec2> found = toolsFromBowl();
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].x, expected[i].x, 0.5f) << i;
            EXPECT_NEAR(found[i].y, expected[i].y, 0.5f) << i;
        }
    }
}

TEST_F(NanMoTianLunShuiGuoViewTest, TheSaladClosesIntoTheEndOfTheStageWithEveryLoopStopped) {
    // Removes the popup that SetUp opened, so the one found later is the popup the stage itself
    // has opened.
    MainLayer::getInstance()->removeAllChildren();
    openStage();
    playUntil(MOTIANLUN_STEP_SHUIGUO);
    salad = popup<NanMoTianLunShuiGuoView>();
    ASSERT_NE(salad, nullptr);
    // From here the record holds only the sounds of making the salad, which lets the list of loops
    // below be exact.
    game.audio().clear();
    makeSalad();
    EXPECT_EQ(salad->getCutFruits(), (std::vector<int>{1, 3, 5}));
    for (int tag : {1, 3, 5}) {
        qe::Node* inBowl = named(fruit("wan"), "shuiguo", tag);
        EXPECT_TRUE(named(inBowl, "pian1")->isVisible()) << tag;
    }
    // Fruit 7 was not chosen, so its slice staying hidden shows that the bowl displays the chosen
    // fruits and not its whole stock.
    EXPECT_FALSE(named(named(fruit("wan"), "shuiguo", 7), "pian1")->isVisible());
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_SHUIGUO);
    // The step is still the salad's before this wait; closing the popup takes the time added up
    // here, with one frame to spare, and moves the stage to its end.
    game.advance(2 + 0.5f + kFrame);
    EXPECT_EQ(popup<NanMoTianLunShuiGuoView>(), nullptr);
    EXPECT_EQ(stage->getStep(), MOTIANLUN_STEP_END);
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
    std::vector<std::string> looped;
    for (const auto& call : game.audio().calls()) {
        if (call.method == "playEffect" && call.loop) looped.push_back(call.file);
    }
    EXPECT_EQ(looped, (std::vector<std::string>{"daoshui.mp3", "zq_nan2/jiaoban.mp3"}));
    const auto& calls = game.audio().calls();
    // An empty loop list shows only what the sound manager believes. Here the audio calls
    // themselves are paired by id, because a file name could not tell two plays of one sound
    // apart.
    for (const auto& call : calls) {
        if (call.method != "playEffect" || !call.loop) continue;
        EXPECT_TRUE(std::any_of(
            calls.begin(), calls.end(),
            [&](const auto& stop) { return stop.method == "stopEffect" && stop.id == call.id; }))
            << call.file << " was never stopped";
    }
}

}  // namespace
}  // namespace nanmotianlun
