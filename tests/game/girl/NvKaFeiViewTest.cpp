/*
 * Plays the café stage through its steps: a guest's bubble is tapped, an order is drawn, a popup
 * makes the coffee and the cup is served, twice over; then both cups are drunk and two closing
 * bubbles end the stage. The fixture opens the café through the real scene switcher and moves time
 * by hand, so each wait matches an animation that must finish before the next touch. Orders come
 * from std::rand and pass through DataManager, which holds one order at a time. The tests
 * therefore seed the generator and work out the expected order themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "game/frame/ButtonLayer.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/StepEndView.h"
#include "game/girl/NvKaFeiView.h"
#include "game/girl/NvKaFeiZhiZuoView.h"
#include "game/state/DataManager.h"
#include "game/trophies/TrophyManager.h"
#include "tests/support/game/GameHarness.h"

namespace {

using ::testing::EndsWith;

// Added to many waits so that an action lasting exactly that long has surely ended, despite
// rounding in the summed frame times.
constexpr float kFrame = 1.0f / 60;
// Folder of the cup, coffee, pattern and spoon images; only the end of a file name is compared
// with it.
const std::string kCupImages = "zq_nv1/zq_guocheng/kafei/";

struct Order {
    int huaWen, yanSe, beiZi;
};

// The order the café draws right after srand(seed).
Order drawnAfter(unsigned seed) {
    // The three draws must keep the café's sequence, huaWen, yanSe, beiZi, because each takes the
    // next number of one stream. A remainder of 0 gives 1, so the ranges are 1 to 12, 1 to 3 and 1
    // to 3. The call reseeds the global generator, so it must not come between a test's own
    // seeding and the draw.
    std::srand(seed);
    Order order{};
    order.huaWen = std::rand() % 12 + 1;
    order.yanSe = std::rand() % 3 + 1;
    order.beiZi = std::rand() % 3 + 1;
    return order;
}

// What the café has stored for the latest order; the second order replaces the first here.
Order orderInPlayState() {
    const DataManager* data = DataManager::getInstance();
    return {data->getKaFeiHuaWen(), data->getKaFeiYanSe(), data->getKaFeiBeiZi()};
}

// A missing parent, child or texture gives an empty name, so the comparison fails with a message
// instead of crashing.
std::string imageOf(const qe::Node* parent, const char* child) {
    auto* sprite = parent ? parent->getChildByName<qe::Sprite>(child) : nullptr;
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFileName() : "";
}

qe::Vec2 centreOf(const qe::Node* node) {
    return node->getWorldBoundingBox().center();
}

class NvKaFeiViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.advance(4);
        openCafe();
        // A failed ASSERT in openCafe leaves only that function, so the pointer is checked again
        // before the tests use it.
        ASSERT_NE(cafe, nullptr);
        ASSERT_NE(cafe->getUINode(), nullptr);
    }

    // Through the scene switcher, until the first guest's bubble has popped in.
    void openCafe() {
        ScreenManager::getInstance()->changeScene(SCENE_KAFEI, true);
        game.advance(1.3f + kFrame);
        // Looked up afresh on each opening, since a second opening replaces the view the old
        // pointer led to.
        cafe = dynamic_cast<NvKaFeiView*>(MainLayer::getInstance()->getUINode());
        ASSERT_NE(cafe, nullptr);
        EXPECT_EQ(cafe->getStep(), KAFEI_STEP_START);
        game.advance(1.5f + 0.5f);
        EXPECT_EQ(cafe->getStep(), KAFEI_STEP_WISH1);
    }

    qe::Node* ui(const char* name) const { return cafe->getUINode()->getChildByName(name); }

    NvKaFeiZhiZuoView* popup() const {
        // Found by type among the café's children; null means that no coffee is being made.
        for (qe::Node* child : cafe->getChildren()) {
            if (auto* view = dynamic_cast<NvKaFeiZhiZuoView*>(child)) return view;
        }
        return nullptr;
    }

    // The touch begins and ends with the generator seeded in between, as the order is drawn
    // when the touch ends.
    void tapWishWithSeed(const char* bubble, unsigned seed) {
        qe::EventDispatcher& touches = qe::Director::getInstance().getEventDispatcher();
        const qe::Vec2 at = centreOf(ui(bubble));
        touches.touchBegan(0, at);
        std::srand(seed);
        touches.touchEnded(0, at);
    }

    // The popup finishes with the spoon in, as its last drag does, and closes.
    void finishCoffee(int spoon) {
        NvKaFeiZhiZuoView* making = popup();
        ASSERT_NE(making, nullptr);
        // The spoon is stored before the step changes, because the cup is served with it once the
        // popup has closed. The drags are skipped altogether.
        DataManager::getInstance()->setKaFeiShaoZi(spoon);
        making->changeStpe(ZHIZUO_STEP_END);
        game.advance(0.5f + 2 * kFrame);
        EXPECT_EQ(popup(), nullptr);
    }

    // The only visible cup on a served place.
    static qe::Node* servedCup(const qe::Node* place) {
        qe::Node* found = nullptr;
        for (qe::Node* child : place->getChildren()) {
            // A place has several children called "beizi", and the visible one is the cup served.
            // With none visible the result is null.
            if (child->getName() != "beizi" || !child->isVisible()) continue;
            EXPECT_EQ(found, nullptr) << "two cups shown on " << place->getName();
            found = child;
        }
        return found;
    }

    void expectServed(const char* place, const Order& order, int spoon) {
        SCOPED_TRACE(place);
        qe::Node* target = ui(place);
        ASSERT_TRUE(target->isVisible());
        qe::Node* cup = servedCup(target);
        ASSERT_NE(cup, nullptr);
        const std::string kind = std::to_string(order.beiZi);
        EXPECT_EQ(cup->getTag(), order.beiZi);
        // For beiZi 2, yanSe 3, huaWen 7 and spoon 3 the names end in zq_yanse2_3.png,
        // zq_gouhua2_7.png and zq_shaozi3.png. Coffee and pattern hang on the cup, the spoon on
        // the place.
        EXPECT_THAT(imageOf(cup, "yanse"), EndsWith(kCupImages + "zq_yanse" + kind + "_" +
                                                    std::to_string(order.yanSe) + ".png"));
        EXPECT_THAT(imageOf(cup, "huawen"), EndsWith(kCupImages + "zq_gouhua" + kind + "_" +
                                                     std::to_string(order.huaWen) + ".png"));
        EXPECT_THAT(imageOf(target, "shaozi"),
                    EndsWith(kCupImages + "zq_shaozi" + std::to_string(spoon) + ".png"));
    }

    // Needs a served cup whose turn it is. The wait covers the two seconds of the drinking
    // animation.
    void drink(const char* place) {
        game.tap(servedCup(ui(place)));
        game.advance(2 + kFrame);
    }

    // Both guests served and their cups drunk: the closing bubbles have begun.
    void playToClosingBubbles() {
        tapWishWithSeed("xiangfa1", 5);
        finishCoffee(1);
        // Gives the second bubble time to pop in before it is tapped.
        game.advance(0.5f);
        tapWishWithSeed("xiangfa2", 6);
        finishCoffee(2);
        drink("kafei1");
        drink("kafei2");
        ASSERT_EQ(cafe->getStep(), KAFEI_STEP_FINISHED);
    }

    // Whether the café would take a touch beginning at the node, asked directly so no popup
    // above it can take the touch first.
    bool takes(const qe::Node* node) {
        qe::Touch touch(0, centreOf(node));
        return cafe->onTouchBegan(&touch, nullptr);
    }

    // Counts instead of just looking for one, so that a stage ended twice shows up as 2.
    int endViews() const {
        int count = 0;
        for (qe::Node* child : cafe->getChildren())
            count += dynamic_cast<StepEndView*>(child) != nullptr;
        return count;
    }
    static bool nextShown() { return ButtonLayer::getInstance()->getNextButton()->isVisible(); }

    qe::test::GameHarness game;
    NvKaFeiView* cafe = nullptr;
};

TEST_F(NvKaFeiViewTest, EachOrderIsDrawnAnewAndTheFirstCupKeepsItsImages) {
    const Order first = drawnAfter(11);
    // Looks for a seed whose cup kind differs from the first, so a first cup that wrongly followed
    // the second order would be noticed. The limit of 100 keeps the loop finite, and the assertion
    // below reports a failed search.
    unsigned secondSeed = 12;
    while (drawnAfter(secondSeed).beiZi == first.beiZi && secondSeed < 100) ++secondSeed;
    const Order second = drawnAfter(secondSeed);
    ASSERT_NE(second.beiZi, first.beiZi);

    tapWishWithSeed("xiangfa1", 11);
    EXPECT_EQ(cafe->getStep(), KAFEI_STEP_MAKING1);
    EXPECT_FALSE(ui("xiangfa1")->isVisible());
    const Order drawn = orderInPlayState();
    EXPECT_EQ(drawn.huaWen, first.huaWen);
    EXPECT_EQ(drawn.yanSe, first.yanSe);
    EXPECT_EQ(drawn.beiZi, first.beiZi);
    EXPECT_NE(popup(), nullptr);
    finishCoffee(3);
    EXPECT_EQ(cafe->getStep(), KAFEI_STEP_WISH2);
    expectServed("kafei1", first, 3);
    EXPECT_FALSE(ui("kafei2")->isVisible());

    game.advance(0.5f);
    tapWishWithSeed("xiangfa2", secondSeed);
    EXPECT_EQ(cafe->getStep(), KAFEI_STEP_MAKING2);
    EXPECT_EQ(orderInPlayState().beiZi, second.beiZi);
    EXPECT_EQ(orderInPlayState().huaWen, second.huaWen);
    finishCoffee(4);
    EXPECT_EQ(cafe->getStep(), KAFEI_STEP_CUP1);
    // Checked once more now that the second order has overwritten the first in DataManager.
    expectServed("kafei1", first, 3);
    expectServed("kafei2", second, 4);
}

TEST_F(NvKaFeiViewTest, ABubbleOrCupOutOfItsStepIsRefused) {
    // Each target shown by force, so only the step can refuse it.
    auto refused = [this](const char* name, qe::Node* node) {
        SCOPED_TRACE(name);
        const bool wasVisible = node->isVisible();
        node->setVisible(true);
        EXPECT_FALSE(takes(node));
        EXPECT_EQ(cafe->getClickNode(), nullptr);
        // Put back as it was, so the forced showing does not disturb the steps that follow.
        node->setVisible(wasVisible);
    };
    refused("second wish in step 2", ui("xiangfa2"));
    // Taken by name and not through servedCup, as nothing has been served yet.
    refused("first cup in step 2", ui("kafei1")->getChildByName("beizi"));

    tapWishWithSeed("xiangfa1", 3);
    ASSERT_EQ(cafe->getStep(), KAFEI_STEP_MAKING1);
    refused("first wish while its coffee is made", ui("xiangfa1"));
    refused("second wish while the first coffee is made", ui("xiangfa2"));
    finishCoffee(1);
    ASSERT_EQ(cafe->getStep(), KAFEI_STEP_WISH2);
    game.advance(0.5f);
    refused("first wish in step 4", ui("xiangfa1"));
    refused("the served cup before both are served", servedCup(ui("kafei1")));

    tapWishWithSeed("xiangfa2", 4);
    finishCoffee(2);
    ASSERT_EQ(cafe->getStep(), KAFEI_STEP_CUP1);
    refused("second cup before the first is drunk", servedCup(ui("kafei2")));
    // The refused touches have left the second order as it was drawn.
    EXPECT_EQ(orderInPlayState().beiZi, drawnAfter(4).beiZi);
}

TEST_F(NvKaFeiViewTest, EachGuestDrinksHerOwnCupInTheAnimationOfItsKind) {
    tapWishWithSeed("xiangfa1", 21);
    finishCoffee(2);
    game.advance(0.5f);
    tapWishWithSeed("xiangfa2", 22);
    finishCoffee(3);
    // Reseeding does no harm here, as both orders have already been drawn.
    const Order second = drawnAfter(22);
    qe::Node* place = ui("kafei2");
    qe::Node* served = servedCup(place);
    // Noted before the drinking, during which this cup's coffee is hidden.
    const std::string coffee = imageOf(served, "yanse");

    drink("kafei1");
    ASSERT_EQ(cafe->getStep(), KAFEI_STEP_CUP2);
    game.tap(served);
    // Halfway through the two seconds: the guest and her place are hidden while the animation
    // under "hekafei" stands in for them.
    game.advance(1);
    EXPECT_FALSE(place->isVisible());
    EXPECT_FALSE(ui("ren")->getChildByName("ren2")->isVisible());
    EXPECT_FALSE(served->getChildByName("yanse")->isVisible()) << "the cup is drunk empty";
    ASSERT_EQ(ui("hekafei")->getChildren().size(), 1u);
    qe::Node* animated = ui("hekafei")->getChildren()[0]->getChildByName("kafei");
    ASSERT_NE(animated, nullptr);
    qe::Node* animatedCup = animated->getChildByName("beizi");
    EXPECT_EQ(animatedCup->getTag(), second.beiZi);
    EXPECT_EQ(imageOf(animatedCup, "yanse"), coffee);
    EXPECT_THAT(imageOf(animated, "shaozi"), EndsWith("zq_shaozi3.png"));
    EXPECT_EQ(cafe->getStep(), KAFEI_STEP_CUP2);

    // The second half passes, after which the guest and her place return and the animation is
    // removed.
    game.advance(1 + kFrame);
    EXPECT_EQ(cafe->getStep(), KAFEI_STEP_FINISHED);
    EXPECT_TRUE(place->isVisible());
    EXPECT_TRUE(ui("ren")->getChildByName("ren2")->isVisible());
    EXPECT_TRUE(ui("hekafei")->getChildren().empty());
    EXPECT_TRUE(DataManager::getInstance()->getMapNv1());
}

TEST_F(NvKaFeiViewTest, ASecondTapOnAClosingBubbleIsRefusedAndTheStageEndsOnce) {
    playToClosingBubbles();
    game.advance(0.5f);
    EXPECT_EQ(endViews(), 0);
    EXPECT_FALSE(nextShown());
    game.tap(ui("duihua1"));
    EXPECT_FALSE(takes(ui("duihua1")));
    game.advance(0.5f + 0.5f);
    ASSERT_TRUE(ui("duihua2")->isVisible());

    game.advance(1);  // within the 3 s "duihua2" stays
    game.tap(ui("duihua2"));
    EXPECT_FALSE(takes(ui("duihua2")));
    game.advance(0.5f + kFrame);
    EXPECT_EQ(endViews(), 1);
    EXPECT_TRUE(nextShown());
    // Together with the waits above this runs well past the three seconds, so a timer still
    // pending after the tap would have fired.
    game.advance(4);
    EXPECT_EQ(endViews(), 1) << "the 3 s of duihua2 must not end the stage again";
}

TEST_F(NvKaFeiViewTest, UntappedTheSecondBubbleEndsTheStageAfterItsThreeSeconds) {
    playToClosingBubbles();
    game.advance(0.5f);
    game.tap(ui("duihua1"));
    // Half a second for the first bubble to go, half for the second to come, then 2.9 of its 3
    // seconds: just too early for the end.
    game.advance(0.5f + 0.5f + 2.9f);
    EXPECT_EQ(endViews(), 0);
    // The missing 0.1 s, then half a second for the bubble to leave.
    game.advance(0.1f + 0.5f + kFrame);
    EXPECT_EQ(endViews(), 1);
    EXPECT_TRUE(nextShown());
}

TEST_F(NvKaFeiViewTest, TrophyOneOpensOnceAndASecondCafeAwardsNothing) {
    TrophyManager* trophies = TrophyManager::getInstance();
    ASSERT_FALSE(trophies->getTrophy(1).open);
    playToClosingBubbles();
    EXPECT_TRUE(trophies->getTrophy(1).open);
    EXPECT_EQ(trophies->getNewOpenTrophy(), 1);

    trophies->setNewOpenTrophy(0);  // celebrated
    // The same game goes on, so the trophy is still open when the stage is played again; the 0 set
    // above must survive that.
    openCafe();
    ASSERT_NE(cafe, nullptr);
    playToClosingBubbles();
    EXPECT_TRUE(trophies->getTrophy(1).open);
    EXPECT_EQ(trophies->getNewOpenTrophy(), 0);
}

}  // namespace
